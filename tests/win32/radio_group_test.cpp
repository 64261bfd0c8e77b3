// The radio group in a real window: item pictures and labels, clicks with real input, the
// disable and on masks, the client's value, and help and tooltips by pointer position.
#include <gtest/gtest.h>

#include "button_widget_fixture.h"
#include "tools/writers/button_records.h"
#include "widgets/radio_group_win32.h"
#include "widgets/widget_kinds.h"

namespace {

using Changes = std::vector<std::pair<int32_t, int32_t>>;
using States = std::vector<int32_t>;

// missingPicture is never added to the data file, so a record naming it points at a picture that
// cannot be found.
constexpr int16_t onPicture = 7301, offPicture = 7302, disabledLook = 7303, missingPicture = 7399;
constexpr WidgetRect groupRect{10, 10, 120, 40};

// Item i: picture at x = 10 + 40 i (20 × 20), hit rectangle over the picture and its label.
RadioItem item(int i, int32_t help, int32_t tooltip, int32_t state) {
    RadioItem it{};
    it.label = i + 1;
    it.help = help;
    it.tooltip = tooltip;
    it.labelRect = {int16_t(i == 2 ? 0 : 32 + 40 * i), 14, 16, 10};  // the third has no label
    it.pictureRect = {int16_t(10 + 40 * i), 10, 20, 20};
    // Each hit rectangle is 30 wide, the 20-pixel picture plus 10 more, so item 1 takes clicks
    // over x 50 to 79 and y 10 to 29.
    it.hitRect = {int16_t(10 + 40 * i), 10, 30, 20};
    it.state = state;
    return it;
}

class RadioGroupTest : public ButtonWidgetTest {
protected:
    // offId lets a test name a picture the data lacks; the items start on, off and disabled. Label
    // and help indices count from 1: labelIndex 4 is "Sky" and helpIndex 6 is "h6".
    RadioGroup& group(int8_t enabled = 1, int32_t offId = offPicture) {
        data.addPicture(onPicture, 20, 20, swatchGreen);
        data.addPicture(offPicture, 20, 20, swatchPurple);
        data.addPicture(disabledLook, 20, 20, swatchGrey);
        RadioRecord r;
        r.onPicture = onPicture;
        r.offPicture = offId;
        r.items = {item(0, 2, 3, radioOn), item(1, -1, -1, radioOff), item(2, 4, 5, radioDisabled)};
        data.addRecord(kindRadio, 600, encodeRadioRecord(r));
        data.addStrings(stringListLabels, {"One", "Two", "Three", "Sky"});
        data.addStrings(stringListHelp, {"h1", "h2", "h3", "h4", "h5", "h6"});
        ControlRecord control = controlRecord(kindRadio, 600, groupRect);
        control.labelRect = {10, 60, 40, 12};
        control.labelIndex = 4;
        control.helpIndex = 6;
        control.tooltipIndex = 7;
        control.disabledPicture = disabledLook;
        control.enabled = enabled;
        control.valueKey = 77;
        return build<RadioGroup>(createRadioGroup, control);
    }

