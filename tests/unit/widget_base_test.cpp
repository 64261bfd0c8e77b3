// The widget base without a window: the CONT record, rules, callbacks and member references.
#include <gtest/gtest.h>

#include <cstring>

#include "widgets/callback_table.h"
#include "widgets/control_record.h"
#include "widgets/member_reference.h"
#include "widgets/widget.h"

namespace {

// The record is written into a buffer of exactly controlRecordBytes. Reading fails on a buffer one
// byte short or on a null buffer.
TEST(ControlRecord, RoundTripsAndRefusesShortRecords) {
    ControlRecord r{};
    r.kind = kindSlider;
    r.recordId = 1234;
    r.labelIndex = 7;
    r.hitRect = {-3, 4, 100, 20};
    r.drawRect = {1, 2, 3, 4};
    r.hoverRect = {5, 6, 7, 8};
    r.labelRect = {9, 10, 11, 12};
    r.helpIndex = -1;
    r.tooltipIndex = 12;
    r.labelPainterIndex = 4;
    r.onChangeIndex = 30;
    r.disabledPicture = -1;
    r.valueGetterIndex = 3;
    r.valueKey = int32_t(fourCharCode("L1CV"));
    r.pageGroup = 134;
    r.pageValue = 2;
    r.enabled = 1;
    uint8_t bytes[controlRecordBytes];
    writeControlRecord(r, bytes);
    EXPECT_EQ(std::memcmp(bytes, "SLID", 4), 0) << "kind codes are stored big-endian";
    ControlRecord back{};
    ASSERT_TRUE(readControlRecord(bytes, sizeof bytes, back));
    EXPECT_EQ(back.kind, r.kind);
    EXPECT_EQ(back.hitRect, r.hitRect);
    EXPECT_EQ(back.labelRect, r.labelRect);
    EXPECT_EQ(back.valueKey, r.valueKey);
    EXPECT_EQ(back.pageGroup, 134);
    EXPECT_EQ(back.helpIndex, -1);
    EXPECT_EQ(back.enabled, 1);
    EXPECT_FALSE(readControlRecord(bytes, controlRecordBytes - 1, back));
    EXPECT_FALSE(readControlRecord(nullptr, controlRecordBytes, back));
}

TEST(WidgetRect, EdgesAreInside) {
    // The fields are x, y, width, height, and the far edges count as inside. x runs from 10 to 15
    // and y from 20 to 23, so 16 and 24 fall outside.
    const WidgetRect r{10, 20, 5, 3};
    EXPECT_TRUE(r.contains(10, 20));
    EXPECT_TRUE(r.contains(15, 23));
    EXPECT_FALSE(r.contains(16, 23));
    EXPECT_FALSE(r.contains(15, 24));
    EXPECT_FALSE(r.contains(9, 20));
}

// The columns are the states a b = 00, 01, 10, 11, with state & 2 as a and state & 1 as b. Type 0
// is a, 1 not a, 2 a and b, 3 b only, 4 a only, 5 neither. Type 6 is a or b, 7 not a or b, 8 a or
// not b, 9 not both. Types outside 0 to 9 never hold.
TEST(ControlRule, EveryTypeOverEveryState) {
    // a b:        00     01     10     11
    const bool expected[10][4] = {
        {0, 0, 1, 1}, {1, 1, 0, 0}, {0, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 0},
        {1, 0, 0, 0}, {0, 1, 1, 1}, {1, 1, 0, 1}, {1, 0, 1, 1}, {1, 1, 1, 0},
    };
    for (int type = 0; type < 10; ++type)
        for (int state = 0; state < 4; ++state)
            EXPECT_EQ(ruleHolds(type, state & 2, state & 1), expected[type][state])
                << "type " << type << " a " << bool(state & 2) << " b " << bool(state & 1);
    EXPECT_FALSE(ruleHolds(10, true, true));
    EXPECT_FALSE(ruleHolds(-1, true, true));
}

struct Calls {
    int32_t a = 0, b = 0, key = 0;
};
// Stores its two arguments in the Calls object passed as owner.
void change(void* owner, int32_t a, int32_t b) {
    static_cast<Calls*>(owner)->a = a;
    static_cast<Calls*>(owner)->b = b;
}
// Records the key it was asked for and answers 77.
void getter(void* owner, int32_t key, int32_t* value) {
    static_cast<Calls*>(owner)->key = key;
    *value = 77;
}

class PlainWidget : public Widget {
public:
    using Widget::Widget;
    void draw() override {}
    void click() override {}
};

TEST(WidgetBind, IndicesOutsideTheTableBindNothing) {
    // Index 0 is the change callback and index 1 the value getter.
    const CallbackEntry rows[] = {callbackRow(callbackChange, change), callbackRow(callbackValueGetter, getter)};
    const CallbackTable table{rows, 2};
    const struct {
        int32_t change, getter;
        bool bound;
    } cases[] = {{0, 1, true}, {-1, -1, false}, {2, 5, false}, {-7, 1000000, false}};
    for (const auto& c : cases) {
        ControlRecord r{};
        r.onChangeIndex = c.change;
        r.valueGetterIndex = c.getter;
        r.valueKey = 42;
        PlainWidget widget(r, WidgetHost{});
        Calls calls;
        widget.bind(table, r, &calls);
        widget.notifyChange(5, 6);
        int32_t value = -1;
        EXPECT_EQ(widget.askValue(value), c.bound);
        EXPECT_EQ(calls.a, c.bound ? 5 : 0);
        EXPECT_EQ(value, c.bound ? 77 : -1);
        EXPECT_EQ(calls.key, c.bound ? 42 : 0);
    }
}

TEST(WidgetBase, DefaultsFollowTheRecord) {
    ControlRecord r{};
    r.hoverRect = {30, 40, 10, 10};
    r.tooltipIndex = -1;
    r.helpIndex = -1;
    r.enabled = 1;
    PlainWidget widget(r, WidgetHost{});
    std::string help;
    EXPECT_EQ(widget.tooltipIndex(), 0) << "-1 reads as no tooltip";
    // With helpIndex −1 there is no help text and the call returns −1. The anchor is the hover
    // rectangle's top-left corner. idleWanted −1 and validateChange 1 are the base widget's
    // answers.
    EXPECT_EQ(widget.helpText(help), -1);
    EXPECT_EQ(widget.stateValue(), 1);
    EXPECT_EQ(widget.anchorX(), 30);
    EXPECT_EQ(widget.anchorY(), 40);
    EXPECT_EQ(widget.idleWanted(), -1);
    EXPECT_EQ(widget.validateChange(), 1);
}

struct Counter {
    int32_t total = 0;
};
// Adds the amount to the Counter it is given. The tests pass different pointers to show how each
// reference reaches it.
void addTo(void* object, int32_t amount) { static_cast<Counter*>(object)->total += amount; }

TEST(MemberReference, CallsThroughTheAdjustmentsItCarries) {
    // A plain reference calls the object itself; one with a this-adjustment calls the member
    // that far inside; one through a virtual base follows the table the object points at.
    struct Outer {
        int32_t pad[2];
        Counter inner;
        const char* table;
    } outer{};
    const int32_t innerOffset = int32_t(offsetof(Outer, inner));
    // The table's second word holds the offset of inner, which the virtual-base reference reads.
    int32_t vbtable[2] = {0, innerOffset};
    outer.table = reinterpret_cast<const char*>(vbtable);

    MemberReference plain = memberReference(addTo);
    callMember(&outer.inner, plain, int32_t(2));
    MemberReference adjusted = plain;
    adjusted.thisAdjustment = innerOffset;
    callMember(&outer, adjusted, int32_t(3));
    MemberReference virtualBase = plain;
    virtualBase.vbptrOffset = int32_t(offsetof(Outer, table));
    virtualBase.vbtableIndex = 4;  // the second word of the table
    // This cancels the vbptr offset, so the object reached is outer plus the offset read from the
    // table: inner again.
    virtualBase.thisAdjustment = -int32_t(offsetof(Outer, table));
    callMember(&outer, virtualBase, int32_t(5));
    // All three calls reach inner: 2 + 3 + 5 = 10.
    EXPECT_EQ(outer.inner.total, 10);
}

}  // namespace
