// The work of the selectors that need no window: parameters, prepare, start, continue, finish.
#pragma once

#include <cstdint>

#include "host/plugin_globals.h"

constexpr int32_t preparedBufferSpace = 819200;

// Creates the host's parameter block with the defaults when the host holds none.
// False (and result -108) when it cannot be allocated.
bool ensureParameters(PluginGlobals& globals);

// Allocates a render context, runs the render driver on it and frees it.
void startFilter(PluginGlobals& globals);

// Every selector but about; unknown ones answer filterBadParameters.
void runSelector(int16_t selector, PluginGlobals& globals);
