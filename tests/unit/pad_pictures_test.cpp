/*
 * Checks the pad pictures by painting each one into a PadBitmap filled with a known background and
 * then reading back single pixels, bounding boxes or counts. The anonymous-namespace helpers do
 * the reading: channel and grey split a 0xRRGGBB word into its bytes, changed counts pixels that
 * differ from the background, and paintedBox finds the extent of those pixels. painted builds a
 * square bitmap and hands its canvas to one painting callback, so each test supplies only the
 * paint call and the coordinates to probe. Expected colours and positions are exact, so shifting a
 * picture by one pixel or changing a shade breaks these tests.
 */
#include "dialog/pad_pictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pad_bitmap_fixture.h"

namespace {

// red sets only the byte that channel reads with shift 16; black equals a bitmap filled with 0.
constexpr uint32_t black = 0, red = 0xFF0000;

// Extracts one byte of a pixel word, e.g. channel(0x2666FF, 8) is 0x66.
int32_t channel(uint32_t p, int shift) { return (p >> shift) & 255; }
// Compares only the three low bytes, so the top byte is ignored and 0x00565656 counts as grey.
bool grey(uint32_t p) { return channel(p, 16) == channel(p, 8) && channel(p, 8) == channel(p, 0); }

// Pixels of the picture that differ from the background.
int32_t changed(const PadBitmap& b, uint32_t background) {
    // Visits only width × height; storage beyond the pad's width and height is not counted.
    int32_t n = 0;
    for (int32_t y = 0; y < b.height; ++y)
        for (int32_t x = 0; x < b.width; ++x) n += b.pixel(x, y) != background;
    return n;
}

// Starts inverted (left 1000, right -1) so the first painted pixel sets all four sides; with
// nothing painted, right - left + 1 stays negative. The 1000 start assumes pictures narrower and
// shorter than 1000 pixels.
struct Box {
    int32_t left = 1000, top = 1000, right = -1, bottom = -1;
};
// Inclusive bounds of every pixel that differs from background, over width × height only.
Box paintedBox(const PadBitmap& b, uint32_t background) {
    Box box;
    for (int32_t y = 0; y < b.height; ++y)
        for (int32_t x = 0; x < b.width; ++x)
            if (b.pixel(x, y) != background) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

// Fills a size × size bitmap with background, paints it once through its canvas and returns it; 80
// is larger than any coordinate the tests here probe.
PadBitmap painted(uint32_t background, const std::function<void(const PadCanvas&)>& paint, int32_t size = 80) {
    PadBitmap b(size, size, background);
    paint(b.canvas());
    return b;
}

}  // namespace

// Each picture is painted on a 12 × 14 pad and must leave every stored pixel outside that pad at
// the fill colour. Except for focal and scale, it must also change something inside the pad.
TEST(PadPictures, NothingLandsOutsideAPadSmallerThanItsPicture) {
    const std::pair<const char*, std::function<void(const PadCanvas&)>> pictures[] = {
        {"sun", [](const PadCanvas& c) { const float d[3] = {0, -1, 0}; paintSunPosition(c, d); }},
        {"moon", [](const PadCanvas& c) { const float d[3] = {0, -1, 0}; paintMoonPosition(c, d); }},
        {"aura", [](const PadCanvas& c) { paintAura(c, 100); }},
        {"moon face", [](const PadCanvas& c) { paintMoonTiltPhase(c, 30, 40); }},
        {"focal", [](const PadCanvas& c) { paintCameraFocal(c, 1); }},
        {"pitch", [](const PadCanvas& c) { paintCameraPitch(c, 30); }},
        {"contrast", [](const PadCanvas& c) { paintContrast(c, 100); }},
        {"thickness", [](const PadCanvas& c) { paintThickness(c, 0); }},
        {"coverage", [](const PadCanvas& c) { paintCoverage(c, 100); }},
        {"rotation", [](const PadCanvas& c) { paintRotation(c, 30); }},
        {"scale", [](const PadCanvas& c) { paintScale(c, 100, 100); }},
        {"altitude", [](const PadCanvas& c) { paintAltitude(c, 0); }},
    };
    for (const auto& [name, paint] : pictures) {
        // The loop below walks storedWidth × storedHeight, so any stray pixel that lies outside
        // the 12 × 14 pad but still in storage is caught.
        PadBitmap b(12, 14, 0x00ABCDEF, 70);
        paint(b.canvas());
        for (int32_t y = 0; y < b.storedHeight(); ++y)
            for (int32_t x = 0; x < b.storedWidth(); ++x)
                if (x >= b.width || y >= b.height) {
                    ASSERT_EQ(b.pixel(x, y), 0x00ABCDEFu) << name << " at " << x << ", " << y;
                }
        // Focal and scale draw nothing in the top-left 12 × 14 area (the focal wedge starts at
        // column 25), so only the clipping half of the test applies to them.
        const bool startsFurtherIn = std::string(name) == "focal" || std::string(name) == "scale";
        if (!startsFurtherIn) {
            EXPECT_GT(changed(b, 0x00ABCDEF), 0) << name << " was not painted where it fits";
        }
    }
}

// Probes fixed pixels of the sun dome for a sun above and below the horizon. The pixel at (0, 0)
// lies outside the dome and must keep the background word, including its zero top byte.
TEST(PadPictures, SunDomeColoursFollowTheSunsHeight) {
    const struct {
        const char* name;
        float direction[3];
        int32_t x, y;
        uint32_t expected;
    } cases[] = {
        {"zenith sun, the dome's horizon row", {0, 0, 1}, 38, 38, 0x2666FF},  // d = 0: the base colour
        {"zenith sun, near the top", {0, 0, 1}, 38, 1, 0xBBFBFF},             // lit, blue held at 255
        {"zenith sun, ground at full light", {0, 0, 5}, 38, 60, 0x66594C},
        {"sun straight down", {0, 0, -1}, 38, 20, 0x0B1E4C},
        {"sun straight down, dark ground", {0, 0, -1}, 38, 60, 0x0F0D0B},
        {"outside the dome", {0, 0, 1}, 0, 0, 0x00123456},
    };
    for (const auto& k : cases) {
        // Captures k by reference; painted runs the callback before it returns, so the reference
        // is still valid.
        const PadBitmap b = painted(0x00123456, [&](const PadCanvas& c) { paintSunPosition(c, k.direction); });
        // Prints the actual word in hex so a mismatch can be compared directly with the expected
        // constant.
        EXPECT_EQ(b.pixel(k.x, k.y), k.expected) << k.name << ": " << std::hex << b.pixel(k.x, k.y);
    }
}

// Facing {0, -1, 0} puts the moon in view: the centre pixel takes its colour and row 50 is ground.
// Behind {0, 1, 0}, every pixel of row 38 from x 1 to 75 must be the unlit colour, so no trace of
// the moon reaches the far side.
TEST(PadPictures, MoonDomeShowsTheMoonOnlyOnTheViewersSide) {
    const float facing[3] = {0, -1, 0}, behind[3] = {0, 1, 0};
    const PadBitmap front = painted(0x00123456, [&](const PadCanvas& c) { paintMoonPosition(c, facing); });
    EXPECT_EQ(front.pixel(38, 38), 0xB1C4F2u);  // d = 1: p = 0.65
    EXPECT_EQ(front.pixel(38, 50), 0x0F0D0Bu);
    const PadBitmap back = painted(0x00123456, [&](const PadCanvas& c) { paintMoonPosition(c, behind); });
    for (int32_t x = 1; x < 76; ++x) EXPECT_EQ(back.pixel(x, 38), 0x0B1E4Cu) << x;
}

// Probes the glow's centre at (17, 17) and an untouched corner. The black-background cases pin the
// glow's value against aura, and the coloured one checks that each byte is clamped separately.
TEST(PadPictures, AuraGlowSaturatesInsteadOfCarrying) {
    const struct {
        int32_t aura;
        uint32_t background, centre;
    } cases[] = {
        {0, 0x00000000, 0x00141414},    // 20 at any aura
        {100, 0x00000000, 0x00A9A9A9},  // trunc(20 + 150 × 0.9967) = 169
        {200, 0x00000000, 0x00AAAAAA},  // at most 170
        {100, 0x00F05A00, 0x00FFFFA9},  // 240 + 169 stops at 255; 90 + 169 = 259 too, no carry
    };
    for (const auto& k : cases) {
        const PadBitmap b = painted(k.background, [&](const PadCanvas& c) { paintAura(c, k.aura); });
        EXPECT_EQ(b.pixel(17, 17), k.centre) << k.aura << " over " << std::hex << k.background;
        EXPECT_EQ(b.pixel(0, 0), k.background);  // outside the glow
    }
}

// The wedge's apex is at (25, 13) and its widest column is 40. For example, focal 50 gives 15 ×
// (900 − 450) / 1600 = 4.21, which is truncated to 4.
TEST(PadPictures, FocalWedgeNarrowsWithTheFocalLength) {
    const struct {
        double focal;
        int32_t halfHeightAtColumn40;
    } cases[] = {{1, 8}, {50, 4}, {100, 0}, {20, 6}};  // trunc(15 × (900 − 9 × focal) / 1600)
    for (const auto& k : cases) {
        const PadBitmap b = painted(black, [&](const PadCanvas& c) { paintCameraFocal(c, k.focal); });
        EXPECT_EQ(b.pixel(25, 13), red);
        EXPECT_EQ(b.pixel(25, 12), black) << "the wedge starts as a point";
        // Both edges of column 40 are red while the pixel just above the top edge is black, so the
        // half-height is fixed exactly rather than only bounded.
        EXPECT_EQ(b.pixel(40, 13 - k.halfHeightAtColumn40), red) << k.focal;
        EXPECT_EQ(b.pixel(40, 13 + k.halfHeightAtColumn40), red) << k.focal;
        EXPECT_EQ(b.pixel(40, 12 - k.halfHeightAtColumn40), black) << k.focal;
        // Column 41 lies one past the wedge's end.
        EXPECT_EQ(b.pixel(41, 13), black);
    }
}

// The glyph on the left is fixed: rows 2 and 7, the diagonal between them and a line down column 9
// to row 47. A tick at row b + 5 alternates red on odd columns 11 to 23, and the cloud lies
// between rows b and b + 9; per the cases, altitude 100 gives b = 0, 50 gives 19 and 0 gives 38.
TEST(PadPictures, AltitudeScaleAndCloudSitAtTheAltitude) {
    const struct {
        int32_t altitude, b;
    } cases[] = {{100, 0}, {50, 19}, {0, 38}};
    for (const auto& k : cases) {
        const PadBitmap p = painted(black, [&](const PadCanvas& c) { paintAltitude(c, k.altitude); });
        for (int32_t x = 2; x <= 6; ++x) EXPECT_TRUE(p.pixel(x, 2) == red && p.pixel(x, 7) == red);
        EXPECT_TRUE(p.pixel(5, 3) == red && p.pixel(4, 4) == red && p.pixel(3, 5) == red && p.pixel(2, 6) == red);
        EXPECT_TRUE(p.pixel(8, 3) == red && p.pixel(10, 3) == red && p.pixel(9, 2) == red && p.pixel(9, 47) == red);
        EXPECT_EQ(p.pixel(9, 1), black);
        for (int32_t x = 11; x <= 23; ++x) EXPECT_EQ(p.pixel(x, k.b + 5), x % 2 ? red : black) << k.altitude << " " << x;
        // The box covers everything painted, so a right edge of 41 makes the cloud the rightmost
        // part of the picture.
        const Box cloud = paintedBox(p, black);
        EXPECT_EQ(cloud.right, 41) << k.altitude;
        int32_t top = 1000, bottom = -1;
        // Limits the search to the cloud's columns, 25 to 41, and to rows above 48, so the scale
        // and tick to the left are not counted.
        for (int32_t y = 0; y < 48; ++y)
            for (int32_t x = 25; x <= 41; ++x)
                if (p.pixel(x, y) != black) top = std::min(top, y), bottom = std::max(bottom, y);
        // The cloud's top must fall within one row of b and its bottom no lower than b + 9.
        EXPECT_GE(top, k.b);
        EXPECT_LE(bottom, k.b + 9);
        EXPECT_LE(top, k.b + 1);
    }
}

// Pitch 0 points right, 90 up and -90 down. Each case's own tip must be bright in the top byte,
// and the other tips must show the glyph's backdrop 0x3C3C3F, which also fills (0, 0). The pixel
// at (24, 24) lies outside that backdrop and keeps the bitmap's black.
TEST(PadPictures, PitchGlyphPointsWhereTheCameraLooks) {
    const struct {
        double pitch;
        int32_t x, y;  // near the arrow's tip
    } cases[] = {{0, 21, 12}, {90, 12, 3}, {-90, 12, 20}};
    for (const auto& k : cases) {
        const PadBitmap b = painted(black, [&](const PadCanvas& c) { paintCameraPitch(c, k.pitch); });
        for (const auto& other : cases) {
            const uint32_t p = b.pixel(other.x, other.y);
            // Compares addresses to tell the case under test apart from the others in the same
            // array.
            if (&other == &k) {
                EXPECT_GT(channel(p, 16), 0xC0) << k.pitch;
            } else {
                EXPECT_EQ(p, 0x003C3C3Fu) << k.pitch << " at " << other.pitch << "'s tip";
            }
        }
        EXPECT_EQ(b.pixel(0, 0), 0x003C3C3Fu);
        EXPECT_EQ(b.pixel(24, 24), black);
    }
}

// Rotation 0 puts the head at (24, 10), above (24, 24), and 90 moves it to (38, 24), so angles
// turn clockwise on a bitmap whose y grows downward. The head positions of the other cases must
// stay black.
TEST(PadPictures, RotationNeedleTurnsClockwiseFromUp) {
    const struct {
        int32_t rotation, x, y;  // inside the needle's head
    } cases[] = {{0, 24, 10}, {90, 38, 24}, {180, 24, 38}, {270, 10, 24}};
    for (const auto& k : cases) {
        const PadBitmap b = painted(black, [&](const PadCanvas& c) { paintRotation(c, k.rotation); });
        for (const auto& other : cases) {
            if (&other == &k) {
                EXPECT_GT(channel(b.pixel(k.x, k.y), 16), 0xF0) << k.rotation;
            } else {
                EXPECT_EQ(b.pixel(other.x, other.y), black) << k.rotation << " at " << other.rotation << "'s head";
            }
        }
    }
}

// At scale (sx, sy), the painted box's width and height must be the full-size box's times sx / 100
// and sy / 100, within 1.5 pixels; for example, 50 gives about half. The box must still reach
// columns 23 to 24, so shrinking goes toward the middle rather than toward an edge.
TEST(PadPictures, ScaleShrinksThePuffTowardTheCentre) {
    const Box whole = paintedBox(painted(black, [](const PadCanvas& c) { paintScale(c, 100, 100); }), black);
    const struct {
        int32_t sx, sy;
    } cases[] = {{50, 100}, {100, 50}, {25, 25}};
    for (const auto& k : cases) {
        const Box box = paintedBox(painted(black, [&](const PadCanvas& c) { paintScale(c, k.sx, k.sy); }), black);
        EXPECT_NEAR(box.right - box.left + 1, (whole.right - whole.left + 1) * k.sx / 100.0, 1.5) << k.sx;
        EXPECT_NEAR(box.bottom - box.top + 1, (whole.bottom - whole.top + 1) * k.sy / 100.0, 1.5) << k.sy;
        EXPECT_TRUE(box.left <= 24 && box.right >= 24 - 1) << k.sx;
    }
    for (int32_t tiny : {3, 0}) {  // both held at 3: the puff's middle, a pixel or two
        const PadBitmap b = painted(black, [&](const PadCanvas& c) { paintScale(c, tiny, tiny); });
        EXPECT_GT(changed(b, black), 0);
        // Caps the tiny puff at four changed pixels, so a 0 scale can neither vanish nor paint the
        // full-size puff.
        EXPECT_LE(changed(b, black), 4);
    }
}

TEST(PadPictures, CloudPicturesFollowTheirSetting) {
    // Contrast 0 is one grey all over the pad's middle; full contrast spreads it.
    auto spread = [](const PadBitmap& b) {
        // Measures the middle byte's range over the 32 × 32 square from (8, 8), away from the
        // pad's edges.
        int32_t low = 255, high = 0;
        for (int32_t y = 8; y < 40; ++y)
            for (int32_t x = 8; x < 40; ++x) low = std::min(low, channel(b.pixel(x, y), 8)), high = std::max(high, channel(b.pixel(x, y), 8));
        return high - low;
    };
    EXPECT_LE(spread(painted(0x7F7F7F, [](const PadCanvas& c) { paintContrast(c, 0); })), 1);
    EXPECT_GT(spread(painted(0x7F7F7F, [](const PadCanvas& c) { paintContrast(c, 100); })), 150);

    // More coverage covers more of the pad.
    int32_t last = 0;
    // Each coverage must change strictly more pixels than the one before it.
    for (int32_t coverage : {0, 50, 100}) {
        const int32_t n = changed(painted(black, [&](const PadCanvas& c) { paintCoverage(c, coverage); }), black);
        EXPECT_GT(n, last) << coverage;
        last = n;
    }
    // Full coverage must change more than 48 × 48 × 8 / 10 = 1843 pixels, in integer arithmetic.
    EXPECT_GT(last, 48 * 48 * 8 / 10);

    // Thicker clouds are darker.
    auto brightest = [](const PadBitmap& b) {
        int32_t high = 0;
        // Reads the whole of stored, which includes any storage beyond the pad.
        for (uint32_t p : b.stored) high = std::max(high, channel(p, 8));
        return high;
    };
    EXPECT_GT(brightest(painted(black, [](const PadCanvas& c) { paintThickness(c, 0); })),
              brightest(painted(black, [](const PadCanvas& c) { paintThickness(c, 100); })) + 100);
}

// Every stored pixel must stay grey; a byte that went below zero and borrowed from its neighbour
// would break the equality of the three bytes.
TEST(PadPictures, ShadowsStopAtBlackInsteadOfBorrowing) {
    const std::pair<const char*, std::function<void(const PadCanvas&)>> pictures[] = {
        {"thickness", [](const PadCanvas& c) { paintThickness(c, 50); }},
        {"coverage", [](const PadCanvas& c) { paintCoverage(c, 60); }},
        {"rotation", [](const PadCanvas& c) { paintRotation(c, 33); }},
        {"scale", [](const PadCanvas& c) { paintScale(c, 80, 70); }},
    };
    for (const auto& [name, paint] : pictures) {
        const PadBitmap b = painted(black, paint);
        // Stops at the first non-grey pixel and prints it in hex after the picture's name.
        for (uint32_t p : b.stored) ASSERT_TRUE(grey(p)) << name << std::hex << ": " << p;
    }
}

// Pixels (8, 17) and (26, 17) lie left and right of the disc's centre (17, 17); the cases record
// which side each tilt and phase light.
TEST(PadPictures, MoonFaceIsLitFromThePhaseAndTurnedByTheTilt) {
    const struct {
        int32_t tilt, phase;
        bool leftLit, rightLit;
    } cases[] = {
        {0, 0, true, true}, {0, 90, true, false}, {0, 270, false, true}, {0, 180, false, false},
        {180, 90, false, true},  // turned half round: the lit half too
    };
    for (const auto& k : cases) {
        const PadBitmap b = painted(0x00123456, [&](const PadCanvas& c) { paintMoonTiltPhase(c, k.tilt, k.phase); });
        EXPECT_EQ(b.pixel(8, 17) != black, k.leftLit) << k.tilt << ", " << k.phase;
        EXPECT_EQ(b.pixel(26, 17) != black, k.rightLit) << k.tilt << ", " << k.phase;
        // The centre is grey in every case, whether lit or not.
        EXPECT_TRUE(grey(b.pixel(17, 17)));
        EXPECT_EQ(b.pixel(0, 0), 0x00565656u) << "outside the disc: the background's blue byte as grey";
        EXPECT_EQ(b.pixel(35, 0), 0x00123456u) << "the picture is 35 pixels wide";
    }
}
