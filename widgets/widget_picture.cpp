/*
 * Loads a picture by id and, in palette mode, swaps it for an 8-bit palette copy, keeping the
 * original when the copy fails.
 */
#include "widgets/widget_picture.h"

#include "data/resource_file.h"
#include "data/shared_palette.h"

std::unique_ptr<Bitmap> loadWidgetPicture(ResourceFile* resources, int32_t pictureId) {
    if (!resources || pictureId == -1) return nullptr;
    std::unique_ptr<Bitmap> picture(resources->getPicture(pictureId));
    if (!picture || !sharedPalette().paletteMode) return picture;
    auto copy = std::make_unique<Bitmap>();
    if (!picture->makePaletteCopy(*copy)) return picture;
    return copy;
}
