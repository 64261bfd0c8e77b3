// The widget test window itself: real input reaches a widget's own tracking loop.
#include <gtest/gtest.h>

#include "widget_test_window.h"
#include "widgets/widget_text_win32.h"

namespace {

// Records where the pointer was while the button stayed down.
class TrackingWidget : public Widget {
public:
    using Widget::Widget;
    // Fills drawRect with red through a fresh window DC, so a test can confirm the paint by
    // reading a pixel inside it.
    void draw() override {
        HDC dc = GetDC(static_cast<HWND>(host.window));
        RECT r = {drawRect.x, drawRect.y, drawRect.x + drawRect.width, drawRect.y + drawRect.height};
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &r, red);
        DeleteObject(red);
        ReleaseDC(static_cast<HWND>(host.window), dc);
    }
    // Runs inside the window's button-down handler and polls every 2 ms until the button is up. It
    // keeps a point only when it differs from the last one kept.
    void click() override {
        do {
            POINT p = pointerInClient(static_cast<HWND>(host.window));
            if (seen.empty() || seen.back().x != p.x || seen.back().y != p.y) seen.push_back(p);
            Sleep(2);
        } while (ButtonStillDown());
    }
    std::vector<POINT> seen;
};

// A bare record that sets only the rects, the group and enabled, for widgets that read nothing
// else.
ControlRecord recordAt(WidgetRect rect, int8_t enabled = 1) {
    ControlRecord r{};
    r.hitRect = r.drawRect = r.hoverRect = rect;
    r.pageGroup = -1;
    r.enabled = enabled;
    return r;
}

TEST(WidgetTestWindow, RealDragsReachTheWidgetsTrackingLoop) {
    WidgetTestWindow window(200, 100);
    auto& widget = static_cast<TrackingWidget&>(
        window.add(std::make_unique<TrackingWidget>(recordAt({10, 10, 100, 50}), window.host(nullptr))));
    window.paint();
    // Reading (50, 30) falls inside the rect, which spans x 10 to 110 and y 10 to 60.
    EXPECT_EQ(window.pixel(50, 30), RGB(255, 0, 0));
    window.drag({{20, 20}, {40, 25}, {90, 40}});
    // The drag's moves happen inside the one tracking loop its press started, so only one press is
    // dispatched.
    EXPECT_EQ(window.clicksDispatched, 1);
    ASSERT_FALSE(widget.seen.empty());
    EXPECT_EQ(widget.seen.front().x, 20);
    EXPECT_EQ(widget.seen.back().x, 90);
    EXPECT_EQ(widget.seen.back().y, 40);
    // (150, 80) is outside the hit rect, so no widget gets the press and the count stays at 1.
    window.click(150, 80);  // outside the widget
    EXPECT_EQ(window.clicksDispatched, 1);
    window.saveScreenshot("widget-test-window.bmp");
}

}  // namespace
