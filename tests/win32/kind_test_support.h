// What the widget kinds' window tests share: a small data file written with the project's
// writers and opened as the dialog opens it, the shared palette set up as the dialog sets it up,
// and colours compared so that a failure shows them.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "data/resource_file.h"
#include "draw/palette_setup_win32.h"
#include "tools/writers/picture_encoder.h"
#include "tools/writers/resource_writer.h"
#include "unit/scratch_folder.h"
#include "widget_test_window.h"
#include "widgets/control_record.h"

class TestDataFile {
public:
    void add(uint32_t type, int16_t id, std::vector<uint8_t> bytes) { writer_.add(type, id, std::move(bytes)); }
    // A width × height picture of one shared-palette colour.
    void addSolidPicture(int16_t id, int width, int height, uint8_t index) {
        const std::vector<uint8_t> indices(size_t(width) * height, index);
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_TRUE(encodeIndexedPicture(width, height, indices.data(), bytes, error)) << error;
        add(resourceTypePicture, id, bytes);
    }
    // Writes the file and opens it; the file stays open until the object goes.
    ResourceFile* open() {
        const std::string path = folder_.file("ZKX.DTA");
        std::string error;
        EXPECT_TRUE(writer_.writeFile(path, error)) << error;
        EXPECT_EQ(file_.openPath(path), 0) << file_.openError();
        return &file_;
    }

private:
    ScratchFolder folder_;
    ResourceWriter writer_;
    ResourceFile file_;
};

// The shared palette for the life of a test, as for the life of a dialog run.
struct PaletteScope {
    PaletteScope() { setUpPalette(); }
    ~PaletteScope() { releasePalette(); }
};

// A CONT record of the given kind at rect, shown always, enabled, with no callbacks.
inline ControlRecord kindRecord(uint32_t kind, int32_t recordId, WidgetRect rect) {
    ControlRecord r{};
    r.kind = kind;
    r.recordId = recordId;
    r.hitRect = r.drawRect = r.hoverRect = rect;
    r.helpIndex = r.tooltipIndex = -1;
    r.labelPainterIndex = r.onChangeIndex = r.valueGetterIndex = -1;
    r.disabledPicture = -1;
    r.pageGroup = -1;
    r.enabled = 1;
    return r;
}

// Paints the whole client area in one colour, as dialog art the widgets sit on.
inline void fillClient(const WidgetTestWindow& window, COLORREF colour) {
    RECT all;
    GetClientRect(window.window(), &all);
    HDC dc = GetDC(window.window());
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    ReleaseDC(window.window(), dc);
}

inline std::string hexColour(COLORREF c) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}
#define EXPECT_COLOUR(actual, expected) EXPECT_EQ(hexColour(actual), hexColour(expected))

// Colours every display shows exactly: corners of the shared palette's cube.
constexpr COLORREF cubeRed = RGB(255, 0, 0), cubeGreen = RGB(0, 255, 0), cubeBlue = RGB(0, 0, 255);
constexpr COLORREF cubeYellow = RGB(255, 255, 0), cubeBlack = RGB(0, 0, 0), cubeWhite = RGB(255, 255, 255);
