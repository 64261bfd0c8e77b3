// TrackPad on a real window: drags in every mode with real pointer input, the cursor hidden
// and warped back, repaints, hover and idle reports, and what ends the build.
#include <algorithm>
#include <atomic>
#include <thread>

#include "pad_swatch_fixture.h"
#include "widgets/widget_kinds.h"

namespace {

constexpr uint32_t backgroundCorner = 0xFF0000, backgroundRest = 0x336699;

struct PadReport {
    int32_t dx, dy, rowLength, height, width, phase, mode;
    uint32_t firstPixel;  // what the pixels held when handed out
    bool cursorShowing;
};

struct PadClient {
    std::vector<PadReport> reports;
    size_t reportsBeforeChange = 0;
    int changes = 0;
    int32_t value = 0;
    uint32_t paint = 0x00CC33;  // what the client paints over the pad's upper half
    std::atomic<int> moves{0};
};

void padPicture(void* owner, int32_t dx, int32_t dy, uint32_t* pixels, int32_t rowLength, int32_t height,
                int32_t width, int32_t phase, int32_t mode) {
    auto& client = *static_cast<PadClient*>(owner);
    client.reports.push_back({dx, dy, rowLength, height, width, phase, mode, pixels[0], cursorShowing()});
    for (int32_t y = 0; y < height / 2; ++y)  // the lower half keeps what the pad handed out
        for (int32_t x = 0; x < width; ++x) pixels[y * rowLength + x] = client.paint;
    if (phase == padPhaseMoved) ++client.moves;
}
void padChanged(void* owner, int32_t a, int32_t b) {
    auto& client = *static_cast<PadClient*>(owner);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    ++client.changes;
    client.reportsBeforeChange = client.reports.size();
}
void padValue(void* owner, int32_t, int32_t* value) { *value = static_cast<PadClient*>(owner)->value; }

const CallbackEntry padRows[] = {
    callbackRow(callbackPadPicture, padPicture),
    callbackRow(callbackChange, padChanged),
    callbackRow(callbackValueGetter, padValue),
};
const CallbackTable padTable{padRows, 3};

const WidgetRect padRect{40, 30, 48, 32};  // centre (64, 46)

class TrackPadTest : public testing::Test {
protected:
    TrackPadTest() {
        data.addColourPicture(6001, 48, 32, [](int x, int y) { return x == 0 && y == 0 ? backgroundCorner : backgroundRest; });
    }

    Widget& addPad(int32_t mode, int32_t background = 6001, WidgetRect rect = padRect) {
        const int16_t id = int16_t(500 + pads++);
        data.add(resourceTypeTrackPad, id, encodeTrackPadRecord({0, background, {0, 0}, mode}));
        ControlRecord r = controlAt(kindTrackPad, rect, id);
        r.onChangeIndex = 1;
        r.valueGetterIndex = 2;
        Widget& pad = window.add(createTrackPad(r, window.host(data.open())));
        pad.bind(padTable, r, &client);
        return pad;
    }

    std::vector<PadReport> reportsOfPhase(int32_t phase) const {
        std::vector<PadReport> out;
        for (const auto& r : client.reports)
            if (r.phase == phase) out.push_back(r);
        return out;
    }

