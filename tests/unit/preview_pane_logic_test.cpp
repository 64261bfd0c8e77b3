// The preview pane's record and what a show request puts on screen, without a window.
#include <gtest/gtest.h>

#include <climits>

#include "tools/writers/label_records.h"
#include "widgets/preview_pane_logic.h"

namespace {

// A record one byte short is refused, and the reader still sets the three indices to -1. The full
// record gives back the five fields in the order they were built.
TEST(PreviewPaneRecord, RoundTripsAndRefusesShortRecords) {
    const PreviewPaneRecord r{74, 132, 120, 3000, 75};
    const std::vector<uint8_t> bytes = encodePreviewPaneRecord(r);
    ASSERT_EQ(bytes.size(), previewPaneRecordBytes);
    PreviewPaneRecord back;
    EXPECT_FALSE(readPreviewPaneRecord(bytes.data(), bytes.size() - 1, back));
    EXPECT_EQ(back.registerIndex, -1);
    EXPECT_EQ(back.rendererIndex, -1);
    EXPECT_EQ(back.placeholderPicture, -1);
    ASSERT_TRUE(readPreviewPaneRecord(bytes.data(), bytes.size(), back));
    EXPECT_EQ(back.registerIndex, 74);
    EXPECT_EQ(back.bitmapWidth, 132);
    EXPECT_EQ(back.bitmapHeight, 120);
    EXPECT_EQ(back.placeholderPicture, 3000);
    EXPECT_EQ(back.rendererIndex, 75);
}

// previewShowArea reports whole only when the request covers the full 132 × 132 bitmap, and then
// returns the pane's size. Any other request is clipped to both bitmap and pane: 120 + 50 stops at
// 132 for a width of 12, and x -5 with width 20 becomes x 0 with width 15. An empty, negative or
// outside request gives all zeros, and INT_MAX sizes clip without overflow to 131 × 130 from (1,
// 2).
TEST(PreviewShowArea, WholeWhenTheBitmapsFullSizeElseThePartClipped) {
    const struct {
        const char* name;
        int32_t paneWidth, paneHeight;  // the bitmap is 132 x 132
        int32_t x, y, width, height;
        PreviewArea expected;
    } cases[] = {
        {"full size", 132, 132, 0, 0, 132, 132, {true, 0, 0, 132, 132}},
        {"full size, smaller pane", 100, 80, 0, 0, 132, 132, {true, 0, 0, 100, 80}},
        {"one row", 132, 132, 0, 7, 132, 1, {false, 0, 7, 132, 1}},
        {"inner part", 132, 132, 5, 4, 10, 6, {false, 5, 4, 10, 6}},
        {"past the right edge", 132, 132, 120, 0, 50, 2, {false, 120, 0, 12, 2}},
        {"past the pane's edge", 100, 132, 90, 0, 30, 1, {false, 90, 0, 10, 1}},
        {"from the left of the bitmap", 132, 132, -5, 10, 20, 3, {false, 0, 10, 15, 3}},
        {"wholly outside", 132, 132, 140, 0, 10, 10, {false, 0, 0, 0, 0}},
        {"empty", 132, 132, 10, 10, 0, 5, {false, 0, 0, 0, 0}},
        {"negative size", 132, 132, 10, 10, -4, 5, {false, 0, 0, 0, 0}},
        {"huge", 132, 132, INT_MAX, INT_MAX, INT_MAX, INT_MAX, {false, 0, 0, 0, 0}},
        {"huge size", 132, 132, 1, 2, INT_MAX, INT_MAX, {false, 1, 2, 131, 130}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(previewShowArea(132, 132, c.paneWidth, c.paneHeight, c.x, c.y, c.width, c.height), c.expected)
            << c.name;
}

}  // namespace
