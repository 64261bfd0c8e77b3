// DrawPad on a real window: the services the client is handed, drags in each tracking mode with
// real input and positions scaled to the bitmap, and the rubber-band circle.
#include <cstring>

#include "pad_swatch_fixture.h"
#include "widgets/widget_kinds.h"

namespace {

const COLORREF padGrey = RGB(51, 51, 51);

struct DrawClient {
    // What onPress answers.
    int32_t dragMode = drawPadNoDrag, feedback = feedbackNone, threshold = 0, circleSize = 0;
    std::vector<PadPoint> presses, changes;
    int releases = 0;
    void* pad = nullptr;
    MemberReference pixels{}, repaint{};
    bool pixelsMatch = true;  // every callback got the pixels the service hands out
    // Read inside onChange while the circle is up: whether rows across the circle's right end
    // (on the pad) and its left end (off the pad) show anything but the pad's and the window's
    // colours.
    std::vector<bool> circleOnPad, circleOffPad;
    std::vector<bool> cursorShown;
    HWND window = nullptr;
    PadPoint circleLeft{}, circleRight{};
    WidgetTestWindow* screenshot = nullptr;  // saves what shows at the second report
};

uint8_t* servicePixels(DrawClient& c, int32_t& rowBytes, int32_t& width, int32_t& height) {
    return drawPadPixels(c.pad, c.pixels, rowBytes, width, height);
}

void checkPixels(DrawClient& c, uint8_t* pixels, int32_t width, int32_t height, int32_t rowBytes) {
    int32_t r = 0, w = 0, h = 0;
    c.pixelsMatch = c.pixelsMatch && pixels == servicePixels(c, r, w, h) && r == rowBytes && w == width && h == height;
}

// Whether any pixel of a short row from p differs from the colour.
bool rowDiffers(HWND window, PadPoint p, int length, COLORREF colour) {
    for (int i = 0; i < length; ++i)
        if (pixelFromAnyThread(window, p.x + i, p.y) != colour) return true;
    return false;
}

void onPress(void* owner, int32_t* dragMode, int32_t* feedback, int32_t* threshold, int32_t* circleSize,
             uint8_t* pixels, int32_t width, int32_t height, int32_t rowBytes, int32_t x, int32_t y) {
    auto& c = *static_cast<DrawClient*>(owner);
    EXPECT_EQ(*dragMode | *feedback | *threshold | *circleSize, 0) << "the answers start at 0";
    *dragMode = c.dragMode;
    *feedback = c.feedback;
    *threshold = c.threshold;
    *circleSize = c.circleSize;
    checkPixels(c, pixels, width, height, rowBytes);
    c.presses.push_back({x, y});
}
void onChange(void* owner, int32_t x, int32_t y) {
    auto& c = *static_cast<DrawClient*>(owner);
    c.changes.push_back({x, y});
    if (c.feedback != feedbackNone) {
        c.circleOnPad.push_back(rowDiffers(c.window, c.circleRight, 5, shownColour(c.window, padGrey)));
        c.circleOffPad.push_back(rowDiffers(c.window, c.circleLeft, 5, RGB(0, 0, 0)));
        c.cursorShown.push_back(cursorShowing());
    }
    if (c.screenshot && c.changes.size() == 2) c.screenshot->saveScreenshot("draw-pad.bmp");
}
void onRelease(void* owner, uint8_t* pixels, int32_t width, int32_t height, int32_t rowBytes) {
    auto& c = *static_cast<DrawClient*>(owner);
    checkPixels(c, pixels, width, height, rowBytes);
    ++c.releases;
}
void onRegister(void* owner, void* pad, MemberReference pixels, MemberReference repaint) {
    auto& c = *static_cast<DrawClient*>(owner);
    c.pad = pad;
    c.pixels = pixels;
    c.repaint = repaint;
}

const CallbackEntry drawRows[] = {
    callbackRow(callbackChange, onChange), callbackRow(0, onPress), callbackRow(0, onRelease),
    callbackRow(0, onRegister),
};
const CallbackTable drawTable{drawRows, 4};

// The pad shows a 50 × 30 bitmap at twice its size: bitmap (x, y) = ((px − 40) ÷ 2, (py − 30) ÷ 2).
const WidgetRect padRect{40, 30, 100, 60};

class DrawPadTest : public testing::Test {
protected:
    DrawPadTest() {
        data.add(resourceTypeDrawPad, 600, encodeDrawPadRecord({50, 30, 0, 1, -1, 2, 3}));
        ControlRecord r = controlAt(kindDrawPad, padRect, 600);
        r.onChangeIndex = 0;
        pad = &window.add(createDrawPad(r, window.host(data.open())));
        client.window = window.window();
        pad->bind(drawTable, r, &client);
    }

    // Paints the bitmap through the client's services: the top 10 rows white, the rest grey.
    void paintBitmap() {
        int32_t rowBytes = 0, width = 0, height = 0;
        uint8_t* top = servicePixels(client, rowBytes, width, height);
        ASSERT_NE(top, nullptr);
        for (int32_t y = 0; y < height; ++y) std::memset(top + y * rowBytes, y < 10 ? 255 : 51, size_t(width));
        repaintDrawPad(client.pad, client.repaint);
    }

