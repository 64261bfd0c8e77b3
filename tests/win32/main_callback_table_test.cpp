// The main dialog's table as the data file reaches it: by row index. The per-layer families run
// layer 1 to 4, and the label painter rows paint for a widget that passes its owner first.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "dialog/main_callback_table.h"
#include "dialog/track_pad_settings.h"
#include "unit/dialog_client_fixture.h"
#include "unit/pad_bitmap_fixture.h"
#include "widget_test_window.h"

namespace {

using Calls = std::vector<std::string>;

// Looks the row up as a ChangeCallback and calls it with the client's owner; the calls here mostly
// pass the same value as both a and b.
void change(RecordingSkyClient& c, int32_t row, int32_t a, int32_t b) {
    MainCallbackTable.resolve<ChangeCallback>(row)(c.owner(), a, b);
}

// Runs a PadPicture row against a fresh 80 by 80 bitmap, passing dx and dy as the drag the row
// turns into a change of its setting.
void drag(RecordingSkyClient& c, int32_t row, int32_t dx, int32_t dy) {
    PadBitmap bitmap(80, 80, 0);
    const PadCanvas canvas = bitmap.canvas();
    MainCallbackTable.resolve<PadPicture>(row)(c.owner(), dx, dy, canvas.pixels, canvas.rowLength, 80, 80, 0, 2);
}

}  // namespace

// For layer n, each family's row is its base plus n. Layer 1 uses rows 15, 30, 34 and so on up to
// 62, and layer 4 uses 18, 33, 37 and so on up to 65. The memcmp over the whole parameters catches
// a row that writes another layer or any other field.
TEST(MainCallbackTable, LayerFamiliesRunFromLayerOneToFour) {
    ASSERT_EQ(MainCallbackTable.count, 83);
    for (int n = 0; n < 4; ++n) {
        RecordingSkyClient c;
        SkyParameters expected = c.params();
        CloudLayerParams& l = expected.layers[n];
        expected.layerEnabled[n] = 0;
        l.layerColor = colorFromPixel(0x00FF0000);
        l.driftSpeed = 77.0f;
        l.morphSpeed = 66.0f;
        // Most drags add their offset to the current value: contrast drops by 1 and thickness
        // rises by 2. Rotation is the exception and is expected to be 8 outright after a drag of
        // 4.
        l.contrast = l.contrast - 1.0f;
        l.thickness = l.thickness + 2.0f;
        l.coverage = l.coverage + 3.0f;
        l.rotation = 8.0f;
        l.scaleX = l.scaleX + 5.0f;
        l.scaleY = l.scaleY - 6.0f;
        l.altitude = l.altitude + 7.0f;
        change(c, 15 + n, 0, 0);
        change(c, 30 + n, 0x00FF0000, 0x00FF0000);
        change(c, 34 + n, 77, 77);
        change(c, 38 + n, 66, 66);
        drag(c, 42 + n, -1, 0);
        drag(c, 46 + n, 2, 0);
        drag(c, 50 + n, 3, 0);
        drag(c, 54 + n, 4, 0);
        drag(c, 58 + n, 5, -6);
        // An upward drag of 7, dy = -7, raises the altitude by 7.
        drag(c, 62 + n, 0, -7);
        EXPECT_TRUE(std::memcmp(&c.params(), &expected, sizeof expected) == 0) << "layer " << n + 1;
    }
}

TEST(MainCallbackTable, SingleRowsReachTheirSettingAndTheDialog) {
    RecordingSkyClient c;
    change(c, 5, 0x00FF8000, 0x00FF8000);
    EXPECT_EQ(colorToPixel(c.params().skyColor), 0x00FF8000);
    change(c, 76, 0x00010203, 0x00010203);
    EXPECT_EQ(colorToPixel(c.params().groundColor), 0x00010203);
    change(c, 22, 42, 42);
    EXPECT_EQ(c.params().fogIntensity, 42.0f);
    change(c, 29, 9, 9);
    EXPECT_EQ(c.params().hazeDistance, 9.0f);
    // Clears the calls recorded so far, so the list below holds only what the next six rows ask of
    // the dialog: eight calls, in this order.
    c.take();
    change(c, 11, 1, 1);
    change(c, 12, 1, 1);
    change(c, 19, 2, 1);
    change(c, 68, 0, 0);
    change(c, 79, 0, 0);
    change(c, 82, 1, 1);
    EXPECT_EQ(c.take(), Calls({"SetControlState(193, 0, 0)", "SetControlState(194, 0, 0)", "SelectPage(134, 2)",
                               "SetText( )", "RefreshPreview", "SetControlState(204, 2, 0)", "SelectPage(135, 1)",
                               "RefreshPreview"}));
    drag(c, 73, 5, 10);
    EXPECT_EQ(c.params().moonTilt, 10.0f);
    EXPECT_EQ(c.params().moonPhase, 20.0f);
    drag(c, 78, 2, 0);
    EXPECT_FLOAT_EQ(c.params().cameraPitch, 0.4f);
    int32_t value = 0;
    // Row 3 answers through its out-parameter, so value becomes 1 only if the row wrote it.
    MainCallbackTable.resolve<ValueGetter>(3)(c.owner(), 0x53504843 /* SPHC */, &value);
    EXPECT_EQ(value, 1);
}

TEST(MainCallbackTable, LabelPainterRowsPaintWithoutTheOwner) {
    WidgetTestWindow window(200, 60);
    const uint8_t label[] = {5, 'L', 'a', 'b', 'e', 'l'};
    int owner = 0;
    // The owner passed is a plain int, so a painter that read it as the dialog would misbehave;
    // row 2 is expected to fill its rectangle in grey.
    MainCallbackTable.resolve<LabelPainter>(2)(&owner, window.window(), 10, 10, 80, 20, label, 1);
    EXPECT_EQ(window.pixel(12, 12), RGB(68, 68, 68)) << "the boxed painter fills its rectangle";
    MainCallbackTable.resolve<LabelPainter>(4)(&owner, window.window(), 100, 10, 80, 20, label, 1);
    MainCallbackTable.resolve<LabelPainter>(67)(&owner, window.window(), 100, 35, 80, 20, label, 1);
    int ink = 0;
    // Counts non-black pixels over the area of both embossed labels, rows 4 and 67, drawn at y 10
    // and y 35.
    for (int y = 8; y < 58; ++y)
        for (int x = 100; x < 180; ++x) ink += window.pixel(x, y) != RGB(0, 0, 0);
    EXPECT_GT(ink, 10) << "the embossed painter leaves white text on the black window";
}
