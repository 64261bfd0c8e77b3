// The slider in a real window with real pointer input: the jump, the drag with its pinned ends,
// the reports, Command with its redraw modes, the value box and the disabled look.
#include <gtest/gtest.h>

#include "button_widget_fixture.h"
#include "tools/writers/button_records.h"
#include "widgets/slider_win32.h"
#include "widgets/widget_kinds.h"

namespace {

using Changes = std::vector<std::pair<int32_t, int32_t>>;

// Track picture over drawRect (10, 10, 220 × 24); the track runs from x = 20 to 220 at y = 15;
// a 10-pixel thumb and the range 0..190 make value = thumb's left edge − 20.
constexpr WidgetRect sliderRect{10, 10, 220, 24};
constexpr WidgetRect valueBox{150, 60, 60, 12};
constexpr int thumbRow = 21;  // a row through the thumb's body
constexpr int16_t thumbPicture = 7001, trackPicture = 7002, disabledLook = 7003;

class SliderTest : public ButtonWidgetTest {
protected:
    void SetUp() override {
        ButtonWidgetTest::SetUp();
        // A yellow thumb whose white lower corners show black once drawn.
        std::vector<uint8_t> thumb(10 * 14, swatchYellow.index);
        for (int y = 10; y < 14; ++y)
            for (int x : {0, 1, 8, 9}) thumb[size_t(y * 10 + x)] = swatchWhite.index;
        data.addPicture(thumbPicture, 10, 14, thumb);
        data.addPicture(trackPicture, 220, 24, swatchBlue);
        data.addPicture(disabledLook, 220, 24, swatchGrey);
        data.addStrings(stringListLabels, {"Coverage"});
        data.addStrings(stringListSuffixes, {"%"});
    }

    Slider& slider(int32_t value, int8_t enabled = 1, int32_t disabledPicture = -1) {
        SliderRecord r{};
        r.value = value;
        r.maximum = 190;
        r.thumbPicture = thumbPicture;
        r.trackPicture = trackPicture;
        r.trackOriginX = 10;
        r.trackOriginY = 5;
        r.trackLength = 200;
        r.textRect = valueBox;
        r.format = sliderInteger;
        r.suffixIndex = 1;
        data.addRecord(kindSlider, 300, encodeSliderRecord(r));
        ControlRecord control = controlRecord(kindSlider, 300, sliderRect);
        control.labelRect = {10, 40, 80, 12};
        control.labelIndex = 1;
        control.enabled = enabled;
        control.disabledPicture = disabledPicture;
        control.valueKey = 4321;
        return build<Slider>(createSlider, control);
    }

