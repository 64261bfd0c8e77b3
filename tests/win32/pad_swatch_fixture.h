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
#include "widget_test_window.h"

// A data file of the test's own resources, written and (re)opened when asked for after a change.
class TestDataFile {
public:
    void add(uint32_t type, int16_t id, std::vector<uint8_t> bytes) {
        writer_.add(type, id, std::move(bytes));
        written_ = false;
    }

    // A full-colour picture: pixel (x, y) is colour(x, y) as 0x00RRGGBB.
    void addPicture(int16_t id, int width, int height, const std::function<uint32_t(int, int)>& colour) {
        std::vector<uint8_t> rgb;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint32_t c = colour(x, y);
                rgb.insert(rgb.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
            }
        std::vector<uint8_t> picture;
        std::string error;
        ASSERT_TRUE(encodeDirectPicture(width, height, rgb.data(), picture, error)) << error;
        add(resourceTypePicture, id, picture);
    }

    ResourceFile* open() {
        if (written_) return &file_;
        file_.close();
        std::string error;
        const std::string path = folder_.file("ZKX.DTA");
        EXPECT_TRUE(writer_.writeFile(path, error)) << error;
        EXPECT_EQ(file_.openPath(path), 0) << file_.openError();
        written_ = true;
        return &file_;
    }

private:
    ScratchFolder folder_;
    ResourceWriter writer_;
    ResourceFile file_;
    bool written_ = false;
};

// The palette the dialog sets up for its run: on a 256-colour display pictures go through it.
class PaletteRun {
public:
    PaletteRun() { setUpPalette(); }
    ~PaletteRun() { releasePalette(); }
};

inline ControlRecord controlAt(uint32_t kind, WidgetRect rect, int32_t recordId) {
    ControlRecord r{};
    r.kind = kind;
    r.recordId = recordId;
    r.hitRect = r.drawRect = r.hoverRect = rect;
    r.helpIndex = r.tooltipIndex = r.labelPainterIndex = r.onChangeIndex = -1;
    r.disabledPicture = r.valueGetterIndex = r.pageGroup = -1;
    r.enabled = 1;
    return r;
}

inline std::string hexColour(COLORREF c) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}
// Colours compared as RRGGBB text, so a failure shows both.
#define EXPECT_COLOUR(actual, expected) EXPECT_EQ(hexColour(actual), hexColour(expected))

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
