// aurelind bank list | export | import | delete | thumbs: the presets of a bank file.
//
// Banks are read whole and changed through a staged copy: the bank object appends to or deletes
// from the copy, which is renamed over the bank only when that succeeded, so a failed command
// leaves the bank exactly as it was. A bank that is not a whole number of presets is listed and
// exported but never changed.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "commands.h"
#include "contact_sheet.h"
#include "data/mac_roman.h"
#include "data/preset_bank.h"
#include "data/preset_format.h"
#include "png_file.h"
#include "preset_json.h"
#include "preset_thumbnail.h"
#include "staged_file.h"
#include "terminal_text.h"

namespace {

using nlohmann::json;

struct BankOptions {
    std::string bankPath, filePath;  // the JSON imported, or the file written
    int64_t index = 0;
};

// ---- the bank file, whole -------------------------------------------------------------------

struct BankFile {
    std::string path;
    std::vector<uint8_t> bytes;
    // Only whole records count: a bank of two records plus 5 bytes gives count 2 and strayBytes 5,
    // which list and export still read but requireWholeBank refuses to change.
    size_t count() const { return bytes.size() / presetRecordSize; }
    size_t strayBytes() const { return bytes.size() % presetRecordSize; }
};

// Reads the whole file into bank.bytes, or fills error. With missingIsEmpty, a path that does not
// exist is a bank of zero presets, which import then creates through editBank; bank.path is set
// first so that messages and the staged copy use it either way.
bool readBank(const std::string& path, BankFile& bank, std::string& error, bool missingIsEmpty = false) {
    bank.path = path;
    std::error_code code;
    if (!std::filesystem::exists(path, code)) {
        if (missingIsEmpty) return true;
        error = path + ": no such file";
        return false;
    }
    if (!std::filesystem::is_regular_file(path, code)) {
        error = path + ": not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    // Reads to the end of the file; reaching the end sets eof and fail, so only bad marks a read
    // error.
    bank.bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    return true;
}

bool requireWholeBank(const BankFile& bank, std::string& error) {
    if (bank.strayBytes() == 0) return true;
    error = bank.path + " is not a whole number of presets (" + std::to_string(bank.bytes.size()) +
            " bytes, " + std::to_string(bank.strayBytes()) + " after the last whole preset); " +
            "refusing to change it";
    return false;
}

// Copies the raw record at index and decodes it in place by the layout computed from the preset
// field table; the caller must keep index below count(), as requirePreset checks.
PresetRecord presetAt(const BankFile& bank, size_t index) {
    PresetRecord record;
    std::memcpy(&record, bank.bytes.data() + index * presetRecordSize, presetRecordSize);
    decodeRecord(computeLayout(presetFieldTable, presetFieldCount), reinterpret_cast<uint8_t*>(&record));
    return record;
}

// For index 3 of a three-preset bank this gives 'a.sdx has 3 presets; no preset 3'; stray bytes
// never count as a preset.
bool requirePreset(const BankFile& bank, size_t index, std::string& error) {
    if (index < bank.count()) return true;
    error = bank.path + " has " + std::to_string(bank.count()) + " presets; no preset " + std::to_string(index);
    return false;
}

// The bank object's edit applied to a staged copy of the bank, which replaces the bank only
// when the edit succeeded and left the expected number of presets.
template <typename Edit>
bool editBank(const BankFile& bank, size_t expectedCount, Edit edit, std::string& error) {
    // The staged copy starts as the bank's current bytes, so for a missing bank it is an empty
    // file.
    StagedFile staged(bank.path);
    if (!staged.open(error) || !staged.writeAll(bank.bytes.data(), bank.bytes.size(), error)) return false;
    PresetBank* copy = openBankAtPath(staged.temporaryPath());
    if (!copy) {
        error = "not enough memory to open " + bank.path;
        return false;
    }
    // All three must hold: the copy opened, the edit returned 1, and the count is exactly
    // expectedCount. The copy is closed before any commit, whatever the outcome.
    const bool edited = copy->file().isOpen() && edit(*copy) == 1 && size_t(copy->count) == expectedCount;
    closeBank(copy);
    if (!edited) {
        error = "cannot change " + bank.path + "; it is left as it was";
        return false;
    }
    // Only here does the staged copy replace the bank; every earlier return leaves it uncommitted.
    return staged.commit(error);
}

// ---- commands --------------------------------------------------------------------------------

int list(const BankOptions& options) {
    BankFile bank;
    std::string error;
    if (!readBank(options.bankPath, bank, error)) return failure(error);
    // Every whole preset is printed before the stray bytes are reported, so a truncated bank still
    // lists what it holds but ends with a failure status.
    for (size_t i = 0; i < bank.count(); ++i) {
        const std::string name = presetName(presetAt(bank, i));
        // The stored name bytes are converted to UTF-8 and then made printable for the terminal.
        const std::string text = windowsTextToUtf8(reinterpret_cast<const uint8_t*>(name.data()), name.size());
        std::printf("%zu %s\n", i, printableText(text).c_str());
    }
    if (bank.strayBytes())
        return failure(bank.path + ": " + std::to_string(bank.strayBytes()) +
                    " bytes after the last whole preset (a truncated bank?)");
    return 0;
}

// sky.json becomes sky.png; any other name gets .png added, so notes.txt becomes notes.txt.png.
std::string thumbnailPathFor(const std::string& jsonPath) {
    std::filesystem::path path(jsonPath);
    if (path.extension() == ".json") path.replace_extension(".png");
    else path += ".png";
    return path.string();
}

int exportPreset(const BankOptions& options) {
    BankFile bank;
    std::string error;
    const size_t index = size_t(options.index);
    if (!readBank(options.bankPath, bank, error) || !requirePreset(bank, index, error)) return failure(error);
    PresetRecord record = presetAt(bank, index);
    const std::string& jsonPath = options.filePath;
    const std::string pngPath = thumbnailPathFor(jsonPath);
    // The JSON names the thumbnail by its file name alone, so import finds it again beside the
    // JSON.
    const std::string text =
        presetToJson(record, std::filesystem::path(pngPath).filename().string()).dump(2) + "\n";

    // Both files are staged, and the PNG is committed before the JSON that names it, so a failure
    // before the PNG commit leaves neither file written.
    StagedFile jsonFile(jsonPath), pngFile(pngPath);
    if (!jsonFile.open(error) || !jsonFile.writeAll(text.data(), text.size(), error) || !pngFile.open(error))
        return failure(error);
    const Image thumbnail = imageFromXrgb(record.thumbnail, thumbnailSize, thumbnailSize, thumbnailSize);
    if (!writeStagedPng(pngFile, thumbnail, error) || !pngFile.commit(error) || !jsonFile.commit(error))
        return failure(error);
    return 0;
}

int importPreset(const BankOptions& options) {
    BankFile bank;
    std::string error;
    // A missing bank is read as empty so that import can create it; a bank with stray bytes is
    // refused before the JSON is read.
    if (!readBank(options.bankPath, bank, error, true) || !requireWholeBank(bank, error)) return failure(error);

    const std::string& jsonPath = options.filePath;
    std::ifstream in(jsonPath);
    if (!in) return failure("cannot read " + jsonPath);
    json document;
    PresetRecord record;
    std::string thumbnailName;
    if (!parsePresetJson(in, document, error) || !jsonToPreset(document, record, thumbnailName, error))
        return failure(jsonPath + ": " + error);

    if (thumbnailName.empty()) {
        renderPresetThumbnail(record);
    } else {
        std::filesystem::path thumbnailPath(thumbnailName);
        // A relative name is taken from the JSON's folder: dir/sky.json naming sky.png reads
        // dir/sky.png, whatever the working directory.
        if (thumbnailPath.is_relative())
            thumbnailPath = std::filesystem::path(jsonPath).parent_path() / thumbnailPath;
        Image image;
        if (!readPng(thumbnailPath.string(), image, error)) return failure(error);
        if (image.width != thumbnailSize || image.height != thumbnailSize || image.channels < 3)
            return failure(thumbnailPath.string() + ": a thumbnail must be a 44 × 44 RGB picture");
        // Channels past the third, such as alpha, are skipped; the pixel (255, 128, 0) packs to
        // 0xFF8000.
        for (int i = 0; i < thumbnailSize * thumbnailSize; ++i) {
            const uint8_t* pixel = &image.pixels[size_t(i) * size_t(image.channels)];
            record.thumbnail[i] = uint32_t(pixel[0]) << 16 | uint32_t(pixel[1]) << 8 | pixel[2];
        }
    }

    // Exactly one more preset must exist after the append. The count printed next is the old
    // count, which is the new preset's index.
    if (!editBank(bank, bank.count() + 1, [&record](PresetBank& copy) { return copy.appendPreset(record); }, error))
        return failure(error);
    std::printf("added preset %zu\n", bank.count());
    return 0;
}

int deletePreset(const BankOptions& options) {
    BankFile bank;
    std::string error;
    const size_t index = size_t(options.index);
    if (!readBank(options.bankPath, bank, error) || !requireWholeBank(bank, error) ||
        !requirePreset(bank, index, error))
        return failure(error);
    // requirePreset has made sure the count is at least 1, so count - 1 cannot wrap, and the
    // option's range keeps index within int32_t.
    if (!editBank(bank, bank.count() - 1, [index](PresetBank& copy) { return copy.deletePreset(int32_t(index)); },
                  error))
        return failure(error);
    std::printf("deleted preset %zu; %zu remain\n", index, bank.count() - 1);
    return 0;
}

constexpr int sheetColumns = 6, sheetCellWidth = 100;

int thumbs(const BankOptions& options) {
    BankFile bank;
    std::string error;
    if (!readBank(options.bankPath, bank, error)) return failure(error);
    if (bank.count() == 0) return failure(bank.path + " holds no presets");
    // Rounds up: 13 presets on 6 columns need (13 + 5) / 6 = 3 rows.
    const size_t rows = (bank.count() + sheetColumns - 1) / sheetColumns;
    // Larger banks are refused before any preset is decoded.
    if (rows > 4000) return failure(bank.path + " holds too many presets for one sheet");
    std::vector<PresetRecord> presets;
    for (size_t i = 0; i < bank.count(); ++i) presets.push_back(presetAt(bank, i));
    const Image sheet = contactSheet(presets, sheetColumns, sheetCellWidth);
    StagedFile out(options.filePath);
    if (!out.open(error) || !writeStagedPng(out, sheet, error) || !out.commit(error)) return failure(error);
    return 0;
}

}  // namespace

void addBankCommands(CommandLine& line) {
    // One options object serves every bank sub-command. Each action lambda holds a copy of the
    // pointer, so the object outlives this function, and only the chosen command reads it.
    auto options = std::make_shared<BankOptions>();
    CLI::App* bank = addCommand(line, line.app, "bank",
                                "List, export, import and delete the presets of a bank (.sdx)",
                                "aurelind bank export dist/ZK/Bank2.sdx 0 -o golden-hour.json");
    // These helpers capture options by reference and are called only while this function runs.
    const auto addBank = [&options](CLI::App& command, const std::string& what) {
        command.add_option("BANK", options->bankPath, what)->required()->type_name("");
    };
    const auto addIndex = [&options](CLI::App& command) {
        addInteger(command, "INDEX", "the preset index", 0, INT32_MAX, options->index,
                   "The preset, counted from 0")
            ->required()
            ->type_name("");
    };
    const auto addOutput = [&options](CLI::App& command, const std::string& what) {
        command.add_option("-o,--output", options->filePath, what)->required()->type_name("FILE");
    };

    CLI::App* listCommand = addCommand(line, *bank, "list", "Print the index and name of every preset",
                                       "aurelind bank list dist/ZK/Bank1.sdx", [options] { return list(*options); });
    addBank(*listCommand, "The bank");

    CLI::App* exportCommand =
        addCommand(line, *bank, "export", "Write a preset as JSON, and its thumbnail as a PNG file beside it",
                   "aurelind bank export dist/ZK/Bank1.sdx 0 -o morning.json",
                   [options] { return exportPreset(*options); });
    addBank(*exportCommand, "The bank");
    addIndex(*exportCommand);
    addOutput(*exportCommand, "The JSON file; the thumbnail goes to the same name ending in .png");

    CLI::App* importCommand =
        addCommand(line, *bank, "import",
                   "Append a preset in JSON as the bank's last; a preset without a thumbnail gets one drawn",
                   "aurelind bank import my.sdx sky.json", [options] { return importPreset(*options); });
    addBank(*importCommand, "The bank; made when it does not exist");
    // Import takes its JSON as a positional argument, whereas export and thumbs take their file
    // with -o.
    importCommand->add_option("JSON", options->filePath, "The preset, as 'bank export' writes it")
        ->required()
        ->type_name("");

    CLI::App* deleteCommand = addCommand(line, *bank, "delete", "Delete a preset; the later ones move down",
                                         "aurelind bank delete my.sdx 3", [options] { return deletePreset(*options); });
    addBank(*deleteCommand, "The bank");
    addIndex(*deleteCommand);

    CLI::App* thumbsCommand =
        addCommand(line, *bank, "thumbs", "Draw a contact sheet of the bank's thumbnails with their names",
                   "aurelind bank thumbs dist/ZK/Bank3.sdx -o nights.png", [options] { return thumbs(*options); });
    addBank(*thumbsCommand, "The bank");
    addOutput(*thumbsCommand, "The PNG file");
}
