// The work of the selectors that need no window: parameters, prepare, start, continue, finish.
#pragma once

#include <cstdint>

#include "host/plugin_globals.h"
#include "host/render_driver.h"

constexpr int32_t preparedBufferSpace = 819200;

// Leaves the host's parameters holding a trusted block of the module's own (see
// adoptParameters). False (and result -108) when no handle can be allocated.
bool ensureParameters(PluginGlobals& globals);

// Whether the image is one the renderer can write: RGB with at least three planes, or
// grayscale with at least one.
bool renderableImage(const FilterRecord& record);

// Allocates a render context, runs the render driver on it and frees it.
void startFilter(PluginGlobals& globals, SkyDialogProc dialog);

// Every selector but about; unknown ones answer filterBadParameters.
void runSelector(int16_t selector, PluginGlobals& globals, SkyDialogProc dialog);
