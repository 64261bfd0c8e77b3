/*
 * Tests StagedFile, which replaces a target by writing a temporary beside the real file and
 * renaming it over the target on commit. Calls go open, then writeAll, then commit. open refuses
 * anything that is not a writable regular file, commit checks the target again, and a StagedFile
 * destroyed or failed before commit removes its temporary. The tests check that modes and links
 * are kept, that new files take the umask, that refusals change nothing, and that temporaries get
 * distinct names and never follow planted links.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "staged_file.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::string contents(const std::string& path) {
    std::vector<uint8_t> data = ScratchFolder::read(path);
    return std::string(data.begin(), data.end());
}

unsigned modeOf(const std::string& path) {
    struct stat info;
    // lstat reports a link's own mode rather than its target's, and 07777 keeps only permission
    // and special bits. 0 means the path could not be examined.
    return lstat(path.c_str(), &info) == 0 ? unsigned(info.st_mode & 07777) : 0;
}

std::vector<std::string> names(const ScratchFolder& folder) {
    std::vector<std::string> found;
    // folder.file("") gives a path inside the folder, so its parent is the folder itself.
    for (const auto& entry : fs::directory_iterator(fs::path(folder.file("")).parent_path()))
        found.push_back(entry.path().filename().string());
    // Sorting makes the comparisons independent of the order in which the directory lists its
    // entries.
    std::sort(found.begin(), found.end());
    return found;
}

bool stage(const std::string& target, const std::string& text, std::string& error) {
    StagedFile file(target);
    // Each step runs only if the one before it succeeded, and error holds the first failure.
    return file.open(error) && file.writeAll(text.data(), text.size(), error) && file.commit(error);
}

}  // namespace

TEST(StagedFile, ReplacesARegularFileKeepingItsModeAndLeavesNoTemporary) {
    ScratchFolder folder;
    const std::string target = folder.file("bank.sdx");
    ScratchFolder::write(target, bytes("old"));
    // A distinctive mode on the old file shows whether commit carries the target's mode over to
    // the replacement.
    chmod(target.c_str(), 0640);
    std::string error;
    ASSERT_TRUE(stage(target, "new", error)) << error;
    EXPECT_EQ(contents(target), "new");
    EXPECT_EQ(modeOf(target), 0640u);
    EXPECT_EQ(names(folder), std::vector<std::string>{"bank.sdx"});

    // Under umask 027 a new file is expected to get 0640, which is 0666 with the umask bits
    // removed.
    const mode_t previous = umask(027);
    ASSERT_TRUE(stage(folder.file("fresh.png"), "picture", error)) << error;
    umask(previous);
    EXPECT_EQ(modeOf(folder.file("fresh.png")), 0640u) << "a new file takes the umask, not the temporary's 0600";
}

TEST(StagedFile, WritesThroughAChainOfLinksAndKeepsTheLinks) {
    ScratchFolder folder;
    fs::create_directories(folder.file("real"));
    ScratchFolder::write(folder.file("real/bank.sdx"), bytes("old"));
    fs::create_symlink("real/bank.sdx", folder.file("middle"));
    // The chain is bank.sdx → middle → real/bank.sdx, with each relative link target resolved from
    // the folder holding the link.
    fs::create_symlink("middle", folder.file("bank.sdx"));
    std::string error;
    ASSERT_TRUE(stage(folder.file("bank.sdx"), "new", error)) << error;
    EXPECT_TRUE(fs::is_symlink(folder.file("bank.sdx")));
    EXPECT_TRUE(fs::is_symlink(folder.file("middle")));
    EXPECT_EQ(contents(folder.file("real/bank.sdx")), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.file("real")), fs::directory_iterator()), 1)
        << "the temporary lives beside the real file and is gone after the rename";
}

// Each of these is refused at open, even for root, and nothing in the folder changes.
TEST(StagedFile, RefusesWhatIsNotAWritableRegularFile) {
    ScratchFolder folder;
    const std::string fifo = folder.file("pipe"), dir = folder.file("folder"), readOnly = folder.file("locked.sdx"),
                      loop = folder.file("loop");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directories(dir);
    ScratchFolder::write(readOnly, bytes("keep"));
    chmod(readOnly.c_str(), 0444);
    fs::create_symlink("loop", loop);
    // loop points at itself, and to-pipe shows that a link is judged by what it finally points to.
    fs::create_symlink("pipe", folder.file("to-pipe"));
    const std::vector<std::string> before = names(folder);
    const struct {
        std::string target, reason;
    } cases[] = {
        {fifo, "not a regular file"},
        {folder.file("to-pipe"), "not a regular file"},
        {dir, "not a regular file"},
        {readOnly, "read-only"},
        {loop, "symbolic links"},
        {folder.file("missing/x.png"), "No such file"},
    };
    for (const auto& c : cases) {
        StagedFile file(c.target);
        std::string error;
        EXPECT_FALSE(file.open(error)) << c.target;
        // Each refusal must mention the target path and its specific reason.
        EXPECT_NE(error.find("cannot write " + c.target + ": "), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // A refusal at open must leave no temporary behind and touch nothing in the folder.
    EXPECT_EQ(names(folder), before);
    EXPECT_EQ(contents(readOnly), "keep");
    EXPECT_EQ(modeOf(readOnly), 0444u);
}

TEST(StagedFile, AbandonedOrFailedStagingRemovesItsTemporary) {
    ScratchFolder folder;
    const std::string target = folder.file("out.png");
    ScratchFolder::write(target, bytes("old"));
    {
        StagedFile file(target);
        std::string error;
        ASSERT_TRUE(file.open(error)) << error;
        ASSERT_TRUE(file.writeAll("new", 3, error)) << error;
        // Leaving this scope without commit destroys the StagedFile, which must delete the
        // temporary so only out.png remains.
        EXPECT_TRUE(fs::exists(file.temporaryPath()));
    }
    EXPECT_EQ(names(folder), std::vector<std::string>{"out.png"});
    {
        // The target turns into a folder while the data is made: commit refuses and cleans up.
        StagedFile file(target);
        std::string error;
        ASSERT_TRUE(file.open(error)) << error;
        // The target is swapped for a directory after open, so only commit's own check can catch
        // it.
        fs::remove(target);
        fs::create_directories(target);
        EXPECT_FALSE(file.commit(error));
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    }
    EXPECT_EQ(names(folder), std::vector<std::string>{"out.png"});
    // The failed commit neither replaced nor removed the directory.
    EXPECT_TRUE(fs::is_directory(target));
}

TEST(StagedFile, TemporaryIsCreatedAfreshUnderAnUnguessableName) {
    ScratchFolder folder;
    const std::string target = folder.file("sky.png"), victim = folder.file("victim");
    ScratchFolder::write(victim, bytes("precious"));
    // Links planted where a name made of the target and the process id would put the temporary.
    for (const std::string& suffix : {std::string(".tmp"), ".tmp" + std::to_string(getpid()), ".tmp-" + std::to_string(getpid())})
        fs::create_symlink(victim, target + suffix);
    // Two stagings of the same target at once must get different temporaries, so neither
    // overwrites the other's data.
    StagedFile first(target), second(target);
    std::string error;
    ASSERT_TRUE(first.open(error)) << error;
    ASSERT_TRUE(second.open(error)) << error;
    EXPECT_NE(first.temporaryPath(), second.temporaryPath());
    ASSERT_TRUE(first.writeAll("picture", 7, error) && first.commit(error)) << error;
    EXPECT_EQ(contents(target), "picture");
    // The victim is unchanged, so the temporary was never opened through any of the planted links.
    EXPECT_EQ(contents(victim), "precious");
}
