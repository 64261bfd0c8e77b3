#include "staged_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The path a chain of symbolic links ends at; a missing file ends it as it is. Relative links
// count from the folder of the link. ELOOP after as many links as the system itself follows.
bool followLinks(const std::string& path, std::string& resolved, int& errorNumber) {
    resolved = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info;
        if (lstat(resolved.c_str(), &info) != 0) {
            if (errno == ENOENT) return true;
            errorNumber = errno;
            return false;
        }
        if (!S_ISLNK(info.st_mode)) return true;
        std::vector<char> link(size_t(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t length = readlink(resolved.c_str(), link.data(), link.size());
        if (length < 0 || size_t(length) >= link.size()) {
            errorNumber = length < 0 ? errno : ENAMETOOLONG;
            return false;
        }
        const std::string next(link.data(), size_t(length));
        const size_t slash = resolved.rfind('/');
        const bool absolute = !next.empty() && next[0] == '/';
        resolved = absolute || slash == std::string::npos ? next : resolved.substr(0, slash + 1) + next;
    }
    errorNumber = ELOOP;
    return false;
}

mode_t currentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

}  // namespace

StagedFile::StagedFile(std::string target) : target_(std::move(target)) {}

StagedFile::~StagedFile() { discard(); }

void StagedFile::discard() {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = -1;
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
}

bool StagedFile::fail(const std::string& why, std::string& error) {
    error = "cannot write " + target_ + ": " + why;
    discard();
    return false;
}

bool StagedFile::checkTarget(std::string& error) {
    existed_ = false;
    int errorNumber = 0;
    if (!followLinks(target_, final_, errorNumber)) return fail(std::strerror(errorNumber), error);
    struct stat info;
    if (stat(final_.c_str(), &info) != 0) return errno == ENOENT || fail(std::strerror(errno), error);
    if (!S_ISREG(info.st_mode)) return fail("not a regular file", error);
    // access() answers for root as if every file were writable; no write bit at all still means
    // that whoever set the mode wanted the file left alone.
    if ((info.st_mode & 0222) == 0 || access(final_.c_str(), W_OK) != 0)
        return fail("the file is read-only", error);
    existed_ = true;
    mode_ = info.st_mode & 07777;
    owner_ = info.st_uid;
    group_ = info.st_gid;
    return true;
}

bool StagedFile::open(std::string& error) {
    discard();
    if (!checkTarget(error)) return false;
    // Same folder as the final file, so the rename never crosses file systems.
    std::string name = final_ + ".tmp-XXXXXX";
    const int fd = mkostemp(&name[0], O_CLOEXEC);  // O_EXCL under a random name, retried
    if (fd < 0) return fail(std::strerror(errno), error);
    descriptor_ = fd;
    temporary_ = name;
    return true;
}

bool StagedFile::writeAll(const void* bytes, size_t size, std::string& error) {
    if (descriptor_ < 0) return fail("not opened", error);
    const char* at = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t put = write(descriptor_, at, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return fail(put < 0 ? std::strerror(errno) : "nothing was written", error);
        at += put;
        size -= size_t(put);
    }
    return true;
}

bool StagedFile::commit(std::string& error) {
    if (descriptor_ < 0) return fail("not opened", error);
    // The target may have changed while the data was made: the same checks again.
    if (!checkTarget(error)) return false;
    // Others may have written the temporary by path, and a bank edit replaces it with a copy of
    // its own: what gets renamed is what the path names now, so that is what gets the mode.
    const int current = ::open(temporary_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info;
    if (current < 0 || fstat(current, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (current >= 0) close(current);
        return fail("the temporary file was replaced by something else", error);
    }
    close(descriptor_);
    descriptor_ = current;
    // A new file gets what the umask allows; a replaced one keeps its mode and, where we may give
    // it (as root), its owner.
    if (existed_ && (owner_ != geteuid() || group_ != getegid()) && fchown(descriptor_, owner_, group_) != 0 &&
        errno != EPERM)
        return fail(std::strerror(errno), error);
    const mode_t mode = existed_ ? mode_t(mode_) : (0666 & ~currentUmask());
    if (fchmod(descriptor_, mode) != 0 || fsync(descriptor_) != 0) return fail(std::strerror(errno), error);
    const int closed = close(descriptor_);
    descriptor_ = -1;
    if (closed != 0 || std::rename(temporary_.c_str(), final_.c_str()) != 0)
        return fail(std::strerror(errno), error);
    temporary_.clear();
    return true;
}

bool writeStagedPng(StagedFile& file, const Image& image, std::string& error, unsigned threads) {
    std::vector<uint8_t> bytes;
    return encodePng(image, bytes, error, threads) && file.writeAll(bytes.data(), bytes.size(), error);
}
