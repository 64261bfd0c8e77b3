// The real module, loaded from private copies: its exports, resources, selectors and the
// installation check with its message boxes.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base/memory.h"
#include "host/plugin_handle.h"
#include "host/plugin_globals.h"
#include "base/sky_parameters.h"
#include "message_box_watcher.h"
#include "module_fixture.h"

namespace {

// Reads the whole file in 64 KiB chunks and returns an empty vector when it cannot be opened,
// which the size assertion in the export test then reports as an unbuilt module.
std::vector<uint8_t> readFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        uint8_t buffer[65536];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
        std::fclose(f);
    }
    return bytes;
}

// The DLL names of the module's import directory, read from the file itself.
std::set<std::string> importedDlls(const std::vector<uint8_t>& image) {
    // Names are lowercased before insertion, so the set holds each DLL once however the linker
    // cased it.
    std::set<std::string> names;
    // memcpy reads a field at any byte offset without alignment concerns, and on Windows the
    // host's little-endian order matches the PE layout.
    auto u32 = [&](size_t at) { uint32_t v; std::memcpy(&v, &image[at], 4); return v; };
    auto u16 = [&](size_t at) { uint16_t v; std::memcpy(&v, &image[at], 2); return v; };
    // Offset 0x3C holds the PE header's position; the section count sits 6 bytes past it, and the
    // optional header starts 24 bytes in, after the 4-byte signature and the 20-byte file header.
    const size_t pe = u32(0x3C), sections = u16(pe + 6), optional = pe + 24;
    // The section table follows the optional header, whose size the file header stores at pe + 20.
    const size_t sectionTable = optional + u16(pe + 20);
    // Maps an RVA to a file offset through the 40-byte section header whose range holds it; for
    // example, RVA 0x2050 in a section at 0x2000 with raw data at 0x600 gives 0x650. It returns 0
    // when no section matches.
    auto fileOffset = [&](uint32_t rva) -> size_t {
        for (size_t s = 0; s < sections; ++s) {
            size_t h = sectionTable + s * 40;
            uint32_t va = u32(h + 12), size = u32(h + 16), raw = u32(h + 20);
            if (rva >= va && rva < va + size) return raw + (rva - va);
        }
        return 0;
    };
    // The PE32 optional header's data directories begin 96 bytes in, each 8 bytes long, so +8
    // reads entry 1's RVA; a 0 result skips the loop below.
    size_t directory = fileOffset(u32(optional + 96 + 8));  // data directory 1: imports
    // Import descriptors are 20 bytes each with the name RVA at +12, and the table ends at the
    // first descriptor whose name RVA is 0.
    for (; directory && u32(directory + 12) != 0; directory += 20) {
        std::string name(reinterpret_cast<const char*>(&image[fileOffset(u32(directory + 12))]));
        for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
        names.insert(name);
    }
    return names;
}

// Allowed imports must be in the system set, and kernel32 must be among them.
TEST(ModuleFile, ExportsEntryPointAndImportsOnlySystemLibraries) {
    std::vector<uint8_t> image = readFile(builtModulePath());
    // A missing or tiny file means the module has not been built; readFile returns nothing in that
    // case.
    ASSERT_GT(image.size(), 1024u) << "build the module first: " << builtModulePath();
    // comdlg32 and shell32 are loaded when the colour chooser or the help opens: imported, they
    // and the libraries they bring load with every filter run.
    const std::set<std::string> system = {"kernel32.dll", "user32.dll", "gdi32.dll", "msvcrt.dll",
                                          "advapi32.dll"};
    std::set<std::string> imports = importedDlls(image);
    EXPECT_TRUE(imports.count("kernel32.dll"));
    for (const std::string& dll : imports) EXPECT_TRUE(system.count(dll)) << "imports " << dll;

    // Loading as a data file checks that the image maps without running any of its code.
    HMODULE module = LoadLibraryExA(builtModulePath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    FreeLibrary(module);
    ModuleCopy copy = ModuleCopy::make(true, true);
    ASSERT_TRUE(copy.load()) << "no export named exactly ENTRYPOINT";
    copy.unload();
}

// Builds the expected resource byte by byte in little-endian order; text() pads with zeros to the
// given width, which must be at least the string's length.
std::vector<uint8_t> expectedPropertyList() {
    std::vector<uint8_t> b;
    auto u16 = [&](uint16_t v) { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); };
    auto u32 = [&](uint32_t v) { u16(uint16_t(v)); u16(uint16_t(v >> 16)); };
    auto text = [&](const char* s, size_t padded) {
        size_t n = std::strlen(s);
        b.insert(b.end(), s, s + n);
        b.insert(b.end(), padded - n, 0);
    };
    // Each property is a 4-byte signature, a 4-byte key, a zero word and the length of the value
    // that follows.
    auto property = [&](const char* key, uint32_t length) {
        text("MIB8", 4);
        text(key, 4);
        u32(0);
        u32(length);
    };
    // The header's last word, 8, equals the number of properties written below.
    u16(1); u32(0); u32(8);
    property("dnik", 4); text("MFB8", 4);
    // A length byte of 8, then the name padded to 11 bytes, fills the declared 12 bytes (1 + 11).
    property("eman", 12); b.push_back(8); text("Aurelind", 11);
    property("gtac", 12); b.push_back(8); text("Lumbrane", 11);
    property("srev", 4); u32(0x00040000);
    property("68xw", 12); text("ENTRYPOINT", 12);
    property("edom", 4); b.push_back(0x50); b.push_back(0); b.push_back(0); b.push_back(0);
    property("lbne", 48); text("in (PSHOP_ImageMode, GrayScaleMode, RGBMode)", 48);
    // Seven rows of 4 bytes fill the declared length of 28.
    property("icif", 28);
    const uint8_t cases[7][4] = {{1, 1, 1, 0}, {1, 1, 1, 0}, {1, 1, 1, 0}, {1, 9, 1, 0},
                                 {1, 9, 3, 0}, {1, 1, 3, 0}, {1, 1, 1, 0}};
    for (const auto& c : cases) b.insert(b.end(), c, c + 4);
    return b;
}

