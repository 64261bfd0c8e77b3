// Pictures of the data file as widgets use them: in palette mode each is replaced by an 8-bit
// copy in the shared palette at once, so it draws without dithering on a 256-colour display.
#pragma once

#include <cstdint>
#include <memory>

#include "data/bitmap.h"

class ResourceFile;

// Null when the file has no such picture (or -1 is asked for).
std::unique_ptr<Bitmap> loadWidgetPicture(ResourceFile* resources, int32_t pictureId);
