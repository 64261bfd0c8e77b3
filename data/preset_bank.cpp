#include "data/preset_bank.h"

#include <cstdint>
#include <cstdio>
#include <new>
#include <utility>

#include "base/data_folder.h"
#include "base/memory.h"

std::string bankFileName(int bankIndex) {
    if (bankIndex == userBankIndex) return "user.sdx";
    char name[32];
    std::snprintf(name, sizeof name, "Bank%d.sdx", bankIndex + 1);
    return name;
}

std::unique_ptr<FileStream> plainFileStream() { return std::make_unique<FileStream>(); }

PresetBank::PresetBank(std::string path, FileStreamFactory makeStream)
    : path_(std::move(path)), makeStream_(makeStream), file_(makeStream()) {}

void PresetBank::recount() {
    count = layout.recordSize > 0 && file_->isOpen() ? file_->length() / layout.recordSize : 0;
}

int PresetBank::readPreset(int32_t index, PresetRecord& record) {
    // Only whole records: the bytes after the last one would decode as a half-garbage preset.
    if (layout.recordSize != presetRecordSize || index < 0 || index >= count) return -1;
    file_->seek(index * presetRecordSize, seekFromStart);
    if (file_->status() & statusError) {
        file_->clearStatus();
        return -1;
    }
    int32_t delivered = file_->read(&record, presetRecordSize);
    if ((file_->status() & statusError) || delivered != presetRecordSize) {
        file_->clearStatus();
        return -1;
    }
    decodeRecord(layout, reinterpret_cast<uint8_t*>(&record));
    return 1;
}

int PresetBank::appendPreset(const PresetRecord& record) {
    if (layout.recordSize != presetRecordSize || !writable()) return -1;
    if (count >= INT32_MAX / presetRecordSize - 1) return -1;  // offsets are 32-bit
    auto* buffer = static_cast<uint8_t*>(allocate(presetRecordSize));
    if (!buffer) return -1;
    encodeRecord(layout, &record, buffer);
    // After the last whole record rather than at the very end: stray bytes after it would
    // otherwise shift the new preset off the record grid and make it unreadable.
    const int32_t end = count * presetRecordSize;
    const int32_t lengthBefore = file_->length();
    file_->clearStatus();
    file_->seek(end, seekFromStart);
    file_->write(buffer, presetRecordSize);
    release(buffer);
    const bool failed = file_->status() & statusError;
    file_->clearStatus();
    // A write cut short (a full disk) would leave half a preset that the next append lands after.
    if (failed && file_->length() != lengthBefore) file_->truncate(end);
    file_->clearStatus();
    recount();
    return failed ? -1 : 1;
}

// Every whole record but index, then the stray tail as it is, into out.
bool PresetBank::writeWithout(int32_t index, FileStream& out) {
    auto* work = static_cast<uint8_t*>(allocate(presetRecordSize));
    if (!work) return false;
    bool ok = true;
    const int32_t whole = count * presetRecordSize;
    for (int32_t at = 0; ok && at < file_->length(); at += presetRecordSize) {
        if (at == index * presetRecordSize) continue;
        const int32_t chunk = at < whole ? presetRecordSize : file_->length() - at;
        file_->seek(at, seekFromStart);
        ok = file_->read(work, chunk) == chunk && !(file_->status() & statusError);
        if (ok) out.write(work, chunk);
        ok = ok && !(out.status() & statusError);
    }
    release(work);
    file_->clearStatus();
    return ok;
}

int PresetBank::deletePreset(int32_t index) {
    if (layout.recordSize != presetRecordSize || !writable() || index < 0 || index >= count) return -1;
    // The bank is rewritten beside itself: a write failing part way (a full disk) then leaves
    // the bank as it was, where moving presets down in place would leave a half-moved one.
    const std::string staged = path_ + ".new";
    std::unique_ptr<FileStream> out = makeStream_();
    // Whatever lies at the staged name goes first: opening it for writing would empty the file
    // a link there points to.
    FileStream::removeFile(staged.c_str());
    out->open(staged.c_str(), fileWrite);
    const bool written = out->isOpen() && writeWithout(index, *out);
    out->close();
    if (!written) {
        FileStream::removeFile(staged.c_str());
        return -1;
    }
    file_->close();
    const bool replaced = FileStream::replaceFile(staged.c_str(), path_.c_str());
    if (!replaced) FileStream::removeFile(staged.c_str());
    file_->open(path_.c_str(), fileRead | fileWrite);
    file_->clearStatus();
    recount();
    return replaced ? 1 : -1;
}

PresetBank* openBankAtPath(const std::string& path, FileStreamFactory makeStream) {
    auto* bank = new (std::nothrow) PresetBank(path, makeStream);
    if (!bank) return nullptr;
    FileStream::clearReadOnly(path.c_str());
    bank->file().open(path.c_str(), fileRead | fileWrite);
    bank->layout = computeLayout(bank->table, bank->tableCount);
    bank->recount();
    return bank;
}

PresetBank* openBank(const char* fileName, FileStreamFactory makeStream) {
    PresetBank* bank = openBankAtPath(dataFilePath(fileName), makeStream);
    if (bank && !bank->file().isOpen()) {
        // Its presets are still worth showing when it cannot be written.
        bank->file().clearStatus();
        bank->file().open(bank->path().c_str(), fileRead);
        bank->recount();
    }
    return bank;
}

void closeBank(PresetBank* bank) {
    if (!bank) return;
    bank->file().close();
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
