// The draw pad's arithmetic: bitmap coordinates, the feedback circle and which polls report.
#include <gtest/gtest.h>

#include "widgets/draw_pad_logic.h"

namespace {

TEST(DrawPadCoordinates, ScaleFromThePadToTheBitmapAndTruncate) {
    const struct {
        WidgetRect pad;
        int32_t bitmapWidth, bitmapHeight;
        PadPoint client, expected;
    } cases[] = {
        {{10, 20, 100, 50}, 100, 50, {10, 20}, {0, 0}},
        {{10, 20, 100, 50}, 100, 50, {109, 69}, {99, 49}},
        {{10, 20, 100, 50}, 200, 25, {15, 23}, {10, 1}},     // 5 × 2 = 10, 3 ÷ 2 = 1
        {{10, 20, 100, 50}, 32, 32, {47, 51}, {11, 19}},     // 37 × 32 / 100 = 11.84, 31 × 32 / 50 = 19.84
        {{10, 20, 100, 50}, 32, 32, {5, 20}, {-1, 0}},       // left of the pad: -1.6 truncates to -1
        {{0, 0, 0, 0}, 32, 32, {5, 5}, {0, 0}},              // a pad of no size maps to the origin
        {{0, 0, 30000, 1}, 100000, 1, {29999, 0}, {99996, 0}},  // a product beyond 32 bits
    };
    for (const auto& c : cases)
        EXPECT_EQ(drawPadBitmapPoint(c.client, c.pad, c.bitmapWidth, c.bitmapHeight), c.expected)
            << c.pad << " bitmap " << c.bitmapWidth << " x " << c.bitmapHeight << " at " << c.client;
}

TEST(DrawPadFeedback, CirclesSitWhereThePointerIsOnScreen) {
    const WidgetRect pad{10, 10, 100, 100};
    const PadPoint press{40, 50}, pointer{43, 54};
    const struct {
        int32_t feedback, circleSize, bitmapWidth;
        FeedbackCircle expected;
    } cases[] = {
        {feedbackNone, 20, 100, {40, 50, 0}},
        {feedbackThroughPointer, 20, 100, {40, 50, 5}},  // a 3-4-5 triangle
        {feedbackAroundPointer, 20, 100, {43, 54, 10}},
        {feedbackAroundPress, 20, 100, {40, 50, 10}},
        {feedbackAroundPress, 20, 50, {40, 50, 20}},     // a half-size bitmap shows twice as large
        {feedbackAroundPress, 20, 0, {40, 50, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(feedbackCircle(c.feedback, press, pointer, c.circleSize, pad, c.bitmapWidth), c.expected)
            << "feedback " << c.feedback << " bitmap width " << c.bitmapWidth;
}

TEST(DrawPadTracking, MovesWithinTheThresholdAreNotMoves) {
    DrawPadDrag drag(drawPadEveryMove, 4, {50, 50});
    for (PadPoint q : {PadPoint{54, 50}, PadPoint{46, 54}, PadPoint{50, 46}, PadPoint{54, 54}}) {
        const auto poll = drag.poll(q);
        EXPECT_FALSE(poll.moved) << q;
        EXPECT_FALSE(poll.report) << q;
    }
    auto poll = drag.poll({55, 50});
    EXPECT_TRUE(poll.moved);
    EXPECT_TRUE(poll.report);
    // The next move is measured from the last one, not from the press.
    EXPECT_FALSE(drag.poll({59, 46}).moved);
    EXPECT_TRUE(drag.poll({59, 45}).moved);
    EXPECT_FALSE(drag.reportsRelease());
}

TEST(DrawPadTracking, ReleaseOnlyReportsTheLastPolledPoint) {
    DrawPadDrag drag(drawPadReleaseOnly, 4, {50, 50});
    EXPECT_EQ(drag.lastPolled(), (PadPoint{50, 50})) << "no poll yet: the press point";
    const auto poll = drag.poll({70, 50});
    EXPECT_TRUE(poll.moved) << "the pad repaints";
    EXPECT_FALSE(poll.report);
    drag.poll({72, 51});  // within the threshold of the last move, still the last polled point
    EXPECT_TRUE(drag.reportsRelease());
    EXPECT_EQ(drag.lastPolled(), (PadPoint{72, 51}));
}

}  // namespace
