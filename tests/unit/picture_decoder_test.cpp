/*
 * Feeds hand-built picture bytes to playPicture and checks either the bitmap it produces or the
 * error text it reports. Pict is a byte builder whose methods append big-endian fields and return
 * *this, so a picture reads as one chain. start writes the size word, frame and header; indexedMap
 * and directMap write a pixel-map opcode with its fields; literalRow and raw add row data; and end
 * pads to an even length before appending the end opcode. pixel8 and pixel24 read results back
 * through Bitmap::topRow, whose step is the byte distance from one row to the next. The failure
 * cases match a fragment of the error text, so rewording an error message can break them.
 */
#include "data/picture_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/bitmap.h"

namespace {

// Builds picture bytes by hand, so each test shows exactly what the player is given.
struct Pict {
    // Holds the bytes in the order they were written; play passes data() and size() to the decoder
    // unchanged.
    std::vector<uint8_t> bytes;

    // Keeps only the low 8 bits of v, so callers may pass wider values.
    Pict& u8(uint32_t v) { bytes.push_back(static_cast<uint8_t>(v)); return *this; }
    // Writes the high byte first: u16(0x0011) appends 0x00 and then 0x11.
    Pict& u16(uint32_t v) { return u8(v >> 8).u8(v); }
    Pict& u32(uint32_t v) { return u16(v >> 16).u16(v); }
    // Writes the four sides as 16-bit words in the order top, left, bottom, right.
    Pict& rect(int top, int left, int bottom, int right) { return u16(top).u16(left).u16(bottom).u16(right); }
    Pict& raw(const std::vector<uint8_t>& data) { bytes.insert(bytes.end(), data.begin(), data.end()); return *this; }
    Pict& zeros(size_t n) { bytes.insert(bytes.end(), n, 0); return *this; }
    // Adds one zero byte when the length is odd, so the next opcode starts at an even offset.
    Pict& align() { if (bytes.size() & 1) u8(0); return *this; }

