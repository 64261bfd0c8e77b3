// The progress bar's record and its steps, without a window.
#include <gtest/gtest.h>

#include <vector>

#include "tools/writers/label_records.h"
#include "widgets/progress_bar_logic.h"

namespace {

TEST(ProgressBarRecord, RoundTripsAndRefusesShortRecords) {
    // 70000 needs more than 16 bits, so the round trip shows the index keeps its full width; a
    // 3-byte buffer is refused and leaves the index at -1.
    const std::vector<uint8_t> bytes = encodeProgressBarRecord(ProgressBarRecord{70000});
    ASSERT_EQ(bytes.size(), progressBarRecordBytes);
    ProgressBarRecord back;
    EXPECT_FALSE(readProgressBarRecord(bytes.data(), 3, back));
    EXPECT_EQ(back.registerIndex, -1);
    ASSERT_TRUE(readProgressBarRecord(bytes.data(), bytes.size(), back));
    EXPECT_EQ(back.registerIndex, 70000);
}

TEST(ProgressSteps, EachStepAddsTheWidthOverTheCount) {
    const struct {
        int32_t width, count;
        std::vector<int32_t> filled;  // after each step
    } cases[] = {
        {100, 10, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {100, 3, {33, 66, 100}},
        {7, 2, {3, 7}},
        {100, 1, {100, 100, 100}},  // steps past the count stay inside the bar
    };
    // The filled width truncates: 100 over 3 steps gives 33 and then 66, not 67, and 7 over 2
    // gives 3. Steps past the count stay at the full width.
    for (const auto& c : cases) {
        ProgressSteps steps;
        steps.start(c.count, c.width);
        EXPECT_EQ(steps.total, float(c.count));
        EXPECT_EQ(steps.filledWidth(c.width), 0);
        std::vector<int32_t> filled;
        for (size_t i = 0; i < c.filled.size(); ++i) {
            steps.advance();
            filled.push_back(steps.filledWidth(c.width));
        }
        EXPECT_EQ(filled, c.filled) << c.count << " steps over " << c.width;
    }
}

// start empties the bar whatever was filled before; a count of zero or below never fills it,
// however many steps follow.
TEST(ProgressSteps, StartAgainEmptiesTheBarAndACountOfZeroNeverFillsIt) {
    ProgressSteps steps;
    steps.start(4, 100);
    steps.advance();
    steps.advance();
    EXPECT_EQ(steps.filledWidth(100), 50);
    steps.start(5, 100);
    EXPECT_EQ(steps.filledWidth(100), 0);
    for (int32_t count : {0, -3}) {
        steps.start(count, 100);
        for (int i = 0; i < 5; ++i) steps.advance();
        EXPECT_EQ(steps.filledWidth(100), 0) << "count " << count;
    }
}

}  // namespace