    // The thumb's left edge as the window shows it, or -1.
    int thumbLeft() const {
        for (int x = 0; x < 260; ++x)
            if (at(x, thumbRow) == swatchYellow.colour) return x;
        return -1;
    }
    bool trackShown() const { return at(12, 12) == swatchBlue.colour; }
    // The value box's empty left part (the text is right-aligned).
    bool valueBoxShown() const { return at(valueBox.x + 2, valueBox.y + valueBox.height - 2) != pureBlack; }
};

TEST_F(SliderTest, AClickOnTheTrackCentresTheThumbAndReportsBeforeAnyDrag) {
    Slider& s = slider(0);
    const struct {
        int x;
        int thumb;
        int32_t value;
    } clicks[] = {
        {218, 210, 190},  // clamped at the right end
        {21, 20, 0},      // clamped at the left end
        {120, 115, 95},
    };
    for (const auto& c : clicks) {
        client.forget();
        window->click(c.x, 20);
        EXPECT_EQ(client.changes, (Changes{{c.value, c.value}, {-1, c.value}})) << "click at " << c.x;
        EXPECT_EQ(s.stateValue(), c.value);
        EXPECT_EQ(thumbLeft(), c.thumb) << "click at " << c.x;
    }
}

TEST_F(SliderTest, AClickBesideTheTrackDoesNothing) {
    Slider& s = slider(95);
    for (int x : {14, 19, 221, 229}) {  // inside the hit rectangle, outside the track
        window->click(x, 20);
        EXPECT_TRUE(client.changes.empty()) << "click at " << x;
        EXPECT_EQ(s.stateValue(), 95);
        EXPECT_EQ(thumbLeft(), 115);
    }
    EXPECT_EQ(window->clicksDispatched, 4) << "every click reached the slider";
}

TEST_F(SliderTest, DraggingPinsAtBothEndsUntilThePointerComesBack) {
    Slider& s = slider(0);
    window->play({moveTo(25, 20), pressButton(),
                  moveTo(75, 20),                                    // 50
                  moveTo(250, 20), moveTo(230, 20), moveTo(216, 20),  // pinned: left the end at 215
                  moveTo(205, 20),                                   // back under the pointer: 180
                  moveTo(-40, 20), moveTo(10, 20), moveTo(24, 20),    // pinned: left the end at 25
                  moveTo(35, 20), releaseButton()});
    EXPECT_EQ(client.changes, (Changes{{50, 50}, {190, 190}, {180, 180}, {0, 0}, {10, 10}, {-1, 10}}));
    EXPECT_EQ(s.stateValue(), 10);
    EXPECT_EQ(thumbLeft(), 30);
    // The thumb's white lower corners show black; its body and the track below it do not.
    EXPECT_COLOUR(at(30, 15 + 11), pureBlack);
    EXPECT_COLOUR(at(35, 15 + 11), swatchYellow.colour);
    EXPECT_COLOUR(at(35, 15 + 13), swatchBlue.colour) << "the thumb's last row is not drawn";
}

TEST_F(SliderTest, CommandsChangeStateAndPaintUnlessToldNotTo) {
    Slider& s = slider(0);
    const struct {
        int32_t a, b, redrawMode;
        int32_t value, enabled;
        bool track, box;
        int thumb;
    } cases[] = {
        {50, sliderSetValue, redrawPaint, 50, 1, true, true, 70},
        {500, sliderSetValue, redrawPaint, 50, 1, true, false, 70},  // out of range: repaints all the same
        {80, sliderSetValue, redrawNone, 80, 1, false, false, -1},
        {0, sliderDisable, redrawPaint, 80, 0, false, true, -1},      // no disabled picture: box and cross
        {0, sliderEnable, redrawNone, 80, 1, false, false, -1},
        {0, sliderEnable, redrawPaint, 80, 1, true, true, 100},
        {9, 7, redrawPaint, 80, 1, true, false, 100},                // unknown: nothing but the repaint
    };
    for (const auto& c : cases) {
        clear();
        client.forget();
        s.command(c.a, c.b, c.redrawMode);
        GdiFlush();
        const std::string which = "command " + std::to_string(c.a) + ", " + std::to_string(c.b);
        EXPECT_EQ(s.stateValue(), c.value) << which;
        EXPECT_EQ(s.enabled, c.enabled) << which;
        EXPECT_EQ(trackShown(), c.track) << which;
        EXPECT_EQ(valueBoxShown(), c.box) << which;
        EXPECT_EQ(thumbLeft(), c.thumb) << which;
        EXPECT_EQ(client.labels.size(), c.redrawMode == redrawNone ? 0u : 1u) << which;
        EXPECT_TRUE(client.changes.empty()) << "commands come from the client and are not reported back";
    }
}

TEST_F(SliderTest, TheValueComesFromTheClientWithoutPainting) {
    Slider& s = slider(0);
    clear();
    client.value = 120;
    s.refreshValue();
    EXPECT_EQ(client.keyAsked, 4321);
    EXPECT_EQ(s.stateValue(), 120);
    EXPECT_EQ(thumbLeft(), -1) << "refreshing paints nothing";
    client.value = 191;
    s.refreshValue();
    EXPECT_EQ(s.stateValue(), 120) << "a value outside the range is ignored";
    s.draw();
    EXPECT_EQ(thumbLeft(), 140);
}

TEST_F(SliderTest, TheValueBoxShowsTheTextRightAligned) {
    slider(120);
    // Ink near the box's right edge, none at its left: right-aligned "120%".
    auto inkIn = [&](int left, int right) {
        for (int x = left; x < right; ++x)
            for (int y = valueBox.y; y < valueBox.y + valueBox.height; ++y)
                if (at(x, y) == pureBlack) return true;
        return false;
    };
    EXPECT_TRUE(inkIn(valueBox.x + valueBox.width - 15, valueBox.x + valueBox.width));
    EXPECT_FALSE(inkIn(valueBox.x, valueBox.x + 25));
    if (!sharedPalette().paletteMode) {  // a palette display shows the nearest colours instead
        const int x = valueBox.x, y = valueBox.y, w = valueBox.width, h = valueBox.height;
        EXPECT_COLOUR(at(x - 1, y - 1), RGB(141, 133, 139)) << "light edge, top left";
        EXPECT_COLOUR(at(x + w, y + h), RGB(97, 102, 117)) << "dark edge, bottom right";
        EXPECT_COLOUR(at(x + 2, y + h - 2), RGB(205, 205, 205));
    }
    ASSERT_EQ(client.labels.size(), 1u);
    EXPECT_EQ(client.labels[0].text, "Coverage");
    EXPECT_EQ(client.labels[0].rect, (WidgetRect{10, 40, 80, 12}));
    screenshot("slider.bmp");
}

TEST_F(SliderTest, ADisabledSliderShowsItsValueCrossedOutInRed) {
    slider(95, 0, disabledLook);
    const int x = valueBox.x, y = valueBox.y, w = valueBox.width, h = valueBox.height;
    EXPECT_COLOUR(at(12, 12), swatchGrey.colour) << "the disabled picture replaces the track";
    EXPECT_EQ(thumbLeft(), -1) << "no thumb while disabled";
    EXPECT_COLOUR(at(x - 1, y - 1), pureRed);
    EXPECT_COLOUR(at(x - 1, y + h), pureRed);
    for (int row = y - 1; row < y + h; ++row) {
        int red = 0;
        for (int column = x - 1; column <= x + w; ++column) red += at(column, row) == pureRed;
        EXPECT_GT(red, 0) << "the cross spans the box; row " << row;
    }
    EXPECT_NE(at(x + 2, y + h / 2), pureRed) << "a cross, not a filled box";
    ASSERT_EQ(client.labels.size(), 1u);
    EXPECT_EQ(client.labels[0].enabled, 0);
    screenshot("slider-disabled.bmp");
}

}  // namespace
