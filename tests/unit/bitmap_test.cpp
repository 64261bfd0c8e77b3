/*
 * Checks Bitmap's layout and conversions. create writes a 40-byte info header, then a colour
 * description chosen by stored depth and kind, then zeroed bottom-up rows padded to four bytes; a
 * refused create leaves the bitmap empty. topRow and storedRows reach the same rows from opposite
 * ends, and storedRows reports the row length in pixels. makePaletteCopy dithers 24-bit or
 * grey-table colours onto the shared palette's colour cube through ditherMatrix and the shared
 * colourMap, and fillFrom24 packs 24-bit pixels into 32-bit words. The last tests pin the shared
 * palette's description and its colourMap, which one dithering test changes and must restore.
 */
#include "data/bitmap.h"

#include <gtest/gtest.h>

#include <cstring>

#include "data/shared_palette.h"

namespace {

// One create request with what it must produce: the stored depth, the padded row length, the
// header-plus-description length and the compression expected for the requested depth, width,
// height and kind.
struct CreateCase {
    int32_t depth, width, height, kind;
    int32_t storedDepth, rowBytes, headerBytes;
    uint32_t compression;
};

// Names each parameterised case by its request, so a failing instance shows which create call it
// was.
std::ostream& operator<<(std::ostream& out, const CreateCase& c) {
    return out << "create(" << c.depth << ", " << c.width << ", " << c.height << ", " << c.kind << ")";
}

class BitmapCreate : public testing::TestWithParam<CreateCase> {};

TEST_P(BitmapCreate, LaysOutHeaderColourDescriptionAndRows) {
    const CreateCase& c = GetParam();
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.create(c.depth, c.width, c.height, c.kind));
    // The size carries the stored depth, not the requested one.
    EXPECT_EQ(bitmap.size(), (BitmapSize{c.width, c.height, c.storedDepth}));
    EXPECT_EQ(bitmap.rowBytes(), c.rowBytes);
    EXPECT_EQ(bitmap.headerBytes(), c.headerBytes);
    // Image bytes are the padded row length times the height, e.g. 32 × 10 = 320 for the first
    // case.
    EXPECT_EQ(bitmap.imageBytes(), c.rowBytes * c.height);

    const BitmapInfoHeader& header = *bitmap.info();
    EXPECT_EQ(header.size, 40u);
    EXPECT_EQ(header.width, c.width);
    EXPECT_EQ(header.height, c.height) << "rows are stored bottom-up";
    EXPECT_EQ(header.planes, 1);
    EXPECT_EQ(header.bitCount, c.storedDepth);
    EXPECT_EQ(header.compression, c.compression);

    // The colour description starts right after the 40-byte header, and its form depends on the
    // stored depth and kind.
    const uint8_t* table = reinterpret_cast<const uint8_t*>(bitmap.info()) + 40;
    // 32-bit storage carries three 4-byte channel masks, red then green then blue, which is why
    // its header is 40 + 12 = 52 bytes and its compression is bit fields.
    if (c.storedDepth == 32) {
        uint32_t masks[3];
        std::memcpy(masks, table, sizeof masks);
        EXPECT_EQ(masks[0], 0xFF0000u);
        EXPECT_EQ(masks[1], 0x00FF00u);
        EXPECT_EQ(masks[2], 0x0000FFu);
    } else if (c.storedDepth <= 8 && c.kind == colourKindGrey) {
        for (int i = 0; i < 256; ++i) {
            ASSERT_EQ(table[4 * i], i);
            ASSERT_EQ(table[4 * i + 1], i);
            ASSERT_EQ(table[4 * i + 2], i);
            ASSERT_EQ(table[4 * i + 3], 0);
        }
    } else if (c.storedDepth <= 8) {
        // Other bitmaps of 8 bits or fewer carry 2-byte entries holding the identity indices: 256
        // × 2 = 512 bytes at 8 bits, 16 × 2 = 32 at 4 bits.
        for (int i = 0; i < (1 << c.storedDepth); ++i) {
            uint16_t index;
            std::memcpy(&index, table + 2 * i, 2);
            ASSERT_EQ(index, i) << "entry " << i;
        }
    }
    int32_t length = 0;
    // Every pixel byte, padding included, starts at zero.
    const uint8_t* pixels = bitmap.storedRows(length);
    for (int32_t i = 0; i < bitmap.imageBytes(); ++i) ASSERT_EQ(pixels[i], 0) << "pixel byte " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Depths, BitmapCreate,
    testing::Values(
        // 32 bits of picture kind are stored as 24; rows of 10 pixels pad 30 bytes to 32.
        CreateCase{32, 10, 10, colourKindPicture, 24, 32, 40, compressionRgb},
        CreateCase{32, 10, 10, colourKindPalette, 32, 40, 52, compressionBitFields},
        CreateCase{32, 3, 2, colourKindGrey, 32, 12, 52, compressionBitFields},
        CreateCase{8, 3, 2, colourKindPalette, 8, 4, 40 + 512, compressionRgb},
        CreateCase{8, 46, 46, colourKindPicture, 8, 48, 40 + 512, compressionRgb},
        CreateCase{8, 3, 2, colourKindGrey, 8, 4, 40 + 1024, compressionRgb},
        CreateCase{4, 9, 3, colourKindPicture, 4, 8, 40 + 32, compressionRgb},
        CreateCase{24, 1, 1, colourKindPalette, 24, 4, 40, compressionRgb}));

