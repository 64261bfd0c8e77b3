// The plug-in's only way to touch files. Trouble is not returned: it beeps and sets sticky
// status bits that the caller tests after a seek or read and clears when it has dealt with them.
// Reading at or past the end sets the error bit (banks rely on it to detect a missing record);
// "end reached" is set only by a seek that lands exactly on the end.
#pragma once

#include <cstdint>

enum : int32_t {
    fileRead = 1,   // open flag bit 0
    fileWrite = 2,  // open flag bit 1
};

enum : int32_t {
    statusEndReached = 1,  // status bit 0
    statusError = 2,       // status bit 1
};

enum : int16_t {
    seekFromStart = 0,
    seekFromCurrent = 1,
    seekFromEnd = 2,  // distance counts backwards from the end
};

constexpr int16_t fileNotFoundErr = -43;

class FileStream {
public:
    FileStream() = default;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;
    // Closes a handle that its owner left open, so no path leaks one.
    virtual ~FileStream();

    // flags: fileRead, fileWrite or both. Both open an existing file unchanged or create a
    // missing one empty; write alone empties an existing file; read alone never creates one.
    virtual void open(const char* path, int32_t flags);
    virtual void close();
    virtual int32_t tell();
    virtual void seek(int32_t distance, int16_t origin);
    // Reads up to count bytes and returns how many arrived; none at all sets the error bit.
    virtual int32_t read(void* buffer, int32_t count);
    // Writes count bytes when the file was opened for writing; a failed write sets the error bit.
    virtual void write(const void* buffer, int32_t count);

    int32_t length() const { return length_; }
    // Cuts or extends the file at byte at.
    void truncate(int32_t at);

    int32_t status() const { return status_; }
    void clearStatus() { status_ = 0; }
    int32_t mode() const { return mode_; }
    const char* path() const { return path_; }
    bool isOpen() const { return handle_ != noHandle && handle_ != invalidHandle; }

    // Gives a read-only file normal attributes, as the plug-in does to a bank before opening it for
    // reading and writing. Nothing that only reads a file calls it.
    static void clearReadOnly(const char* path);
    // Puts the file at from in place of the one at to in one step, so a reader sees either the
    // old file or the new one, never a mix. False when it could not.
    static bool replaceFile(const char* from, const char* to);
    static void removeFile(const char* path);

protected:
    static constexpr intptr_t noHandle = 0;
    static constexpr intptr_t invalidHandle = -1;

    // A Win32 HANDLE in the module; natively the descriptor plus one, so that 0 stays "none".
    intptr_t handle_ = noHandle;
    char path_[1024] = {};
    int32_t length_ = 0;
    int32_t mode_ = -1;
    int32_t position_ = -1;
    int32_t status_ = 0;
};