    // Size word, frame, version opcode and version, header opcode and its 24 bytes.
    static Pict start(int top, int left, int bottom, int right) {
        Pict p;
        // Writes the size word as 0, which playPicture accepts in every test here. Then come the
        // frame, opcode 0x0011 with word 0x02FF, and opcode 0x0C00 with 24 zero bytes.
        p.u16(0).rect(top, left, bottom, right).u16(0x0011).u16(0x02FF).u16(0x0C00).zeros(24);
        return p;
    }
    // Pixel map fields after rowBytes; an 8-bit indexed one carries a two-entry colour table.
    Pict& pixelMapFields(int top, int left, int bottom, int right, int pixelSize) {
        // Only pixelSize 32 is treated as direct, so a 16-bit map takes the indexed layout with
        // its colour table, as the 16-bit failure case relies on.
        bool direct = pixelSize == 32;
        rect(top, left, bottom, right).u16(0).u16(direct ? 4 : 0).u32(0).u32(0x00480000).u32(0x00480000);
        u16(direct ? 16 : 0).u16(pixelSize).u16(direct ? 3 : 1).u16(direct ? 8 : pixelSize);
        u32(0).u32(0).u32(0);
        // Colour table: three zero fields, a count word of 1, then two 8-byte entries of zeros.
        if (!direct) u32(0).u16(0).u16(1).zeros(2 * 8);
        return *this;
    }
    // Writes two rectangles (0, 0, h, w) and a mode word of 0, both sized from the map's width and
    // height.
    Pict& rectsAndMode(int w, int h) { return rect(0, 0, h, w).rect(0, 0, h, w).u16(0); }
    // PackBitsRect / PackBitsRgn header of an 8-bit map.
    Pict& indexedMap(int top, int left, int bottom, int right, int rowBytes, bool masked = false) {
        // 0x0099 adds a mask region after the mode word. The 0x8000 bit on rowBytes marks a pixel
        // map; without it, as in the one-bit cases, rows are plain bitmap rows.
        u16(masked ? 0x0099 : 0x0098).u16(0x8000 | rowBytes);
        pixelMapFields(top, left, bottom, right, 8).rectsAndMode(right - left, bottom - top);
        // A 10-byte region: a size word of 10 and its bounding rectangle.
        if (masked) u16(10).rect(0, 0, 1, 1);
        return *this;
    }
    Pict& directMap(int width, int height) {
        // Puts a 32-bit word 0xFF between the opcode and rowBytes; rowBytes is 4 bytes per pixel.
        u16(0x009A).u32(0xFF).u16(0x8000 | (4 * width));
        return pixelMapFields(0, 0, height, width, 32).rectsAndMode(width, height);
    }
    // One packed row written as a single literal run.
    Pict& literalRow(const std::vector<uint8_t>& row, bool wideCount = false) {
        // A literal flag of n − 1 copies n bytes, so the packed row is row.size() + 1 bytes long.
        // For example, a 46-byte row writes 47, then 45, then the 46 bytes; wideCount writes that
        // 47 as a 16-bit word.
        size_t count = row.size() + 1;
        if (wideCount) u16(count); else u8(count);
        return u8(row.size() - 1).raw(row);
    }
    // Aligns first so the end opcode 0x00FF also starts on an even offset.
    Pict& end() { return align().u16(0x00FF); }
};

// topRow fills step, which is then used as the byte distance between rows.
uint8_t pixel8(const Bitmap& bitmap, int x, int y) {
    int32_t step = 0;
    return bitmap.topRow(step)[y * step + x];
}

uint32_t pixel24(const Bitmap& bitmap, int x, int y) {  // as 0xRRGGBB
    int32_t step = 0;
    const uint8_t* p = bitmap.topRow(step) + y * step + 3 * x;
    // The bitmap stores blue, green, red per pixel, so p[2] becomes the top byte of the result.
    return p[2] << 16 | p[1] << 8 | p[0];
}

bool play(const Pict& pict, Bitmap& bitmap, std::string* error = nullptr) {
    return playPicture(pict.bytes.data(), pict.bytes.size(), bitmap, error);
}

// 46 × 46, even rows a run of one value, odd rows literals: both PackBits forms.
Pict packedIndexedPicture() {
    Pict p = Pict::start(0, 0, 46, 46).indexedMap(0, 0, 46, 46, 46);
    for (int y = 0; y < 46; ++y) {
        if (y % 2 == 0) {
            // Count 2 covers a run flag of 257 − 46 = 211, which repeats the next byte, 20 + y, 46
            // times.
            p.u8(2).u8(257 - 46).u8(20 + y);
        } else {
            std::vector<uint8_t> row;
            for (int x = 0; x < 46; ++x) row.push_back(static_cast<uint8_t>(x * 5 + y));
            p.literalRow(row);
        }
    }
    return p.end();
}

TEST(PictureDecoder, PackedIndexedPictureDecodesIntoAnEightBitBitmap) {
    Bitmap bitmap;
    std::string error;
    PictureFrame frame{};
    Pict pict = packedIndexedPicture();
    // Also passes frame, which receives the frame's size.
    ASSERT_TRUE(playPicture(pict.bytes.data(), pict.bytes.size(), bitmap, &error, &frame)) << error;
    EXPECT_EQ(frame.width, 46);
    EXPECT_EQ(frame.height, 46);
    EXPECT_EQ(bitmap.size(), (BitmapSize{46, 46, 8}));
    EXPECT_EQ(bitmap.headerBytes(), 40 + 512) << "pixels stay shared-palette indices";
    for (int y = 0; y < 46; ++y)
        for (int x = 0; x < 46; ++x)
            ASSERT_EQ(pixel8(bitmap, x, y), y % 2 == 0 ? 20 + y : (x * 5 + y) & 0xFF) << x << "," << y;
}

// Packed direct rows hold all the red bytes, then all the green, then all the blue; the decoder
// must interleave them per pixel. For row 0 the literal is FF 00 00, 00 FF 00, 00 00 FF.
TEST(PictureDecoder, DirectPictureInterleavesItsPlanesAsBlueGreenRed) {
    const uint32_t colours[2][3] = {{0xFF0000, 0x00FF00, 0x0000FF}, {0x123456, 0xABCDEF, 0x000001}};
    Pict p = Pict::start(0, 0, 2, 3).directMap(3, 2);
    for (auto& row : colours) {
        std::vector<uint8_t> planes;
        for (int shift : {16, 8, 0})
            for (uint32_t c : row) planes.push_back(static_cast<uint8_t>(c >> shift));
        p.literalRow(planes);
    }
    p.end();
    Bitmap bitmap;
    std::string error;
    ASSERT_TRUE(play(p, bitmap, &error)) << error;
    EXPECT_EQ(bitmap.size(), (BitmapSize{3, 2, 24}));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(pixel24(bitmap, x, y), colours[y][x]) << x << "," << y;
    int32_t step = 0;
    const uint8_t* first = bitmap.topRow(step);
    // The first pixel is 0xFF0000, so its blue byte is 0 and its red byte, third in memory, is
    // 0xFF.
    EXPECT_EQ(first[0], 0x00);  // blue, green, red
    EXPECT_EQ(first[2], 0xFF);
}

TEST(PictureDecoder, WideRowsCarryASixteenBitByteCount) {
    const int width = 300;  // rowBytes above 250
    Pict p = Pict::start(0, 0, 2, width).indexedMap(0, 0, 2, width, width);
    // rowBytes 300 is above 250, so each count is a 16-bit word. Row 0 is two runs of 128 (flag
    // 129) that cover columns 0 to 255 and leave 256 to 299 at 0.
    p.u16(4).u8(257 - 128).u8(7).u8(257 - 128).u8(8);  // 128 × 7, 128 × 8, the rest left 0
    p.u16(2).u8(257 - 44).u8(9).end();
    Bitmap bitmap;
    std::string error;
    ASSERT_TRUE(play(p, bitmap, &error)) << error;
    EXPECT_EQ(pixel8(bitmap, 127, 0), 7);
    EXPECT_EQ(pixel8(bitmap, 128, 0), 8);
    EXPECT_EQ(pixel8(bitmap, 255, 0), 8);
    EXPECT_EQ(pixel8(bitmap, 256, 0), 0);
    EXPECT_EQ(pixel8(bitmap, 43, 1), 9);
    EXPECT_EQ(pixel8(bitmap, 44, 1), 0);
}

TEST(PictureDecoder, RowBytesBelowEightAreCopiedWithoutUnpacking) {
    // rowBytes 6 is below 8, so each row is 6 raw bytes for a width of 5; the sixth byte lies past
    // the frame.
    Pict p = Pict::start(0, 0, 3, 5).indexedMap(0, 0, 3, 5, 6);
    for (int y = 0; y < 3; ++y) p.raw({uint8_t(10 * y), uint8_t(10 * y + 1), 255, 128, 0, 99});
    p.end();
    Bitmap bitmap;
    std::string error;
    ASSERT_TRUE(play(p, bitmap, &error)) << error;
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(pixel8(bitmap, 0, y), 10 * y);
        EXPECT_EQ(pixel8(bitmap, 1, y), 10 * y + 1);
        EXPECT_EQ(pixel8(bitmap, 2, y), 255) << "a 255 is a pixel here, not a run";
        EXPECT_EQ(pixel8(bitmap, 4, y), 0);
    }
}

