#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/beep.h"
#include "data/file_stream.h"
#include "scratch_folder.h"

namespace {

void quiet(BeepSound) {}

}  // namespace

// A path longer than the object can hold fails like a file that cannot be opened, instead of
// opening (or creating) the file its first 1023 characters happen to name.
TEST(FileStreamPath, PathTooLongToHoldIsNotCutShort) {
    ScratchFolder folder;
    // Folders that exist, so that the cut path could really be created.
    std::string folders = folder.file("");
    while (folders.size() < 1023 - 250) folders += std::string(200, 'd') + "/";
    std::error_code made;
    std::filesystem::create_directories(folders, made);
    if (made) GTEST_SKIP() << "no folders this deep here: " << made.message();
    const std::string fits = folders + std::string(1023 - folders.size(), 'a');
    const std::string longer = fits + ".sdx";
    const BeepObserver previous = setBeepObserver(quiet);
    for (int32_t flags : {int32_t(fileRead), int32_t(fileWrite), int32_t(fileRead | fileWrite)}) {
        FileStream file;
        file.open(longer.c_str(), flags);
        EXPECT_FALSE(file.isOpen()) << "flags " << flags;
        EXPECT_EQ(file.status(), statusError) << "flags " << flags;
        EXPECT_FALSE(std::filesystem::exists(fits)) << "flags " << flags;
    }
    setBeepObserver(previous);
}
