// Output files that appear only when complete: data goes to a temporary file beside the target,
// which is renamed over it on commit and removed otherwise, so a failed command never leaves a
// half-written or empty file behind.
#pragma once

#include <string>

class StagedFile {
public:
    explicit StagedFile(std::string target);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Creates the temporary file, which proves early that the target's folder is writable.
    bool open(std::string& error);
    const std::string& temporaryPath() const { return temporary_; }
    bool writeAll(const void* bytes, size_t size, std::string& error);
    bool commit(std::string& error);

private:
    std::string target_;
    std::string temporary_;
    bool pending_ = false;
};
