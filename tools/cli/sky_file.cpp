#include "sky_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

#include "preset_json.h"
#include "staged_file.h"

// The block is little-endian by definition; the CLI keeps it byte for byte as in memory.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "parameter files need a little-endian host");

namespace {

// A sky as JSON is a few kilobytes; anything far larger is not one, and is not read whole.
constexpr size_t largestJson = size_t(1) << 20;

bool isJsonText(const std::vector<char>& bytes) {
    for (char c : bytes) {
        if (c == '{') return true;
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    }
    return false;
}

bool readJson(const std::string& path, const std::vector<char>& bytes, SkyFile& sky, std::string& error) {
    if (bytes.size() > largestJson) {
        error = path + " is too large for a sky in JSON (more than " + std::to_string(largestJson) + " bytes)";
        return false;
    }
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    nlohmann::json document;
    if (!parsePresetJson(in, document, error) || !jsonToPreset(document, sky.record, sky.thumbnail, error)) {
        error = path + ": " + error;
        return false;
    }
    sky.form = SkyForm::json;
    return true;
}

}  // namespace

bool readSkyFile(const std::string& path, SkyFile& sky, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    // One byte past the limit tells a longer file from one that fits, without seeking.
    std::vector<char> bytes(largestJson + 1);
    size_t count = std::fread(bytes.data(), 1, bytes.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        error = "cannot read " + path;
        return false;
    }
    bytes.resize(count);
    // No sky in JSON is as short as a block, so a file of exactly 536 bytes is a block whatever
    // its first byte.
    if (count != sizeof(SkyParameters) && isJsonText(bytes)) return readJson(path, bytes, sky, error);
    if (count > sizeof(SkyParameters)) {
        error = path + " is not a parameter block: longer than " + std::to_string(sizeof(SkyParameters)) +
                " bytes, and not a sky in JSON";
        return false;
    }
    if (count < sizeof(SkyParameters)) {
        error = path + " is not a parameter block: " + std::to_string(count) + " bytes instead of " +
                std::to_string(sizeof(SkyParameters));
        return false;
    }
    sky = SkyFile{};
    std::memcpy(&sky.record.parameters, bytes.data(), sizeof(SkyParameters));
    return true;
}

std::string skyJsonText(const SkyFile& sky) { return presetToJson(sky.record, sky.thumbnail).dump(2) + "\n"; }

bool writeSkyFile(const std::string& path, const SkyFile& sky, SkyForm form, std::string& error) {
    StagedFile file(path);
    if (!file.open(error)) return false;
    if (form == SkyForm::block) {
        if (!file.writeAll(&sky.record.parameters, sizeof(SkyParameters), error)) return false;
    } else {
        const std::string text = skyJsonText(sky);
        if (!file.writeAll(text.data(), text.size(), error)) return false;
    }
    return file.commit(error);
}