    // Item states read back as 1 for on, 0 for off and -1 for disabled, going by the expected
    // values below.
    States states(const RadioGroup& g) const {
        States out;
        for (const RadioItem& it : g.items()) out.push_back(it.state);
        return out;
    }
    // Samples the centre of each picture: x = 10 + 40 i + 10, y = 20.
    std::vector<COLORREF> pictures() const { return {at(20, 20), at(60, 20), at(100, 20)}; }
};

const COLORREF on = swatchGreen.colour, off = swatchPurple.colour, disabled = swatchGrey.colour;

TEST_F(RadioGroupTest, DrawsEachItemsPictureAndLabelThenTheGroupsLabel) {
    group();
    EXPECT_EQ(pictures(), (std::vector<COLORREF>{on, off, disabled}));
    ASSERT_EQ(client.labels.size(), 3u);
    EXPECT_EQ(client.labels[0].text, "One");
    EXPECT_EQ(client.labels[0].rect, (WidgetRect{32, 14, 16, 10}));
    EXPECT_EQ(client.labels[1].text, "Two");
    EXPECT_EQ(client.labels[2].text, "Sky") << "the item without a label rectangle paints none";
    EXPECT_EQ(client.labels[2].rect, (WidgetRect{10, 60, 40, 12}));
}

TEST_F(RadioGroupTest, ADisabledGroupShowsTheDisabledPictureForEveryItem) {
    group(0);
    EXPECT_EQ(pictures(), (std::vector<COLORREF>{disabled, disabled, disabled}));
    for (const auto& label : client.labels) EXPECT_EQ(label.enabled, 0) << label.text;
}

// One missing picture stops the whole group drawing: every sample stays black and no label is
// painted.
TEST_F(RadioGroupTest, AGroupMissingAPictureDrawsNothingAtAll) {
    group(1, missingPicture);
    EXPECT_EQ(pictures(), (std::vector<COLORREF>{pureBlack, pureBlack, pureBlack}));
    EXPECT_TRUE(client.labels.empty());
}

TEST_F(RadioGroupTest, AClickTurnsOnTheOffItemUnderThePointer) {
    RadioGroup& g = group();
    const struct {
        int x, y;
        States states;
        Changes changes;
    } clicks[] = {
        {55, 20, {0, 1, -1}, {{1, 1}}},
        {75, 29, {0, 1, -1}, {}},    // already on
        {100, 20, {0, 1, -1}, {}},   // disabled
        {60, 40, {0, 1, -1}, {}},    // inside the group, below the items
        {40, 30, {1, 0, -1}, {{0, 1}}},  // the corner of item 0's hit rectangle
    };
    // The last click, at 40,30, lies at x = 10 + 30 and y = 10 + 20, the right and bottom edges of
    // item 0's hit rectangle, and is still expected to select item 0.
    for (const auto& c : clicks) {
        client.forget();
        window->click(c.x, c.y);
        EXPECT_EQ(states(g), c.states) << "click at " << c.x << "," << c.y;
        EXPECT_EQ(client.changes, c.changes) << "click at " << c.x << "," << c.y;
    }
    // All five clicks reach the widget, including the three that change nothing.
    EXPECT_EQ(window->clicksDispatched, 5);
    EXPECT_EQ(pictures(), (std::vector<COLORREF>{on, off, disabled}));
}

TEST_F(RadioGroupTest, MasksSetOnAndDisabledItemsAndPaintUnlessToldNotTo) {
    RadioGroup& g = group();
    const struct {
        int32_t disable, on, redrawMode;
        States states;
        std::vector<COLORREF> shown;
    } cases[] = {
        {0b010, 0b100, redrawPaint, {0, -1, 1}, {off, disabled, on}},
        {0b111, 0, redrawPaint, {0, -1, 1}, {off, disabled, on}},  // no on mask: nothing changes
        {0, 0b001, redrawNone, {1, 0, 0}, {pureBlack, pureBlack, pureBlack}},
    };
    // The disable mask sets item i to -1 for each set bit i, and the on mask turns on the item of
    // its bit and turns the others off. For example, disable 0b010 and on 0b100 give 0, -1, 1.
    // After clear(), black samples show that redrawNone painted nothing.
    for (const auto& c : cases) {
        clear();
        g.command(c.disable, c.on, c.redrawMode);
        GdiFlush();
        EXPECT_EQ(states(g), c.states) << "masks " << c.disable << ", " << c.on;
        EXPECT_EQ(pictures(), c.shown) << "masks " << c.disable << ", " << c.on;
    }
    // Neither mask reports a change to the client.
    EXPECT_TRUE(client.changes.empty());
}

TEST_F(RadioGroupTest, TheClientsValueSetsEveryItemByItsBitWithoutPainting) {
    RadioGroup& g = group();
    clear();
    client.value = 0b100;
    // The group asks the client for key 77, then sets each item by its bit of the value: 0b100
    // turns on item 2 even though it was disabled, and turns items 0 and 1 off.
    g.refreshValue();
    EXPECT_EQ(client.keyAsked, 77);
    EXPECT_EQ(states(g), (States{0, 0, 1})) << "the disabled item 2 is turned on";
    EXPECT_EQ(pictures(), (std::vector<COLORREF>{pureBlack, pureBlack, pureBlack}));
}

TEST_F(RadioGroupTest, HelpAndTooltipsFollowTheItemUnderThePointer) {
    RadioGroup& g = group();
    const struct {
        int x, y;
        int32_t helpCode;
        const char* help;
        int32_t tooltip;
        WidgetRect tipRect;
    } places[] = {
        {15, 15, ~2, "h2", -3, {10, 10, 30, 20}},
        {55, 15, -1, "", 0, {50, 10, 30, 20}},    // an item without help or tooltip
        {95, 25, ~4, "h4", -5, {90, 10, 30, 20}},
        {60, 45, ~6, "h6", -7, groupRect},        // the group's own, off the items
    };
    // The help code is the bitwise complement of the help index (~2 is -3, and -1 means none), and
    // the tooltip is the negated index. Item 2 is disabled but still answers. Off the items, the
    // group's own help 6, tooltip 7 and rectangle apply.
    for (const auto& p : places) {
        // The pointer is moved with real input before each query, so the answers depend on where
        // the pointer last was.
        window->play({moveTo(p.x, p.y)});
        std::string help;
        EXPECT_EQ(g.helpText(help), p.helpCode) << "at " << p.x << "," << p.y;
        EXPECT_EQ(help, p.help) << "at " << p.x << "," << p.y;
        EXPECT_EQ(g.tooltipIndex(), p.tooltip) << "at " << p.x << "," << p.y;
        EXPECT_EQ(g.tooltipRect(), p.tipRect) << "at " << p.x << "," << p.y;
    }
    screenshot("radio-group.bmp");
}

}  // namespace