TEST(PictureDecoder, NarrowDirectPixelsAreUnpackedWords) {
    // Unpacked direct rows are whole 4-byte pixels, not separate planes as in the packed case, and
    // the first byte of each is skipped.
    Pict p = Pict::start(0, 0, 2, 1).directMap(1, 2);
    p.raw({0, 0x11, 0x22, 0x33}).raw({0, 0xAA, 0xBB, 0xCC}).end();  // rowBytes 4: x, red, green, blue
    Bitmap bitmap;
    std::string error;
    ASSERT_TRUE(play(p, bitmap, &error)) << error;
    EXPECT_EQ(pixel24(bitmap, 0, 0), 0x112233u);
    EXPECT_EQ(pixel24(bitmap, 0, 1), 0xAABBCCu);
}

TEST(PictureDecoder, RunByte255RepeatsTwiceAndLiteralFlagZeroCopiesOne) {
    Pict p = Pict::start(0, 0, 1, 8).indexedMap(0, 0, 1, 8, 8);
    // Flag 255 gives 257 − 255 = 2 copies, literal flag 0 copies one byte, and 252 gives 5; the
    // count 6 matches the six bytes that follow it.
    p.u8(6).u8(255).u8(7).u8(0).u8(9).u8(252).u8(4).end();  // 7 7 | 9 | 4 4 4 4 4
    Bitmap bitmap;
    std::string error;
    ASSERT_TRUE(play(p, bitmap, &error)) << error;
    const int expected[8] = {7, 7, 9, 4, 4, 4, 4, 4};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(pixel8(bitmap, x, 0), expected[x]) << "column " << x;
}

