// The start selector's body: parameter block in and out, the dialog, then the tile walk.
#pragma once

#include <cstdint>

#include "host/plugin_globals.h"
#include "host/tile_rows.h"

struct RenderContext;

// The dialog over the context's live block: non-zero when the user confirmed. The driver is
// handed it, so the host layer never calls into the dialog's code itself.
using SkyDialogProc = int (*)(RenderContext& context);

// Renders the host's filter rectangle tile by tile into a zero-filled context; sets result. The
// rows of each tile are shared among threads (the calling one included); every call back into
// the host stays on the calling thread.
void renderFilter(RenderContext& context, PluginGlobals& globals, SkyDialogProc dialog,
                  unsigned threads = renderThreadCount());