    PaletteScope palette;
    TestDataFile data;
    WidgetTestWindow window{240, 160};
    DrawClient client;
    Widget* pad = nullptr;
};

TEST_F(DrawPadTest, TheClientPaintsThroughItsServicesAndThePadStretches) {
    ASSERT_EQ(client.pad, static_cast<void*>(pad)) << "Bind registered the pad";
    int32_t rowBytes = 0, width = 0, height = 0;
    ASSERT_NE(servicePixels(client, rowBytes, width, height), nullptr);
    EXPECT_EQ(width, 50);
    EXPECT_EQ(height, 30);
    EXPECT_EQ(rowBytes, -52) << "rows of 50 bytes padded to 52, stored bottom-up";
    paintBitmap();
    // Bitmap rows 0-9 are the pad's rows 30-49 on screen.
    EXPECT_SHOWN(window, 40, 30, RGB(255, 255, 255));
    EXPECT_SHOWN(window, 139, 49, RGB(255, 255, 255));
    EXPECT_SHOWN(window, 40, 50, padGrey);
    EXPECT_SHOWN(window, 139, 89, padGrey);
    EXPECT_COLOUR(window.pixel(141, 40), RGB(0, 0, 0)) << "nothing outside the pad";
}

TEST_F(DrawPadTest, EachTrackingModeReportsItsPointsInBitmapCoordinates) {
    const struct {
        const char* name;
        int32_t dragMode, threshold;
        std::vector<POINT> path;  // pressed at the first point, released at the last
        std::vector<PadPoint> changes;
    } cases[] = {
        {"no drag: the press point only", drawPadNoDrag, 0, {{60, 50}, {90, 70}}, {{10, 10}}},
        {"every move beyond 4 pixels", drawPadEveryMove, 4,
         {{60, 50}, {64, 54}, {56, 46}, {66, 50}, {70, 54}, {71, 50}},
         {{13, 10}, {15, 10}}},
        {"the release point only", drawPadReleaseOnly, 4, {{60, 50}, {66, 50}, {81, 61}}, {{20, 15}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        client.presses.clear();
        client.changes.clear();
        client.releases = 0;
        client.dragMode = c.dragMode;
        client.threshold = c.threshold;
        window.drag(c.path);
        ASSERT_EQ(client.presses.size(), 1u);
        EXPECT_EQ(client.presses[0], (PadPoint{10, 10}));
        EXPECT_EQ(client.changes, c.changes);
        EXPECT_EQ(client.releases, 1);
        EXPECT_TRUE(client.pixelsMatch);
    }
}

TEST_F(DrawPadTest, TheCircleShowsOnThePadDuringTheDragAndLeavesNoTrace) {
    paintBitmap();
    // A circle 40 bitmap pixels across, 80 on screen, around the press at (70, 60): its right
    // end lies on the pad, its left end off the pad to the left.
    client.dragMode = drawPadEveryMove;
    client.feedback = feedbackAroundPress;
    client.circleSize = 40;
    client.circleRight = {70 + 40 - 3, 60};
    client.circleLeft = {70 - 40 - 2, 60};
    const std::vector<COLORREF> before = windowPixels(window, 20, 10, 140, 100);

    window.play({moveTo(70, 60), pressButton(), pause(60), moveTo(75, 60), pause(60), moveTo(80, 62), pause(60),
                 releaseButton()});

    ASSERT_EQ(client.changes.size(), 2u);
    for (size_t i = 0; i < client.changes.size(); ++i) {
        EXPECT_TRUE(client.circleOnPad[i]) << "the circle shows on the pad";
        EXPECT_FALSE(client.circleOffPad[i]) << "and is cut at the pad's edge";
        EXPECT_FALSE(client.cursorShown[i]) << "a circle around the press hides the cursor";
    }
    EXPECT_TRUE(windowPixels(window, 20, 10, 140, 100) == before) << "the pad and what is around it are as before";
    EXPECT_TRUE(cursorShowing());

    // A frame with a circle up, for the screenshot: around the pointer this time.
    client.changes.clear();
    client.feedback = feedbackAroundPointer;
    client.circleSize = 20;
    client.screenshot = &window;
    window.play({moveTo(100, 70), pressButton(), pause(60), moveTo(104, 72), pause(60), moveTo(108, 74), pause(60),
                 releaseButton()});
}

TEST(DrawPadBuild, ABitmapThatCannotBeHadEndsTheBuild) {
    TestDataFile data;
    data.add(resourceTypeDrawPad, 601, encodeDrawPadRecord({30000, 30000, 0, -1, -1, -1, -1}));
    WidgetTestWindow window(80, 60);
    EXPECT_THROW(createDrawPad(controlAt(kindDrawPad, padRect, 601), window.host(data.open())), WidgetBuildError);
}

}  // namespace