// A 2 × 1 picture after some opcodes that carry no pixels; the result must not change.
TEST(PictureDecoder, SkipsEveryKindOfNonPixelOpcode) {
    struct Case {
        const char* name;
        Pict prefix;
    };
    Pict pattern1;  // FillPixPat type 1: a whole pixel map whose pixels are not drawn
    // A type-1 pattern: 8 zero bytes, a map flagged with 0x8000 and its fields, then one packed
    // row, a run of 8 bytes of 99, which must be read past without being drawn.
    pattern1.u16(0x0014).u16(1).zeros(8).u16(0x8000 | 8).pixelMapFields(0, 0, 1, 2, 8).u8(2).u8(257 - 8).u8(99);
    Pict oneBit;  // BitsRect of a one-bit bitmap: rectangles, mode and unpacked rows
    // rowBytes 2 without the 0x8000 bit: a one-bit bitmap whose two rows of 2 bytes are unpacked,
    // so there are 4 zero bytes in all.
    oneBit.u16(0x0090).u16(2).rect(0, 0, 2, 16).rect(0, 0, 2, 16).rect(0, 0, 2, 16).u16(0).zeros(4);
    Pict packedOneBit;  // PackBitsRgn of a one-bit bitmap with packed rows
    // rowBytes 10 at width 80: after a 10-byte mask region, one row packed as a run of ten 0xFF
    // bytes.
    packedOneBit.u16(0x0099).u16(10).rect(0, 0, 1, 80).rect(0, 0, 1, 80).rect(0, 0, 1, 80).u16(0)
        .u16(10).rect(0, 0, 1, 1).u8(2).u8(257 - 10).u8(0xFF);
    // Each prefix is laid out exactly as its opcode needs; any wrong length in the decoder's table
    // would misplace the pixel map that follows and change the two checked pixels.
    std::vector<Case> cases = {
        {"clip region", Pict().u16(0x0001).u16(10).rect(0, 0, 1, 2)},
        {"RGB foreground", Pict().u16(0x001A).u16(0xFFFF).u16(0).u16(0)},
        {"text face, then an odd position", Pict().u16(0x0004).u8(1)},
        {"reserved with length word", Pict().u16(0x0024).u16(3).zeros(3)},
        {"font name", Pict().u16(0x002C).u16(5).u16(3).u8(2).u8('a').u8('b')},
        {"long text", Pict().u16(0x0028).u32(0).u8(3).raw({'a', 'b', 'c'})},
        {"horizontal text", Pict().u16(0x0029).u8(4).u8(1).u8('x')},
        {"both-offsets text", Pict().u16(0x002B).u8(1).u8(2).u8(2).raw({'h', 'i'})},
        {"frame rectangle", Pict().u16(0x0030).rect(0, 0, 5, 5)},
        {"arc", Pict().u16(0x0060).rect(0, 0, 5, 5).u16(0).u16(90)},
        {"polygon", Pict().u16(0x0070).u16(18).rect(0, 0, 5, 5).u16(0).u16(0).u16(5).u16(5)},
        {"region", Pict().u16(0x0081).u16(10).rect(0, 0, 5, 5)},
        {"short comment", Pict().u16(0x00A0).u16(100)},
        {"long comment", Pict().u16(0x00A1).u16(100).u16(3).raw({1, 2, 3})},
        {"reserved A2-AF", Pict().u16(0x00A2).u16(2).u16(0)},
        {"reserved B0-CF", Pict().u16(0x00B0)},
        {"reserved D0-FE", Pict().u16(0x00D0).u32(6).zeros(6)},
        {"header opcode", Pict().u16(0x0C00).zeros(24)},
        {"reserved 0100-7FFF", Pict().u16(0x0300).zeros(6)},
        {"reserved 8000-80FF", Pict().u16(0x8000)},
        {"reserved 8100-FFFF", Pict().u16(0x8100).u32(4).zeros(4)},
        {"dither pattern", Pict().u16(0x0012).u16(2).zeros(14)},
        {"pixel pattern", pattern1},
        {"one-bit bitmap", oneBit},
        {"packed one-bit bitmap", packedOneBit},
    };
    for (const Case& c : cases) {
        // align() after the prefix keeps odd-length ones, such as the text-face case, from
        // shifting the map onto an odd offset.
        Pict p = Pict::start(0, 0, 1, 2).raw(c.prefix.bytes).align();
        p.indexedMap(0, 0, 1, 2, 2).raw({42, 43}).end();
        Bitmap bitmap;
        std::string error;
        ASSERT_TRUE(play(p, bitmap, &error)) << c.name << ": " << error;
        ASSERT_EQ(bitmap.size(), (BitmapSize{2, 1, 8})) << c.name;
        EXPECT_EQ(pixel8(bitmap, 0, 0), 42) << c.name;
        EXPECT_EQ(pixel8(bitmap, 1, 0), 43) << c.name;
    }
}