TEST(ModuleFile, PropertyListAndStringTable) {
    HMODULE module = LoadLibraryExA(builtModulePath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    // Searches only US English, so a resource stored under another language tag is not found.
    HRSRC info = FindResourceExA(module, "PIPL", MAKEINTRESOURCEA(16000), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    ASSERT_NE(info, nullptr);
    const auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(module, info)));
    // Copied out before FreeLibrary, so the comparison does not read from an unmapped image.
    std::vector<uint8_t> actual(bytes, bytes + SizeofResource(module, info));
    EXPECT_EQ(actual, expectedPropertyList());

    const std::pair<UINT, const char*> strings[] = {
        {16001, "ZK"},
        {16990, "An integer is required between ^1 and ^2."},
        {16991, "A decimal number is required between ^1 and ^2."},
        {16992, "This plug-in requires Adobe Photoshop\xAE ^1 or later functionality."},
        {16993, "This plug-in is incompatible with this version of the host program."},
    };
    // The zeroed buffer stays empty if an ID is missing, so that string fails the comparison.
    for (const auto& [id, text] : strings) {
        char buffer[256] = {};
        LoadStringA(module, id, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, text) << "string " << id;
    }
    FreeLibrary(module);
}

// One host session with a loaded copy: the data slot and a filter record kept across calls.
class Selectors : public ::testing::Test {
protected:
    void SetUp() override {
        copy = ModuleCopy::make(true, true);
        ASSERT_TRUE(copy.load());
        record.planes = 3;
        record.imageMode = plugInModeRGBColor;
        record.filterRect = Rect16{0, 0, 8, 8};
    }
    void TearDown() override { copy.unload(); }

    // Seeding the result with 0x5A5A shows when a selector leaves it unwritten, and the shared
    // data slot carries state from one call to the next.
    int16_t call(int16_t selector, FilterRecord* r = nullptr) {
        int16_t result = 0x5A5A;
        copy.entry(selector, r ? r : &record, &data, &result);
        return result;
    }
    // The data slot holds a handle; one dereference yields the block that holds the globals.
    PluginGlobals& globals() { return *reinterpret_cast<PluginGlobals*>(*reinterpret_cast<Handle>(data)); }

    // A host-owned block holding the given bytes.
    Handle hostBlock(const SkyParameters& params) {
        // The block and its master pointer live in the fixture, so they outlast the calls, and
        // ownedData can be checked afterwards.
        ownedData = params;
        ownedMaster = reinterpret_cast<char*>(&ownedData);
        return &ownedMaster;
    }

    ModuleCopy copy;
    FilterRecord record{};
    // Zero means no session has started.
    intptr_t data = 0;
    SkyParameters ownedData{};
    char* ownedMaster = nullptr;
};

TEST_F(Selectors, ParametersCreatesTheDefaultBlockInATaggedHandle) {
    ASSERT_EQ(call(filterSelectorParameters), 0);
    ASSERT_NE(record.parameters, nullptr);
    const auto* master = reinterpret_cast<const PluginHandle*>(record.parameters);
    EXPECT_EQ(master->tag, pluginHandleTag);
    SkyParameters defaults = defaultParameters();
    EXPECT_EQ(std::memcmp(*record.parameters, &defaults, sizeof defaults), 0);
    EXPECT_EQ(globals().showDialog, 1);
    EXPECT_EQ(reinterpret_cast<const PluginHandle*>(data)->tag, pluginHandleTag);
}

// A size service that reports the full parameter block for any handle.
int32_t PLUGIN_CDECL wholeBlockSize(Handle) { return int32_t(sizeof(SkyParameters)); }

