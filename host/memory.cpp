/*
 * Portable allocation helpers: allocateArray refuses a count × size product that overflows size_t,
 * and newHandle builds a tagged master record over a data block, keeping the outcome for
 * lastMemoryError.
 */
#include "host/memory.h"

#include <cstdint>

namespace {
int16_t memoryError = noErr;
}

void* allocateArray(size_t count, size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    return allocate(count * size);
}

Handle newHandle(size_t bytes) {
    auto* master = static_cast<PluginHandle*>(allocateHandleBlock(sizeof(PluginHandle)));
    void* data = master ? allocateHandleBlock(bytes) : nullptr;
    // A failed master skips the data allocation, and release ignores the null master.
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
