// The factory banks as the build makes them from assets/presets: each bank builds, fills at least
// one browser page, keeps every preset file byte for byte, and shows a sky in every thumbnail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "data/preset_bank.h"
#include "factory_banks.h"
#include "preset_json.h"

namespace fs = std::filesystem;

namespace {

const std::string presetsFolder = std::string(AURELIND_SOURCE_DIR) + "/assets/presets";

// The preset files of a bank, in bank order.
std::vector<fs::path> presetFiles(int number) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(factoryBankFolder(presetsFolder, number)))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Each bank is read and rendered once for all the tests.
const std::vector<PresetRecord>& factoryPresets(int number) {
    static std::map<int, std::vector<PresetRecord>> banks;
    auto found = banks.find(number);
    if (found == banks.end()) {
        std::vector<PresetRecord> presets;
        std::string error;
        EXPECT_TRUE(readPresetFolder(factoryBankFolder(presetsFolder, number), presets, error)) << error;
        found = banks.emplace(number, presets).first;
    }
    return found->second;
}

fs::path scratchFolder() {
    const fs::path folder = fs::path(testing::TempDir()) / ("factory_banks_" + std::to_string(getpid()));
    fs::create_directories(folder);
    return folder;
}

int luminance(uint32_t pixel) {
    return int((pixel >> 16 & 0xFF) * 299 + (pixel >> 8 & 0xFF) * 587 + (pixel & 0xFF) * 114) / 1000;
}

class FactoryBank : public testing::TestWithParam<int> {};

}  // namespace

TEST_P(FactoryBank, FileHoldsEveryPresetByteForByte) {
    const std::vector<PresetRecord>& presets = factoryPresets(GetParam());
    const std::vector<fs::path> files = presetFiles(GetParam());
    ASSERT_GE(presets.size(), 16u) << "a factory bank fills at least one page of the browser";
    ASSERT_EQ(presets.size(), files.size());

    // Built twice into the same place: the second build replaces the bank, it does not append.
    const std::string path = (scratchFolder() / bankFileName(GetParam() - 1)).string();
    std::string error;
    ASSERT_TRUE(writeBank(path, presets, error)) << error;
    ASSERT_TRUE(writeBank(path, presets, error)) << error;
    PresetBank* bank = openBankAtPath(path);
    ASSERT_NE(bank, nullptr);
    ASSERT_EQ(bank->count, int32_t(presets.size()));
    for (size_t i = 0; i < presets.size(); ++i) {
        PresetRecord back;
        ASSERT_EQ(bank->readPreset(int32_t(i), back), 1) << files[i];
        EXPECT_EQ(std::memcmp(&back.parameters, &presets[i].parameters, sizeof back.parameters), 0) << files[i];
        EXPECT_EQ(std::memcmp(&back, &presets[i], sizeof back), 0) << files[i] << ": thumbnail or name";
        // What the bank holds is what the file says, to the last digit: nothing a float cannot
        // hold, no field that the export would write differently.
        std::ifstream in(files[i]);
        nlohmann::json document;
        ASSERT_TRUE(parsePresetJson(in, document, error)) << files[i] << ": " << error;
        EXPECT_EQ(presetToJson(back, ""), document) << files[i];
    }
    closeBank(bank);
    fs::remove_all(scratchFolder());
}

TEST_P(FactoryBank, EveryThumbnailIsASkyNotAFlatOrBlownFrame) {
    for (const PresetRecord& preset : factoryPresets(GetParam())) {
        const uint32_t* pixels = preset.thumbnail;
        const int count = thumbnailSize * thumbnailSize;
        const auto [darkest, brightest] = std::minmax_element(
            pixels, pixels + count, [](uint32_t a, uint32_t b) { return luminance(a) < luminance(b); });
        const std::set<uint32_t> colours(pixels, pixels + count);
        const auto white = std::count_if(pixels, pixels + count, [](uint32_t p) { return luminance(p) >= 250; });
        const auto black = std::count_if(pixels, pixels + count, [](uint32_t p) { return luminance(p) <= 6; });
        // A flat frame has a handful of colours; the darkest sky of the banks still spans some
        // forty levels and a hundred colours. Night grounds are near black, so up to half may be.
        EXPECT_GE(luminance(*brightest) - luminance(*darkest), 32) << preset.name << ": a flat frame";
        EXPECT_GE(colours.size(), 64u) << preset.name << ": too few colours for a sky";
        EXPECT_LT(white, count / 10) << preset.name << ": blown out to white";
        EXPECT_LT(black, count / 2) << preset.name << ": sunk to black";
    }
}

INSTANTIATE_TEST_SUITE_P(Banks, FactoryBank, testing::Range(1, factoryBankCount + 1),
                         [](const testing::TestParamInfo<int>& info) { return "Bank" + std::to_string(info.param); });

TEST(FactoryBanks, NamesAreSetAndUniqueAcrossBanks) {
    std::set<std::string> names;
    for (int number = 1; number <= factoryBankCount; ++number) {
        for (const PresetRecord& preset : factoryPresets(number)) {
            const std::string name = presetName(preset);
            EXPECT_FALSE(name.empty()) << "a preset of bank " << number << " has no name";
            EXPECT_TRUE(names.insert(name).second) << name << " appears twice";
        }
    }
}

TEST(FactoryBanks, FoldersWithoutGoodPresetsAreRefusedByName) {
    const fs::path folder = scratchFolder();
    std::ifstream in(presetFiles(1).front());
    const std::string good((std::istreambuf_iterator<char>(in)), {});
    std::string withPicture = good;
    withPicture.replace(withPicture.find("\"thumbnail\": \"\""), 15, "\"thumbnail\": \"old.png\"");
    const struct {
        const char* name;
        const char* file;      // written into the folder, empty for none
        std::string contents;
        const char* reason;
    } cases[] = {
        {"missing", "", "", "missing: No such file"},
        {"empty", "notes.txt", "not a preset", "holds no preset files"},
        {"broken", "01-broken.json", good.substr(0, good.size() / 2), "01-broken.json: not valid JSON"},
        {"picture", "01-picture.json", withPicture, "01-picture.json: a factory preset names no thumbnail file"},
    };
    for (const auto& c : cases) {
        const fs::path bank = folder / c.name;
        if (*c.file) {
            fs::create_directories(bank);
            std::ofstream(bank / c.file) << c.contents;
        }
        std::vector<PresetRecord> presets;
        std::string error;
        EXPECT_FALSE(readPresetFolder(bank.string(), presets, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    fs::remove_all(folder);
}
