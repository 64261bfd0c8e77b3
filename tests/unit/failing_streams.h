// File objects that fail the way disks and folders do, for the code that must lose nothing then.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "data/file_stream.h"

// Writes fail once `budget` bytes have gone through any stream it made, part way through a
// write as on a full disk; the earlier bytes of that write land.
class FullDiskStream : public FileStream {
public:
    static inline int64_t budget = INT64_MAX;
    static std::unique_ptr<FileStream> make() { return std::make_unique<FullDiskStream>(); }

    void write(const void* buffer, int32_t count) override {
        const int32_t allowed = int32_t(std::min<int64_t>(count, std::max<int64_t>(budget, 0)));
        if (allowed > 0) FileStream::write(buffer, allowed);
        budget -= allowed;
        if (allowed < count) status_ |= statusError;
    }
};

// Opening for writing is refused, as in a protected folder or on a read-only medium.
class ReadOnlyMediumStream : public FileStream {
public:
    static std::unique_ptr<FileStream> make() { return std::make_unique<ReadOnlyMediumStream>(); }
    void open(const char* path, int32_t flags) override {
        if (!(flags & fileWrite)) return FileStream::open(path, flags);
        handle_ = invalidHandle;
        status_ |= statusError;
    }
};