    PaletteScope palette;
    TestDataFile data;
    WidgetTestWindow window{240, 160};
    PadClient client;
    int pads = 0;
};

TEST_F(TrackPadTest, DragsReportEachModesMotionAndChangeOnceOnRelease) {
    // Press at s, move 3 right and 2 down, hold still, go back to s, release.
    const POINT s = {50, 40};
    const struct {
        int32_t mode;
        PadMotion first;
        bool freshBackground;  // the report's pixels start from the background picture
        bool warpsBack;        // the cursor returns to s after the report
    } cases[] = {
        {0, {3, 2}, true, true},
        {1, {3, 2}, true, true},
        {2, {3, 2}, true, true},
        {3, {50 - 64, 40 - 46}, true, false},  // from the pad's centre, from the press on
        {4, {0, 0}, false, false},             // one report at the press
        {5, {3, 2}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        client.reports.clear();
        client.changes = 0;
        client.moves = 0;
        addPad(c.mode).draw();
        client.paint = 0xFFCC00;  // the drag paints another colour than the first draw

        // The pointer a moment after the first drag report, while the button is still held.
        POINT sampled = {-1, -1};
        std::thread sampler([&] {
            for (int i = 0; i < 200 && client.moves == 0; ++i) Sleep(5);
            Sleep(60);
            GetCursorPos(&sampled);
            ScreenToClient(window.window(), &sampled);
        });
        window.play({moveTo(s.x, s.y), pressButton(), moveTo(s.x + 3, s.y + 2), pause(150), moveTo(s.x, s.y),
                     pause(60), releaseButton()});
        sampler.join();

        const auto moves = reportsOfPhase(padPhaseMoved);
        ASSERT_FALSE(moves.empty());
        EXPECT_EQ(moves.front().dx, c.first.dx);
        EXPECT_EQ(moves.front().dy, c.first.dy);
        const auto every = [&](auto holds) { return std::all_of(moves.begin(), moves.end(), holds); };
        EXPECT_TRUE(every([&](const PadReport& r) { return r.mode == c.mode; }));
        EXPECT_TRUE(every([](const PadReport& r) { return r.rowLength == -48; })) << "rows run bottom-up";
        EXPECT_TRUE(every([](const PadReport& r) { return r.width == 48 && r.height == 32; }));
        EXPECT_TRUE(every([](const PadReport& r) { return !r.cursorShowing; })) << "the cursor is hidden while the pad tracks";
        EXPECT_EQ(moves.front().firstPixel, c.freshBackground ? backgroundCorner : 0x00CC33u);
        if (c.warpsBack) {
            // Held still after the warp, the pointer moves no further. Wine may echo an injected
            // move once after the warp (the X pointer follows SendInput late); without the warp
            // every poll of the pause would report.
            EXPECT_LE(moves.size(), 2u);
            EXPECT_TRUE(every([](const PadReport& r) { return r.dx == 3 && r.dy == 2; })) << "every report measures from s";
            EXPECT_EQ(sampled.x, s.x);
            EXPECT_EQ(sampled.y, s.y);
        } else if (c.mode == 3) {
            EXPECT_EQ(sampled.x, s.x + 3) << "mode 3 leaves the cursor where it is";
            size_t moved = 0;
            for (const auto& r : moves) moved += r.dx == 53 - 64 && r.dy == 42 - 46;
            EXPECT_GT(moved, 1u) << "the offset of the moved pointer repeats while it rests there";
            EXPECT_EQ(moves.back().dx, s.x - 64) << "and follows it back";
            EXPECT_EQ(moves.back().dy, s.y - 46);
        } else {
            EXPECT_EQ(moves.size(), 1u);
        }
        EXPECT_EQ(client.changes, 1);
        EXPECT_EQ(client.reportsBeforeChange, client.reports.size()) << "onChange comes after the last report";
        EXPECT_TRUE(cursorShowing());
        EXPECT_SHOWN(window, padRect.x + 10, padRect.y + 10, RGB(0xFF, 0xCC, 0x00)) << "each report is blitted";
        EXPECT_SHOWN(window, padRect.x + 10, padRect.y + 25, RGB(0x33, 0x66, 0x99)) << "over the background";
        client.paint = 0x00CC33;
    }
    window.saveScreenshot("track-pads.bmp");
}

// The dialog may be busy (a preview step) when the button goes down and the pointer moves on:
// the drag measures from where the button went down, not from where the pointer is once the
// press is handled, or the first move is lost.
TEST_F(TrackPadTest, AMoveBeforeThePressIsHandledIsPartOfTheDrag) {
    const POINT s = {50, 40};
    addPad(0).draw();
    window.play({moveTo(s.x, s.y), stall(250), pressButton(), moveTo(s.x + 4, s.y + 1), pause(300),
                 releaseButton()});
    const auto moves = reportsOfPhase(padPhaseMoved);
    ASSERT_FALSE(moves.empty()) << "the move was lost";
    EXPECT_EQ(moves.front().dx, 4);
    EXPECT_EQ(moves.front().dy, 1);
}

TEST_F(TrackPadTest, FirstDrawAsksTheValueAndCommandsRepaintShownPagesOnly) {
    client.value = int32_t(0xFFFE0003u);
    Widget& pad = addPad(2);
    pad.draw();
    pad.draw();
    ASSERT_EQ(client.reports.size(), 1u) << "only the first draw refreshes";
    EXPECT_EQ(client.reports[0].phase, padPhaseRepaint);
    EXPECT_EQ(client.reports[0].dx, -2);
    EXPECT_EQ(client.reports[0].dy, 3);
    EXPECT_EQ(client.reports[0].firstPixel, backgroundCorner);
    EXPECT_SHOWN(window, padRect.x + 5, padRect.y + 5, RGB(0x00, 0xCC, 0x33));

    // A value refresh lets the client paint but shows nothing yet.
    client.paint = 0xFFCC00;
    pad.refreshValue();
    EXPECT_SHOWN(window, padRect.x + 5, padRect.y + 5, RGB(0x00, 0xCC, 0x33));
    // A command on a hidden page repaints the bitmap but must not paint over the shown page.
    client.paint = 0x9933FF;
    pad.command(7, 8, redrawNone);
    EXPECT_SHOWN(window, padRect.x + 5, padRect.y + 5, RGB(0x00, 0xCC, 0x33));
    pad.command(7, 8, redrawPaint);
    EXPECT_SHOWN(window, padRect.x + 5, padRect.y + 5, RGB(0x99, 0x33, 0xFF));
    ASSERT_EQ(client.reports.size(), 4u);
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(client.reports[i].phase, padPhaseRepaint);
        EXPECT_EQ(client.reports[i].firstPixel, backgroundCorner) << "every repaint starts from the background";
    }
    EXPECT_EQ(client.reports[2].dx, 0) << "commands carry no motion";
}

TEST_F(TrackPadTest, HoverIdleAndDoubleClickFollowTheMode) {
    HCURSOR cross = LoadCursor(nullptr, IDC_CROSS), arrow = LoadCursor(nullptr, IDC_ARROW);
    const struct {
        int32_t mode;
        LPCSTR hoverCursor;  // null: the cursor is left alone
        bool hoverReports, idle, doubleClickOK;
    } cases[] = {
        {0, IDC_SIZEWE, false, false, false}, {1, IDC_SIZENS, false, false, false},
        {2, IDC_SIZEALL, false, false, false}, {3, nullptr, false, true, false},
        {4, IDC_ARROW, true, false, true},     {5, nullptr, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        client.reports.clear();
        Widget& pad = addPad(c.mode);
        pad.draw();
        client.reports.clear();
        client.paint = 0xFFCC00;

        SetCursor(cross);
        pad.hover(true);
        EXPECT_EQ(GetCursor(), c.hoverCursor ? LoadCursor(nullptr, c.hoverCursor) : cross);
        pad.hover(false);
        EXPECT_EQ(GetCursor(), c.hoverCursor ? arrow : cross);
        if (c.hoverReports) {
            ASSERT_EQ(client.reports.size(), 2u);
            EXPECT_EQ(client.reports[0].phase, padPhaseEntered);
            EXPECT_EQ(client.reports[1].phase, padPhaseLeft);
            EXPECT_EQ(client.reports[0].firstPixel, 0x00CC33u) << "hover reports get the pixels as they are";
            EXPECT_SHOWN(window, padRect.x + 5, padRect.y + 5, RGB(0x00, 0xCC, 0x33)) << "and are not shown";
        } else {
            EXPECT_TRUE(client.reports.empty());
        }

        EXPECT_EQ(pad.idleWanted(), c.idle ? 1 : -1);
        client.reports.clear();
        pad.idleStep();
        if (c.idle) {
            ASSERT_EQ(client.reports.size(), 1u);
            EXPECT_EQ(client.reports[0].phase, padPhaseIdle);
            EXPECT_EQ(client.reports[0].firstPixel, backgroundCorner);
            EXPECT_SHOWN(window, padRect.x + 5, padRect.y + 5, RGB(0xFF, 0xCC, 0x00));
        } else {
            EXPECT_TRUE(client.reports.empty());
        }
        EXPECT_EQ(pad.wantsDoubleClickOK(), c.doubleClickOK);
        client.paint = 0x00CC33;
    }
}

TEST_F(TrackPadTest, AMissingBackgroundIsBlackAndAPadTooLargeEndsTheBuild) {
    Widget& pad = addPad(0, 6999);
    pad.draw();
    ASSERT_EQ(client.reports.size(), 1u);
    EXPECT_EQ(client.reports[0].firstPixel, 0u);

    ControlRecord huge = controlAt(kindTrackPad, {0, 0, 32767, 32767}, 500);
    EXPECT_THROW(createTrackPad(huge, window.host(data.open())), WidgetBuildError);
}

}  // namespace
