// What the window tests of the pointer pads and colour swatches share: a data file written for
// the test, the shared palette set up as the dialog sets it up, and control records.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "data/resource_file.h"
#include "draw/palette_setup_win32.h"
#include "tools/writers/pad_records.h"
#include "tools/writers/picture_encoder.h"
#include "tools/writers/resource_writer.h"
#include "unit/scratch_folder.h"
#include "widget_test_data.h"
#include "widget_test_window.h"

inline ControlRecord controlAt(uint32_t kind, WidgetRect rect, int32_t recordId) {
    return kindRecord(kind, recordId, rect);
}


// What the window shows for a colour: the colour itself on a true-colour display, the nearest
// it can show on a palette one (Wine's 8-bit screens show their static colours).
inline COLORREF shownColour(HWND window, COLORREF colour) {
    HDC dc = GetDC(window);
    const COLORREF shown = GetNearestColor(dc, colour);
    ReleaseDC(window, dc);
    return shown;
}
#define EXPECT_SHOWN(window, x, y, colour) EXPECT_COLOUR((window).pixel(x, y), shownColour((window).window(), colour))

// The window's pixels of a rectangle, row by row, to set what shows after against before.
inline std::vector<COLORREF> windowPixels(const WidgetTestWindow& window, int x, int y, int width, int height) {
    std::vector<COLORREF> pixels;
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column) pixels.push_back(window.pixel(column, row));
    return pixels;
}

inline bool cursorShowing() {
    CURSORINFO info = {};
    info.cbSize = sizeof info;
    return GetCursorInfo(&info) && (info.flags & CURSOR_SHOWING);
}

// A client pixel read while the window's thread is busy in a widget's tracking loop, through a
// DC of its own: the window's own DC may be clipped to the widget meanwhile.
inline COLORREF pixelFromAnyThread(HWND window, int x, int y) {
    HDC dc = GetDCEx(window, nullptr, DCX_CACHE);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}
