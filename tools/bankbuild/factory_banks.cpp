/*
 * Builds factory banks from folders of preset JSON files. readPresetFolder collects a folder's
 * .json files in sorted path order, parses each into a record and renders its thumbnail. writeBank
 * appends the records to a side file, which is renamed onto the target only after every preset is
 * in the bank.
 */
#include "factory_banks.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "data/preset_bank.h"
#include "preset_json.h"
#include "preset_thumbnail.h"

namespace fs = std::filesystem;

std::string factoryBankFolder(const std::string& presetsFolder, int number) {
    return (fs::path(presetsFolder) / ("bank" + std::to_string(number))).string();
}

bool readPresetFolder(const std::string& folder, std::vector<PresetRecord>& presets, std::string& error) {
    std::error_code code;
    std::vector<fs::path> files;
    // Iteration stops at the first error, and entries without the .json extension are skipped.
    for (fs::directory_iterator entry(folder, code), end; !code && entry != end; entry.increment(code))
        if (entry->path().extension() == ".json") files.push_back(entry->path());
    if (code) {
        error = folder + ": " + code.message();
        return false;
    }
    if (files.empty()) {
        error = folder + " holds no preset files";
        return false;
    }
    // Sorting the paths sets the order of the presets in the bank.
    std::sort(files.begin(), files.end());
    // The list is cleared only once the folder is known to hold presets. A failure on a later file
    // leaves the records read so far in it.
    presets.clear();
    for (const fs::path& file : files) {
        std::ifstream in(file);
        nlohmann::json document;
        PresetRecord record;
        std::string thumbnailName;
        if (!in) {
            error = "cannot read " + file.string();
            return false;
        }
        if (!parsePresetJson(in, document, error) || !jsonToPreset(document, record, thumbnailName, error)) {
            error = file.string() + ": " + error;
            return false;
        }
        // A picture file beside a factory preset could go stale; the build renders every one.
        if (!thumbnailName.empty()) {
            error = file.string() + ": a factory preset names no thumbnail file; the build renders it";
            return false;
        }
        renderPresetThumbnail(record);
        presets.push_back(record);
    }
    return true;
}

bool writeBank(const std::string& path, const std::vector<PresetRecord>& presets, std::string& error) {
    const std::string partial = path + ".part";
    std::error_code code;
    // Drops any side file left from an earlier run; an error here is ignored.
    fs::remove(partial, code);
    PresetBank* bank = openBankAtPath(partial);
    bool written = bank && bank->file().isOpen();
    for (const PresetRecord& record : presets) written = written && bank->appendPreset(record) == 1;
    // The bank must hold exactly as many presets as were given, even when every append reported
    // success.
    written = written && size_t(bank->count) == presets.size();
    closeBank(bank);
    // A failed rename sets code, and the branch below then treats the build as failed.
    if (written) fs::rename(partial, path, code);
    if (!written || code) {
        // On any failure the side file is removed, and whatever was at path is left untouched.
        fs::remove(partial, code);
        error = "cannot write " + path;
        return false;
    }
    return true;
}
