/*
 * Checks the picture writer against the decoder. packBits is compared with exact bytes and with a
 * local unpacker, and nearestSharedPaletteIndex with fixed indices. Pictures from
 * encodeIndexedPicture, encodeDirectPicture and encodeIndexedPictureFromRgb are played back
 * through playPicture and compared pixel by pixel. Widths are chosen on both sides of the row
 * sizes where the decoder switches between raw rows and 8-bit or 16-bit counts.
 */
#include "tools/writers/picture_encoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/bitmap.h"
#include "data/picture_decoder.h"
#include "data/shared_palette.h"

namespace {

// Reads PackBits with no limit: a flag of 128 or more repeats the next byte 257 − flag times, and
// a lower flag copies flag + 1 bytes.
std::vector<uint8_t> unpack(const std::vector<uint8_t>& packed) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < packed.size();) {
        uint8_t flag = packed[i++];
        if (flag >= 128)
            out.insert(out.end(), 257 - flag, packed[i++]);
        else {
            out.insert(out.end(), packed.begin() + i, packed.begin() + i + flag + 1);
            i += flag + 1;
        }
    }
    return out;
}

TEST(PictureEncoder, PackBitsWritesRunsAndLiteralsWithinTheirLimits) {
    struct Case {
        std::vector<uint8_t> input, expected;
    };
    const Case cases[] = {
        {{}, {}},
        {{7}, {0, 7}},
        {{7, 7}, {255, 7}},
        {{1, 2, 3}, {2, 1, 2, 3}},
        {{1, 2, 2, 2, 3}, {0, 1, 254, 2, 0, 3}},
    };
    // Two equal bytes already make a run (flag 255), a lone byte is a literal with flag 0, and a
    // run inside varied bytes splits the literal around it.
    for (const Case& c : cases) EXPECT_EQ(packBits(c.input.data(), c.input.size()), c.expected);

    std::vector<uint8_t> longRun(300, 9);  // 128 + 128 + 44
    // Each run is capped at 128 bytes, which is flag 129.
    EXPECT_EQ(packBits(longRun.data(), longRun.size()),
              (std::vector<uint8_t>{129, 9, 129, 9, 257 - 44, 9}));
    std::vector<uint8_t> noise(1000);
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 7 + i / 3);
    std::vector<uint8_t> packed = packBits(noise.data(), noise.size());
    EXPECT_EQ(unpack(packed), noise);
    // Walks the packed stream flag by flag, stepping 2 bytes past a run and flag + 2 past a
    // literal, and requires that no flag is 128.
    for (size_t i = 0; i < packed.size();) {
        ASSERT_NE(packed[i], 128) << "at " << i;
        i += packed[i] > 128 ? 2 : packed[i] + 2;
    }
}

TEST(PictureEncoder, NearestPaletteColourPrefersCubeAndGreys) {
    struct Case {
        uint8_t r, g, b;
        int expected;
    };
    // Near-black maps to 20, white to 235, near greys to entries 236 to 245 when they are nearer
    // than any cube level, and exact cube colours to their own cubeEntry.
    const Case cases[] = {
        {255, 255, 255, 235}, {0, 0, 0, 20},       {0x11, 0x11, 0x11, 236}, {0xEE, 0xEE, 0xEE, 245},
        {51, 102, 153, cubeEntry(1, 2, 3)},       {250, 5, 5, cubeEntry(5, 0, 0)},
        {130, 130, 130, 241},  // grey 0x88 = 136 lies nearer than the cube's 102 and 153
    };
    for (const Case& c : cases)
        EXPECT_EQ(nearestSharedPaletteIndex(c.r, c.g, c.b), c.expected)
            << int{c.r} << "," << int{c.g} << "," << int{c.b};
}

// Gives each pixel an index from 20 to 245: 20 plus (x × 7 + y × 13 + x × y) mod 226.
uint8_t indexAt(int x, int y) { return static_cast<uint8_t>(20 + (x * 7 + y * 13 + x * y) % 226); }

