// What the widget and dialog window tests share: a data file of the test's own resources
// written with the project's writers and opened as the dialog opens it, the shared palette for
// the life of a test, and colours compared so that a failure shows them.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "data/resource_file.h"
#include "draw/palette_setup_win32.h"
#include "tools/writers/picture_encoder.h"
#include "tools/writers/resource_writer.h"
#include "unit/scratch_folder.h"
#include "widgets/control_record.h"

// Written and (re)opened when asked for after a change; open until the object goes.
class TestDataFile {
public:
    void add(uint32_t type, int16_t id, std::vector<uint8_t> bytes) {
        writer_.add(type, id, std::move(bytes));
        written_ = false;
    }
    void addRecord(uint32_t type, int16_t id, std::vector<uint8_t> bytes) { add(type, id, std::move(bytes)); }
    void addStrings(int16_t id, const std::vector<std::string>& entries) {
        add(resourceTypeStrings, id, encodeStringList(entries));
    }
    // An 8-bit picture of shared-palette indices, top row first.
    void addIndexedPicture(int16_t id, int width, int height, const std::vector<uint8_t>& indices) {
        std::vector<uint8_t> picture;
        std::string error;
        EXPECT_TRUE(encodeIndexedPicture(width, height, indices.data(), picture, error)) << error;
        add(resourceTypePicture, id, picture);
    }
    void addSolidPicture(int16_t id, int width, int height, uint8_t index) {
        addIndexedPicture(id, width, height, std::vector<uint8_t>(size_t(width) * height, index));
    }
    // A full-colour picture: pixel (x, y) is colour(x, y) as 0x00RRGGBB.
    void addColourPicture(int16_t id, int width, int height, const std::function<uint32_t(int, int)>& colour) {
        std::vector<uint8_t> rgb;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint32_t c = colour(x, y);
                rgb.insert(rgb.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
            }
        std::vector<uint8_t> picture;
        std::string error;
        EXPECT_TRUE(encodeDirectPicture(width, height, rgb.data(), picture, error)) << error;
        add(resourceTypePicture, id, picture);
    }
    ResourceFile* open() {
        if (written_) return &file_;
        file_.close();
        const std::string path = folder_.file("ZKX.DTA");
        std::string error;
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

// The shared palette for the life of a test, as for the life of a dialog run.
struct PaletteScope {
    PaletteScope() { setUpPalette(); }
    ~PaletteScope() { releasePalette(); }
};

inline std::string hexColour(COLORREF c) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}
// Colours compared as RRGGBB text, so a failure shows both.
#define EXPECT_COLOUR(actual, expected) EXPECT_EQ(hexColour(actual), hexColour(expected))
