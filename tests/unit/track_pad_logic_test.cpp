// The track pad's arithmetic: the motion it reports and the background it restores.
#include <gtest/gtest.h>

#include "data/bitmap.h"
#include "data/shared_palette.h"
#include "widgets/track_pad_logic.h"

namespace {

// Mode 0 puts the value on x and mode 1 on y. Mode 2 splits it into a signed high half for x and a
// signed low half for y: 0x0001FFFF gives (1, −1). Modes 3 to 5 report no motion.
TEST(TrackPadMotion, RefreshPutsTheValueOnTheModesAxes) {
    const struct {
        int32_t mode;
        int32_t value;
        PadMotion expected;
    } cases[] = {
        {0, 37, {37, 0}},
        {0, -5, {-5, 0}},
        {1, 37, {0, 37}},
        {2, int32_t(0x0007000Bu), {7, 11}},
        {2, int32_t(0xFFFE0003u), {-2, 3}},  // both halves are signed
        {2, int32_t(0x0001FFFFu), {1, -1}},
        {3, 37, {0, 0}},
        {4, 37, {0, 0}},
        {5, 37, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refreshMotion(c.mode, c.value), c.expected) << "mode " << c.mode << " value " << c.value;
}

TEST(TrackPadMotion, DragsAreRelativeToThePressExceptMode3FromTheCentre) {
    const WidgetRect pad{10, 20, 31, 40};  // centre (25, 40): width ÷ 2 truncates
    const PadPoint press{30, 30};
    for (int32_t mode : {0, 1, 2, 4, 5})
        EXPECT_EQ(dragMotion(mode, press, {33, 28}, pad), (PadMotion{3, -2})) << "mode " << mode;
    // Mode 3 measures from the centre (25, 40): (33 − 25, 28 − 40) = (8, −12). The other modes
    // measure from the press at (30, 30): (3, −2).
    EXPECT_EQ(dragMotion(3, press, {33, 28}, pad), (PadMotion{8, -12}));
    EXPECT_EQ(dragMotion(3, press, {25, 40}, pad), (PadMotion{0, 0})) << "the centre reports nothing";
}

// The bytes go low first, so 0xRRGGBB is stored as blue, green, red. The step from topRow moves
// one row down, whatever its sign.
void setPixel24(Bitmap& b, int x, int y, uint32_t rgb) {
    int32_t step = 0;
    uint8_t* p = b.topRow(step) + y * step + 3 * x;
    p[0] = uint8_t(rgb), p[1] = uint8_t(rgb >> 8), p[2] = uint8_t(rgb >> 16);
}

TEST(TrackPadBackground, TakesThePicturesTopLeftAndBlackElsewhere) {
    // A 3 × 2 picture on a 2 × 3 pad: the first two columns of both rows, a black third row.
    Bitmap picture;
    ASSERT_TRUE(picture.create(24, 3, 2, colourKindPicture));
    const uint32_t colours[2][3] = {{0xFF0000, 0x00FF00, 0x0000FF}, {0x336699, 0xFFFFFF, 0x102030}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) setPixel24(picture, x, y, colours[y][x]);

    Bitmap background;
    // A 2 × 3 background from a 3 × 2 picture: column 2 is dropped and row 2, which the picture
    // lacks, stays black.
    ASSERT_TRUE(makePadBackground(&picture, 2, 3, background));
    EXPECT_EQ(background.size(), (BitmapSize{2, 3, 24}));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(bitmapPixel(background, x, y), y < 2 ? colours[y][x] : 0u) << x << "," << y;

    // It fills the 32-bit pad bitmap as it must: same size, 24 bits.
    Bitmap pad;
    ASSERT_TRUE(pad.create(32, 2, 3, colourKindPalette));
    // fillFrom24 copies a 24-bit bitmap of the same size into the 32-bit pad bitmap.
    ASSERT_TRUE(pad.fillFrom24(background));
    EXPECT_EQ(bitmapPixel(pad, 1, 1), 0xFFFFFFu);
}

TEST(TrackPadBackground, IndexedPicturesShowTheirPaletteColoursAndNoneIsBlack) {
    Bitmap picture;
    ASSERT_TRUE(picture.create(8, 2, 1, colourKindPicture));
    int32_t step = 0;
    uint8_t* top = picture.topRow(step);
    // Each cube step is 0x33 per channel: (5, 0, 0) shows 5 × 0x33 = 0xFF red, and (1, 2, 3) shows
    // 0x33, 0x66, 0x99.
    top[0] = uint8_t(cubeEntry(5, 0, 0));
    top[1] = uint8_t(cubeEntry(1, 2, 3));
    Bitmap background;
    ASSERT_TRUE(makePadBackground(&picture, 2, 1, background));
    EXPECT_EQ(bitmapPixel(background, 0, 0), 0xFF0000u);
    EXPECT_EQ(bitmapPixel(background, 1, 0), 0x336699u);

    // Without a picture the background is black at the requested size. A zero width has nothing to
    // allocate and fails.
    ASSERT_TRUE(makePadBackground(nullptr, 4, 4, background));
    EXPECT_EQ(background.size(), (BitmapSize{4, 4, 24}));
    EXPECT_EQ(bitmapPixel(background, 3, 3), 0u);
    EXPECT_FALSE(makePadBackground(nullptr, 0, 4, background)) << "no pixels to allocate";
}

}  // namespace
