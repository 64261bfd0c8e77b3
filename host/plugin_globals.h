// The record kept in the host's data slot from the first call on.
#pragma once

#include <cstdint>

#include "host/plugin_interface.h"

struct PluginGlobals {
    int32_t result;              // only the low 16 bits reach the host
    FilterRecord* filterRecord;  // the current call's record
    int32_t showDialog;          // set by the parameters selector, cleared by the render driver
    int32_t reservedWord;
};

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(PluginGlobals) == 16);
#endif