TEST(PictureDecoder, MaskedMapDecodesLikeAPlainOne) {
    Pict p = Pict::start(0, 0, 1, 8).indexedMap(0, 0, 1, 8, 8, true);
    // The mask region written by indexedMap is skipped, and the eight bytes of 77 still land.
    p.u8(2).u8(257 - 8).u8(77).end();
    Bitmap bitmap;
    std::string error;
    ASSERT_TRUE(play(p, bitmap, &error)) << error;
    EXPECT_EQ(pixel8(bitmap, 7, 0), 77);
}

TEST(PictureDecoder, PictureWithoutPixelsLeavesTheBitmapUncreated) {
    // Has only a frame-rectangle opcode and no pixel map: playPicture succeeds and the bitmap
    // stays empty.
    Pict p = Pict::start(0, 0, 10, 10).u16(0x0030).rect(0, 0, 5, 5).end();
    Bitmap bitmap;
    EXPECT_TRUE(play(p, bitmap));
    EXPECT_TRUE(bitmap.empty());
}

TEST(PictureDecoder, HeaderWordsAreNotEnforced) {
    Pict p;
    // The version and header words are arbitrary here, yet the map that follows them still
    // decodes.
    p.u16(0).rect(0, 0, 1, 2).u16(0x1234).u16(0x5678).u16(0x9ABC).zeros(24);
    p.indexedMap(0, 0, 1, 2, 2).raw({5, 6}).end();
    Bitmap bitmap;
    EXPECT_TRUE(play(p, bitmap));
    EXPECT_EQ(pixel8(bitmap, 1, 0), 6);
}

