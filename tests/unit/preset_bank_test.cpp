/*
 * Tests the preset bank, a file of fixed-size records. The tests cover opening by path or by name,
 * reading, appending, deleting, and loading one preset's parameters for a render. The helpers
 * write bank files of numbered presets whose seed encodes their number, optionally followed by
 * stray bytes, and read a bank back into those numbers. Failing writes come from two sources.
 * FullDiskStream's static budget caps how many bytes get through, and FileSizeLimit lowers the
 * process file size limit on POSIX. Each fixture test silences beeps in SetUp and restores the
 * previous observer in TearDown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#endif

#include "base/data_folder.h"
#include "data/beep.h"
#include "data/preset_bank.h"
#include "failing_streams.h"
#include "scratch_folder.h"

namespace {

// Builds a record whose seed is 1000 + number, so contents() can read the number back. Preset 2
// gets seed 1002, time 0.5 and the name "Preset 2". Its thumbnail and name also vary with number,
// so a byte compare tells any two presets apart.
PresetRecord numbered(int number) {
    PresetRecord record{};
    record.parameters = defaultParameters();
    record.parameters.seed = 1000 + number;
    record.parameters.time = float(number) * 0.25f;
    for (uint32_t& pixel : record.thumbnail) pixel = uint32_t(number) * 0x010203;
    std::snprintf(record.name, sizeof record.name, "Preset %d", number);
    return record;
}

// A bank file holding presets 0 … count − 1 as numbered() makes them, plus extra stray bytes.
std::string writeBank(const ScratchFolder& folder, int count, size_t extra = 0) {
    std::string path = folder.file("bank.sdx");
    PresetLayout layout = computeLayout(presetFieldTable, presetFieldCount);
    // Every byte starts as 0x5A, and each record is encoded at i × presetRecordSize. The file is
    // then a grid of whole records, and the stray tail that no record overwrites keeps 0x5A, which
    // later checks look for.
    std::vector<uint8_t> bytes(size_t(count) * presetRecordSize + extra, 0x5A);
    for (int i = 0; i < count; ++i) {
        PresetRecord record = numbered(i);
        encodeRecord(layout, &record, bytes.data() + size_t(i) * presetRecordSize);
    }
    ScratchFolder::write(path, bytes);
    return path;
}

// The numbered() preset that each position holds, -1 where no record can be read.
std::vector<int> contents(PresetBank& bank) {
    std::vector<int> numbers;
    for (int i = 0; i < bank.count; ++i) {
        PresetRecord record;
        // readPreset answers 1 on success, and anything else is taken as an unreadable position.
        numbers.push_back(bank.readPreset(i, record) == 1 ? record.parameters.seed - 1000 : -1);
    }
    return numbers;
}

// Installed in SetUp, so the beeps from refused edits reach no sound.
void quiet(BeepSound) {}

#ifndef _WIN32
// While it lives, a write that would reach past limit bytes of a file fails, as on a full disk;
// writes below the limit and truncation still work.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored first because a write over RLIMIT_FSIZE otherwise raises that signal,
    // whose default action ends the process. With the signal ignored, the write fails with an
    // error instead.
    explicit FileSizeLimit(rlim_t limit) : previousSignal_(std::signal(SIGXFSZ, SIG_IGN)) {
        // Only the soft limit is lowered, and the old limits stay in previous_ for the destructor.
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit lowered = previous_;
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        // The limit is restored before the signal handler, so no write made in between can raise
        // SIGXFSZ with the default action back in place.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousSignal_)(int);
};
#endif

class PresetBankTest : public ::testing::Test {
protected:
    // The previous observer is kept so that TearDown puts it back for later tests.
    void SetUp() override { previous_ = setBeepObserver(quiet); }
    void TearDown() override { setBeepObserver(previous_); }
    ScratchFolder folder;
    BeepObserver previous_ = nullptr;
};

}  // namespace

// Three records plus 100 stray bytes count as 3 presets. Index 3 and index -1 both read as -1, and
// record 2 matches numbered(2) byte for byte.
TEST_F(PresetBankTest, CountsWholeRecordsOnly) {
    std::string path = writeBank(folder, 3, 100);
    PresetBank* bank = openBankAtPath(path);
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->count, 3);
    PresetRecord record;
    ASSERT_EQ(bank->readPreset(2, record), 1);
    const PresetRecord expected = numbered(2);
    EXPECT_EQ(std::memcmp(&record, &expected, sizeof record), 0);
    EXPECT_EQ(bank->readPreset(3, record), -1) << "the 100 stray bytes are not a preset";
    EXPECT_EQ(bank->readPreset(-1, record), -1);
    EXPECT_EQ(bank->file().status(), 0);
    closeBank(bank);
}

// Deleting index 2 of presets 0…4 moves 3 and 4 down one place. Once the bank is closed, the file
// is exactly four records long.
TEST_F(PresetBankTest, DeletingPreset2Of5MovesTheLaterOnesDown) {
    std::string path = writeBank(folder, 5);
    PresetBank* bank = openBankAtPath(path);
    ASSERT_EQ(bank->deletePreset(2), 1);
    EXPECT_EQ(bank->count, 4);
    EXPECT_EQ(contents(*bank), (std::vector<int>{0, 1, 3, 4}));
    closeBank(bank);
    EXPECT_EQ(std::filesystem::file_size(path), 4u * presetRecordSize);
}

// With 3 records and 100 stray bytes, deleting record 0 leaves 2 records followed by the same 100
// bytes, whose last byte is still 0x5A.
TEST_F(PresetBankTest, DeleteKeepsStrayTailBytesAsATail) {
    std::string path = writeBank(folder, 3, 100);
    PresetBank* bank = openBankAtPath(path);
    ASSERT_EQ(bank->deletePreset(0), 1);
    EXPECT_EQ(bank->count, 2);
    EXPECT_EQ(contents(*bank), (std::vector<int>{1, 2}));
    closeBank(bank);
    std::vector<uint8_t> bytes = ScratchFolder::read(path);
    ASSERT_EQ(bytes.size(), 2u * presetRecordSize + 100);
    EXPECT_EQ(bytes.back(), 0x5A);
}

TEST_F(PresetBankTest, DeleteOutsideTheBankChangesNothing) {
    std::string path = writeBank(folder, 2);
    PresetBank* bank = openBankAtPath(path);
    // -1 is below the bank, 2 equals count, and 7 is well past it. Each case answers -1 and leaves
    // the count and the file size as they were.
    for (int index : {-1, 2, 7}) {
        EXPECT_EQ(bank->deletePreset(index), -1) << index;
        EXPECT_EQ(bank->count, 2) << index;
    }
    closeBank(bank);
    EXPECT_EQ(std::filesystem::file_size(path), 2u * presetRecordSize);
}

// No failed write loses a preset or leaves half of one: the bank reads as it did, byte for byte.
TEST_F(PresetBankTest, FailedWritesLeaveTheBankAsItWas) {
    struct Case {
        const char* what;
        int deleteIndex;   // -1: an append
        int64_t budget;    // bytes that get through before writes fail
        size_t strayBytes;
    };
    const Case cases[] = {
        {"an append that writes nothing", -1, 0, 0},
        {"an append cut short", -1, 4000, 0},
        {"an append cut short after stray bytes", -1, 100, 100},
        {"a delete failing at its first record", 2, 0, 0},
        {"a delete failing in its third record", 0, 2 * presetRecordSize + 5000, 0},
        {"a delete failing in the stray tail", 1, 4 * presetRecordSize + 50, 100},
    };
    // Each case writes a fresh five-preset bank, so the outcome of one case cannot feed the next.
    for (const Case& c : cases) {
        const std::string path = writeBank(folder, 5, c.strayBytes);
        const std::vector<uint8_t> before = ScratchFolder::read(path);
        // Opening through FullDiskStream::make sends the bank's writes through the budgeted
        // stream. The budget is set only after open, so opening itself is never limited.
        PresetBank* bank = openBankAtPath(path, FullDiskStream::make);
        FullDiskStream::budget = c.budget;
        if (c.deleteIndex < 0)
            EXPECT_EQ(bank->appendPreset(numbered(9)), -1) << c.what;
        else
            EXPECT_EQ(bank->deletePreset(c.deleteIndex), -1) << c.what;
        // The budget is static, so it is lifted at once. Otherwise the append below and every
        // later case would meet the same limit.
        FullDiskStream::budget = INT64_MAX;
        // Stray bytes past the last preset are no preset; an append may write over them.
        const std::vector<uint8_t> now = ScratchFolder::read(path);
        EXPECT_EQ(now.size(), before.size()) << c.what << ": no half preset is left behind";
        // The size check guards the comparison, so now is long enough for the range. Only the
        // first size − strayBytes bytes must match, which are the five records.
        EXPECT_TRUE(now.size() == before.size() &&
                    std::equal(before.begin(), before.end() - long(c.strayBytes), now.begin()))
            << c.what;
        EXPECT_EQ(bank->count, 5) << c.what;
        EXPECT_EQ(contents(*bank), (std::vector<int>{0, 1, 2, 3, 4})) << c.what;
        // The bank still takes the next edit once the disk has room.
        EXPECT_EQ(bank->appendPreset(numbered(9)), 1) << c.what;
        EXPECT_EQ(contents(*bank), (std::vector<int>{0, 1, 2, 3, 4, 9})) << c.what;
        closeBank(bank);
        std::vector<uint8_t> after = ScratchFolder::read(path);
        // Cutting after down to the five records drops the appended preset, which may have landed
        // on the stray tail, so only the original records are compared.
        after.resize(before.size() - c.strayBytes);
        EXPECT_TRUE(std::equal(after.begin(), after.end(), before.begin())) << c.what;
        EXPECT_FALSE(std::filesystem::exists(path + ".new")) << c.what << ": the staged copy is left behind";
    }
}

TEST_F(PresetBankTest, DeleteThatCannotStageItsCopyChangesNothing) {
    const std::string path = writeBank(folder, 3);
    // A directory at path + ".new" makes the staged copy impossible to create, so the delete must
    // fail with the bank unchanged.
    std::filesystem::create_directory(path + ".new");  // the staged copy cannot be created
    PresetBank* bank = openBankAtPath(path);
    EXPECT_EQ(bank->deletePreset(1), -1);
    EXPECT_EQ(contents(*bank), (std::vector<int>{0, 1, 2}));
    closeBank(bank);
}

// The same with a real full disk: a file size limit makes the system's own writes fail.
TEST_F(PresetBankTest, DeleteOnAFullDiskKeepsEveryPreset) {
#ifdef _WIN32
    GTEST_SKIP() << "the failing writes come from a POSIX file size limit";
#else
    struct Case {
        const char* what;
        int index;
        int writableRecords;  // writes past this many records fail; 0: no limit
        int recordsOnDisk;    // the file shrank under the open bank to this many
    };
    const Case cases[] = {
        {"the first write fails", 2, 2, 5},
        {"the third write fails", 0, 2, 5},
        {"a read finds the file shorter than at open", 1, 0, 4},
    };
    for (const Case& c : cases) {
        std::string path = writeBank(folder, 5);
        PresetBank* bank = openBankAtPath(path);
        // Shrinking the file after open leaves count at 5 while fewer records are on disk. The
        // third case relies on this mismatch.
        std::filesystem::resize_file(path, size_t(c.recordsOnDisk) * presetRecordSize);
        {
            // A nonzero writableRecords caps the file size, so 2 gives 2 × presetRecordSize bytes.
            // A value of 0 means no limit, so only the shrunk file can make the delete fail. The
            // inner scope lifts the limit before the checks and closeBank.
            FileSizeLimit limit(c.writableRecords ? rlim_t(c.writableRecords) * presetRecordSize : RLIM_INFINITY);
            EXPECT_EQ(bank->deletePreset(c.index), -1) << c.what;
        }
        std::vector<int> kept = contents(*bank);
        // Only positions that exist on disk are checked, so in the shrunk case position 4 is
        // skipped.
        for (int preset = 0; preset < c.recordsOnDisk; ++preset)
            EXPECT_EQ(kept[size_t(preset)], preset) << c.what << ": preset " << preset << " moved or lost";
        closeBank(bank);
        EXPECT_EQ(std::filesystem::file_size(path), size_t(c.recordsOnDisk) * presetRecordSize) << c.what;
    }
#endif
}

// Opening a missing path creates an empty file. The count therefore starts at 0, and the first
// append makes the file exactly one record long.
TEST_F(PresetBankTest, AppendToAMissingFileCreatesIt) {
    std::string path = folder.file("user.sdx");
    PresetBank* bank = openBankAtPath(path);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(bank->count, 0);
    ASSERT_EQ(bank->appendPreset(numbered(7)), 1);
    EXPECT_EQ(bank->count, 1);
    EXPECT_EQ(contents(*bank), (std::vector<int>{7}));
    closeBank(bank);
    EXPECT_EQ(std::filesystem::file_size(path), size_t(presetRecordSize));
}

// With one record and 100 stray bytes, the appended preset reads back at index 1. It is placed on
// the record grid over the stray bytes, not after them.
TEST_F(PresetBankTest, AppendLandsOnTheRecordGridAfterStrayBytes) {
    std::string path = writeBank(folder, 1, 100);
    PresetBank* bank = openBankAtPath(path);
    ASSERT_EQ(bank->appendPreset(numbered(9)), 1);
    EXPECT_EQ(contents(*bank), (std::vector<int>{0, 9}));
    closeBank(bank);
}

TEST_F(PresetBankTest, BankThatCannotBeOpenedStaysUsableAndEmpty) {
    // The folder in the path does not exist, so the file cannot be created. The bank is still
    // returned non-null and empty, and it refuses reads and appends with -1.
    PresetBank* bank = openBankAtPath(folder.file("no-such-folder/user.sdx"));
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->count, 0);
    PresetRecord record;
    EXPECT_EQ(bank->readPreset(0, record), -1);
    EXPECT_EQ(bank->appendPreset(numbered(1)), -1);
    EXPECT_EQ(bank->count, 0);
    closeBank(bank);
}

TEST_F(PresetBankTest, ReadOnlyBankIsMadeWritable) {
    std::string path = writeBank(folder, 1);
    // Every write permission bit is removed. The append still succeeds, so the bank regains write
    // access to the file.
    std::filesystem::permissions(path, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                           std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    PresetBank* bank = openBankAtPath(path);
    EXPECT_EQ(bank->appendPreset(numbered(4)), 1);
    EXPECT_EQ(contents(*bank), (std::vector<int>{0, 4}));
    closeBank(bank);
}

TEST_F(PresetBankTest, BankThatCannotBeWrittenIsStillShown) {
    // With the data folder set from a module path in the scratch folder, openBank and dataFilePath
    // work inside the scratch folder.
    setDataFolderFromModulePath(folder.file("Aurelind.8bf"));
    std::filesystem::create_directory(folder.file("ZK"));
    const std::string factory = dataFilePath("Bank1.sdx");
    std::filesystem::rename(writeBank(folder, 2), factory);
    const std::vector<uint8_t> before = ScratchFolder::read(factory);

    // ReadOnlyMediumStream refuses writes. The factory bank is still read, reports writable() as
    // false, and refuses both append and delete.
    PresetBank* bank = openBank("Bank1.sdx", ReadOnlyMediumStream::make);
    EXPECT_EQ(contents(*bank), (std::vector<int>{0, 1})) << "opened for reading instead";
    EXPECT_FALSE(bank->writable());
    EXPECT_EQ(bank->appendPreset(numbered(5)), -1);
    EXPECT_EQ(bank->deletePreset(0), -1);
    closeBank(bank);
    EXPECT_EQ(ScratchFolder::read(factory), before);

    // The missing user bank cannot be created either, so it opens empty, refuses the add, and no
    // user.sdx appears.
    PresetBank* user = openBank("user.sdx", ReadOnlyMediumStream::make);
    EXPECT_EQ(user->count, 0);
    EXPECT_EQ(user->appendPreset(numbered(5)), -1) << "an add that cannot be stored says so";
    closeBank(user);
    EXPECT_FALSE(std::filesystem::exists(dataFilePath("user.sdx")));
}

TEST_F(PresetBankTest, LoadPresetParametersForARender) {
    std::string path = writeBank(folder, 2, 100);
    SkyParameters params{};
    std::string error;
    // With two records plus stray bytes, index 1 loads seed 1001, and index 2 fails with an error
    // naming the count.
    ASSERT_TRUE(loadPresetParameters(path.c_str(), 1, params, error)) << error;
    EXPECT_EQ(params.seed, 1001);
    EXPECT_FALSE(loadPresetParameters(path.c_str(), 2, params, error));
    EXPECT_NE(error.find("has 2 presets"), std::string::npos) << error;
    std::string missing = folder.file("none.sdx");
    EXPECT_FALSE(loadPresetParameters(missing.c_str(), 0, params, error));
    // openBankAtPath creates a missing file, but loading for a render leaves a missing path
    // absent.
    EXPECT_FALSE(std::filesystem::exists(missing)) << "a render must not create the bank";
}

// Factory bank i is named Bank{i + 1}.sdx, so index 4 gives Bank5.sdx, and userBankIndex gives
// user.sdx.
TEST(PresetBankNames, FactoryAndUserFiles) {
    EXPECT_EQ(bankFileName(0), "Bank1.sdx");
    EXPECT_EQ(bankFileName(4), "Bank5.sdx");
    EXPECT_EQ(bankFileName(userBankIndex), "user.sdx");
}
