// The radio group without a window: clicks, masks, the client's value, and the help and tooltip
// answers by pointer position.
#include <gtest/gtest.h>

#include <vector>

#include "widgets/radio_group_logic.h"

namespace {

// Three items in a row, 20 × 10 each, hit rectangles 10 apart: 0 at x 0..20, 1 at 30..50, 2 at
// 60..80, all at y 0..10.
RadioItems row(std::vector<int32_t> states) {
    RadioItems r;
    for (size_t i = 0; i < states.size(); ++i) {
        RadioItem item{};
        item.hitRect = {int16_t(30 * i), 0, 20, 10};
        item.help = item.tooltip = -1;
        item.state = states[i];
        r.items.push_back(item);
    }
    return r;
}

std::vector<int32_t> states(const RadioItems& r) {
    std::vector<int32_t> out;
    for (const RadioItem& item : r.items) out.push_back(item.state);
    return out;
}

TEST(RadioItems, AClickTurnsOnTheOffItemUnderThePointerAlone) {
    const struct {
        int32_t x, y;
        std::vector<int32_t> before;
        int32_t chosen;
        std::vector<int32_t> after;
    } cases[] = {
        {40, 5, {1, 0, -1}, 1, {0, 1, -1}},
        {50, 10, {1, 0, 0}, 1, {0, 1, 0}},   // the far corner is inside
        {0, 0, {0, 0, 1}, 0, {1, 0, 0}},
        {30, 5, {0, 1, 0}, -1, {0, 1, 0}},   // already on: nothing
        {70, 5, {1, 0, -1}, -1, {1, 0, -1}}, // disabled: nothing
        {25, 5, {1, 0, 0}, -1, {1, 0, 0}},   // between items
        {40, 11, {1, 0, 0}, -1, {1, 0, 0}},  // below them
        {10, 5, {0, 1, 1}, 0, {1, 0, 0}},    // every item that was on goes off
    };
    for (const auto& c : cases) {
        RadioItems r = row(c.before);
        EXPECT_EQ(r.click(c.x, c.y), c.chosen) << "at " << c.x << "," << c.y;
        EXPECT_EQ(states(r), c.after) << "at " << c.x << "," << c.y;
    }
}

TEST(RadioItems, OverlappingItemsGiveTheClickToTheFirstOneThatIsOff) {
    RadioItems r = row({1, 0});
    r.items[1].hitRect = {10, 0, 20, 10};  // shares x 10..20 with item 0
    EXPECT_EQ(r.click(15, 5), 1);
    EXPECT_EQ(states(r), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(r.itemAt(15, 5), 0) << "help and tooltips take the first item";
}

TEST(RadioItems, MasksSetOnAndDisabledItems) {
    const struct {
        int32_t disable, on;
        std::vector<int32_t> after;
    } cases[] = {
        {0, 0b010, {0, 1, 0}},
        {0b100, 0b001, {1, 0, -1}},
        {0b010, 0b010, {0, -1, 0}},  // disabled wins over on
        {0b111, 0, {1, -1, 0}},      // an on mask of 0 changes nothing, disable mask included
        {0, int32_t(0x80000000u) | 0b100, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        RadioItems r = row({1, -1, 0});
        r.applyMasks(c.disable, c.on);
        EXPECT_EQ(states(r), c.after) << "disable " << c.disable << " on " << c.on;
    }
}

TEST(RadioItems, TheClientsValueSetsEveryItemByItsBitDisabledOnesIncluded) {
    RadioItems r = row({1, -1, -1});
    r.applyValue(0b100);
    EXPECT_EQ(states(r), (std::vector<int32_t>{0, 0, 1}));
}

TEST(RadioItems, ItemsPastTheThirtySecondHaveNoBits) {
    RadioItems r = row(std::vector<int32_t>(34, 1));
    r.applyValue(-1);
    EXPECT_EQ(r.items[31].state, 1);
    EXPECT_EQ(r.items[32].state, 0);
    EXPECT_EQ(r.items[33].state, 0);
    r.applyMasks(-1, -1);
    EXPECT_EQ(r.items[31].state, -1);
    EXPECT_EQ(r.items[33].state, 0);
}

TEST(RadioItems, HelpAndTooltipAnswersDependOnTheItemUnderThePointer) {
    RadioItems r = row({1, 0, 0});
    r.items[0].help = 4;
    r.items[0].tooltip = 6;
    r.items[1].help = 1;
    r.items[1].tooltip = 7;
    const WidgetRect hover{0, 0, 100, 30};
    const struct {
        int32_t x, y, groupHelp, groupTooltip;
        int32_t helpCode, helpEntry, tooltip;
        WidgetRect tipRect;
    } cases[] = {
        {5, 5, 9, 12, ~4, 4, -6, {0, 0, 20, 10}},
        {45, 5, 9, 12, ~1, 1, -7, {30, 0, 20, 10}},
        {70, 5, 9, 12, -1, -1, 0, {60, 0, 20, 10}},  // item without help or tooltip
        {5, 20, 9, 12, ~9, 9, -12, hover},           // the group's own, between items
        {5, 20, -1, -1, -1, -1, 0, hover},
        {5, 20, 0, 0, -1, -1, 0, hover},             // entry 0 names no text
    };
    for (const auto& c : cases) {
        const RadioText help = r.help(c.x, c.y, c.groupHelp);
        EXPECT_EQ(help.code, c.helpCode) << "at " << c.x << "," << c.y;
        EXPECT_EQ(help.entry, c.helpEntry) << "at " << c.x << "," << c.y;
        EXPECT_EQ(r.tooltip(c.x, c.y, c.groupTooltip), c.tooltip) << "at " << c.x << "," << c.y;
        EXPECT_EQ(r.tooltipRect(c.x, c.y, hover), c.tipRect) << "at " << c.x << "," << c.y;
    }
}

TEST(RadioItems, HelpCodesAreEqualOnlyForTheSameText) {
    // The help line redraws only when the code changes: the item with entry 1 and the group's
    // own text between items must not share a code, nor two groups' own texts.
    RadioItems r = row({1, 0});
    r.items[0].help = 1;
    EXPECT_NE(r.help(5, 5, 7).code, r.help(5, 20, 7).code);
    EXPECT_NE(r.help(5, 20, 7).code, r.help(5, 20, 8).code);
    EXPECT_EQ(r.help(5, 5, 1).code, r.help(5, 20, 1).code) << "the same text needs no redraw";
}

}  // namespace
