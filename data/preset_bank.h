// One open bank file: its presets, read by position, appended at the end, deleted by moving
// every later preset down one place. The factory banks and the user bank all live in the
// data folder; only the user bank is ever written.
#pragma once

#include <cstdint>
#include <string>

#include "data/file_stream.h"
#include "data/preset_format.h"
#include "base/sky_parameters.h"

constexpr int bankCount = 6;
constexpr int userBankIndex = 5;
// "Bank1.sdx" … "Bank5.sdx" for the factory banks 0-4, "user.sdx" for bank 5.
std::string bankFileName(int bankIndex);

class PresetBank {
public:
    const FieldDescriptor* table = presetFieldTable;
    int tableCount = presetFieldCount;
    FileStream file;
    PresetLayout layout;
    int32_t count = 0;  // whole records in the file; trailing bytes are not a record

    // 1 with the decoded record, or -1 when no whole record lies at that position.
    int readPreset(int32_t index, PresetRecord& record);
    // 1 when the record was written after the last whole record, -1 otherwise.
    int appendPreset(const PresetRecord& record);
    // 1 when preset index was removed and every later one moved down by one place; -1 when
    // index names no preset or the move failed (the file is then never shorter than before).
    int deletePreset(int32_t index);

private:
    void recount();
};

// Opens fileName in the data folder for reading and writing; a missing file is created empty,
// one that cannot be opened leaves the file's error bit set and count 0. Null only without memory.
// A read-only bank is made writable first, as the plug-in's banks always are.
PresetBank* openBank(const char* fileName);
// The same for a full path. The command-line tool passes only its own staged copies of a bank,
// so the user's file keeps its mode.
PresetBank* openBankAtPath(const std::string& path);
void closeBank(PresetBank* bank);

// Preset index of the bank at path, as parameters for a render. False with a reason otherwise;
// the bank file is neither created nor changed.
bool loadPresetParameters(const char* path, int index, SkyParameters& out, std::string& error);
