// Fills the host's output tile in outRect with sky pixels.
#pragma once

#include <cstdint>

#include "host/plugin_globals.h"
#include "render/render_context.h"

// Advances rowCounter by the rows counted; sets result to -128 when the user cancels.
void renderTile(RenderContext& context, PluginGlobals& globals, int32_t progressTotal,
                int32_t& rowCounter);
