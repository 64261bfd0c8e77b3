#include "staged_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

StagedFile::StagedFile(std::string target) : target_(std::move(target)) {}

StagedFile::~StagedFile() {
    if (pending_) std::remove(temporary_.c_str());
}

bool StagedFile::open(std::string& error) {
    // Same folder as the target, so the final rename never crosses file systems.
    temporary_ = target_ + ".tmp" + std::to_string(getpid());
    std::FILE* file = std::fopen(temporary_.c_str(), "wb");
    if (!file) {
        error = "cannot write " + target_ + ": " + std::strerror(errno);
        return false;
    }
    std::fclose(file);
    pending_ = true;
    return true;
}

bool StagedFile::writeAll(const void* bytes, size_t size, std::string& error) {
    std::FILE* file = std::fopen(temporary_.c_str(), "wb");
    bool ok = file && std::fwrite(bytes, 1, size, file) == size;
    if (file && std::fclose(file) != 0) ok = false;
    if (!ok) error = "cannot write " + target_ + ": " + std::strerror(errno);
    return ok;
}

bool StagedFile::commit(std::string& error) {
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        error = "cannot write " + target_ + ": " + std::strerror(errno);
        return false;
    }
    pending_ = false;
    return true;
}
