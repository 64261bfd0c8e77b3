/*
 * Loads and draws widget pictures during painting. Every load failure becomes a null picture, and
 * drawing a null picture does nothing, so no paint ever throws. A disabled picture is loaded anew
 * on each paint.
 */
#include "widgets/button_pictures_win32.h"

#include "draw/bitmap_drawing_win32.h"
#include "widgets/widget_picture.h"

std::unique_ptr<Bitmap> loadPaintPicture(const Widget& widget, int32_t pictureId) {
    try {
        return loadWidgetPicture(widget.host.resources, pictureId);
    } catch (...) {
        return nullptr;
    }
}

void blitPicture(const Bitmap* picture, HDC dc, WidgetRect rect) {
    if (picture) drawBitmap(*picture, dc, rect.x, rect.y, rect.width, rect.height);
}

void blitButtonLook(const Widget& widget, const Bitmap* picture, HDC dc) {
    if (widget.enabled == 1 || widget.disabledPicture == -1) return blitPicture(picture, dc, widget.drawRect);
    // The temporary picture lives until the end of this statement, so it is freed just after it is
    // drawn.
    blitPicture(loadPaintPicture(widget, widget.disabledPicture).get(), dc, widget.drawRect);
}
