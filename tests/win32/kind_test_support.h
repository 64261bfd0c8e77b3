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
#include "widget_test_data.h"
#include "widget_test_window.h"
#include "widgets/control_record.h"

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


// Colours every display shows exactly: corners of the shared palette's cube.
constexpr COLORREF cubeRed = RGB(255, 0, 0), cubeGreen = RGB(0, 255, 0), cubeBlue = RGB(0, 0, 255);
constexpr COLORREF cubeYellow = RGB(255, 255, 0), cubeBlack = RGB(0, 0, 0), cubeWhite = RGB(255, 255, 255);
