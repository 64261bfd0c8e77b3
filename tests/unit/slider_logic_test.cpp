// The slider without a window: thumb placement, the jump, the drag with its pinned ends, and
// the value text.
#include <gtest/gtest.h>

#include <string>

#include "widgets/slider_logic.h"

namespace {

// The track runs from x = 20 to 220 (drawRect at 10 plus origin 10), y = 15.
SliderRecord track(int32_t value, int32_t minimum, int32_t maximum) {
    SliderRecord r{};
    r.value = value;
    r.minimum = minimum;
    r.maximum = maximum;
    r.trackOriginX = 10;
    r.trackOriginY = 5;
    r.trackLength = 200;
    return r;
}
const WidgetRect drawRect{10, 10, 220, 24};

TEST(SliderModel, PlacesTheThumbForAValue) {
    const struct {
        int32_t value, minimum, maximum, thumbWidth;
        int32_t thumbX;
    } cases[] = {
        {0, 0, 190, 10, 20},
        {190, 0, 190, 10, 210},
        {95, 0, 190, 10, 115},
        {-50, -100, 100, 10, 67},         // 190 × 50 ÷ 200 = 47.5, truncated
        {1, 0, 3, 11, 20 + 189 / 3},      // odd thumb
        {7, 7, 7, 10, 20},                // empty range: left end, no division by zero
        {5, 0, 10, 240, 20},              // thumb longer than the track
        {500, 0, 190, 10, 210},           // a record's value outside its range stays on the track
        {-9, 0, 190, 10, 20},
        {1000000000, -2000000000, 2000000000, 10, 162},  // 190 × 3e9 ÷ 4e9: no overflow
    };
    for (const auto& c : cases) {
        SliderModel s(track(c.value, c.minimum, c.maximum), drawRect, c.thumbWidth, 14);
        EXPECT_EQ(s.thumbX, c.thumbX) << "value " << c.value << " in " << c.minimum << ".." << c.maximum;
        EXPECT_EQ(s.thumbY, 15);
        EXPECT_EQ(s.value, c.value);
    }
}

TEST(SliderModel, AcceptsOnlyValuesInRangeAndForcesTheirText) {
    SliderModel s(track(10, 0, 190), drawRect, 10, 14);
    s.textShown();
    EXPECT_FALSE(s.accept(191));
    EXPECT_FALSE(s.accept(-1));
    EXPECT_EQ(s.value, 10);
    EXPECT_EQ(s.thumbX, 30);
    EXPECT_FALSE(s.textStale());
    EXPECT_TRUE(s.accept(190));
    EXPECT_EQ(s.thumbX, 210);
    EXPECT_TRUE(s.textStale()) << "a new value from outside must reach the value box";
    s.textShown();
    EXPECT_TRUE(s.accept(190));
    EXPECT_TRUE(s.textStale()) << "even the same value redraws its text";
}

TEST(SliderModel, JumpCentresTheThumbOnThePointerWithinTheTrack) {
    const struct {
        int32_t px, thumbWidth, maximum;
        int32_t thumbX, value;
    } cases[] = {
        {120, 10, 190, 115, 95},
        {24, 10, 190, 20, 0},     // clamped at the left end
        {218, 10, 190, 210, 190}, // clamped at the right end
        {120, 11, 189, 115, 95},  // odd thumb: half is 5
        {220, 11, 189, 209, 189},
        {120, 10, 95, 115, 47},   // two pixels per step, truncated
        {120, 200, 10, 20, 0},    // the thumb fills the track: no room, no division by zero
    };
    for (const auto& c : cases) {
        SliderModel s(track(0, 0, c.maximum), drawRect, c.thumbWidth, 14);
        ASSERT_TRUE(s.trackContains(c.px));
        s.jump(c.px);
        EXPECT_EQ(s.thumbX, c.thumbX) << "jump to " << c.px << " with a thumb of " << c.thumbWidth;
        EXPECT_EQ(s.value, c.value) << "jump to " << c.px << " with a thumb of " << c.thumbWidth;
    }
}

TEST(SliderModel, HitTestsIncludeTheirEdges) {
    SliderModel s(track(0, 0, 190), drawRect, 10, 14);
    EXPECT_TRUE(s.trackContains(20));
    EXPECT_TRUE(s.trackContains(220));
    EXPECT_FALSE(s.trackContains(19));
    EXPECT_FALSE(s.trackContains(221));
    EXPECT_TRUE(s.thumbContains(20, 15));
    EXPECT_TRUE(s.thumbContains(30, 29));
    EXPECT_FALSE(s.thumbContains(31, 20));
    EXPECT_FALSE(s.thumbContains(25, 30));
}

// One pointer reading of a drag and what the slider shows after it.
struct DragStep {
    int32_t x;
    int32_t thumbX, value;
    bool reported;
};

void playDrag(SliderModel& s, int32_t grabX, const std::vector<DragStep>& steps) {
    SliderDrag drag(s, grabX, 20);
    for (const DragStep& step : steps) {
        const bool reported = drag.follow(s, step.x, 20);
        if (reported) s.textShown();  // the repaint
        EXPECT_EQ(s.thumbX, step.thumbX) << "pointer at " << step.x;
        EXPECT_EQ(s.value, step.value) << "pointer at " << step.x;
        EXPECT_EQ(reported, step.reported) << "pointer at " << step.x;
    }
}

TEST(SliderDrag, PinsAtBothEndsUntilThePointerComesBackToWhereItLeft) {
    SliderModel s(track(0, 0, 190), drawRect, 10, 14);
    s.textShown();
    playDrag(s, 25, {
        {75, 70, 50, true},
        {75, 70, 50, false},    // no movement: nothing
        {250, 210, 190, true},  // a fast move past the end pins the thumb; the pointer left at 215
        {230, 210, 190, false},
        {216, 210, 190, false},
        {215, 210, 190, false},
        {205, 200, 180, true},  // back under the pointer where it was grabbed
        {-40, 20, 0, true},     // pinned at the left end; the pointer left at 25
        {10, 20, 0, false},
        {24, 20, 0, false},
        {35, 30, 10, true},
    });
}

TEST(SliderDrag, ReportsOnlyWhenTheValueChanges) {
    // 400 track pixels for 10 values: most single-pixel moves change nothing.
    SliderRecord r = track(0, 0, 10);
    r.trackLength = 410;
    SliderModel s(r, drawRect, 10, 14);
    s.textShown();
    playDrag(s, 25, {{26, 21, 0, false}, {64, 59, 0, false}, {65, 60, 1, true}, {66, 61, 1, false}});
}

TEST(SliderDrag, ReportsTheFirstMoveAfterAJumpEvenWithoutAChange) {
    SliderModel s(track(0, 0, 190), drawRect, 10, 14);
    s.jump(120);
    s.textShown();
    s.forgetShown();
    SliderDrag drag(s, 120, 20);
    EXPECT_FALSE(drag.follow(s, 120, 20));
    EXPECT_TRUE(drag.follow(s, 120, 22)) << "the jump's report is followed by the drag's";
    EXPECT_EQ(s.value, 95);
}

TEST(SliderDrag, OddThumbsReachBothEndsOfTheRange) {
    SliderModel s(track(0, 0, 100), drawRect, 11, 14);
    s.textShown();
    // half 5: the thumb's left edge runs from 20 to 210, its centre from 25 to 215.
    playDrag(s, 25, {{400, 210, 100, true}, {-400, 20, 0, true}});
}

TEST(SliderDrag, ATrackNoLongerThanTheThumbStaysAtTheMinimum) {
    SliderRecord r = track(3, 3, 9);
    r.trackLength = 8;
    SliderModel s(r, drawRect, 10, 14);
    playDrag(s, 25, {{30, 20, 3, true}, {10, 20, 3, false}, {40, 20, 3, false}});
}

std::string text(int32_t value, int32_t format, int32_t divisor, const std::string& suffix = "") {
    uint8_t counted[256];
    counted[0] = uint8_t(suffix.size());
    suffix.copy(reinterpret_cast<char*>(counted + 1), suffix.size());
    uint8_t out[256];
    formatSliderValue(value, format, divisor, suffix.empty() ? nullptr : counted, out);
    return std::string(reinterpret_cast<const char*>(out + 1), out[0]);
}

TEST(SliderText, FormatsAndSuffixes) {
    const struct {
        int32_t value, format, divisor;
        const char* suffix;
        const char* expected;
    } cases[] = {
        {0, sliderInteger, 0, "", "0"},
        {-25, sliderInteger, 7, "%", "-25%"},
        {2147483647, sliderInteger, 0, "", "2147483647"},
        {1234, sliderQuotient, 100, "", "12.3"},
        {-7, sliderQuotient, 2, " m", "-3.5 m"},
        {1, sliderQuotient, 3, "", "0.333"},
        {5, sliderQuotient, 0, "%", "%"},  // a divisor of 0 gives no number
        {0, sliderPowerOfTen, 100, "", "1.00 "},
        {200, sliderPowerOfTen, 100, "", "100 "},
        {200, sliderPowerOfTen, 100, "x", "100 x"},
        {100, sliderPowerOfTen, 100, "", "10.0 "},
        {50, sliderPowerOfTen, 100, "", "3.16 "},
        {150, sliderPowerOfTen, 100, "", "31.6 "},
        {-100, sliderPowerOfTen, 100, "", "0.10 "},
        {-50, sliderPowerOfTen, 100, "", "0.31 "},
        {3, sliderPowerOfTen, 1, "", "1000 "},
        {10, sliderPowerOfTen, 1, "", "10000000000 "},  // past the int range, still exact
        {1, sliderPowerOfTen, 0, "", ""},
        {400, sliderPowerOfTen, 1, "", ""},              // beyond the double range
        {-400, sliderPowerOfTen, 1, "", "0.00 "},
        {5, 3, 1, "%", "%"},                            // an unknown format: no number
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(c.value, c.format, c.divisor, c.suffix), c.expected)
            << "value " << c.value << " format " << c.format << " divisor " << c.divisor;
}

TEST(SliderText, StopsAt255Characters) {
    const std::string suffix(255, 'u');
    const std::string shown = text(-1234, sliderInteger, 0, suffix);
    EXPECT_EQ(shown.size(), 255u);
    EXPECT_EQ(shown.substr(0, 6), "-1234u");
}

}  // namespace
