/*
 * Builds host handles from allocateHandleBlock: a tagged master record pointing at the data block,
 * with the outcome kept for lastMemoryError; a failed data allocation releases the master.
 */
#include "host/plugin_handle.h"

#include "base/memory.h"

namespace {
int16_t memoryError = noErr;
}

Handle newHandle(size_t bytes) {
    auto* master = static_cast<PluginHandle*>(allocateHandleBlock(sizeof(PluginHandle)));
    void* data = master ? allocateHandleBlock(bytes) : nullptr;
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
