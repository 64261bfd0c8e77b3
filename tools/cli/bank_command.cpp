// aurelind bank list FILE | export FILE INDEX -o OUT.json | import FILE IN.json
//               | delete FILE INDEX | thumbs FILE -o SHEET.png
//
// Banks are read whole and changed by writing a complete new file beside the old one and renaming
// it over, so a failed command leaves the bank exactly as it was. A bank that is not a whole
// number of presets is listed and exported but never changed.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <stb_easy_font.h>

#include "commands.h"
#include "data/mac_roman.h"
#include "data/preset_format.h"
#include "png_file.h"
#include "staged_file.h"

namespace {

using nlohmann::json;

const char usage[] =
    "usage: aurelind bank list FILE | bank export FILE INDEX -o OUT.json | bank import FILE IN.json\n"
    "       | bank delete FILE INDEX | bank thumbs FILE -o SHEET.png";

int fail(const std::string& message) {
    std::fprintf(stderr, "aurelind bank: %s\n", message.c_str());
    return 1;
}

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

bool parseIndex(const char* text, const BankFile& bank, size_t& index, std::string& error) {
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != 0 || value < 0) {
        error = std::string("bad preset index '") + text + "'";
        return false;
    }
    if (size_t(value) >= bank.count()) {
        error = bank.path + " has " + std::to_string(bank.count()) + " presets; no preset " + text;
        return false;
    }
    index = size_t(value);
    return true;
}

bool writeStaged(const void* bytes, size_t size, StagedFile& staged, std::string& error) {
    return staged.open(error) && staged.writeAll(bytes, size, error);
}

// ---- presets as JSON ----------------------------------------------------------------------------

// Where each field of the table lives in the JSON document, by the parameter block's own names.
std::vector<std::string> fieldPointers() {
    static const char* const layerFields[] = {"layerColor", "altitude", "thickness", "coverage", "contrast",
                                              "scaleX", "scaleY", "rotation", "driftSpeed", "morphSpeed"};
    std::vector<std::string> names = {
        "/version", "/reserved1", "/reserved2", "/reserved3", "/reserved4", "/skyUnit", "/seed", "/time",
        "/sunColor", "/sunDirection/0", "/sunDirection/1", "/sunDirection/2", "/sunAura", "/sunAuraColor",
        "/moonColor", "/moonDirection/0", "/moonDirection/1", "/moonDirection/2", "/moonAura",
        "/moonAuraColor", "/moonPhase", "/moonTilt", "/skyColor", "/groundColor", "/sunsetColor",
        "/rainbowIntensity", "/hazeColor", "/hazeHeight", "/hazeDistance", "/hazeIntensity", "/fogColor",
        "/fogBottom", "/fogTop", "/fogDistance", "/fogIntensity"};
    for (int layer = 0; layer < 4; ++layer) {
        for (const char* field : layerFields) names.push_back("/layers/" + std::to_string(layer) + "/" + field);
    }
    for (const char* name : {"/cameraFocal", "/cameraPitch", "/sunEnabled", "/moonEnabled", "/rainbowEnabled",
                             "/hazeEnabled", "/fogEnabled", "/layerEnabled/0", "/layerEnabled/1",
                             "/layerEnabled/2", "/layerEnabled/3", "/dialogMode"})
        names.push_back(name);
    return names;  // one per entry 0-86; the thumbnail and name are handled apart
}

// The shortest decimal that reads back as the same float, so files stay readable.
json floatValue(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char text[32];
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, double(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return std::strtod(text, nullptr);
}

bool readFloat(const json& value, float& out) {
    if (value.is_number()) {
        out = float(value.get<double>());
        return true;
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text == "nan") out = NAN;
        else if (text == "inf") out = INFINITY;
        else if (text == "-inf") out = -INFINITY;
        else return false;
        return true;
    }
    return false;
}

bool readInteger(const json& value, int64_t low, int64_t high, int64_t& out) {
    if (!value.is_number_integer()) return false;
    out = value.get<int64_t>();
    return out >= low && out <= high;
}

constexpr const char* colorParts[] = {"colorTag", "red", "green", "blue", "colorSpare"};

