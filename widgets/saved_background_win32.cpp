/*
 * Copies a dialog rectangle's pixels through a window DC into a Bitmap, and draws them back at a
 * given rectangle later.
 */
#include "widgets/saved_background_win32.h"

#include "draw/bitmap_drawing_win32.h"
#include "draw/gdi_scope_win32.h"

void SavedBackground::capture(HWND window, WidgetRect rect) {
    WindowDC dc(window);
    captureBitmap(pixels_, dc.get(), rect.x, rect.y, rect.width, rect.height);
}

void SavedBackground::restore(HWND window, WidgetRect rect) const {
    WindowDC dc(window);
    drawBitmap(pixels_, dc.get(), rect.x, rect.y, rect.width, rect.height);
}