TEST_F(Selectors, StoredBlocksAreKeptByteForByte) {
    // A host that restored the block into a handle of its own and can tell its size: the
    // module takes a copy into a handle of its own and keeps that one from then on.
    SkyParameters custom = defaultParameters();
    custom.seed = 99;
    custom.cameraPitch = 33.5f;
    custom.dialogMode = 7;
    // Only the size service is supplied; the other two service slots are null.
    HandleProcs services{1, 3, nullptr, nullptr, wholeBlockSize};
    record.handleProcs = &services;
    record.parameters = hostBlock(custom);
    record.bufferSpace = 0;
    ASSERT_EQ(call(filterSelectorPrepare), 0);
    EXPECT_EQ(record.bufferSpace, 819200);
    const Handle adopted = record.parameters;
    ASSERT_NE(adopted, &ownedMaster);
    EXPECT_EQ(reinterpret_cast<const PluginHandle*>(adopted)->tag, pluginHandleTag);
    // Two Parameters calls in a row keep the adopted handle rather than replacing it.
    ASSERT_EQ(call(filterSelectorParameters), 0);
    ASSERT_EQ(call(filterSelectorParameters), 0);
    EXPECT_EQ(record.parameters, adopted);
    EXPECT_EQ(std::memcmp(*adopted, &custom, sizeof custom), 0);
    EXPECT_EQ(std::memcmp(&ownedData, &custom, sizeof custom), 0) << "the host's block is not written";
}

TEST_F(Selectors, UnknownSelectorsTouchOnlyResultAndRecord) {
    ASSERT_EQ(call(filterSelectorPrepare), 0);
    // Sentinels placed in the globals reveal any write by an unknown selector.
    globals().showDialog = 7;
    globals().reservedWord = 0x12345678;
    for (int16_t selector : {int16_t(6), int16_t(-1)}) {
        // A copy is passed so the fixture's record stays as it was, and `before` is the snapshot
        // for the byte comparison.
        FilterRecord other = record;
        FilterRecord before = other;
        EXPECT_EQ(call(selector, &other), filterBadParameters) << "selector " << selector;
        EXPECT_EQ(int16_t(globals().result), filterBadParameters);
        // Even a rejected selector records the filter record it was handed.
        EXPECT_EQ(globals().filterRecord, &other);
        EXPECT_EQ(globals().showDialog, 7);
        EXPECT_EQ(globals().reservedWord, 0x12345678);
        EXPECT_EQ(std::memcmp(&other, &before, sizeof other), 0) << "the filter record changed";
    }
    // After the rejected selectors, the session still accepts Continue and Finish.
    EXPECT_EQ(call(filterSelectorContinue), 0);
    EXPECT_EQ(call(filterSelectorFinish), 0);
}

TEST_F(Selectors, StartWithoutAdvanceStateAnswersOneAndEmptiesTheRectangles) {
    record.advanceState = nullptr;
    record.inRect = Rect16{1, 2, 3, 4};
    record.outRect = Rect16{5, 6, 7, 8};
    EXPECT_EQ(call(filterSelectorStart), 1);
    // ORing the four fields gives 0 only when every one of them is 0.
    for (const Rect16& r : {record.inRect, record.outRect}) {
        EXPECT_EQ(r.top | r.left | r.bottom | r.right, 0);
    }
}

struct MissingInstallCase {
    const char* name;
    bool folder;
    const char* message;
};

TEST(InstallationCheck, RefusesUntilTheDataIsThereThenProceeds) {
    const MissingInstallCase cases[] = {
        {"missing-folder", false, "Missing ZK Folder. Installation problem. Please ReInstall Aurelind"},
        {"missing-file", true, "Missing file: ZK\\ZKX.dta. Installation problem. Please ReInstall Aurelind"},
    };
    for (const MissingInstallCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The second flag is false, so the data file is absent; whether the folder exists depends
        // on the case.
        ModuleCopy copy = ModuleCopy::make(c.folder, false);
        ASSERT_TRUE(copy.load());
        FilterRecord record{};
        record.imageMode = plugInModeRGBColor;
        record.planes = 3;
        intptr_t data = 0;
        int16_t result = 0;
        {
            // The watcher is scoped so that its collection ends before the retry below; it also
            // saves a picture of the box.
            MessageBoxWatcher watcher(artifactPath(std::string("message-") + c.name + ".bmp"));
            copy.entry(filterSelectorPrepare, &record, &data, &result);
            const std::vector<MessageBoxWatcher::Box> boxes = watcher.finish();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, c.message);
            EXPECT_EQ(boxes[0].caption, "Error");
            EXPECT_TRUE(watcher.pictureSaved());
        }
        // A refusal leaves the data slot and the parameters unset.
        EXPECT_EQ(result, installationIncomplete);
        EXPECT_EQ(data, 0);
        EXPECT_EQ(record.parameters, nullptr);

        // With the data file added, the same record and data slot succeed, so a refused Prepare
        // leaves nothing in the way of a retry.
        copy.addDataFile();
        copy.entry(filterSelectorPrepare, &record, &data, &result);
        EXPECT_EQ(result, 0);
        EXPECT_NE(data, 0);
        EXPECT_EQ(record.bufferSpace, 819200);
        copy.unload();
    }
}

}  // namespace
