// The dialog pixels under a widget, saved when it is built, for the kinds that paint text or a
// bar over them and must clear what they painted before.
#pragma once

#include <windows.h>

#include "data/bitmap.h"
#include "widgets/widget_rect.h"

class SavedBackground {
public:
    // Nothing is kept when the screen cannot be read; restore then draws nothing.
    void capture(HWND window, WidgetRect rect);
    // Puts back the top-left rect.width × rect.height of what was saved, at rect's origin.
    void restore(HWND window, WidgetRect rect) const;

private:
    Bitmap pixels_;
};
