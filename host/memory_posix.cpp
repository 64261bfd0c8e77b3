#include "host/memory.h"

#include <cstdint>
#include <cstdlib>

namespace {
int16_t memoryError = 0;
}

void* allocate(size_t bytes) { return std::calloc(bytes ? bytes : 1, 1); }

void* allocateArray(size_t count, size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    return allocate(count * size);
}

void release(void* address) { std::free(address); }

Handle newHandle(size_t bytes) {
    auto* master = static_cast<PluginHandle*>(allocate(sizeof(PluginHandle)));
    void* data = master ? allocate(bytes) : nullptr;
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
