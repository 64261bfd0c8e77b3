// What the slider and picture-button tests share: a data file written into a scratch folder, a
// client whose callbacks record what they are given (and what the window showed at that moment),
// a test window with the shared palette set up, and colours every display shows exactly.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/resource_file.h"
#include "data/shared_palette.h"
#include "tools/writers/resource_writer.h"
#include "unit/scratch_folder.h"
#include "widget_test_data.h"
#include "widget_test_window.h"
#include "widgets/callback_table.h"
#include "widgets/control_record.h"

// Colours of the shared palette's cube, which the tests' pictures are made of.
struct Swatch {
    uint8_t index;
    COLORREF colour;
};
constexpr Swatch cubeSwatch(int r, int g, int b) {
    return {uint8_t(cubeEntry(r, g, b)), RGB(51 * r, 51 * g, 51 * b)};
}
constexpr Swatch swatchWhite = cubeSwatch(5, 5, 5), swatchBlack = cubeSwatch(0, 0, 0);
constexpr Swatch swatchBlue = cubeSwatch(0, 0, 3), swatchYellow = cubeSwatch(5, 5, 0);
constexpr Swatch swatchGreen = cubeSwatch(0, 5, 0), swatchGrey = cubeSwatch(2, 2, 2);
constexpr Swatch swatchPurple = cubeSwatch(3, 0, 3), swatchCyan = cubeSwatch(0, 5, 5);
constexpr COLORREF pureRed = RGB(255, 0, 0), pureBlack = RGB(0, 0, 0);

// A colour read from the window. A 256-colour display shows the shared palette's colours only
// as closely as the system palette allows, so there a reading is taken as the nearest colour
// the tests paint with; a true-colour display must show them exactly.
COLORREF asPainted(COLORREF shown);

// The rows of the client's callback table that test records name.
enum : int32_t { rowLabelPainter = 0, rowChange = 1, rowValueGetter = 2 };

class RecordingClient {
public:
    struct Label {
        std::string text;
        WidgetRect rect;
        int32_t enabled;
    };

    CallbackTable table() const;
    std::vector<std::pair<int32_t, int32_t>> changes;
    std::vector<Label> labels;
    // The colour at probe whenever a label is painted or a change reported, while probing.
    std::vector<COLORREF> looks;
    HWND window = nullptr;
    POINT probe = {-1, -1};
    int32_t value = 0;  // what the value getter answers
    int32_t keyAsked = 0;

    void forget() {
        changes.clear();
        labels.clear();
        looks.clear();
    }
    void look();
};

class WidgetDataFile : public TestDataFile {
public:
    void addPicture(int16_t id, int width, int height, const std::vector<uint8_t>& indices) {
        addIndexedPicture(id, width, height, indices);
    }
    void addPicture(int16_t id, int width, int height, Swatch fill) {
        addSolidPicture(id, width, height, fill.index);
    }
};

// A CONT record whose widget is hit, drawn and hovered in rect, bound to the client's rows,
// enabled, always shown, with no label, help, tooltip or disabled picture.
ControlRecord controlRecord(uint32_t kind, int32_t recordId, WidgetRect rect);

// A test window over the shared palette, with a data file and a recording client.
class ButtonWidgetTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the data file, builds the widget with make (a createX) over it, binds it to the
    // client, adds it to the window and draws it.
    template <typename Kind, typename Make>
    Kind& build(Make make, const ControlRecord& record) {
        resources = data.open();
        std::unique_ptr<Widget> widget = make(record, window->host(resources));
        widget->bind(client.table(), record, &client);
        Kind& kind = static_cast<Kind&>(window->add(std::move(widget)));
        kind.draw();
        return kind;
    }
    // Paints the client area black, so a test sees what a widget paints next.
    void clear();
    COLORREF at(int x, int y) const;  // asPainted
    // What the screen shows once the window's drawing has reached it.
    void screenshot(const std::string& name) {
        window->pump(50);
        window->saveScreenshot(name);
    }

    WidgetDataFile data;
    ResourceFile* resources = nullptr;
    std::unique_ptr<WidgetTestWindow> window;
    RecordingClient client;
};
