/*
 * These adapters match the callback table's label-painter signature. Each one ignores the first
 * argument, casts the window to an HWND, and passes the rectangle, text and enabled flag to a
 * painter.
 */
#include "dialog/label_painters_win32.h"

#include <windows.h>

#include "widgets/widget_text_win32.h"

void boxedLabel(void*, void* window, int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* text,
                int32_t enabled) {
    paintTitleBarLabel(static_cast<HWND>(window), x, y, width, height, text, enabled);
}

void embossedLabel(void*, void* window, int32_t x, int32_t y, int32_t width, int32_t height,
                   const uint8_t* text, int32_t enabled) {
    paintEmbossedLabel(static_cast<HWND>(window), x, y, width, height, text, enabled);
}

void plainLabel(void*, void* window, int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* text,
                int32_t enabled) {
    paintPlainLabel(static_cast<HWND>(window), x, y, width, height, text, enabled);
}

void raisedPlainLabel(void*, void* window, int32_t x, int32_t y, int32_t width, int32_t height,
                      const uint8_t* text, int32_t enabled) {
    // Moving y up by 2 and adding 2 to the height keeps the bottom edge in place: y 10 with height
    // 20 becomes 8 and 22, and both end at 30.
    paintPlainLabel(static_cast<HWND>(window), x, y - 2, width, height + 2, text, enabled);
}
