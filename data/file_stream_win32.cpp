/*
 * Implements FileStream on Win32 file handles, storing the HANDLE itself in handle_, where
 * INVALID_HANDLE_VALUE matches invalidHandle. open first opens an existing file and, when writing,
 * creates a missing one and reopens it with the requested access. Other opens may read the file
 * but not write it while it is held. read is a single ReadFile, and read and write take position_
 * back from the file pointer, with write also growing length_. Failures set status_ bits and are
 * not returned.
 */
#include <windows.h>

#include <cstring>

#include "data/beep.h"
#include "data/file_stream.h"

namespace {

HANDLE asHandle(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

DWORD filePointer(HANDLE handle) { return SetFilePointer(handle, 0, nullptr, FILE_CURRENT); }

}  // namespace

FileStream::~FileStream() {
    if (isOpen()) close();
}

void FileStream::open(const char* path, int32_t flags) {
    if (isOpen()) close();  // a reopened stream must not leak its handle
    std::strncpy(path_, path, sizeof path_ - 1);
    path_[sizeof path_ - 1] = 0;
    // A path cut to fit would name another file, and opening for writing would create it.
    if (std::strlen(path) >= sizeof path_) {
        handle_ = invalidHandle;
        beep(BeepSound::exclamation);
        status_ |= statusError;
        return;
    }
    DWORD access = (flags & fileRead) && (flags & fileWrite) ? GENERIC_READ | GENERIC_WRITE
                   : (flags & fileWrite)                     ? GENERIC_WRITE
                                                             : GENERIC_READ;
    auto openExisting = [&] {
        // FILE_SHARE_READ lets others open the file for reading only while this handle is open.
        HANDLE handle = CreateFileA(path_, access, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            GetLastError();
            beep(BeepSound::plain);
        }
        return handle;
    };

    HANDLE handle = openExisting();
    if (handle == INVALID_HANDLE_VALUE && (flags & fileWrite)) {
        // CREATE_NEW fails when the file already exists. The new handle is closed at once and the
        // file reopened through openExisting with the caller's access.
        HANDLE created = CreateFileA(path_, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created == INVALID_HANDLE_VALUE) {
            GetLastError();
            beep(BeepSound::plain);
        } else {
            CloseHandle(created);
        }
        handle = openExisting();
        handle_ = reinterpret_cast<intptr_t>(handle);
        if (handle != INVALID_HANDLE_VALUE) {
            length_ = 0;  // just created
            position_ = 0;
            mode_ = flags;
            return;
        }
    }
    handle_ = reinterpret_cast<intptr_t>(handle);
    if (handle == INVALID_HANDLE_VALUE) {
        beep(BeepSound::exclamation);
        status_ |= statusError;
        return;
    }
    if (flags & fileRead) {
        // With no high-word pointer, GetFileSize gives only the low 32 bits of the size.
        length_ = int32_t(GetFileSize(handle, nullptr));
    } else {
        // Write alone empties the file: SetEndOfFile cuts it at the pointer, which is moved to the
        // start first.
        SetFilePointer(handle, 0, nullptr, FILE_BEGIN);
        SetEndOfFile(handle);
        length_ = 0;
    }
    position_ = 0;
    mode_ = flags;
}

void FileStream::close() {
    if (handle_ != invalidHandle && handle_ != noHandle) CloseHandle(asHandle(handle_));
    handle_ = noHandle;
}

int32_t FileStream::tell() { return position_; }

void FileStream::seek(int32_t distance, int16_t origin) {
    HANDLE handle = asHandle(handle_);
    DWORD result;
    switch (origin) {
        case seekFromStart:
            // With a null high word, SetFilePointer returns the new offset, or
            // INVALID_SET_FILE_POINTER on failure.
            result = SetFilePointer(handle, distance, nullptr, FILE_BEGIN);
            if (distance == length_) status_ |= statusEndReached;
            break;
        case seekFromCurrent:
            result = SetFilePointer(handle, distance, nullptr, FILE_CURRENT);
            if (result != INVALID_SET_FILE_POINTER && int32_t(result) == length_)
                status_ |= statusEndReached;
            break;
        case seekFromEnd:
            // The distance is negated, so 4 on a 100-byte file lands at 96.
            result = SetFilePointer(handle, -distance, nullptr, FILE_END);
            if (distance == 0) status_ |= statusEndReached;
            break;
        default:
            return;
    }
    if (result == INVALID_SET_FILE_POINTER) {
        GetLastError();
        status_ |= statusError;
    }
}

int32_t FileStream::read(void* buffer, int32_t count) {
    if (count <= 0) return 0;
    DWORD delivered = 0;
    // ReadFile at the end succeeds with 0 bytes, which still sets the error bit below.
    if (!ReadFile(asHandle(handle_), buffer, DWORD(count), &delivered, nullptr)) {
        GetLastError();
        delivered = 0;
    }
    if (delivered == 0) status_ |= statusError;
    position_ = int32_t(filePointer(asHandle(handle_)));
    return int32_t(delivered);
}

void FileStream::write(const void* buffer, int32_t count) {
    if (!(mode_ & fileWrite)) return;
    if (count > 0) {
        DWORD written = 0;
        if (!WriteFile(asHandle(handle_), buffer, DWORD(count), &written, nullptr) ||
            written != DWORD(count)) {
            GetLastError();
            status_ |= statusError;
        }
    }
    DWORD pointer = filePointer(asHandle(handle_));
    if (pointer != INVALID_SET_FILE_POINTER) position_ = int32_t(pointer);
    if (position_ > length_) length_ = position_;
}

void FileStream::truncate(int32_t at) {
    HANDLE handle = asHandle(handle_);
    // SetEndOfFile cuts the file at the new pointer, or extends it when at lies beyond the end.
    if (SetFilePointer(handle, at, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
        !SetEndOfFile(handle)) {
        GetLastError();
        status_ |= statusError;
        return;
    }
    position_ = length_ = at;
}

void FileStream::clearReadOnly(const char* path) {
    DWORD attributes = GetFileAttributesA(path);
    // Every attribute is replaced by FILE_ATTRIBUTE_NORMAL, so a hidden or system bit is cleared
    // along with read-only.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
}

bool FileStream::replaceFile(const char* from, const char* to) {
    // MOVEFILE_REPLACE_EXISTING overwrites to. MOVEFILE_WRITE_THROUGH makes the call return only
    // after the move has been flushed to disk.
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void FileStream::removeFile(const char* path) { DeleteFileA(path); }
