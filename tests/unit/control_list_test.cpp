// The dialog's decisions without a window: click and hover targets over pages and overlaps,
// rules, page filing and the client's commands, and the records they come from.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dialog/control_list.h"
#include "dialog/dialog_records.h"
#include "widgets/page_group.h"

namespace {

// One command(a, b, mode) call as a StubWidget recorded it.
struct Command {
    int32_t a, b, mode;
    bool operator==(const Command& o) const { return a == o.a && b == o.b && mode == o.mode; }
};

// A control that records what the dialog asks of it and reports a settable state.
class StubWidget : public Widget {
public:
    // The hit, draw and hover rectangles are all the one rectangle; group -1 puts the control in
    // no page group.
    StubWidget(WidgetRect rect, int32_t group = -1, int32_t page = 0, int8_t isEnabled = 1)
        : Widget(record(rect, group, page, isEnabled), WidgetHost{}) {}
    void draw() override { ++draws; }
    void click() override {}
    int32_t stateValue() const override { return state; }
    void command(int32_t a, int32_t b, int32_t mode) override { commands.push_back({a, b, mode}); }
    void hover(bool entering) override { hovers.push_back(entering); }
    bool wantsDoubleClickOK() const override { return acceptsDoubleClick; }

    int32_t state = 0;
    int draws = 0;
    bool acceptsDoubleClick = false;
    std::vector<Command> commands;
    std::vector<bool> hovers;

private:
    static ControlRecord record(WidgetRect rect, int32_t group, int32_t page, int8_t isEnabled) {
        ControlRecord r{};
        r.hitRect = r.drawRect = r.hoverRect = rect;
        r.pageGroup = group;
        r.pageValue = page;
        r.enabled = isEnabled;
        return r;
    }
};

// Two groups (ids 300, 301), two pages each with room for two widgets.
class Dialog : public ::testing::Test {
protected:
    void SetUp() override {
        controls.groups().firstId = 300;
        for (int32_t id : {300, 301}) {
            PageGroupRecord record{{0, 0, 100, 100}, -1, {{1, 2, -1}, {2, 2, -1}}};
            controls.groups().groups.push_back(std::make_unique<PageGroup>(id, record, WidgetHost{}));
        }
    }
    // Builds a StubWidget, sets its id and hands ownership to the list. The returned reference
    // stays valid because the list keeps the same object.
    StubWidget& add(int32_t id, WidgetRect rect, int32_t group = -1, int32_t page = 0, int8_t enabled = 1) {
        auto widget = std::make_unique<StubWidget>(rect, group, page, enabled);
        widget->id = id;
        StubWidget& w = *widget;
        controls.add(std::move(widget));
        return w;
    }
    ControlList controls;
};

TEST_F(Dialog, TheLastCreatedLiveEnabledControlTakesTheClick) {
    StubWidget& under = add(1, {0, 0, 50, 50});
    StubWidget& over = add(2, {10, 10, 50, 50});
    // Passed over in turn: a disabled control, a control on page 1 of group 300 (hidden until that
    // page is selected), and a control in a group that does not exist.
    StubWidget& disabled = add(3, {10, 10, 10, 10}, -1, 0, 0);
    StubWidget& hiddenPage = add(4, {10, 10, 10, 10}, 300, 1);
    StubWidget& unknownGroup = add(5, {10, 10, 10, 10}, 999, 0);
    // Filing places grouped controls on their groups' pages, which the hit tests then consult.
    controls.fileIntoPages();
    // Of overlapping candidates, the later-added one wins, so id 2 lies over id 1 at (15, 15).
    EXPECT_EQ(controls.clickTarget(15, 15), &over) << "disabled, hidden and ungrouped controls are passed over";
    EXPECT_EQ(controls.clickTarget(5, 5), &under);
    // (61, 61) lies past both rectangles.
    EXPECT_EQ(controls.clickTarget(61, 61), nullptr);
    // Selecting page 1 of group 300 shows it: its widget becomes the click and hover target and is
    // painted once.
    controls.selectPage(300, 1);
    EXPECT_EQ(controls.clickTarget(15, 15), &hiddenPage);
    EXPECT_EQ(controls.hoverTarget(15, 15), &hiddenPage);
    EXPECT_EQ(hiddenPage.draws, 1) << "showing a page paints its widgets";
    (void)disabled;
    (void)unknownGroup;
}

TEST_F(Dialog, PagesHoldOnlyWhatTheirCapacityAllows) {
    StubWidget& a = add(1, {0, 0, 1, 1}, 301, 1);
    StubWidget& b = add(2, {0, 0, 1, 1}, 301, 1);
    StubWidget& c = add(3, {0, 0, 1, 1}, 301, 1);
    add(4, {0, 0, 1, 1}, 301, 7);  // a page the group lacks
    controls.fileIntoPages();
    // Page 1 of group 301 holds two, and a, b, c are filed newest first, so only c and b fit.
    const Page& page = controls.groups().find(301)->pages()[1];
    ASSERT_EQ(page.widgets.size(), 2u);
    EXPECT_EQ(page.widgets[0], &c) << "filed in list order, newest first";
    EXPECT_EQ(page.widgets[1], &b);
    controls.selectPage(301, 1);
    EXPECT_EQ(a.draws, 0) << "the widget beyond the capacity is never painted";
    // repaint returns the number of widgets it painted.
    EXPECT_EQ(controls.groups().find(301)->repaint(), 2);
    controls.selectPage(301, 5);  // no such page: pictures only
    EXPECT_EQ(controls.groups().find(301)->repaint(), 0);
    EXPECT_EQ(controls.groups().find(302), nullptr);
}

TEST_F(Dialog, RulesCommandTheirTargetWhenTheConditionHolds) {
    StubWidget& a = add(10, {0, 0, 1, 1});
    StubWidget& b = add(11, {0, 0, 1, 1});
    StubWidget& target = add(12, {0, 0, 1, 1});
    StubWidget& inert = add(13, {0, 0, 1, 1});
    // Each rule is a condition code, controls A and B by id, then the a and b handed to the
    // target's command. With both states 1 only the first rule fires; after a drops to 0 only the
    // second does.
    controls.setRules(target, {{2, 10, 11, 5, 50}, {1, 10, 10, 6, 60}});
    controls.setRules(inert, {{0, 10, 99, 7, 70}});  // control B does not exist
    a.state = 1;
    b.state = 1;
    // evaluateAllRules hands its redraw mode on to each command.
    controls.evaluateAllRules(redrawNone);
    EXPECT_EQ(target.commands, (std::vector<Command>{{5, 50, redrawNone}}));
    EXPECT_TRUE(inert.commands.empty());
    a.state = 0;
    // evaluateRulesNaming re-evaluates only the rules that name the given control, here a.
    controls.evaluateRulesNaming(a, redrawPaint);
    EXPECT_EQ(target.commands.back(), (Command{6, 60, redrawPaint}));
    EXPECT_EQ(target.commands.size(), 2u) << "the a-and-b rule no longer holds";
    controls.evaluateRulesNaming(target, redrawPaint);
    EXPECT_EQ(target.commands.size(), 2u) << "only other controls' rules are evaluated";
}

TEST_F(Dialog, SetControlStateDrawsOnlyWhatIsShown) {
    StubWidget& shown = add(20, {0, 0, 1, 1}, 300, 0);
    StubWidget& hidden = add(21, {0, 0, 1, 1}, 300, 1);
    // After filing, page 0 of group 300 is shown, so id 20 is visible and id 21 is not.
    controls.fileIntoPages();
    controls.setControlState(20, 3, 4);
    controls.setControlState(21, 3, 4);
    controls.setControlState(99, 3, 4);  // no such control
    // A shown control is told to paint, and a hidden one to change without drawing.
    EXPECT_EQ(shown.commands, (std::vector<Command>{{3, 4, redrawPaint}}));
    EXPECT_EQ(hidden.commands, (std::vector<Command>{{3, 4, redrawNone}}));
}

TEST_F(Dialog, HoverAndDoubleClick) {
    StubWidget& left = add(1, {0, 0, 10, 10});
    StubWidget& right = add(2, {20, 0, 10, 10});
    right.acceptsDoubleClick = true;
    controls.trackHover(controls.hoverTarget(5, 5));
    // Moving within the same control sends no further hover call.
    controls.trackHover(controls.hoverTarget(6, 5));
    // Crossing to the right control ends the left one's hover and starts its own; moving off both
    // then ends the right one's.
    controls.trackHover(controls.hoverTarget(25, 5));
    controls.trackHover(controls.hoverTarget(50, 50));
    EXPECT_EQ(left.hovers, (std::vector<bool>{true, false}));
    EXPECT_EQ(right.hovers, (std::vector<bool>{true, false}));
    // Only a control that wants double clicks accepts one at its position.
    EXPECT_TRUE(controls.doubleClickAccepts(25, 5));
    EXPECT_FALSE(controls.doubleClickAccepts(5, 5));
}

TEST(DialogRecords, ReadWhatIsThereAndRefuseWhatCannotBe) {
    const DialogSetup setup{1000, 12, 3, -1, 134, 2};
    std::vector<uint8_t> bytes = encodeDialogSetup(setup);
    DialogSetup back{};
    ASSERT_TRUE(readDialogSetup(bytes.data(), bytes.size(), back));
    EXPECT_EQ(back.firstControlId, 1000);
    EXPECT_EQ(back.initCallbackIndex, -1);
    EXPECT_EQ(back.groupCount, 2);
    // 23 bytes are too few for a setup record.
    EXPECT_FALSE(readDialogSetup(bytes.data(), 23, back));
    // A second field of 0x7FFFFFFF is refused even with all the bytes present.
    std::vector<uint8_t> huge = encodeDialogSetup({1000, 0x7FFFFFFF, -1, -1, 0, 0});
    EXPECT_FALSE(readDialogSetup(huge.data(), huge.size(), back));

    std::vector<uint8_t> rect = encodeHelpLineRect({8, 400, 300, 14});
    EXPECT_EQ(readHelpLineRect(rect.data(), rect.size()), (WidgetRect{8, 400, 300, 14}));
    // Seven bytes read as the zero rectangle instead of failing.
    EXPECT_EQ(readHelpLineRect(rect.data(), 7), (WidgetRect{0, 0, 0, 0}));

    std::vector<uint8_t> rules = encodeRules({{0, 1, 2, 3, 4}, {9, 5, 6, 7, 8}});
    EXPECT_EQ(readRules(rules.data(), rules.size()).size(), 2u);
    rules[3] = 200;  // claims 200 rules
    EXPECT_EQ(readRules(rules.data(), rules.size()).size(), 2u) << "a count beyond the bytes is cut";
    // One byte short leaves only one whole rule.
    EXPECT_EQ(readRules(rules.data(), rules.size() - 1).size(), 1u);
}

TEST(PageGroupRecord, PagesMustFitTheRecord) {
    std::vector<uint8_t> bytes = {0, 1, 0, 2, 0, 30, 0, 40, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 2,
                                  0, 0, 0, 5, 0, 0, 0, 3, 0, 0, 0x17, 0x70, 0, 0, 0, 6, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF};
    PageGroupRecord record;
    ASSERT_TRUE(readPageGroupRecord(bytes.data(), bytes.size(), record));
    EXPECT_EQ(record.groupRect, (WidgetRect{1, 2, 30, 40}));
    EXPECT_EQ(record.groupPicture, -1);
    ASSERT_EQ(record.pages.size(), 2u);
    EXPECT_EQ(record.pages[0].capacity, 3);
    EXPECT_EQ(record.pages[0].pagePicture, 6000);
    EXPECT_EQ(record.pages[1].pagePicture, -1);
    // Unlike rules, a page group record one byte short is refused outright.
    EXPECT_FALSE(readPageGroupRecord(bytes.data(), bytes.size() - 1, record));
    bytes[19] = 0xFF;  // 255 pages claimed
    // A page count past the bytes is refused, not cut down as rule counts are.
    EXPECT_FALSE(readPageGroupRecord(bytes.data(), bytes.size(), record));
}

}  // namespace