json presetToJson(const PresetRecord& record, const std::string& thumbnailName) {
    const PresetLayout layout = computeLayout(presetFieldTable, presetFieldCount);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    const std::vector<std::string> pointers = fieldPointers();
    json document = json::object();
    document["name"] = windowsTextToUtf8(reinterpret_cast<const uint8_t*>(record.name), presetName(record).size());
    for (size_t i = 0; i < pointers.size(); ++i) {
        const uint8_t* at = bytes + layout.offsets[i];
        json::json_pointer pointer(pointers[i]);
        switch (presetFieldTable[i].type) {
            case FieldFloat: {
                float value;
                std::memcpy(&value, at, 4);
                document[pointer] = floatValue(value);
                break;
            }
            case FieldInt32: {
                int32_t value;
                std::memcpy(&value, at, 4);
                document[pointer] = value;
                break;
            }
            case FieldInt16: {
                int16_t value;
                std::memcpy(&value, at, 2);
                document[pointer] = value;
                break;
            }
            case FieldColor: {
                ColorParam color;
                std::memcpy(&color, at, sizeof color);
                document[pointer] = json{{"colorTag", color.colorTag}, {"red", floatValue(color.red)},
                                         {"green", floatValue(color.green)}, {"blue", floatValue(color.blue)},
                                         {"colorSpare", floatValue(color.colorSpare)}};
                break;
            }
            default: break;
        }
    }
    document["thumbnail"] = thumbnailName;
    return document;
}

bool jsonToPreset(const json& document, PresetRecord& record, std::string& thumbnailName, std::string& error) {
    if (!document.is_object()) {
        error = "a preset must be a JSON object";
        return false;
    }
    // Every key must be one we write: a misspelt field would otherwise silently keep a zero.
    PresetRecord blank{};
    std::set<std::string> expected;
    const json expectedLeaves = presetToJson(blank, "").flatten();
    for (const auto& entry : expectedLeaves.items()) expected.insert(entry.key());
    const json leaves = document.flatten();
    for (const auto& entry : leaves.items()) {
        if (!expected.count(entry.key())) {
            error = "unknown field " + entry.key();
            return false;
        }
    }
    for (const std::string& key : expected) {
        if (!document.contains(json::json_pointer(key))) {
            error = "missing field " + key;
            return false;
        }
    }

    const PresetLayout layout = computeLayout(presetFieldTable, presetFieldCount);
    auto* bytes = reinterpret_cast<uint8_t*>(&record);
    std::memset(&record, 0, sizeof record);
    const std::vector<std::string> pointers = fieldPointers();
    for (size_t i = 0; i < pointers.size(); ++i) {
        uint8_t* at = bytes + layout.offsets[i];
        const json& value = document.at(json::json_pointer(pointers[i]));
        bool ok = true;
        int64_t integer = 0;
        switch (presetFieldTable[i].type) {
            case FieldFloat: {
                float number;
                ok = readFloat(value, number);
                std::memcpy(at, &number, 4);
                break;
            }
            case FieldInt32:
                ok = readInteger(value, INT32_MIN, INT32_MAX, integer);
                {
                    int32_t word = int32_t(integer);
                    std::memcpy(at, &word, 4);
                }
                break;
            case FieldInt16:
                ok = readInteger(value, INT16_MIN, INT16_MAX, integer);
                {
                    int16_t word = int16_t(integer);
                    std::memcpy(at, &word, 2);
                }
                break;
            case FieldColor: {
                ColorParam color{};
                ok = readInteger(value.at("colorTag"), INT32_MIN, INT32_MAX, integer) &&
                     readFloat(value.at("red"), color.red) && readFloat(value.at("green"), color.green) &&
                     readFloat(value.at("blue"), color.blue) && readFloat(value.at("colorSpare"), color.colorSpare);
                color.colorTag = int32_t(integer);
                std::memcpy(at, &color, sizeof color);
                break;
            }
            default: break;
        }
        if (!ok) {
            error = "field " + pointers[i] + " has a bad value " + value.dump();
            return false;
        }
    }

    if (!document.at("name").is_string()) {
        error = "field /name must be a string";
        return false;
    }
    // Names are Windows text in the bank: Latin-1 characters only, and room for the final zero.
    const std::string& utf8 = document.at("name").get_ref<const std::string&>();
    std::string name;
    for (size_t i = 0; i < utf8.size(); ++i) {
        uint8_t c = uint8_t(utf8[i]);
        if (c < 0x80) {
            name += char(c);
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size() && (uint8_t(utf8[i + 1]) & 0xC0) == 0x80) {
            name += char((c & 0x03) << 6 | (uint8_t(utf8[++i]) & 0x3F));
        } else {
            error = "the name holds a character a bank cannot store";
            return false;
        }
    }
    if (name.size() >= sizeof record.name || name.find('\0') != std::string::npos) {
        error = "the name must be at most 63 characters without zero bytes";
        return false;
    }
    std::memcpy(record.name, name.data(), name.size());
    if (!document.at("thumbnail").is_string()) {
        error = "field /thumbnail must name a PNG file";
        return false;
    }
    thumbnailName = document.at("thumbnail").get<std::string>();
    return true;
}

