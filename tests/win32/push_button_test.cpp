// The push button with real pointer input: it acts at once when pressed, showing its pressed
// picture while the client works, whatever the pointer does after; and its hover.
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

TEST_F(PushButtonTest, ActsOnPressLookingPressedWhileTheClientWorks) {
    push(1);
    // Every label paint and report samples the button: pressed at the label and the report,
    // normal again at the last label.
    client.probe = {20, 20};
    const struct {
        const char* what;
        std::vector<WidgetTestWindow::Step> moves;  // between press and release
    } cases[] = {
        {"released over it", {}},
        {"dragged off and released outside", {moveTo(120, 60)}},
    };
    for (const auto& c : cases) {
        client.forget();
        std::vector<WidgetTestWindow::Step> steps = {moveTo(20, 20), pressButton()};
        steps.insert(steps.end(), c.moves.begin(), c.moves.end());
        steps.push_back(releaseButton());
        window->play(steps);
        EXPECT_EQ(client.changes, (Changes{{0, 0}})) << c.what << ": the press acts once, at once";
        EXPECT_EQ(client.looks, (Looks{pressed, pressed, normal})) << c.what;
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
