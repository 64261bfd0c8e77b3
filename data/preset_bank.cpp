#include "data/preset_bank.h"

#include <cstdint>
#include <cstdio>
#include <new>

#include "base/data_folder.h"
#include "base/memory.h"

std::string bankFileName(int bankIndex) {
    if (bankIndex == userBankIndex) return "user.sdx";
    char name[32];
    std::snprintf(name, sizeof name, "Bank%d.sdx", bankIndex + 1);
    return name;
}

void PresetBank::recount() {
    count = layout.recordSize > 0 ? file.length() / layout.recordSize : 0;
}

int PresetBank::readPreset(int32_t index, PresetRecord& record) {
    // Only whole records: the bytes after the last one would decode as a half-garbage preset.
    if (layout.recordSize != presetRecordSize || index < 0 || index >= count) return -1;
    file.seek(index * presetRecordSize, seekFromStart);
    if (file.status() & statusError) {
        file.clearStatus();
        return -1;
    }
    int32_t delivered = file.read(&record, presetRecordSize);
    if ((file.status() & statusError) || delivered != presetRecordSize) {
        file.clearStatus();
        return -1;
    }
    decodeRecord(layout, reinterpret_cast<uint8_t*>(&record));
    return 1;
}

int PresetBank::appendPreset(const PresetRecord& record) {
    if (layout.recordSize != presetRecordSize || !file.isOpen()) return -1;
    if (count >= INT32_MAX / presetRecordSize - 1) return -1;  // offsets are 32-bit
    auto* buffer = static_cast<uint8_t*>(allocate(presetRecordSize));
    if (!buffer) return -1;
    encodeRecord(layout, &record, buffer);
    // After the last whole record rather than at the very end: stray bytes after it would
    // otherwise shift the new preset off the record grid and make it unreadable.
    file.clearStatus();
    file.seek(count * presetRecordSize, seekFromStart);
    file.write(buffer, presetRecordSize);
    release(buffer);
    bool failed = file.status() & statusError;
    file.clearStatus();
    recount();
    return failed ? -1 : 1;
}

int PresetBank::deletePreset(int32_t index) {
    if (layout.recordSize != presetRecordSize || !file.isOpen() || index < 0 || index >= count)
        return -1;
    auto* work = static_cast<uint8_t*>(allocate(presetRecordSize));
    if (!work) return -1;
    file.clearStatus();
    int32_t to = index * presetRecordSize;
    int32_t from = to + presetRecordSize;
    bool failed = false;
    while (from < file.length()) {
        // Move what is really there: a partial tail moves as the same partial tail.
        int32_t chunk = file.length() - from < presetRecordSize ? file.length() - from : presetRecordSize;
        file.seek(from, seekFromStart);
        int32_t delivered = file.read(work, chunk);
        if ((file.status() & statusError) || delivered != chunk) {
            failed = true;
            break;
        }
        file.seek(to, seekFromStart);
        file.write(work, chunk);
        if (file.status() & statusError) {
            failed = true;
            break;
        }
        to += chunk;
        from += chunk;
    }
    release(work);
    // A failed move leaves the length as it was: a duplicate record at worst, never a lost one.
    if (!failed) file.truncate(to);
    failed = failed || (file.status() & statusError);
    file.clearStatus();
    recount();
    return failed ? -1 : 1;
}

PresetBank* openBankAtPath(const std::string& path) {
    auto* bank = new (std::nothrow) PresetBank;
    if (!bank) return nullptr;
    FileStream::clearReadOnly(path.c_str());
    bank->file.open(path.c_str(), fileRead | fileWrite);
    bank->layout = computeLayout(bank->table, bank->tableCount);
    bank->count = bank->layout.recordSize > 0 && bank->file.isOpen()
                      ? bank->file.length() / bank->layout.recordSize
                      : 0;
    return bank;
}

PresetBank* openBank(const char* fileName) { return openBankAtPath(dataFilePath(fileName)); }

void closeBank(PresetBank* bank) {
    if (!bank) return;
    bank->file.close();
    delete bank;
}

bool loadPresetParameters(const char* path, int index, SkyParameters& out, std::string& error) {
    FileStream file;
    // Read-only: a render must not create or touch the bank it reads.
    file.open(path, fileRead);
    if (!file.isOpen()) {
        error = std::string("cannot open bank ") + path;
        return false;
    }
    int32_t count = file.length() / presetRecordSize;
    if (index < 0 || index >= count) {
        error = std::string(path) + " has " + std::to_string(count) + " presets; no preset " +
                std::to_string(index);
        return false;
    }
    PresetRecord record;
    file.seek(index * presetRecordSize, seekFromStart);
    if (file.read(&record, presetRecordSize) != presetRecordSize || (file.status() & statusError)) {
        error = std::string("cannot read preset ") + std::to_string(index) + " of " + path;
        return false;
    }
    PresetLayout layout = computeLayout(presetFieldTable, presetFieldCount);
    decodeRecord(layout, reinterpret_cast<uint8_t*>(&record));
    out = record.parameters;
    return true;
}
