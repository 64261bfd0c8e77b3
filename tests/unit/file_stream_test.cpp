/*
 * Tests FileStream against real files in a scratch folder: open modes, seeking, the end-reached
 * status, truncation, short reads, and writes on streams that cannot write. The fixture installs a
 * beep observer that records every sound into a shared vector and puts the earlier observer back
 * at teardown, so a test can assert exactly which beeps a call produced. Input files come from
 * fileOf, whose byte at each position is derived from that position, so a read can be checked by
 * where it came from.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "data/beep.h"
#include "data/file_stream.h"
#include "scratch_folder.h"

namespace {

// Shared by every test; SetUp clears it, and looping tests clear it again per case so each case
// sees only its own beeps.
std::vector<BeepSound> beeps;
void recordBeep(BeepSound sound) { beeps.push_back(sound); }

class FileStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        beeps.clear();
        // The returned observer is kept so TearDown can restore it; without that, later tests
        // would keep recording into this vector.
        previous_ = setBeepObserver(recordBeep);
    }
    void TearDown() override { setBeepObserver(previous_); }

    std::string fileOf(size_t size) {
        // Every call uses the same name, so a second call in one test rewrites the same file.
        std::string path = folder.file("data.bin");
        std::vector<uint8_t> bytes(size);
        // Bytes wrap modulo 256, e.g. position 40 holds 280 mod 256 = 24.
        for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(i * 7);
        ScratchFolder::write(path, bytes);
        return path;
    }

    ScratchFolder folder;
    BeepObserver previous_ = nullptr;
};

}  // namespace

TEST_F(FileStreamTest, MissingFileInEachOpenMode) {
    struct Case {
        int32_t flags;
        std::vector<BeepSound> beeps;
        int32_t status;
        bool created;
        int32_t mode;
    };
    // Read-write and write alone create the missing empty file with a single plain beep; read
    // alone creates nothing, reports an error and mode -1, and adds an exclamation beep.
    const Case cases[] = {
        {fileRead | fileWrite, {BeepSound::plain}, 0, true, fileRead | fileWrite},
        {fileWrite, {BeepSound::plain}, 0, true, fileWrite},
        {fileRead, {BeepSound::plain, BeepSound::exclamation}, statusError, false, -1},
    };
    for (const Case& c : cases) {
        // The flags go into the name so no case finds a file an earlier case created.
        std::string path = folder.file("missing" + std::to_string(c.flags));
        beeps.clear();
        FileStream file;
        file.open(path.c_str(), c.flags);
        EXPECT_EQ(beeps, c.beeps) << "flags " << c.flags;
        EXPECT_EQ(file.status(), c.status) << "flags " << c.flags;
        EXPECT_EQ(std::filesystem::exists(path), c.created) << "flags " << c.flags;
        EXPECT_EQ(file.mode(), c.mode) << "flags " << c.flags;
        if (c.created) {
            EXPECT_EQ(file.length(), 0);
            EXPECT_EQ(file.tell(), 0);
        }
    }
}

TEST_F(FileStreamTest, WriteAloneEmptiesAnExistingFileReadWriteKeepsIt) {
    std::string path = fileOf(500);
    {
        FileStream file;
        file.open(path.c_str(), fileRead | fileWrite);
        EXPECT_EQ(file.length(), 500);
    }
    EXPECT_EQ(std::filesystem::file_size(path), 500u);
    FileStream file;
    file.open(path.c_str(), fileWrite);
    EXPECT_EQ(file.length(), 0);
    file.close();
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    EXPECT_TRUE(beeps.empty());
}

TEST_F(FileStreamTest, SeekToEndSetsEndReachedAndWriteAppends) {
    std::string path = fileOf(1000);
    FileStream file;
    file.open(path.c_str(), fileRead | fileWrite);
    file.seek(0, seekFromEnd);
    EXPECT_EQ(file.status(), statusEndReached);
    const uint8_t tail[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    file.write(tail, 10);
    EXPECT_EQ(file.length(), 1010);
    EXPECT_EQ(file.tell(), 1010);
    file.close();
    std::vector<uint8_t> bytes = ScratchFolder::read(path);
    ASSERT_EQ(bytes.size(), 1010u);
    EXPECT_EQ(bytes[1000], 1);
    EXPECT_EQ(bytes[1009], 10);
}

TEST_F(FileStreamTest, EndReachedOnlyOnAnExactSeekHit) {
    std::string path = fileOf(100);
    struct Case {
        int32_t distance;
        int16_t origin;
        int32_t status;
    };
    // On a 100-byte file only a landing exactly on the end sets end reached: 100 from the start or
    // 0 from the end; 99, 150 and 4 back from the end leave 0.
    const Case cases[] = {
        {100, seekFromStart, statusEndReached}, {99, seekFromStart, 0},   {150, seekFromStart, 0},
        {4, seekFromEnd, 0},                    {0, seekFromEnd, statusEndReached},
        {0, 7, 0},  // an unknown origin does nothing
    };
    for (const Case& c : cases) {
        FileStream file;
        file.open(path.c_str(), fileRead);
        file.seek(c.distance, c.origin);
        EXPECT_EQ(file.status(), c.status) << c.distance << " from " << c.origin;
    }
    // Relative seeks count too: 60, then 40 from the current position, lands on 100.
    FileStream file;
    file.open(path.c_str(), fileRead);
    file.seek(60, seekFromStart);
    file.seek(40, seekFromCurrent);
    EXPECT_EQ(file.status(), statusEndReached);
}

TEST_F(FileStreamTest, TruncateCutsTheFile) {
    std::string path = fileOf(25032);
    FileStream file;
    file.open(path.c_str(), fileRead | fileWrite);
    file.truncate(16688);
    EXPECT_EQ(file.length(), 16688);
    EXPECT_EQ(file.tell(), 16688);
    file.close();
    EXPECT_EQ(std::filesystem::file_size(path), 16688u);
}

TEST_F(FileStreamTest, ShortReadDeliversWhatIsThereAndReadAtEndFails) {
    std::string path = fileOf(25032);
    FileStream file;
    file.open(path.c_str(), fileRead);
    std::vector<uint8_t> buffer(8344, 0xEE);
    // 100 bytes remain but 8344 are asked for: the read returns 100 with status 0, and the 0xEE
    // fill beyond them is untouched.
    file.seek(25032 - 100, seekFromStart);
    EXPECT_EQ(file.read(buffer.data(), 8344), 100);
    EXPECT_EQ(file.status(), 0);
    EXPECT_EQ(file.tell(), 25032);
    // Position 24932 holds uint8_t(24932 * 7) = 188.
    EXPECT_EQ(buffer[0], uint8_t((25032 - 100) * 7));
    EXPECT_EQ(buffer[100], 0xEE);

    EXPECT_EQ(file.read(buffer.data(), 8344), 0);
    EXPECT_EQ(file.status(), statusError) << "reading at the end is an error, not end reached";
    // Cleared so the next check sees only what the zero-length read sets.
    file.clearStatus();
    EXPECT_EQ(file.read(buffer.data(), 0), 0);
    EXPECT_EQ(file.status(), 0) << "a read of nothing sets nothing";
}

TEST_F(FileStreamTest, WritesNeedTheWriteMode) {
    std::string path = fileOf(10);
    FileStream file;
    file.open(path.c_str(), fileRead);
    const uint8_t byte = 0xAB;
    file.write(&byte, 1);
    EXPECT_EQ(file.length(), 10);
    file.close();
    // The refused write leaves byte 0 as fileOf wrote it, 0 * 7 = 0.
    EXPECT_EQ(ScratchFolder::read(path)[0], 0);
}

TEST_F(FileStreamTest, FileThatCannotBeCreatedReportsTheFailure) {
    // The parent folder does not exist, so creating the file fails.
    std::string path = folder.file("no-such-folder/user.sdx");
    FileStream file;
    file.open(path.c_str(), fileRead | fileWrite);
    EXPECT_EQ(file.status() & statusError, statusError);
    EXPECT_FALSE(file.isOpen());
    EXPECT_GE(beeps.size(), 2u);
    // Status is cleared before each later call so each error check belongs to that call alone.
    file.clearStatus();
    const uint8_t byte = 1;
    file.write(&byte, 1);  // never opened: the write cannot pass as done
    EXPECT_EQ(file.status() & statusError, statusError);
    file.clearStatus();
    uint8_t in;
    EXPECT_EQ(file.read(&in, 1), 0);
    EXPECT_EQ(file.status() & statusError, statusError);
}