TEST(PictureDecoder, MapsArePlacedRelativeToTheFrameAndClippedToIt) {
    // Frame (10, 20)–(13, 24): 4 × 3. A map one row lower and one column left, 5 wide, 3 high.
    Pict p = Pict::start(10, 20, 13, 24).indexedMap(11, 19, 14, 24, 5);
    // The rows hold 1 to 5, 11 to 15 and 21 to 25. Map row r lands on frame row r + 1 and map
    // column c on frame column c − 1, so frame (3, 2) holds map (4, 1) = 15, and map row 2 is cut
    // off below the frame.
    for (int y = 0; y < 3; ++y) p.raw({uint8_t(y * 10 + 1), uint8_t(y * 10 + 2), uint8_t(y * 10 + 3), uint8_t(y * 10 + 4), uint8_t(y * 10 + 5)});
    p.end();
    Bitmap bitmap;
    std::string error;
    ASSERT_TRUE(play(p, bitmap, &error)) << error;
    EXPECT_EQ(bitmap.size(), (BitmapSize{4, 3, 8}));
    EXPECT_EQ(pixel8(bitmap, 0, 0), 0) << "the map starts one row down";
    EXPECT_EQ(pixel8(bitmap, 0, 1), 2) << "its first column lies left of the frame";
    EXPECT_EQ(pixel8(bitmap, 3, 2), 15);
}

