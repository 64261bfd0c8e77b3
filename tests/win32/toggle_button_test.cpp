// The toggle button in a real window: clicks flip it and report, Command changes it with or
// without painting, and the client's value sets it.
#include <gtest/gtest.h>

#include "button_widget_fixture.h"
#include "tools/writers/button_records.h"
#include "widgets/toggle_button_win32.h"
#include "widgets/widget_kinds.h"

namespace {

using Changes = std::vector<std::pair<int32_t, int32_t>>;

// shown() samples (20, 20), and the click at (39, 29) hits the last pixel still inside the 30 by
// 20 rectangle.
constexpr WidgetRect toggleRect{10, 10, 30, 20};
constexpr int16_t onPicture = 7101, offPicture = 7102, disabledLook = 7103;

class ToggleButtonTest : public ButtonWidgetTest {
protected:
    // Builds all three pictures at the button's size, a toggle record with the initial state, and
    // a label string. A disabledPicture of -1 means none, as the disabled-toggle test below shows.
    ToggleButton& toggle(int32_t state, int32_t disabledPicture) {
        data.addPicture(onPicture, 30, 20, swatchGreen);
        data.addPicture(offPicture, 30, 20, swatchPurple);
        data.addPicture(disabledLook, 30, 20, swatchGrey);
        data.addRecord(kindToggle, 400, encodeToggleRecord({onPicture, offPicture, state}));
        data.addStrings(stringListLabels, {"Clouds"});
        ControlRecord control = controlRecord(kindToggle, 400, toggleRect);
        control.disabledPicture = disabledPicture;
        control.labelRect = {10, 40, 60, 12};
        control.labelIndex = 1;
        return build<ToggleButton>(createToggleButton, control);
    }
    COLORREF shown() const { return at(20, 20); }
};

TEST_F(ToggleButtonTest, EachClickFlipsTheStateAndReportsIt) {
    ToggleButton& t = toggle(0, -1);
    EXPECT_COLOUR(shown(), swatchPurple.colour);
    client.probe = {20, 20};
    window->click(20, 20);
    EXPECT_COLOUR(shown(), swatchGreen.colour);
    EXPECT_EQ(t.stateValue(), 1);
    // A second click, this time at the bottom-right corner, flips the state back.
    window->click(39, 29);
    EXPECT_COLOUR(shown(), swatchPurple.colour);
    EXPECT_EQ(t.stateValue(), 0);
    // One report per click, in click order.
    EXPECT_EQ(client.changes, (Changes{{1, 1}, {0, 0}}));
    screenshot("toggle-button.bmp");
    // Each report comes after the new picture and the label are painted.
    EXPECT_EQ(client.looks, (std::vector<COLORREF>{swatchGreen.colour, swatchGreen.colour,
                                                   swatchPurple.colour, swatchPurple.colour}));
}

TEST_F(ToggleButtonTest, CommandsSetStateAndEnablingAndPaintUnlessToldNotTo) {
    ToggleButton& t = toggle(0, disabledLook);
    // Each case gives the command and its redraw mode, then the expected state, enabled flag and
    // colour at (20, 20).
    const struct {
        int32_t operation, redrawMode;
        int32_t state, enabled;
        COLORREF shown;
    } cases[] = {
        {toggleTurnOn, redrawPaint, 1, 1, swatchGreen.colour},
        {toggleTurnOff, redrawNone, 0, 1, pureBlack},
        {toggleDisable, redrawPaint, 0, 0, swatchGrey.colour},
        {toggleTurnOn, redrawPaint, 1, 0, swatchGrey.colour},  // still disabled
        {toggleEnable, redrawPaint, 1, 1, swatchGreen.colour},
        {9, redrawPaint, 1, 1, swatchGreen.colour},            // unknown: only the repaint
    };
    for (const auto& c : cases) {
        // clear() leaves the window black, so pureBlack in a case means nothing was painted.
        clear();
        client.forget();
        t.command(c.operation, 0, c.redrawMode);
        // GdiFlush makes the pending GDI drawing visible before the pixel is read.
        GdiFlush();
        EXPECT_EQ(t.stateValue(), c.state) << "operation " << c.operation;
        EXPECT_EQ(t.enabled, c.enabled) << "operation " << c.operation;
        EXPECT_COLOUR(shown(), c.shown) << "operation " << c.operation;
        // The label is repainted once for each command, except under redrawNone.
        EXPECT_EQ(client.labels.size(), c.redrawMode == redrawNone ? 0u : 1u);
        // Commands never report a change, unlike clicks.
        EXPECT_TRUE(client.changes.empty());
    }
}

// Without a disabled picture, a disabled toggle keeps showing its state picture, and only the
// label is told it is disabled.
TEST_F(ToggleButtonTest, WithoutADisabledPictureADisabledToggleShowsItsState) {
    ToggleButton& t = toggle(1, -1);
    t.command(toggleDisable, 0, redrawPaint);
    GdiFlush();
    EXPECT_COLOUR(shown(), swatchGreen.colour);
    ASSERT_FALSE(client.labels.empty());
    EXPECT_EQ(client.labels.back().enabled, 0);
}

TEST_F(ToggleButtonTest, TheClientsValueSetsTheStateWithoutPainting) {
    ToggleButton& t = toggle(0, -1);
    clear();
    client.value = 5;
    // The state is copied from the client's value, 5 here, with no painting: the pixel stays black
    // until draw().
    t.refreshValue();
    EXPECT_EQ(t.stateValue(), 5);
    EXPECT_COLOUR(shown(), pureBlack);
    t.draw();
    EXPECT_COLOUR(shown(), swatchGreen.colour) << "any non-zero value is on";
    // The click flips the non-zero state 5 to 0, so the report carries 0.
    window->click(20, 20);
    EXPECT_EQ(client.changes, (Changes{{0, 0}}));
}

}  // namespace