// A refused create still records the requested width and height, with depth 0, and hands out no
// rows.
TEST(Bitmap, RefusedRequestsLeaveItEmptyWithTheRequestedSize) {
    struct Refused {
        int32_t depth, width, height, kind;
    };
    // Refused here: depth 16, depth 1 of picture kind, zero width, negative height, kind 3, and
    // sizes whose image bytes pass 32 bits, e.g. 40000 rows of 160000 bytes.
    const Refused cases[] = {
        {16, 4, 4, colourKindPalette}, {1, 4, 4, colourKindPicture}, {8, 0, 4, colourKindPicture},
        {8, 4, -2, colourKindPicture}, {8, 4, 4, 3}, {32, 40000, 40000, colourKindPalette},
        {24, 0x7FFFFFFF, 0x7FFFFFFF, colourKindPicture},
    };
    for (const Refused& c : cases) {
        Bitmap bitmap;
        EXPECT_FALSE(bitmap.create(c.depth, c.width, c.height, c.kind)) << c.depth << " " << c.width;
        EXPECT_TRUE(bitmap.empty());
        EXPECT_EQ(bitmap.size(), (BitmapSize{c.width, c.height, 0}));
        // Both outputs start at 7 so the check below shows that topRow writes a zero step rather
        // than leaving it untouched.
        int32_t step = 7, length = 7;
        EXPECT_EQ(bitmap.topRow(step), nullptr);
        EXPECT_EQ(step, 0);
        EXPECT_EQ(bitmap.storedRows(length), nullptr);
    }
}

TEST(Bitmap, RecreatingReplacesTheOldContents) {
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.create(24, 5, 5, colourKindPicture));
    // A refused second create drops the 24-bit bitmap made above and reports the new request with
    // depth 0.
    EXPECT_FALSE(bitmap.create(16, 2, 3, colourKindPicture));
    EXPECT_EQ(bitmap.size(), (BitmapSize{2, 3, 0}));
    bitmap.release();
    EXPECT_TRUE(bitmap.empty());
}

// Five 24-bit pixels need 15 bytes, padded to 16. With rows stored bottom-up, the top row is the
// fourth stored row at 3 × 16, and a step of -16 walks back to the first.
TEST(Bitmap, TopRowIsTheLastStoredRowWithANegativeStep) {
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.create(24, 5, 4, colourKindPicture));
    int32_t step = 0, length = 0;
    uint8_t* top = bitmap.topRow(step);
    uint8_t* first = bitmap.storedRows(length);
    EXPECT_EQ(step, -16);
    EXPECT_EQ(top, first + 3 * 16);
    EXPECT_EQ(top + 3 * step, first);
}

// At 4 bits, 8 padded bytes hold 16 pixels, so a 9-pixel row reports 16.
TEST(Bitmap, StoredRowLengthIsCountedInPixelsOfTheDepth) {
    struct Case {
        int32_t depth, width, expected;
    };
    // 24 bits: a padded row of 32 bytes holds 10 whole pixels; 8 bits: every padding byte counts.
    for (Case c : {Case{32, 10, 10}, Case{24, 10, 10}, Case{24, 1, 1}, Case{8, 3, 4}, Case{4, 9, 16}}) {
        Bitmap bitmap;
        ASSERT_TRUE(bitmap.create(c.depth, c.width, 2, colourKindPalette));
        int32_t length = 0;
        bitmap.storedRows(length);
        EXPECT_EQ(length, c.expected) << "depth " << c.depth << ", width " << c.width;
    }
}

// A 24-bit bitmap of one colour, large enough to wrap the 16 × 16 matrix in both directions.
void fill24(Bitmap& bitmap, uint8_t red, uint8_t green, uint8_t blue) {
    ASSERT_TRUE(bitmap.create(24, 19, 18, colourKindPicture));
    int32_t length = 0;
    uint8_t* rows = bitmap.storedRows(length);
    for (int32_t i = 0; i < 18; ++i)
        for (int32_t j = 0; j < 19; ++j) {
            // Stored pixels run blue, green, red, and rows are rowBytes apart, so the padding
            // bytes stay zero.
            uint8_t* pixel = rows + i * bitmap.rowBytes() + 3 * j;
            pixel[0] = blue;
            pixel[1] = green;
            pixel[2] = red;
        }
}