// ---- commands --------------------------------------------------------------------------------

int list(int argc, char** argv) {
    if (argc != 1) return fail(usage);
    BankFile bank;
    std::string error;
    if (!readBank(argv[0], bank, error)) return fail(error);
    for (size_t i = 0; i < bank.count(); ++i) {
        PresetRecord record = presetAt(bank, i);
        std::string name = presetName(record);
        std::printf("%zu %s\n", i, windowsTextToUtf8(reinterpret_cast<const uint8_t*>(name.data()), name.size()).c_str());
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
    if (argc != 4 || std::strcmp(argv[2], "-o") != 0) return fail(usage);
    BankFile bank;
    std::string error;
    size_t index;
    if (!readBank(argv[0], bank, error) || !parseIndex(argv[1], bank, index, error)) return fail(error);
    PresetRecord record = presetAt(bank, index);
    const std::string jsonPath = argv[3];
    const std::string pngPath = thumbnailPathFor(jsonPath);
    const std::string text =
        presetToJson(record, std::filesystem::path(pngPath).filename().string()).dump(2) + "\n";

    StagedFile jsonFile(jsonPath);
    if (!writeStaged(text.data(), text.size(), jsonFile, error)) return fail(error);
    StagedFile pngFile(pngPath);
    if (!pngFile.open(error)) return fail(error);
    if (!writePng(pngFile.temporaryPath(), imageFromXrgb(record.thumbnail, thumbnailSize, thumbnailSize, thumbnailSize),
                  error))
        return fail(error);
    if (!pngFile.commit(error) || !jsonFile.commit(error)) return fail(error);
    return 0;
}

int importPreset(int argc, char** argv) {
    if (argc != 2) return fail(usage);
    BankFile bank;
    std::string error;
    if (!readBank(argv[0], bank, error, true) || !requireWholeBank(bank, error)) return fail(error);

    std::ifstream in(argv[1]);
    if (!in) return fail(std::string("cannot read ") + argv[1]);
    json document = json::parse(in, nullptr, false);
    if (document.is_discarded()) return fail(std::string(argv[1]) + " is not valid JSON");
    PresetRecord record;
    std::string thumbnailName;
    if (!jsonToPreset(document, record, thumbnailName, error)) return fail(std::string(argv[1]) + ": " + error);

    std::filesystem::path thumbnailPath(thumbnailName);
    if (thumbnailPath.is_relative()) thumbnailPath = std::filesystem::path(argv[1]).parent_path() / thumbnailPath;
    Image image;
    if (!readPng(thumbnailPath.string(), image, error)) return fail(error);
    if (image.width != thumbnailSize || image.height != thumbnailSize || image.channels < 3)
        return fail(thumbnailPath.string() + ": a thumbnail must be a 44 × 44 RGB picture");
    for (int i = 0; i < thumbnailSize * thumbnailSize; ++i) {
        const uint8_t* pixel = &image.pixels[size_t(i) * size_t(image.channels)];
        record.thumbnail[i] = uint32_t(pixel[0]) << 16 | uint32_t(pixel[1]) << 8 | pixel[2];
    }

    std::vector<uint8_t> bytes = bank.bytes;
    bytes.resize(bytes.size() + presetRecordSize);
    encodeRecord(computeLayout(presetFieldTable, presetFieldCount), &record, bytes.data() + bank.bytes.size());
    StagedFile out(bank.path);
    if (!writeStaged(bytes.data(), bytes.size(), out, error) || !out.commit(error)) return fail(error);
    std::printf("added preset %zu\n", bank.count());
    return 0;
}

int deletePreset(int argc, char** argv) {
    if (argc != 2) return fail(usage);
    BankFile bank;
    std::string error;
    size_t index;
    if (!readBank(argv[0], bank, error) || !requireWholeBank(bank, error) ||
        !parseIndex(argv[1], bank, index, error))
        return fail(error);
    std::vector<uint8_t> bytes = bank.bytes;
    bytes.erase(bytes.begin() + long(index * presetRecordSize), bytes.begin() + long((index + 1) * presetRecordSize));
    StagedFile out(bank.path);
    if (!writeStaged(bytes.data(), bytes.size(), out, error) || !out.commit(error)) return fail(error);
    std::printf("deleted preset %zu; %zu remain\n", index, bank.count() - 1);
    return 0;
}

// A sheet of cells, each the thumbnail at twice its size with its index and name beneath.
constexpr int sheetColumns = 6;
constexpr int cellWidth = 100, cellHeight = 112, thumbScale = 2;

void drawText(Image& sheet, int x, int y, const std::string& text) {
    static char vertices[64 * 1024];
    int quads = stb_easy_font_print(0, 0, const_cast<char*>(text.c_str()), nullptr, vertices, sizeof vertices);
    for (int q = 0; q < quads; ++q) {
        const float* v = reinterpret_cast<const float*>(vertices + q * 64);  // 4 vertices of 16 bytes
        int x0 = x + int(v[0]), y0 = y + int(v[1]), x1 = x + int(v[8]), y1 = y + int(v[9]);
        for (int py = y0; py < y1; ++py) {
            for (int px = x0; px < x1; ++px) {
                if (px < 0 || py < 0 || px >= sheet.width || py >= sheet.height) continue;
                uint8_t* pixel = &sheet.pixels[(size_t(py) * size_t(sheet.width) + size_t(px)) * 3];
                pixel[0] = pixel[1] = pixel[2] = 235;
            }
        }
    }
}

int thumbs(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], "-o") != 0) return fail(usage);
    BankFile bank;
    std::string error;
    if (!readBank(argv[0], bank, error)) return fail(error);
    if (bank.count() == 0) return fail(bank.path + " holds no presets");
    const int columns = int(std::min<size_t>(bank.count(), sheetColumns));
    const int rows = int((bank.count() + sheetColumns - 1) / sheetColumns);
    if (rows > 4000) return fail(bank.path + " holds too many presets for one sheet");
    Image sheet;
    sheet.width = columns * cellWidth;
    sheet.height = rows * cellHeight;
    sheet.channels = 3;
    sheet.pixels.assign(size_t(sheet.width) * size_t(sheet.height) * 3, 40);
    for (size_t i = 0; i < bank.count(); ++i) {
        PresetRecord record = presetAt(bank, i);
        const int left = int(i % sheetColumns) * cellWidth + (cellWidth - thumbnailSize * thumbScale) / 2;
        const int top = int(i / sheetColumns) * cellHeight + 4;
        for (int y = 0; y < thumbnailSize * thumbScale; ++y) {
            for (int x = 0; x < thumbnailSize * thumbScale; ++x) {
                uint32_t value = record.thumbnail[(y / thumbScale) * thumbnailSize + x / thumbScale];
                uint8_t* pixel = &sheet.pixels[(size_t(top + y) * size_t(sheet.width) + size_t(left + x)) * 3];
                pixel[0] = uint8_t(value >> 16);
                pixel[1] = uint8_t(value >> 8);
                pixel[2] = uint8_t(value);
            }
        }
        std::string label = std::to_string(i) + " " + presetName(record);
        while (label.size() > 3 && stb_easy_font_width(const_cast<char*>(label.c_str())) > cellWidth - 6)
            label.erase(label.size() - 3).append("..");
        drawText(sheet, int(i % sheetColumns) * cellWidth + 3, top + thumbnailSize * thumbScale + 6, label);
    }
    StagedFile out(argv[2]);
    if (!out.open(error) || !writePng(out.temporaryPath(), sheet, error) || !out.commit(error)) return fail(error);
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
    return fail(usage);
}
