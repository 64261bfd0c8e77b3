// Memory services for every subsystem: zero-filled fixed blocks, null on failure. In the
// module they sit on the Global* functions, natively on the C heap.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/plugin_interface.h"

void* allocate(size_t bytes);
void* allocateArray(size_t count, size_t size);  // null when count × size overflows
void release(void* address);                     // null is ignored

// Handles given to the host: the address of a master record {data address, 'FOTO'}. Neither
// the master record nor the data is ever freed by the plug-in.
constexpr uint32_t pluginHandleTag = 0x464F544F;  // 'FOTO'
struct PluginHandle {
    void* data;
    uint32_t tag;
};
Handle newHandle(size_t bytes);  // on failure null, and lastMemoryError() is -108
int16_t lastMemoryError();

// The platform's side of newHandle: a zero-filled block that stays locked for its whole life.
void* allocateHandleBlock(size_t bytes);