TEST(PictureEncoder, IndexedPicturesRoundTripThroughThePlayer) {
    // Widths below 8 bytes per row are stored unpacked, above 250 with 16-bit counts.
    for (int width : {1, 3, 7, 8, 46, 251, 300}) {
        const int height = 5;
        std::vector<uint8_t> indices;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) indices.push_back(x > width / 2 ? 200 : indexAt(x, y));
        std::vector<uint8_t> pict;
        std::string error;
        ASSERT_TRUE(encodeIndexedPicture(width, height, indices.data(), pict, error)) << error;
        EXPECT_EQ(pict.size() % 2, 0u);
        // The leading size word holds the low 16 bits of the total length; a 70000-byte picture
        // would store 4464.
        EXPECT_EQ(pict[0] << 8 | pict[1], static_cast<int>(pict.size() & 0xFFFF));

        Bitmap bitmap;
        ASSERT_TRUE(playPicture(pict.data(), pict.size(), bitmap, &error)) << width << ": " << error;
        ASSERT_EQ(bitmap.size(), (BitmapSize{width, height, 8}));
        int32_t step = 0;
        const uint8_t* top = bitmap.topRow(step);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(top[y * step + x], indices[y * width + x]) << "width " << width << " at " << x << "," << y;
    }
}

TEST(PictureEncoder, DirectPicturesRoundTripThroughThePlayer) {
    for (int width : {1, 2, 63, 70}) {  // one pixel is unpacked; 70 pixels make rows of 280 bytes
        const int height = 4;
        std::vector<uint8_t> rgb;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c) rgb.push_back(static_cast<uint8_t>(x * 3 + y * 50 + c * 80));
        std::vector<uint8_t> pict;
        std::string error;
        ASSERT_TRUE(encodeDirectPicture(width, height, rgb.data(), pict, error)) << error;
        Bitmap bitmap;
        ASSERT_TRUE(playPicture(pict.data(), pict.size(), bitmap, &error)) << width << ": " << error;
        ASSERT_EQ(bitmap.size(), (BitmapSize{width, height, 24}));
        int32_t step = 0;
        const uint8_t* top = bitmap.topRow(step);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint8_t* in = &rgb[3 * (y * width + x)];
                const uint8_t* out = top + y * step + 3 * x;
                // The input is red, green, blue per pixel, while the bitmap holds blue, green,
                // red.
                ASSERT_EQ(out[2], in[0]) << width << " red at " << x << "," << y;
                ASSERT_EQ(out[1], in[1]) << width << " green at " << x << "," << y;
                ASSERT_EQ(out[0], in[2]) << width << " blue at " << x << "," << y;
            }
    }
}

TEST(PictureEncoder, RgbImagesAreMappedToThePalette) {
    const uint8_t rgb[] = {255, 255, 255, 0, 0, 0, 51, 102, 153};
    std::vector<uint8_t> pict;
    std::string error;
    // Uses the same colours as the palette test: white goes to 235, black to 20 and (51, 102, 153)
    // to its cube entry.
    ASSERT_TRUE(encodeIndexedPictureFromRgb(3, 1, rgb, pict, error)) << error;
    Bitmap bitmap;
    ASSERT_TRUE(playPicture(pict.data(), pict.size(), bitmap, &error)) << error;
    int32_t step = 0;
    const uint8_t* top = bitmap.topRow(step);
    EXPECT_EQ(top[0], 235);
    EXPECT_EQ(top[1], 20);
    EXPECT_EQ(top[2], cubeEntry(1, 2, 3));
}

// Non-positive or too-large dimensions must report "outside"; 16383 indexed or 4096 direct pixels
// in one row must report "exceed".
TEST(PictureEncoder, SizesTheFormatCannotHoldAreRefused) {
    struct Case {
        bool direct;
        int width, height;
        const char* reason;
    };
    const Case cases[] = {
        {false, 0, 5, "outside"},  {false, 5, -1, "outside"}, {false, 40000, 1, "outside"},
        {false, 16383, 1, "exceed"}, {true, 4096, 1, "exceed"}, {true, 1, 32768, "outside"},
    };
    // One zero buffer, large enough for every case, is shared by all; only its size matters.
    std::vector<uint8_t> pixels(3 * 16384);
    for (const Case& c : cases) {
        std::vector<uint8_t> pict;
        std::string error;
        bool made = c.direct ? encodeDirectPicture(c.width, c.height, pixels.data(), pict, error)
                             : encodeIndexedPicture(c.width, c.height, pixels.data(), pict, error);
        EXPECT_FALSE(made) << c.width << " x " << c.height;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
