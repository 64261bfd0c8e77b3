// The swatches' arithmetic: packed colours, where the palette popup opens, what a drag picks.
#include <gtest/gtest.h>

#include "data/bitmap.h"
#include "widgets/swatch_logic.h"

namespace {

// Red sits in bits 16–23, green in 8–15 and blue in 0–7; the top byte is ignored on unpacking and
// zero on packing.
TEST(SwatchColour, PacksAsRedGreenBlueFromBit16) {
    EXPECT_EQ(unpackColour(0x00FF8000), (SwatchColour{255, 128, 0}));
    EXPECT_EQ(unpackColour(int32_t(0xFF0000FFu)), (SwatchColour{0, 0, 255})) << "the top byte is not a colour";
    EXPECT_EQ(packColour({255, 128, 0}), 0x00FF8000);
    EXPECT_EQ(packColour({1, 2, 3}), 0x00010203);
}

// The popup opens 2 pixels below the swatch (100 + 10 + 2 = 112) when 112 + 48 fits the height.
// Otherwise it opens above (100 − 48 − 2 = 50). If x + 64 passes the width, it moves left to width
// − 64 − 4, so 160 gives 92.
TEST(PalettePopup, OpensBelowAboveOrShiftedLeft) {
    const WidgetRect swatch{100, 100, 20, 10};
    const struct {
        const char* where;
        int32_t clientWidth, clientHeight;
        PopupRect expected;
    } cases[] = {
        {"below", 400, 300, {100, 112, 64, 48}},
        {"below, touching the bottom", 400, 160, {100, 112, 64, 48}},
        {"above", 400, 159, {100, 50, 64, 48}},
        {"shifted left", 160, 300, {92, 112, 64, 48}},
        {"above and shifted", 163, 150, {95, 50, 64, 48}},
        {"touching the right edge", 164, 300, {100, 112, 64, 48}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(palettePopup(swatch, 64, 48, c.clientWidth, c.clientHeight), c.expected) << c.where;
}

class PalettePickTest : public testing::Test {
protected:
    // Only the first byte of each 3-byte pixel is set, so a picked colour is x << 4 | y in its low
    // byte.
    void SetUp() override {
        // Each pixel (x, y) of the 4 × 3 palette is 0x0000xy.
        ASSERT_TRUE(palette.create(24, 4, 3, colourKindPicture));
        int32_t step = 0;
        // step receives the row stride, which may exceed 3 × 4 bytes.
        uint8_t* top = palette.topRow(step);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) top[y * step + 3 * x] = uint8_t(x << 4 | y);
    }
    Bitmap palette;
    const PopupRect popup{10, 20, 4, 3};
};

// poll reports true only for a new point inside the popup. Point (12, 21) is (2, 1) in the
// picture, giving 0x21, and the release at (11, 22) is (1, 2), giving 0x12.
TEST_F(PalettePickTest, PreviewsEachNewPointInsideAndAcceptsTheReleasePoint) {
    PalettePick pick(palette, popup, 0x123456);
    EXPECT_FALSE(pick.poll({9, 20})) << "outside";
    EXPECT_EQ(pick.colour(), 0x123456);
    EXPECT_TRUE(pick.poll({12, 21}));
    EXPECT_EQ(pick.colour(), 0x21);
    EXPECT_FALSE(pick.poll({12, 21})) << "the same point previews once";
    EXPECT_TRUE(pick.release({11, 22}));
    EXPECT_EQ(pick.colour(), 0x12);
}

// A release outside returns false and puts back the colour held before the pick.
TEST_F(PalettePickTest, ReleaseOutsideRestoresTheStartColour) {
    PalettePick pick(palette, popup, 0x123456);
    EXPECT_TRUE(pick.poll({13, 22}));
    EXPECT_FALSE(pick.release({15, 22}));
    EXPECT_EQ(pick.colour(), 0x123456);
}

// (14, 23) is (4, 3) relative to the popup and clamps to column 3, row 2, giving 0x32. The release
// at (14, 20) clamps to column 3, row 0, giving 0x30.
TEST_F(PalettePickTest, TheFarEdgesPickTheLastColumnAndRow) {
    // Edges count as inside, but (14, 23) lies one past the picture: it must not read past it.
    PalettePick pick(palette, popup, 0);
    EXPECT_TRUE(pick.poll({14, 23}));
    EXPECT_EQ(pick.colour(), 0x32);
    EXPECT_TRUE(pick.release({14, 20}));
    EXPECT_EQ(pick.colour(), 0x30);
}

}  // namespace