// Pure white is cube level 5 on every channel and lands on entry 235, the cube's last; black lands
// on 20, its first. Exact levels need no dithering, so every pixel must match.
TEST(BitmapDither, WhiteAndBlackHitTheCubeCornersEverywhere) {
    for (auto [value, expected] : {std::pair<uint8_t, int>{255, 235}, {0, 20}}) {
        Bitmap source, copy;
        fill24(source, value, value, value);
        ASSERT_TRUE(source.makePaletteCopy(copy));
        EXPECT_EQ(copy.size(), (BitmapSize{19, 18, 8}));
        EXPECT_EQ(copy.headerBytes(), 40 + 512) << "the copy is of palette kind";
        int32_t length = 0;
        const uint8_t* rows = copy.storedRows(length);
        for (int32_t i = 0; i < 18; ++i)
            for (int32_t j = 0; j < 19; ++j)
                ASSERT_EQ(rows[i * copy.rowBytes() + j], expected) << "value " << int{value} << " at " << i << "," << j;
    }
}

TEST(BitmapDither, MidGreyMixesLevelsTwoAndThreeByTheMatrix) {
    Bitmap source, copy;
    fill24(source, 128, 128, 128);
    ASSERT_TRUE(source.makePaletteCopy(copy));
    int32_t length = 0;
    const uint8_t* rows = copy.storedRows(length);
    int levelThree = 0;
    for (int32_t i = 0; i < 18; ++i)
        for (int32_t j = 0; j < 19; ++j) {
            // 128 = 2 × 51 + 26: level 3 (153) where the threshold is below 26.
            int expected = ditherMatrix[i % 16][j % 16] < 26 ? cubeEntry(3, 3, 3) : cubeEntry(2, 2, 2);
            ASSERT_EQ(rows[i * copy.rowBytes() + j], expected) << "stored row " << i << ", column " << j;
            levelThree += expected == cubeEntry(3, 3, 3);
        }
    // Of 18 × 19 = 342 pixels, level 3 must fill more than a third (114) and less than two thirds
    // (228), which shows both levels are mixed.
    EXPECT_GT(levelThree, 18 * 19 / 3);
    EXPECT_LT(levelThree, 18 * 19 * 2 / 3);
}

TEST(BitmapDither, ComponentsAreDitheredSeparatelyAndMappedThroughTheColourMap) {
    // The copy reads the shared colourMap, so the test reverses the map to prove it is applied.
    // The map is restored before the ASSERT below can end the test early; a reversed map left
    // behind would break the identity check further down.
    SharedPalette& palette = sharedPalette();
    uint8_t saved[256];
    std::memcpy(saved, palette.colourMap, sizeof saved);
    for (int i = 0; i < 256; ++i) palette.colourMap[i] = static_cast<uint8_t>(255 - i);

    Bitmap source, copy;
    fill24(source, 255, 102, 0);  // exact cube levels 5, 2, 0: no dithering
    bool made = source.makePaletteCopy(copy);
    std::memcpy(palette.colourMap, saved, sizeof saved);
    ASSERT_TRUE(made);
    int32_t length = 0;
    // Levels 5, 2, 0 give that cube entry, which the reversed map turns into 255 minus it.
    EXPECT_EQ(copy.storedRows(length)[0], 255 - cubeEntry(5, 2, 0));
}

TEST(BitmapDither, GreyKindBitmapsDitherTheirTableColours) {
    Bitmap grey, copy;
    // In an 8-bit grey bitmap, index i names the grey (i, i, i). Filling with 128 therefore mixes
    // like mid grey in a 24-bit source, and the single 255 gives white.
    ASSERT_TRUE(grey.create(8, 16, 16, colourKindGrey));
    int32_t length = 0;
    uint8_t* rows = grey.storedRows(length);
    for (int32_t i = 0; i < 16; ++i)
        for (int32_t j = 0; j < 16; ++j) rows[i * grey.rowBytes() + j] = 128;
    rows[0] = 255;
    ASSERT_TRUE(grey.makePaletteCopy(copy));
    const uint8_t* out = copy.storedRows(length);
    EXPECT_EQ(out[0], 235);
    // The matrix is indexed by stored row and column: stored row 0, column 1 here, and stored row
    // 5, column 7 next.
    EXPECT_EQ(out[1], ditherMatrix[0][1] < 26 ? cubeEntry(3, 3, 3) : cubeEntry(2, 2, 2));
    EXPECT_EQ(out[copy.rowBytes() * 5 + 7], ditherMatrix[5][7] < 26 ? cubeEntry(3, 3, 3) : cubeEntry(2, 2, 2));
}

