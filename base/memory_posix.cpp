#include "base/memory.h"

#include <cstdlib>
#include <mutex>
#include <unordered_map>

namespace {

// Natively nothing can answer for an arbitrary address, so handle blocks are remembered. The
// table lives as long as the process, like the blocks it names (the host owns them).
std::mutex handleBlocksMutex;
std::unordered_map<const void*, size_t>& handleBlocks = *new std::unordered_map<const void*, size_t>;

}  // namespace

void* allocate(size_t bytes) { return std::calloc(bytes ? bytes : 1, 1); }

void* allocateHandleBlock(size_t bytes) {
    void* block = allocate(bytes);
    if (block) {
        std::lock_guard<std::mutex> lock(handleBlocksMutex);
        handleBlocks[block] = bytes;
    }
    return block;
}

size_t handleBlockSize(const void* address) {
    std::lock_guard<std::mutex> lock(handleBlocksMutex);
    auto found = handleBlocks.find(address);
    return found == handleBlocks.end() ? 0 : found->second;
}

void release(void* address) {
    if (!address) return;
    {
        std::lock_guard<std::mutex> lock(handleBlocksMutex);
        handleBlocks.erase(address);
    }
    std::free(address);
}
