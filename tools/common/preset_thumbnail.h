// A preset's 44 × 44 thumbnail, made by the plug-in's own thumbnail renderer.
#pragma once

#include "data/preset_format.h"

// Renders record's thumbnail from its parameters. The plug-in draws thumbnails with the noise of
// the render that opened its dialog, which is the preset's own seed once the preset is in use;
// so the permutation is rebuilt from the preset's seed first, and the picture shows the clouds
// the preset renders. The permutation is module-wide: not for use beside a running render.
void renderPresetThumbnail(PresetRecord& record);
