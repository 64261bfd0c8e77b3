/*
 * Implements FileStream on POSIX descriptors. handle_ holds the descriptor plus one, so 0 still
 * means no handle and -1 means a failed open. open tries the existing file first; for writing it
 * creates a missing file exclusively and then reopens it with the requested access. read and write
 * loop over partial transfers and retry on EINTR. Both then reload position_ from the descriptor's
 * offset, and write also grows length_. Failures set bits in status_ and are not returned.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "data/beep.h"
#include "data/file_stream.h"

namespace {

int descriptor(intptr_t handle) { return int(handle - 1); }
// Descriptor 0 becomes handle 1, so it is never taken for noHandle. Any negative descriptor
// becomes -1, which is invalidHandle.
intptr_t fromDescriptor(int fd) { return fd < 0 ? intptr_t(-1) : intptr_t(fd) + 1; }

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
    // Both bits give O_RDWR and write alone gives O_WRONLY. Read alone, or no bits at all, gives
    // O_RDONLY.
    int access = (flags & fileRead) && (flags & fileWrite) ? O_RDWR
                 : (flags & fileWrite)                     ? O_WRONLY
                                                           : O_RDONLY;
    auto openExisting = [&] {
        int fd = ::open(path_, access | O_CLOEXEC);
        if (fd < 0) beep(BeepSound::plain);
        return fd;
    };

    int fd = openExisting();
    if (fd < 0 && (flags & fileWrite)) {
        // O_EXCL creates the file only if it is still missing, with 0666 reduced by the umask. The
        // descriptor is closed and the file reopened through openExisting, so it carries the
        // requested access, such as O_WRONLY.
        int created = ::open(path_, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (created < 0) {
            beep(BeepSound::plain);
        } else {
            ::close(created);
        }
        fd = openExisting();
        handle_ = fromDescriptor(fd);
        if (fd >= 0) {
            length_ = 0;  // just created
            position_ = 0;
            mode_ = flags;
            return;
        }
    }
    handle_ = fromDescriptor(fd);
    if (fd < 0) {
        beep(BeepSound::exclamation);
        status_ |= statusError;
        return;
    }
    // Read access keeps the contents and takes the length from fstat. Write alone empties the
    // file.
    if (flags & fileRead) {
        struct stat info;
        length_ = fstat(fd, &info) == 0 ? int32_t(info.st_size) : 0;
    } else {
        if (ftruncate(fd, 0) != 0) status_ |= statusError;
        length_ = 0;
    }
    position_ = 0;
    mode_ = flags;
}

void FileStream::close() {
    if (handle_ != invalidHandle && handle_ != noHandle) ::close(descriptor(handle_));
    handle_ = noHandle;
}

int32_t FileStream::tell() { return position_; }

void FileStream::seek(int32_t distance, int16_t origin) {
    // A closed stream passes -1, so lseek fails and the error bit is set below.
    int fd = isOpen() ? descriptor(handle_) : -1;
    off_t result;
    switch (origin) {
        case seekFromStart:
            result = lseek(fd, distance, SEEK_SET);
            // The end bit compares the requested distance, not the result: on a 100-byte file,
            // seek(100, seekFromStart) sets it.
            if (distance == length_) status_ |= statusEndReached;
            break;
        case seekFromCurrent:
            result = lseek(fd, distance, SEEK_CUR);
            if (result >= 0 && result == length_) status_ |= statusEndReached;
            break;
        case seekFromEnd:
            // Distance counts backwards, so 4 on a 100-byte file lands at 96.
            result = lseek(fd, -off_t(distance), SEEK_END);
            if (distance == 0) status_ |= statusEndReached;
            break;
        default:
            return;
    }
    if (result < 0) status_ |= statusError;
}

int32_t FileStream::read(void* buffer, int32_t count) {
    if (count <= 0) return 0;
    int fd = isOpen() ? descriptor(handle_) : -1;
    // A disk file delivers what it has in one go on Windows; a POSIX read may stop early.
    int32_t delivered = 0;
    while (delivered < count) {
        ssize_t got = ::read(fd, static_cast<char*>(buffer) + delivered, size_t(count - delivered));
        // An interrupted read is retried. End of file (0) or a real error ends the loop with what
        // has arrived so far.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        delivered += int32_t(got);
    }
    // A read at the end delivers 0 bytes and so sets the error bit.
    if (delivered == 0) status_ |= statusError;
    off_t pointer = lseek(fd, 0, SEEK_CUR);
    if (pointer >= 0) position_ = int32_t(pointer);
    return delivered;
}

void FileStream::write(const void* buffer, int32_t count) {
    if (!(mode_ & fileWrite)) return;
    int fd = isOpen() ? descriptor(handle_) : -1;
    if (count > 0) {
        int32_t written = 0;
        while (written < count) {
            ssize_t put = ::write(fd, static_cast<const char*>(buffer) + written,
                                  size_t(count - written));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) break;
            written += int32_t(put);
        }
        if (written != count) status_ |= statusError;
    }
    off_t pointer = lseek(fd, 0, SEEK_CUR);
    if (pointer >= 0) position_ = int32_t(pointer);
    // Writing past the end extends the length: position 8 plus 5 bytes on a 10-byte file gives
    // length 13.
    if (position_ > length_) length_ = position_;
}

void FileStream::truncate(int32_t at) {
    int fd = isOpen() ? descriptor(handle_) : -1;
    // ftruncate beyond the current size extends the file with zero bytes. The offset is then moved
    // to at as well.
    if (at < 0 || ftruncate(fd, at) != 0 || lseek(fd, at, SEEK_SET) < 0) {
        status_ |= statusError;
        return;
    }
    position_ = length_ = at;
}

void FileStream::clearReadOnly(const char* path) {
    struct stat info;
    // Only the owner's write bit is added; the other mode bits are kept.
    if (stat(path, &info) == 0 && !(info.st_mode & S_IWUSR)) chmod(path, info.st_mode | S_IWUSR);
}

// rename replaces an existing target in one step on POSIX.
bool FileStream::replaceFile(const char* from, const char* to) { return std::rename(from, to) == 0; }

void FileStream::removeFile(const char* path) { unlink(path); }