// Each case builds a picture whose bytes contradict what they announce; playPicture must return
// false and put a reason containing the given fragment into error.
TEST(PictureDecoder, LyingPicturesStopWithAReason) {
    struct Case {
        const char* name;
        Pict pict;
        const char* reason;
    };
    Pict truncatedRows = Pict::start(0, 0, 2, 8).indexedMap(0, 0, 2, 8, 8);
    truncatedRows.u8(2).u8(257 - 8).u8(1);  // the second row is missing
    Pict noEnd = Pict::start(0, 0, 1, 2).indexedMap(0, 0, 1, 2, 2).raw({1, 2});
    Pict overlongRow = Pict::start(0, 0, 1, 8).indexedMap(0, 0, 1, 8, 8);
    // A run of 257 − 9 bytes, 9 in all, in a row that is only 8 bytes wide.
    overlongRow.u8(2).u8(257 - 9).u8(1).end();
    Pict literalPastCount = Pict::start(0, 0, 1, 8).indexedMap(0, 0, 1, 8, 8);
    // Literal flag 7 asks for 8 bytes, but the count 3 leaves only 2 after the flag.
    literalPastCount.u8(3).u8(7).u8(1).u8(2).zeros(8).end();
    Pict runWithoutByte = Pict::start(0, 0, 1, 8).indexedMap(0, 0, 1, 8, 8);
    // Count 1 holds only the run flag 250 and not the byte it repeats.
    runWithoutByte.u8(1).u8(250).zeros(2).end();
    // A region whose size word is 1, fewer bytes than the size word itself takes.
    Pict tinyRegion = Pict::start(0, 0, 1, 2).u16(0x0001).u16(1).end();
    Pict sixteenBit = Pict::start(0, 0, 1, 8);
    // Uses pixelSize 16, which goes through the indexed field layout; the decoder refuses that
    // depth.
    sixteenBit.u16(0x0098).u16(0x8000 | 16).pixelMapFields(0, 0, 1, 8, 16).rectsAndMode(8, 1).u8(2).u8(257 - 16).u8(0).end();
    // The frame's bottom equals its top, so it has zero height.
    Pict emptyFrame = Pict::start(0, 0, 0, 2).indexedMap(0, 0, 1, 2, 2).raw({1, 2}).end();
    // A 32000 × 32000 frame, even though the map inside it is 1 × 1.
    Pict hugeFrame = Pict::start(0, 0, 32000, 32000).directMap(1, 1).raw({0, 1, 2, 3}).end();
    // An 8-bit map followed by a 32-bit map in the same picture.
    Pict mixedDepths = Pict::start(0, 0, 1, 2).indexedMap(0, 0, 1, 2, 2).raw({1, 2}).align();
    mixedDepths.directMap(1, 1).raw({0, 1, 2, 3}).end();
    // Reserved opcode 0x8100 with a 32-bit length that runs far past the end of the bytes.
    Pict hugeSkip = Pict::start(0, 0, 1, 2).u16(0x8100).u32(0xFFFFFFF0).end();
    const std::vector<Case> cases = {
        {"header cut short", Pict().u16(0).rect(0, 0, 1, 1), "shorter than its header"},
        {"rows cut short", truncatedRows, "bytes end before"},
        {"no end opcode", noEnd, "without its end opcode"},
        {"row longer than rowBytes", overlongRow, "does not unpack"},
        {"literal past the packed bytes", literalPastCount, "does not unpack"},
        {"run without its byte", runWithoutByte, "does not unpack"},
        {"region smaller than its size word", tinyRegion, "less than its size word"},
        {"16-bit pixels", sixteenBit, "pixel size 16"},
        {"frame without area", emptyFrame, "cannot hold"},
        {"frame too large", hugeFrame, "cannot hold"},
        {"second map of another depth", mixedDepths, "in a picture of 8 bits"},
        {"length beyond the data", hugeSkip, "bytes end before"},
    };
    for (const Case& c : cases) {
        Bitmap bitmap;
        std::string error;
        EXPECT_FALSE(play(c.pict, bitmap, &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

// Every truncation fails, from an empty input to one byte short of the end. At half the bytes, the
// rows already unpacked stay in the bitmap; row 2 is a run of 22, so pixel (3, 2) reads 22.
TEST(PictureDecoder, CutOffPicturesKeepTheRowsBeforeTheCut) {
    Pict full = packedIndexedPicture();
    for (size_t cut : {size_t{0}, size_t{1}, size_t{12}, size_t{41}, full.bytes.size() / 2, full.bytes.size() - 1}) {
        std::vector<uint8_t> bytes(full.bytes.begin(), full.bytes.begin() + cut);
        Bitmap bitmap;
        EXPECT_FALSE(playPicture(bytes.data(), bytes.size(), bitmap)) << "cut at " << cut;
        if (cut == full.bytes.size() / 2) {
            EXPECT_EQ(pixel8(bitmap, 3, 2), 22);
        }
    }
    Bitmap none;
    // A null pointer with size 0 also fails instead of succeeding with an empty picture.
    EXPECT_FALSE(playPicture(nullptr, 0, none));
}

TEST(PictureDecoder, OpcodeTableCarriesTheFormatsLengths) {
    struct Case {
        uint16_t opcode;
        PictOpcode expected;
    };
    const Case cases[] = {
        {0x0000, {0, PictHandler::none}},           {0x0001, {0, PictHandler::region}},
        {0x0011, {1, PictHandler::none}},           {0x0013, {0, PictHandler::pixelPattern}},
        {0x0027, {-1, PictHandler::none}},          {0x002D, {-1, PictHandler::none}},
        {0x0067, {12, PictHandler::none}},          {0x0077, {-1, PictHandler::none}},
        {0x0084, {0, PictHandler::region}},         {0x0087, {-1, PictHandler::none}},
        {0x0095, {-1, PictHandler::none}},          {0x009A, {0, PictHandler::directBits}},
        {0x009F, {-1, PictHandler::none}},          {0x00A1, {0, PictHandler::longComment}},
    };
    // Compares length and handler separately, so a failure names which of the two differs for that
    // opcode.
    for (const Case& c : cases) {
        EXPECT_EQ(pictOpcode(c.opcode).length, c.expected.length) << std::hex << c.opcode;
        EXPECT_EQ(pictOpcode(c.opcode).handler, c.expected.handler) << std::hex << c.opcode;
    }
}

}  // namespace
