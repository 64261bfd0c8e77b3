// One open bank file: its presets, read by position, appended after the last one, deleted by
// moving every later preset down one place. The factory banks and the user bank all live in the
// data folder; only the user bank is ever written, and no failed write loses one of its presets.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/file_stream.h"
#include "data/preset_format.h"
#include "base/sky_parameters.h"

constexpr int bankCount = 6;
constexpr int userBankIndex = 5;
// "Bank1.sdx" … "Bank5.sdx" for the factory banks 0-4, "user.sdx" for bank 5.
std::string bankFileName(int bankIndex);

// Makes the file objects a bank reads and writes through; tests hand in ones that fail.
using FileStreamFactory = std::unique_ptr<FileStream> (*)();
std::unique_ptr<FileStream> plainFileStream();

class PresetBank {
public:
    const FieldDescriptor* table = presetFieldTable;
    int tableCount = presetFieldCount;
    PresetLayout layout;
    int32_t count = 0;  // whole records in the file; trailing bytes are not a record

    PresetBank(std::string path, FileStreamFactory makeStream);
    FileStream& file() { return *file_; }
    const std::string& path() const { return path_; }
    bool writable() const { return file_->isOpen() && (file_->mode() & fileWrite); }

    // 1 with the decoded record, or -1 when no whole record lies at that position.
    int readPreset(int32_t index, PresetRecord& record);
    // 1 when the record was written after the last whole record; -1 otherwise, the file then
    // as long as before.
    int appendPreset(const PresetRecord& record);
    // 1 when preset index was removed and every later one moved down by one place; -1 when
    // index names no preset or the rewrite failed, the file then exactly as before. The bank
    // is rewritten beside itself and put in place in one step.
    int deletePreset(int32_t index);
    // Counts the whole records in the file again.
    void recount();

private:
    bool writeWithout(int32_t index, FileStream& out);

    std::string path_;
    FileStreamFactory makeStream_;
    std::unique_ptr<FileStream> file_;
};

// Opens fileName in the data folder for reading and writing; a missing file is created empty.
// A read-only bank is made writable first, as the plug-in's banks always are; one that still
// cannot be written (a protected folder, a read-only medium) is opened for reading, and one
// that cannot be opened at all leaves the file's error bit set and count 0. Null only without
// memory.
PresetBank* openBank(const char* fileName, FileStreamFactory makeStream = plainFileStream);
// The same for a full path, without the fallback to reading. The command-line tool passes only
// its own staged copies of a bank, so the user's file keeps its mode.
PresetBank* openBankAtPath(const std::string& path, FileStreamFactory makeStream = plainFileStream);
void closeBank(PresetBank* bank);

// Preset index of the bank at path, as parameters for a render. False with a reason otherwise;
// the bank file is neither created nor changed.
bool loadPresetParameters(const char* path, int index, SkyParameters& out, std::string& error);
