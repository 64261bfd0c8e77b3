// The push button with real pointer input: pressed while the pointer is over it during a press,
// released when the pointer leaves, acting only when the button goes up over it; and its hover.
#include <gtest/gtest.h>

#include "button_widget_fixture.h"
#include "tools/writers/button_records.h"
#include "widgets/push_button_win32.h"
#include "widgets/widget_kinds.h"

namespace {

using Changes = std::vector<std::pair<int32_t, int32_t>>;
using Looks = std::vector<COLORREF>;

constexpr WidgetRect pushRect{10, 10, 40, 20};
constexpr int16_t pressedPicture = 7201, normalPicture = 7202, disabledLook = 7203;
const COLORREF pressed = swatchCyan.colour, normal = swatchBlue.colour;

class PushButtonTest : public ButtonWidgetTest {
protected:
    PushButton& push(int8_t enabled) {
        data.addPicture(pressedPicture, 40, 20, swatchCyan);
        data.addPicture(normalPicture, 40, 20, swatchBlue);
        data.addPicture(disabledLook, 40, 20, swatchGrey);
        data.addRecord(kindPush, 500, encodePushRecord({pressedPicture, normalPicture}));
        data.addStrings(stringListLabels, {"Apply"});
        ControlRecord control = controlRecord(kindPush, 500, pushRect);
        control.labelRect = {10, 40, 60, 12};
        control.labelIndex = 1;
        control.disabledPicture = disabledLook;
        control.enabled = enabled;
        return build<PushButton>(createPushButton, control);
    }
};

TEST_F(PushButtonTest, ActsOnlyWhenReleasedOverItAndLooksPressedWhileThePointerIsOverIt) {
    push(1);
    // Every label paint and report samples the button: the label follows each picture change.
    client.probe = {20, 20};
    const struct {
        const char* what;
        std::vector<WidgetTestWindow::Step> moves;  // between press and release
        Looks looks;
        Changes changes;
    } cases[] = {
        {"released over it", {}, {pressed, pressed, normal}, {{0, 0}}},
        {"left and released outside", {moveTo(120, 60)}, {pressed, normal}, {}},
        {"left and came back", {moveTo(120, 60), moveTo(49, 29)}, {pressed, normal, pressed, pressed, normal}, {{0, 0}}},
        {"came back and left again", {moveTo(120, 60), moveTo(30, 20), moveTo(51, 20)},
         {pressed, normal, pressed, normal}, {}},
    };
    for (const auto& c : cases) {
        client.forget();
        std::vector<WidgetTestWindow::Step> steps = {moveTo(20, 20), pressButton()};
        steps.insert(steps.end(), c.moves.begin(), c.moves.end());
        steps.push_back(releaseButton());
        window->play(steps);
        EXPECT_EQ(client.changes, c.changes) << c.what;
        EXPECT_EQ(client.looks, c.looks) << c.what;
        EXPECT_COLOUR(at(20, 20), normal) << c.what << ": the press ends with the normal picture";
    }
}

TEST_F(PushButtonTest, HoveringShowsThePressedPictureEvenWhenDisabled) {
    PushButton& p = push(0);
    EXPECT_COLOUR(at(20, 20), swatchGrey.colour);
    client.forget();
    p.hover(true);
    GdiFlush();
    EXPECT_COLOUR(at(20, 20), pressed);
    screenshot("push-button-hover.bmp");
    p.hover(false);
    GdiFlush();
    EXPECT_COLOUR(at(20, 20), normal);
    EXPECT_TRUE(client.labels.empty()) << "hovering paints no label";
}

}  // namespace
