// The start selector's body: parameter block in and out, the dialog, then the tile walk.
#pragma once

#include <cstdint>

#include "host/plugin_globals.h"

struct RenderContext;

// The dialog over the context's live block: non-zero when the user confirmed. The driver is
// handed it, so the host layer never calls into the dialog's code itself.
using SkyDialogProc = int (*)(RenderContext& context);

// Renders the host's filter rectangle tile by tile into a zero-filled context; sets result.
void renderFilter(RenderContext& context, PluginGlobals& globals, SkyDialogProc dialog);

