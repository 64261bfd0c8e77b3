#include "base/memory.h"

#include <windows.h>

namespace {

void* allocateLocked(UINT flags, size_t bytes) {
    HGLOBAL block = GlobalAlloc(flags | GMEM_ZEROINIT, bytes);
    if (!block) return nullptr;
    void* address = GlobalLock(block);
    if (!address) GlobalFree(block);
    return address;
}

}  // namespace

void* allocate(size_t bytes) { return allocateLocked(GMEM_FIXED, bytes); }

// Movable, as the host expects of the blocks behind handles it keeps.
void* allocateHandleBlock(size_t bytes) { return allocateLocked(GMEM_MOVEABLE, bytes); }

void release(void* address) {
    if (!address) return;
    HGLOBAL block = GlobalHandle(address);
    if (!block) return;
    GlobalUnlock(block);
    GlobalFree(block);
}

size_t handleBlockSize(const void* address) {
    // GlobalHandle validates the address itself and answers null for anything not its own.
    HGLOBAL block = address ? GlobalHandle(address) : nullptr;
    return block ? GlobalSize(block) : 0;
}
