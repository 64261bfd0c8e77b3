// The start selector's body: parameter block in and out, the dialog, then the tile walk.
#pragma once

#include <cstdint>

#include "host/plugin_globals.h"

struct RenderContext;

constexpr int32_t tileEdge = 64;

// Renders the host's filter rectangle tile by tile into a zero-filled context; sets result.
void renderFilter(RenderContext& context, PluginGlobals& globals);

// The tile rows a whole walk renders, the progress bar's total.
int32_t tileRowTotal(int32_t width, int32_t height);
