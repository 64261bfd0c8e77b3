// Output files that appear only when complete: data goes to a temporary file beside the target,
// which is renamed over it on commit and removed otherwise, so a failed command never leaves a
// half-written or empty file behind.
//
// The target is the file a symbolic link finally names, so a link stays a link. Only a regular
// file that its owner may write is ever replaced: not a device, a pipe or a folder, and not a
// read-only file, even for root. The replacement keeps the target's permissions and owner. The
// temporary is created exclusively under a name no one can guess, so nothing planted in the
// folder beforehand is written through.
#pragma once

#include <string>

#include "png_file.h"

class StagedFile {
public:
    explicit StagedFile(std::string target);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Checks the target and creates the temporary, which proves early that the folder is writable.
    bool open(std::string& error);
    // Where the data goes until commit; others may write it there by path.
    const std::string& temporaryPath() const { return temporary_; }
    const std::string& target() const { return target_; }
    bool writeAll(const void* bytes, size_t size, std::string& error);
    // Checks the target again, gives the temporary its permissions, flushes it to disk and
    // renames it over the target.
    bool commit(std::string& error);

private:
    bool checkTarget(std::string& error);
    bool fail(const std::string& why, std::string& error);
    void discard();

    std::string target_;      // as given, for messages
    std::string final_;       // the file replaced: the target with its symbolic links followed
    std::string temporary_;
    int descriptor_ = -1;
    bool existed_ = false;    // the final file exists; its mode and owner are then kept
    unsigned mode_ = 0;
    unsigned owner_ = 0, group_ = 0;
};

// The picture into an open staged file; a failure names the target, not the temporary.
bool writeStagedPng(StagedFile& file, const Image& image, std::string& error, unsigned threads = 1);
