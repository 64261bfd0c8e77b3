/*
 * Windows allocation on GlobalAlloc: every block is zero-filled and locked once, so callers hold
 * plain addresses. release recovers the block from its address with GlobalHandle, then unlocks and
 * frees it; newHandle builds its master record and data as movable locked blocks.
 */
#include "host/memory.h"

#include <windows.h>

namespace {
int16_t memoryError = 0;

// A movable block locked for its whole life, as the host expects of handles it keeps.
void* allocateLocked(UINT flags, size_t bytes) {
    HGLOBAL block = GlobalAlloc(flags | GMEM_ZEROINIT, bytes);
    if (!block) return nullptr;
    void* address = GlobalLock(block);
    // A block that cannot be locked is freed at once and null is returned.
    if (!address) GlobalFree(block);
    return address;
}
}  // namespace

void* allocate(size_t bytes) { return allocateLocked(GMEM_FIXED, bytes); }

void* allocateArray(size_t count, size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    return allocate(count * size);
}

void release(void* address) {
    if (!address) return;
    HGLOBAL block = GlobalHandle(address);
    if (!block) return;
    GlobalUnlock(block);
    GlobalFree(block);
}

Handle newHandle(size_t bytes) {
    auto* master = static_cast<PluginHandle*>(allocateLocked(GMEM_MOVEABLE, sizeof(PluginHandle)));
    void* data = master ? allocateLocked(GMEM_MOVEABLE, bytes) : nullptr;
    if (!data) {
        release(master);
        memoryError = memFullErr;
        return nullptr;
    }
    master->data = data;
    master->tag = pluginHandleTag;
    memoryError = noErr;
    return reinterpret_cast<Handle>(master);
}

int16_t lastMemoryError() { return memoryError; }
