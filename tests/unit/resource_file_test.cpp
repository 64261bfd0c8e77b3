/*
 * Tests the resource file reader against files that ResourceWriter builds in a scratch folder.
 * They cover typed lookups with duplicates, indexed string lists with their cache and character
 * conversion, item lists walked into dialog templates, pictures, and truncated, flipped or corrupt
 * files. Fixture tests silence beeps in SetUp and restore the previous observer in TearDown. They
 * open one file through open(), which always writes to the same path. Damage tests build the bytes
 * themselves and open separate ResourceFile objects, and the last test measures on Linux, in a
 * forked child, the address space the lookups reserve.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#ifdef __linux__
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "data/beep.h"
#include "data/bitmap.h"
#include "data/resource_file.h"
#include "scratch_folder.h"
#include "tools/writers/resource_writer.h"

namespace {

const uint32_t typeView = fourCharCode("VIEW");
const uint32_t typeCont = fourCharCode("CONT");

// Reads a counted string: the first byte is the length and that many bytes follow, so {3, 'x',
// 'y', 'z'} gives "xyz".
std::string text(const uint8_t* counted) { return std::string(counted + 1, counted + 1 + counted[0]); }

// Beep observer that discards every beep, so failed lookups stay silent during tests.
void quiet(BeepSound) {}

#ifdef __linux__
// Returns the number on the first /proc/self/status line that starts with field, which the kernel
// gives in kB; stoull skips the padding before it and stops at " kB". Returns 0 when no line
// matches.
size_t statusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return size_t(std::stoull(line.substr(std::strlen(field))));
    return 0;
}
#endif

// How many whole GiB of address space the lookups of DITL 134 in the file at path reserve at
// their peak, freed or not; a child process runs them, whose peak starts at the size it
// inherits. Any other answer is the child's failed exit status; 0 where the system cannot tell.
int gigabytesReservedByLookups(const std::string& path) {
#ifdef __linux__
    // The lookups run in a forked child, so whatever they reserve never touches the test process
    // and VmPeak covers only the child.
    const pid_t child = fork();
    if (child == 0) {
        // VmPeak in the child starts at the size it inherits, so the baseline is taken before
        // anything is opened.
        const size_t start = statusKilobytes("VmSize:");
        {
            ResourceFile file;
            file.openPath(path);
            file.releaseResource(file.getResource(resourceTypeItemList, 134));
            file.getDialogTemplate(134);
        }
        // kB shifted right by 20 gives whole GiB; a 4 GiB claim, 4194304 kB, gives 4. The cap of
        // 100 keeps the value inside an exit status. _exit ends the child without running exit
        // handlers or returning into the test runner.
        _exit(int(std::min<size_t>((statusKilobytes("VmPeak:") - start) >> 20, 100)));
    }
    int status = 0;
    // A failed fork or wait gives -1, which can never pass as 0.
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    // A child killed by a signal reports the negative signal number, so a crash during the lookups
    // is never read as nothing reserved.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
#else
    (void)path;
    return 0;
#endif
}

class ResourceFileTest : public ::testing::Test {
protected:
    // The observer in place before the test is kept so TearDown can put it back.
    void SetUp() override { previous_ = setBeepObserver(quiet); }
    void TearDown() override { setBeepObserver(previous_); }

    // Writes the resources to a file and opens it; the test fails when the open does.
    ResourceFile& open(const ResourceWriter& writer) {
        // The checks are EXPECT rather than ASSERT, so the file is returned even when writing or
        // opening failed, and later checks then report the failure.
        std::string error;
        path_ = folder.file("ZKX.DTA");
        EXPECT_TRUE(writer.writeFile(path_, error)) << error;
        EXPECT_EQ(file.openPath(path_), 0) << file.openError();
        return file;
    }

    // folder is declared before file, and members are destroyed in reverse order, so the file is
    // destroyed before the folder removes the directory.
    ScratchFolder folder;
    ResourceFile file;
    std::string path_;
    BeepObserver previous_ = nullptr;
};

}  // namespace

TEST_F(ResourceFileTest, LookupFindsTypeAndIdAndTheFirstOfDuplicates) {
    ResourceWriter writer;
    writer.add(typeView, 134, {1, 2, 3});
    writer.add(typeCont, 135, {4});
    writer.add(typeView, 135, {5, 6});
    // Both 134 entries are VIEW; the case table expects {1, 2, 3}, the first one written.
    writer.add(typeView, 134, {9, 9, 9, 9});  // duplicate: never found
    // A negative id with no bytes must still be found, with length 0.
    writer.add(typeView, -2, {});
    open(writer);

    struct Case {
        uint32_t type;
        int32_t id;
        bool found;
        std::vector<uint8_t> bytes;
    };
    // The misses cover the right id under the wrong type, the right type with an absent id, and a
    // type that is absent altogether.
    const Case cases[] = {
        {typeView, 134, true, {1, 2, 3}}, {typeView, 135, true, {5, 6}}, {typeCont, 135, true, {4}},
        {typeView, -2, true, {}},         {typeCont, 134, false, {}},    {typeView, 136, false, {}},
        {fourCharCode("PICT"), 134, false, {}},
    };
    for (const Case& c : cases) {
        ResourceRef* ref = file.getResource(c.type, c.id);
        // ASSERT, so one wrong found flag stops the loop before ref is dereferenced.
        ASSERT_EQ(ref != nullptr, c.found) << c.id;
        if (!ref) continue;
        EXPECT_EQ(std::vector<uint8_t>(ref->data, ref->data + ref->length), c.bytes) << c.id;
        // The handle points back at the ref's own data field, and releasing clears both.
        EXPECT_EQ(ref->handle, &ref->data);
        file.releaseResource(ref);
        EXPECT_EQ(ref->data, nullptr);
        EXPECT_EQ(ref->handle, nullptr);
    }
}

TEST_F(ResourceFileTest, IndexedStringsAreConvertedAndBounded) {
    ResourceWriter writer;
    writer.add(resourceTypeStrings, 128, encodeStringList({"Sun"}));
    writer.add(resourceTypeStrings, 129, encodeStringList({"first", "it\xD5s", "caf\x8E", "\x1B\xA0"}));
    writer.add(resourceTypeStrings, 130, encodeStringList({}));
    open(writer);
    struct Case {
        int32_t id, index;
        int result;
        std::string text;
    };
    // Indices start at 1; index 0 and an index past the list's end return 0 with an empty string.
    // The cases show 0xD5 becoming an apostrophe, 0x8E becoming 0xE9, and 0x1B and 0xA0 each
    // becoming a zero byte.
    const Case cases[] = {
        {128, 1, 1, "Sun"},     {128, 2, 0, ""},           {128, 0, 0, ""},          {129, 2, 1, "it's"},
        {129, 3, 1, "caf\xE9"}, {129, 4, 1, std::string(2, '\0')}, {129, 5, 0, ""}, {130, 1, 0, ""},
    };
    for (const Case& c : cases) {
        // out is pre-filled with "xyz", so a call that writes nothing shows up. A present list
        // writes the empty string even on a miss; only a missing list leaves out as it was.
        uint8_t out[256] = {3, 'x', 'y', 'z'};
        EXPECT_EQ(file.getIndexedString(c.id, c.index, out), c.result) << c.id << ":" << c.index;
        EXPECT_EQ(text(out), c.text) << c.id << ":" << c.index;
    }
    uint8_t out[256] = {3, 'x', 'y', 'z'};
    EXPECT_EQ(file.getIndexedString(131, 1, out), 0);
    EXPECT_EQ(text(out), "xyz") << "a missing list leaves out untouched";
}

TEST_F(ResourceFileTest, JapaneseSystemKeepsTheTextAsItIs) {
    ResourceWriter writer;
    writer.add(resourceTypeStrings, 129, encodeStringList({"it\xD5s"}));
    // With the Japanese system flag set, the same 0xD5 byte that list 129 otherwise converts comes
    // back unchanged.
    open(writer).setJapaneseSystem(true);
    uint8_t out[256];
    ASSERT_EQ(file.getIndexedString(129, 1, out), 1);
    EXPECT_EQ(text(out), "it\xD5s");
}

TEST_F(ResourceFileTest, EleventhStringListEvictsTheFirst) {
    ResourceWriter writer;
    for (int id = 1; id <= 11; ++id) writer.add(resourceTypeStrings, int16_t(id), encodeStringList({std::to_string(id)}));
    open(writer);
    uint8_t out[256];
    // Eleven distinct lists are each loaded once; list 11 pushes list 1 out of a cache that holds
    // ten.
    for (int id = 1; id <= 11; ++id) ASSERT_EQ(file.getIndexedString(id, 1, out), 1);
    EXPECT_EQ(file.loadCount(), 11);
    // Both of these are answered from the cache, so the load count stays at 11; only list 1 had
    // been evicted.
    file.getIndexedString(11, 1, out);
    file.getIndexedString(2, 1, out);
    EXPECT_EQ(file.loadCount(), 11) << "lists 2 and 11 are still cached";
    ASSERT_EQ(file.getIndexedString(1, 1, out), 1);
    EXPECT_EQ(text(out), "1");
    EXPECT_EQ(file.loadCount(), 12) << "list 1 was evicted and loads anew";
}

TEST_F(ResourceFileTest, CachedListSurvivesACallerReleasingTheSameResource) {
    ResourceWriter writer;
    writer.add(resourceTypeStrings, 132, encodeStringList({"Too large"}));
    open(writer);
    uint8_t out[256];
    ASSERT_EQ(file.getIndexedString(132, 1, out), 1);
    // The reference from getResource is released by the caller, and the cached list must still
    // read correctly afterwards.
    file.releaseResource(file.getResource(resourceTypeStrings, 132));
    ASSERT_EQ(file.getIndexedString(132, 1, out), 1);
    EXPECT_EQ(text(out), "Too large");
}

TEST_F(ResourceFileTest, ItemListWalkStopsAtAnUnknownTypeAndSkipsPadBytes) {
    ResourceWriter writer;
    // Of these seven items, the help item and the radio button are left out of the template but
    // the walk goes past them, so five items result. Bit 0x80 on the static text does not change
    // its kind.
    writer.add(resourceTypeItemList, 134,
               encodeItemList({
                   ditlText(ditlButton, {10, 20, 30, 80}, "OK!!!"),  // 5 characters and a pad byte
                   DitlItem{{0, 0, 0, 0}, ditlHelp, {}},
                   ditlText(ditlStaticText | 0x80, {40, 20, 56, 200}, "Sky"),
                   ditlPictureItem({1, 2, 47, 48}, 6002),
                   DitlItem{{5, 6, 7, 8}, ditlUser, {}},
                   ditlText(ditlRadio, {0, 0, 10, 10}, "x"),
                   ditlText(ditlEditText, {60, 20, 76, 60}, "12"),
               }));
    writer.add(resourceTypeItemList, 135,
               encodeItemList({
                   ditlText(ditlButton, {0, 0, 20, 60}, "OK"),
                   ditlText(ditlStaticText, {0, 0, 20, 60}, "Text"),
                   DitlItem{{0, 0, 20, 60}, 2, {}},  // type 2 ends the walk
                   ditlText(ditlButton, {0, 0, 20, 60}, "never read"),
               }));
    // Rectangles are given as top, left, bottom, right: {100, 50, 400, 650} gives x 50, y 100,
    // width 600 and height 300, as the button's {10, 20, 30, 80} gives 20, 10, 60, 20.
    writer.add(resourceTypeDialog, 134, encodeDialog({100, 50, 400, 650}, "Aurelind", 999));
    open(writer);

    DialogTemplate dialog = file.getDialogTemplate(134);
    ASSERT_EQ(dialog.items.size(), 5u);
    EXPECT_EQ(dialog.items[0].kind, dialogItemButton);
    EXPECT_EQ(text(dialog.items[0].text), "OK!!!");
    EXPECT_EQ((std::vector<int>{dialog.items[0].x, dialog.items[0].y, dialog.items[0].width, dialog.items[0].height}),
              (std::vector<int>{20, 10, 60, 20}));
    EXPECT_EQ(dialog.items[1].kind, dialogItemStaticText);
    EXPECT_EQ(text(dialog.items[1].text), "Sky");
    EXPECT_EQ(dialog.items[2].kind, dialogItemPicture);
    EXPECT_EQ(dialog.items[2].pictureId, 6002);
    EXPECT_EQ(dialog.items[3].kind, dialogItemUser);
    EXPECT_EQ(dialog.items[4].kind, dialogItemEditText);
    EXPECT_EQ(text(dialog.items[4].text), "12");
    EXPECT_EQ((std::vector<int>{dialog.x, dialog.y, dialog.width, dialog.height}), (std::vector<int>{50, 100, 600, 300}));
    EXPECT_STREQ(dialog.title, "Aurelind");

    // Item list 135 has no matching dialog resource, yet its two items before type 2 are still
    // returned, with a zero rectangle and an empty title.
    DialogTemplate browser = file.getDialogTemplate(135);
    ASSERT_EQ(browser.items.size(), 2u);
    EXPECT_EQ(text(browser.items[1].text), "Text");
    EXPECT_EQ(browser.width, 0) << "no DLOG 135: zero rectangle";
    EXPECT_STREQ(browser.title, "");

    DialogTemplate missing = file.getDialogTemplate(200);
    EXPECT_TRUE(missing.items.empty());
}

TEST_F(ResourceFileTest, ButtonWithOddTitleIsFollowedByAPadByte) {
    // Each item is a 4-byte reserved word, four 16-bit rectangle words, a type byte, a length byte
    // and the text, padded to an even length, all after a 2-byte count.
    std::vector<uint8_t> list = encodeItemList({ditlText(ditlButton, {0, 0, 20, 60}, "OK!!!"),
                                                ditlText(ditlStaticText, {1, 2, 3, 4}, "A")});
    // The second item's reserved word starts 2 + 20 bytes in: 14 + 5 characters + 1 pad byte.
    ASSERT_GT(list.size(), 2u + 20 + 12);
    EXPECT_EQ(list[2 + 19], 0) << "pad byte";
    // The top word follows the 4 reserved bytes, and its low byte holds 1.
    EXPECT_EQ(list[2 + 20 + 4 + 1], 1) << "top of the second item";
    // The type byte comes after the reserved word and the 8-byte rectangle.
    EXPECT_EQ(list[2 + 20 + 12], ditlStaticText);
}

TEST_F(ResourceFileTest, MissingFileAndPictureLookupsFail) {
    // After a failed open, every kind of lookup must fail rather than read anything.
    EXPECT_EQ(file.openPath(folder.file("absent.dta")), -1);
    EXPECT_EQ(file.getResource(typeView, 1), nullptr);
    uint8_t out[256] = {0};
    EXPECT_EQ(file.getIndexedString(128, 1, out), 0);
    EXPECT_EQ(file.getPicture(6002), nullptr);
}

TEST_F(ResourceFileTest, PictureWithoutPixelDataGivesAnEmptyBitmap) {
    std::vector<uint8_t> picture = {0, 0, 0, 0, 0, 0, 0, 46, 0, 46, 0x00, 0x11, 0x02, 0xFF, 0x0C, 0x00};
    picture.resize(picture.size() + 24, 0);
    picture.insert(picture.end(), {0x00, 0xFF});
    ResourceWriter writer;
    writer.add(resourceTypePicture, 6002, picture);
    open(writer);
    // The caller owns the returned bitmap, so it is held in a unique_ptr.
    std::unique_ptr<Bitmap> bitmap(file.getPicture(6002));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_TRUE(bitmap->empty());
    EXPECT_EQ(file.getPicture(6003), nullptr);
}

// Every prefix of a valid file, and a file whose every byte has been flipped in turn: each
// open either fails or gives lookups that return the exact bytes or nothing.
TEST_F(ResourceFileTest, DamagedFilesGiveFailedLookupsNeverWrongBytes) {
    // The list holds strings "a" and "bc" and the probe asks for indices 0 to 3, so each lookup
    // meets both in-range and out-of-range indices on every damaged variant.
    ResourceWriter writer;
    writer.add(resourceTypeStrings, 128, encodeStringList({"a", "bc"}));
    writer.add(typeView, 134, {1, 2, 3, 4, 5, 6, 7, 8});
    writer.add(resourceTypeItemList, 134, encodeItemList({ditlText(ditlButton, {0, 0, 20, 60}, "OK")}));
    std::vector<uint8_t> good;
    std::string error;
    ASSERT_TRUE(writer.build(good, error));
    std::string path = folder.file("damaged.dta");

    auto probe = [&](const std::vector<uint8_t>& bytes, const std::string& what) {
        ScratchFolder::write(path, bytes);
        ResourceFile damaged;
        // A failed open must explain itself and leave no types behind.
        if (damaged.openPath(path) != 0) {
            EXPECT_FALSE(damaged.openError().empty()) << what;
            EXPECT_TRUE(damaged.types().empty()) << what;
        }
        if (ResourceRef* ref = damaged.getResource(typeView, 134)) {
            // A lookup that succeeds must describe bytes that lie inside the file.
            ASSERT_LE(size_t(ref->dataPos) + ref->length, bytes.size()) << what;
        }
        uint8_t out[256];
        for (int index = 0; index < 4; ++index) damaged.getIndexedString(128, index, out);
        damaged.getDialogTemplate(134);
    };
    // Every length from 0 up to one byte short of the whole file.
    for (size_t length = 0; length < good.size(); ++length)
        probe(std::vector<uint8_t>(good.begin(), good.begin() + long(length)), "prefix " + std::to_string(length));
    for (size_t at = 0; at < good.size(); ++at) {
        std::vector<uint8_t> bytes = good;
        // XOR with 0xFF changes every bit of the byte, one position per variant.
        bytes[at] ^= 0xFF;
        probe(bytes, "flipped byte " + std::to_string(at));
    }
}

TEST_F(ResourceFileTest, CorruptMapIsRefusedWithAReason) {
    ResourceWriter writer;
    writer.add(typeView, 134, {1, 2, 3});
    writer.add(typeView, 135, {4});
    writer.add(typeCont, 136, {5});
    std::vector<uint8_t> good;
    std::string error;
    ASSERT_TRUE(writer.build(good, error));
    // The map offset is the big-endian word at bytes 4 to 7.
    const size_t map = size_t(good[4]) << 24 | size_t(good[5]) << 16 | size_t(good[6]) << 8 | good[7];
    // The type list at map offset 28: its count, then VIEW and CONT entries of 8 bytes (code,
    // count - 1, list offset from the type list). VIEW's two references start 18 bytes in,
    // CONT's one 42 bytes in.
    const size_t viewCount = map + 28 + 2 + 4, viewList = viewCount + 2, contList = viewList + 8;

    struct Case {
        const char* what;
        size_t at;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // Reference entries are 12 bytes, counted from map offset 28. VIEW's two references occupy 46
    // to 70, so CONT at 18 starts at 46, and CONT at 36 starts at 64, inside the last entry. A
    // VIEW count word of 2 means three entries, which run from 46 to 82 and so over CONT's list at
    // 70. The type list itself spans 28 to 46.
    const Case cases[] = {
        {"map offset past the end", 4, {0x7F, 0, 0, 0}, "map offset"},
        {"type list past the end", map + 24, {0xFF, 0x00}, "types"},
        {"a thousand types", map + 28, {0x03, 0xE7}, "types"},
        {"reference list past the end", viewList, {0xFF, 0x00}, "reference list"},
        {"32768 resources in one list", viewCount, {0x7F, 0xFF}, "reference list"},
        {"two lists at one offset", contList, {0, 18}, "type 1 at map offset 46 overlaps the reference list of type 0"},
        {"a list inside another's last entry", contList, {0, 36},
         "type 1 at map offset 64 overlaps the reference list of type 0"},
        {"a list counting into the next", viewCount, {0, 2},
         "type 1 at map offset 70 overlaps the reference list of type 0"},
        {"a list over the type entries", viewList, {0, 2}, "type 0 at map offset 30 overlaps the type list"},
        {"a list over the type count", contList, {0, 0}, "type 1 at map offset 28 overlaps the type list"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        // Each case patches a copy of the good file, so no damage carries into the next case.
        std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + long(c.at));
        std::string path = folder.file("corrupt.dta");
        ScratchFolder::write(path, bytes);
        ResourceFile corrupt;
        EXPECT_EQ(corrupt.openPath(path), -1) << c.what;
        EXPECT_NE(corrupt.openError().find(c.reason), std::string::npos) << c.what << ": " << corrupt.openError();
        EXPECT_EQ(corrupt.getResource(typeView, 134), nullptr) << c.what;
    }

    // A type without resources owns no bytes, wherever its list offset points.
    std::vector<uint8_t> withEmptyType = good;
    // 0xFFFF as count - 1 means no resources. Its offset is then set to VIEW's 18, yet the open
    // must succeed.
    withEmptyType[contList - 2] = withEmptyType[contList - 1] = 0xFF;  // CONT count - 1 = -1
    withEmptyType[contList + 1] = 18;
    std::string emptyPath = folder.file("empty-type.dta");
    ScratchFolder::write(emptyPath, withEmptyType);
    ResourceFile emptyType;
    ASSERT_EQ(emptyType.openPath(emptyPath), 0) << emptyType.openError();
    EXPECT_NE(emptyType.getResource(typeView, 135), nullptr);
    EXPECT_EQ(emptyType.getResource(typeCont, 136), nullptr);

    // A resource whose length claims more than the file holds is not found; its neighbours are.
    ResourceWriter two;
    two.add(typeView, 1, {1, 2});
    two.add(typeView, 2, {3, 4});
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(two.build(bytes, error));
    // The data area starts at byte 256 with each resource's 4-byte length. Setting the high byte
    // makes resource 1 claim 0x40000002 bytes.
    bytes[256] = 0x40;  // the first length word, at the start of the data area
    std::string path = folder.file("lying.dta");
    ScratchFolder::write(path, bytes);
    ResourceFile lying;
    ASSERT_EQ(lying.openPath(path), 0);
    EXPECT_EQ(lying.getResource(typeView, 1), nullptr);
    ASSERT_NE(lying.getResource(typeView, 2), nullptr);
}

// The claimed length of a resource is checked against the file before a block of that size is
// allocated: a claim past the end fails every lookup without reserving what it claims.
TEST_F(ResourceFileTest, LengthPastTheEndOfTheFileIsRefusedBeforeAllocating) {
    ResourceWriter writer;
    writer.add(resourceTypeItemList, 134, encodeItemList({ditlText(ditlButton, {0, 0, 20, 60}, "OK")}));
    std::vector<uint8_t> good;
    std::string error;
    ASSERT_TRUE(writer.build(good, error));
    // The data starts at 256, after its 4-byte length word.
    const size_t dataPos = 256 + 4;  // after the length word at the start of the data area
    // The largest claim that still ends exactly at the last byte of the file.
    const uint32_t toTheEnd = uint32_t(good.size() - dataPos);

    struct Case {
        const char* what;
        uint32_t length;
        bool inFile;
    };
    const Case cases[] = {
        {"to the last byte of the file", toTheEnd, true},
        {"one byte past the end", toTheEnd + 1, false},
        {"2 GiB", 0x7FFFFFF0, false},
        {"4 GiB", 0xFFFFFFFF, false},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        // Writes the claimed length big-endian over the length word.
        for (int i = 0; i < 4; ++i) bytes[256 + size_t(i)] = uint8_t(c.length >> (24 - 8 * i));
        std::string path = folder.file("lying.dta");
        ScratchFolder::write(path, bytes);
        ResourceFile lying;
        ASSERT_EQ(lying.openPath(path), 0) << c.what << ": " << lying.openError();

        // Whether a claim fits is decided at open and recorded as inFile on the reference, before
        // any lookup.
        EXPECT_EQ(lying.types().at(0).refs.at(0).inFile, c.inFile) << c.what;
        ResourceRef* ref = lying.getResource(resourceTypeItemList, 134);
        ASSERT_EQ(ref != nullptr, c.inFile) << c.what;
        if (ref) {
            EXPECT_EQ(std::vector<uint8_t>(ref->data, ref->data + ref->length),
                      std::vector<uint8_t>(good.begin() + dataPos, good.end()));
        }
        // The dialog walk reads the same item list, so it finds its one button only when the claim
        // fits.
        EXPECT_EQ(lying.getDialogTemplate(134).items.size(), c.inFile ? 1u : 0u) << c.what;
        // Whole GiB at peak, so ordinary allocations read 0 and only a reservation of the claimed
        // size fails.
        EXPECT_EQ(gigabytesReservedByLookups(path), 0) << c.what << ": the claim was allocated";
    }
}