TEST(BitmapDither, IndexedBitmapsHaveNoColoursToDither) {
    Bitmap indexed, copy;
    // An 8-bit picture-kind bitmap holds identity indices, not colours. The copy is refused, and
    // the target made beforehand is emptied.
    ASSERT_TRUE(indexed.create(8, 4, 4, colourKindPicture));
    ASSERT_TRUE(copy.create(24, 2, 2, colourKindPicture));
    EXPECT_FALSE(indexed.makePaletteCopy(copy));
    EXPECT_TRUE(copy.empty());
}

TEST(Bitmap, FillFrom24PacksRedGreenBlueIntoWords) {
    Bitmap source, target;
    ASSERT_TRUE(source.create(24, 3, 2, colourKindPicture));
    ASSERT_TRUE(target.create(32, 3, 2, colourKindPalette));
    int32_t length = 0;
    uint8_t* in = source.storedRows(length);
    const uint8_t second[3] = {0x33, 0x22, 0x11};  // blue, green, red
    std::memcpy(in + 3, second, 3);
    const uint8_t topLeft[3] = {0xCC, 0xBB, 0xAA};
    // The first pixel of stored row 1 is the top-left pixel of this two-row, bottom-up image.
    std::memcpy(in + source.rowBytes(), topLeft, 3);
    ASSERT_TRUE(target.fillFrom24(source));
    const uint8_t* out = target.storedRows(length);
    uint32_t words[6];
    std::memcpy(words, out, 12);
    std::memcpy(words + 3, out + target.rowBytes(), 12);
    // The source's first pixel was left zero, so word 0 is zero.
    EXPECT_EQ(words[0], 0u);
    // Red takes the high byte: blue 0x33, green 0x22 and red 0x11 pack to 0x112233.
    EXPECT_EQ(words[1], 0x112233u);
    EXPECT_EQ(words[3], 0xAABBCCu);

    Bitmap wrongSize;
    ASSERT_TRUE(wrongSize.create(24, 3, 3, colourKindPicture));
    // A source of another size is refused.
    EXPECT_FALSE(target.fillFrom24(wrongSize));
    EXPECT_FALSE(source.fillFrom24(source)) << "only a 32-bit bitmap takes colours";
}

TEST(SharedPalette, DescriptionHoldsSystemColoursCubeAndGreys) {
    // Made-up system colours (i, 2i, 3i) carry a flag byte of 4 so the copy can be seen to clear
    // it.
    PaletteColour system[systemColourEntries];
    for (int i = 0; i < systemColourEntries; ++i)
        system[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(2 * i), static_cast<uint8_t>(3 * i), 0x04};
    PaletteColour entries[sharedPaletteEntries];
    // The 0xFF fill shows that every entry is written.
    std::memset(entries, 0xFF, sizeof entries);
    fillSharedPaletteDescription(entries, system);

    // Entry 0 is system colour 0 with its flag cleared.
    EXPECT_EQ(entries[0], (PaletteColour{0, 0, 0, 0}));
    EXPECT_EQ(entries[19], (PaletteColour{19, 38, 57, 0})) << "copied with flags cleared";
    EXPECT_EQ(entries[20], (PaletteColour{0, 0, 0, 0}));
    // The cube starts at 20 and steps 36 per red level, 6 per green and 1 per blue, each level
    // worth 51, so levels 1, 2, 3 give (51, 102, 153).
    EXPECT_EQ(entries[20 + 36 * 1 + 6 * 2 + 3], (PaletteColour{51, 102, 153, 0}));
    EXPECT_EQ(entries[235], (PaletteColour{255, 255, 255, 0}));
    // The ten greys fall between the cube's own grey levels 0, 51, 102, 153, 204 and 255.
    const uint8_t greys[10] = {0x11, 0x22, 0x44, 0x55, 0x77, 0x88, 0xAA, 0xBB, 0xDD, 0xEE};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(entries[236 + i], (PaletteColour{greys[i], greys[i], greys[i], 0}));
    // From the end of the system range on, sharedPaletteColour must agree with the description.
    for (int i = systemColourEntries; i < sharedPaletteEntries; ++i) {
        EXPECT_EQ(sharedPaletteColour(static_cast<uint8_t>(i)), entries[i]) << "index " << i;
    }
}

TEST(SharedPalette, ColourMapIsTheIdentityUntilSetUp) {
    // Holds only because the dithering test above restored the map it changed.
    for (int i = 0; i < 256; ++i) ASSERT_EQ(sharedPalette().colourMap[i], i);
    EXPECT_FALSE(sharedPalette().paletteMode);
}

}  // namespace
