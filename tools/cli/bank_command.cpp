// aurelind bank list FILE | export FILE INDEX -o OUT.json | import FILE IN.json
//               | delete FILE INDEX | thumbs FILE -o SHEET.png
//
// Banks are read whole and changed through a staged copy: the bank object appends to or deletes
// from the copy, which is renamed over the bank only when that succeeded, so a failed command
// leaves the bank exactly as it was. A bank that is not a whole number of presets is listed and
// exported but never changed.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commands.h"
#include "contact_sheet.h"
#include "data/mac_roman.h"
#include "data/preset_bank.h"
#include "data/preset_format.h"
#include "integer_argument.h"
#include "png_file.h"
#include "preset_json.h"
#include "preset_thumbnail.h"
#include "staged_file.h"
#include "terminal_text.h"

namespace {

using nlohmann::json;

const char usage[] =
    "usage: aurelind bank list FILE | bank export FILE INDEX -o OUT.json | bank import FILE IN.json"
    " | bank delete FILE INDEX | bank thumbs FILE -o SHEET.png";

int fail(const std::string& message, int status = 1) { return failure("bank", message, status); }

// ---- the bank file, whole -------------------------------------------------------------------

struct BankFile {
    std::string path;
    std::vector<uint8_t> bytes;
    size_t count() const { return bytes.size() / presetRecordSize; }
    size_t strayBytes() const { return bytes.size() % presetRecordSize; }
};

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

PresetRecord presetAt(const BankFile& bank, size_t index) {
    PresetRecord record;
    std::memcpy(&record, bank.bytes.data() + index * presetRecordSize, presetRecordSize);
    decodeRecord(computeLayout(presetFieldTable, presetFieldCount), reinterpret_cast<uint8_t*>(&record));
    return record;
}

// A preset index as the command line gives it; whether the bank has that preset is asked apart.
bool parseIndex(const char* text, size_t& index, std::string& error) {
    int64_t value = 0;
    if (!parseInteger("the preset index", text, 0, INT32_MAX, value, error)) return false;
    index = size_t(value);
    return true;
}

bool requirePreset(const BankFile& bank, size_t index, std::string& error) {
    if (index < bank.count()) return true;
    error = bank.path + " has " + std::to_string(bank.count()) + " presets; no preset " + std::to_string(index);
    return false;
}

// The bank object's edit applied to a staged copy of the bank, which replaces the bank only
// when the edit succeeded and left the expected number of presets.
template <typename Edit>
bool editBank(const BankFile& bank, size_t expectedCount, Edit edit, std::string& error) {
    StagedFile staged(bank.path);
    if (!staged.open(error) || !staged.writeAll(bank.bytes.data(), bank.bytes.size(), error)) return false;
    PresetBank* copy = openBankAtPath(staged.temporaryPath());
    if (!copy) {
        error = "not enough memory to open " + bank.path;
        return false;
    }
    const bool edited = copy->file().isOpen() && edit(*copy) == 1 && size_t(copy->count) == expectedCount;
    closeBank(copy);
    if (!edited) {
        error = "cannot change " + bank.path + "; it is left as it was";
        return false;
    }
    return staged.commit(error);
}

// ---- commands --------------------------------------------------------------------------------

int list(int argc, char** argv) {
    if (argc != 1) return fail(usage, 2);
    BankFile bank;
    std::string error;
    if (!readBank(argv[0], bank, error)) return fail(error);
    for (size_t i = 0; i < bank.count(); ++i) {
        const std::string name = presetName(presetAt(bank, i));
        const std::string text = windowsTextToUtf8(reinterpret_cast<const uint8_t*>(name.data()), name.size());
        std::printf("%zu %s\n", i, printableText(text).c_str());
    }
    if (bank.strayBytes())
        return fail(bank.path + ": " + std::to_string(bank.strayBytes()) +
                    " bytes after the last whole preset (a truncated bank?)");
    return 0;
}

std::string thumbnailPathFor(const std::string& jsonPath) {
    std::filesystem::path path(jsonPath);
    if (path.extension() == ".json") path.replace_extension(".png");
    else path += ".png";
    return path.string();
}

int exportPreset(int argc, char** argv) {
    if (argc != 4 || std::strcmp(argv[2], "-o") != 0) return fail(usage, 2);
    BankFile bank;
    std::string error;
    size_t index;
    if (!parseIndex(argv[1], index, error)) return fail(error, 2);
    if (!readBank(argv[0], bank, error) || !requirePreset(bank, index, error)) return fail(error);
    PresetRecord record = presetAt(bank, index);
    const std::string jsonPath = argv[3];
    const std::string pngPath = thumbnailPathFor(jsonPath);
    const std::string text =
        presetToJson(record, std::filesystem::path(pngPath).filename().string()).dump(2) + "\n";

    StagedFile jsonFile(jsonPath), pngFile(pngPath);
    if (!jsonFile.open(error) || !jsonFile.writeAll(text.data(), text.size(), error) || !pngFile.open(error))
        return fail(error);
    const Image thumbnail = imageFromXrgb(record.thumbnail, thumbnailSize, thumbnailSize, thumbnailSize);
    if (!writeStagedPng(pngFile, thumbnail, error) || !pngFile.commit(error) || !jsonFile.commit(error))
        return fail(error);
    return 0;
}

int importPreset(int argc, char** argv) {
    if (argc != 2) return fail(usage, 2);
    BankFile bank;
    std::string error;
    if (!readBank(argv[0], bank, error, true) || !requireWholeBank(bank, error)) return fail(error);

    std::ifstream in(argv[1]);
    if (!in) return fail(std::string("cannot read ") + argv[1]);
    json document;
    PresetRecord record;
    std::string thumbnailName;
    if (!parsePresetJson(in, document, error) || !jsonToPreset(document, record, thumbnailName, error))
        return fail(std::string(argv[1]) + ": " + error);

    if (thumbnailName.empty()) {
        renderPresetThumbnail(record);
    } else {
        std::filesystem::path thumbnailPath(thumbnailName);
        if (thumbnailPath.is_relative())
            thumbnailPath = std::filesystem::path(argv[1]).parent_path() / thumbnailPath;
        Image image;
        if (!readPng(thumbnailPath.string(), image, error)) return fail(error);
        if (image.width != thumbnailSize || image.height != thumbnailSize || image.channels < 3)
            return fail(thumbnailPath.string() + ": a thumbnail must be a 44 × 44 RGB picture");
        for (int i = 0; i < thumbnailSize * thumbnailSize; ++i) {
            const uint8_t* pixel = &image.pixels[size_t(i) * size_t(image.channels)];
            record.thumbnail[i] = uint32_t(pixel[0]) << 16 | uint32_t(pixel[1]) << 8 | pixel[2];
        }
    }

    if (!editBank(bank, bank.count() + 1, [&record](PresetBank& copy) { return copy.appendPreset(record); }, error))
        return fail(error);
    std::printf("added preset %zu\n", bank.count());
    return 0;
}

int deletePreset(int argc, char** argv) {
    if (argc != 2) return fail(usage, 2);
    BankFile bank;
    std::string error;
    size_t index;
    if (!parseIndex(argv[1], index, error)) return fail(error, 2);
    if (!readBank(argv[0], bank, error) || !requireWholeBank(bank, error) || !requirePreset(bank, index, error))
        return fail(error);
    if (!editBank(bank, bank.count() - 1, [index](PresetBank& copy) { return copy.deletePreset(int32_t(index)); },
                  error))
        return fail(error);
    std::printf("deleted preset %zu; %zu remain\n", index, bank.count() - 1);
    return 0;
}

constexpr int sheetColumns = 6, sheetCellWidth = 100;

int thumbs(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], "-o") != 0) return fail(usage, 2);
    BankFile bank;
    std::string error;
    if (!readBank(argv[0], bank, error)) return fail(error);
    if (bank.count() == 0) return fail(bank.path + " holds no presets");
    const size_t rows = (bank.count() + sheetColumns - 1) / sheetColumns;
    if (rows > 4000) return fail(bank.path + " holds too many presets for one sheet");
    std::vector<PresetRecord> presets;
    for (size_t i = 0; i < bank.count(); ++i) presets.push_back(presetAt(bank, i));
    const Image sheet = contactSheet(presets, sheetColumns, sheetCellWidth);
    StagedFile out(argv[2]);
    if (!out.open(error) || !writeStagedPng(out, sheet, error) || !out.commit(error)) return fail(error);
    return 0;
}

}  // namespace

int runBankCommand(int argc, char** argv) {
    if (argc >= 1) {
        if (std::strcmp(argv[0], "list") == 0) return list(argc - 1, argv + 1);
        if (std::strcmp(argv[0], "export") == 0) return exportPreset(argc - 1, argv + 1);
        if (std::strcmp(argv[0], "import") == 0) return importPreset(argc - 1, argv + 1);
        if (std::strcmp(argv[0], "delete") == 0) return deletePreset(argc - 1, argv + 1);
        if (std::strcmp(argv[0], "thumbs") == 0) return thumbs(argc - 1, argv + 1);
    }
    return fail(usage, 2);
}
