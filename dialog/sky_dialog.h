// The plug-in's interactive dialog over a render context.
#pragma once

struct RenderContext;

// Shows the dialog; the user edits context.params in place. Non-zero when confirmed; a
// cancelled dialog leaves the block as it found it.
int RunSkyDialog(RenderContext& context);
