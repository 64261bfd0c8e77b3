// Handles given to the host: the address of a master record {data address, 'FOTO'}. Neither
// the master record nor the data is ever freed by the plug-in.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/plugin_interface.h"

constexpr uint32_t pluginHandleTag = 0x464F544F;  // 'FOTO'
struct PluginHandle {
    void* data;
    uint32_t tag;
};

Handle newHandle(size_t bytes);  // on failure null, and lastMemoryError() is -108
int16_t lastMemoryError();
