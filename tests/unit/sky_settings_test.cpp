/*
 * Tests how the sky dialog's rows and callbacks connect to the shared SkyParameters block. It
 * covers pixel and colour conversion, the getter that answers four-character keys, the per-field
 * setters, the sun and moon side switches, the page, panorama, tooltip and preset-browser rows,
 * and preview registration. Most tests build a RecordingSkyClient, edit its params block directly,
 * call a callback through owner(), then compare the block bytewise and check the dialog calls
 * drained by take(). The preset browser is a global hook that tests install and reset to nullptr,
 * and the tests that touch the tooltip switch turn it back off when they finish.
 */
#include "dialog/sky_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "dialog_client_fixture.h"
#include "render/noise.h"
#include "render/previews.h"
#include "widgets/tooltip_placement.h"

using Calls = std::vector<std::string>;

namespace {

// Compares raw bytes, so it is stricter than field equality: 0.0f and -0.0f differ, while two NaNs
// with the same bit pattern match.
bool sameBlock(const SkyParameters& a, const SkyParameters& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Both outer fields are zero, which is what colorFromPixel must leave in a converted colour.
ColorParam colour(float red, float green, float blue) { return ColorParam{0, red, green, blue, 0.0f}; }

int32_t key(const char* text) {
    // Packs the first four characters big-endian, first character in the top byte, the way the
    // getter's keys are built.
    return static_cast<int32_t>(uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 |
                                uint32_t(uint8_t(text[2])) << 8 | uint8_t(text[3]));
}

}  // namespace

// Red comes from bits 16–23, green from 8–15 and blue from 0–7, each divided by 255, and the top
// byte is dropped.
TEST(ColorConversion, PixelToColourSplitsChannelsAndClearsTheTag) {
    const struct {
        int32_t pixel;
        ColorParam expected;
    } cases[] = {
        {0x00FF8000, colour(1.0f, 128 / 255.0f, 0.0f)},
        {0x00000000, colour(0.0f, 0.0f, 0.0f)},
        {0x7F0000FF, colour(0.0f, 0.0f, 1.0f)},            // the top byte is not a channel
        {static_cast<int32_t>(0xFF102030), colour(16 / 255.0f, 32 / 255.0f, 48 / 255.0f)},
    };
    for (const auto& c : cases) {
        const ColorParam got = colorFromPixel(c.pixel);
        EXPECT_TRUE(std::memcmp(&got, &c.expected, sizeof got) == 0)
            << std::hex << c.pixel << ": " << got << ", expected " << c.expected;
    }
    // Anchors the expected green to a number: 128 / 255 ≈ 0.50196.
    EXPECT_NEAR(colorFromPixel(0x00FF8000).green, 0.50196, 1e-5);
}

TEST(ColorConversion, ColourToPixelTruncatesEachChannel) {
    const struct {
        ColorParam colour;
        int32_t pixel;
    } cases[] = {
        {colour(0.999f, 0.0f, 0.0f), 0x00FE0000},  // 254.745 truncates, it does not round
        {colour(1.0f, 0.5f, 0.0f), 0x00FF7F00},
        {colour(1.5f, 0.0f, 0.0f), 0x007E0000},  // 382 & 255: an out-of-range block reads as it always did
        {colour(-0.5f, 0.0f, 0.0f), 0x00810000},  // -127 & 255
        {colour(NAN, 1e30f, -1e30f), 0x0000FF00},  // no undefined conversion: NaN 0, far out saturated
    };
    for (const auto& c : cases) EXPECT_EQ(colorToPixel(c.colour), c.pixel) << c.colour;
}

// Checks 256 levels in each of the three channels, so a conversion that truncated 255 × (level /
// 255) down to level − 1 would fail here.
TEST(ColorConversion, EveryLevelReadsBackAsSet) {
    // A swatch that sets a level and reads it back must show the same level.
    for (int32_t level = 0; level < 256; ++level)
        for (int32_t shift : {0, 8, 16})
            ASSERT_EQ(colorToPixel(colorFromPixel(level << shift)), level << shift) << level << " << " << shift;
}

// Floats are truncated toward zero (12.9 → 12, -3.7 → -3), NaN reads as 0, 1e20 reads as
// INT32_MAX, and switches come back as stored, even -2.
TEST(ValueGetter, AnswersEveryMainKey) {
    RecordingSkyClient c;
    SkyParameters& p = c.params();
    p.sunColor = colorFromPixel(0x010203);
    p.sunAuraColor = colorFromPixel(0x040506);
    p.moonColor = colorFromPixel(0x070809);
    p.moonAuraColor = colorFromPixel(0x0A0B0C);
    p.skyColor = colorFromPixel(0x0D0E0F);
    p.groundColor = colorFromPixel(0x101112);
    p.sunsetColor = colorFromPixel(0x131415);
    p.hazeColor = colorFromPixel(0x161718);
    p.fogColor = colorFromPixel(0x191A1B);
    p.rainbowIntensity = 12.9f;
    p.hazeHeight = -3.7f;
    p.hazeDistance = 150.5f;
    p.hazeIntensity = 80.0f;
    p.hazeEnabled = 0;
    p.fogBottom = 2.5f;
    p.fogTop = 44.0f;
    p.fogDistance = 1e20f;  // beyond int32: saturates rather than converting undefinedly
    p.fogIntensity = NAN;
    p.fogEnabled = -2;
    for (int n = 0; n < 4; ++n) {
        p.layers[n].layerColor = colorFromPixel(0x202020 + n);
        p.layers[n].driftSpeed = 31.0f + n;
        p.layers[n].morphSpeed = 6.5f + n;
        p.layerEnabled[n] = static_cast<int16_t>(n % 2);
    }
    // A y of exactly zero counts as the upper side, so SUNT reads 1, while the moon's -0.0001
    // makes MONT read 0.
    p.sunDirection[1] = 0.0f;
    p.moonDirection[1] = -0.0001f;
    // Read back through SPHC, which must report 1.
    c.context->panoramic = 1;

    const struct {
        const char* key;
        int32_t value;
    } cases[] = {
        {"CARA", 1}, {"LARA", 1}, {"SUNC", 0x010203}, {"SUAC", 0x040506}, {"SUNT", 1},
        {"MONC", 0x070809}, {"MOAC", 0x0A0B0C}, {"MONT", 0}, {"SKYC", 0x0D0E0F}, {"GRDC", 0x101112},
        {"SSKC", 0x131415}, {"SRAI", 12}, {"HAZC", 0x161718}, {"HAZZ", -3}, {"HAZD", 150}, {"HAZI", 80},
        {"HAZE", 0}, {"FOGC", 0x191A1B}, {"FOG1", 2}, {"FOG2", 44}, {"FOGD", INT32_MAX}, {"FOGI", 0},
        {"FOGT", -2}, {"L1CR", 0x202020}, {"L2CR", 0x202021}, {"L3CR", 0x202022}, {"L4CR", 0x202023},
        {"L1SP", 31}, {"L2SP", 32}, {"L3SP", 33}, {"L4SP", 34}, {"L1TS", 6}, {"L2TS", 7}, {"L3TS", 8},
        {"L4TS", 9}, {"LAY1", 0}, {"LAY2", 1}, {"LAY3", 0}, {"LAY4", 1}, {"SPHC", 1},
        {"L5CR", 0}, {"LAY0", 0}, {"SUNA", 0}, {"BANK", 0},  // keys the main dialog does not know
    };
    for (const auto& k : cases) {
        // Starts from 77 so that a key left unanswered cannot pass by leaving the value untouched;
        // unknown keys must write 0.
        int32_t value = 77;
        getMainValue(c.owner(), key(k.key), &value);
        EXPECT_EQ(value, k.value) << k.key;
    }
    // Reading values must not send anything to the dialog.
    EXPECT_TRUE(c.take().empty());
}

// Each setter receives the new value in b, converts it into its one field and sends a single
// RefreshPreview. The whole block is compared, so a write to any neighbouring field fails.
TEST(Setters, WriteTheirOwnFieldOnlyThenRestartThePreview) {
    using Write = std::function<void(SkyParameters&)>;
    struct Case {
        std::string name;
        ChangeCallback setter;
        int32_t b;
        Write expected;
    };
    std::vector<Case> cases = {
        {"sky colour", setSkyColor, 0x00FF8000, [](SkyParameters& p) { p.skyColor = colour(1.0f, 128 / 255.0f, 0.0f); }},
        {"sun colour", setSunColor, 0x000000FF, [](SkyParameters& p) { p.sunColor = colour(0, 0, 1); }},
        {"moon colour", setMoonColor, 0x00FF0000, [](SkyParameters& p) { p.moonColor = colour(1, 0, 0); }},
        {"sun aura colour", setSunAuraColor, 0x0000FF00, [](SkyParameters& p) { p.sunAuraColor = colour(0, 1, 0); }},
        {"moon aura colour", setMoonAuraColor, 0x00FFFFFF, [](SkyParameters& p) { p.moonAuraColor = colour(1, 1, 1); }},
        // The default haze colour's tag 10 is gone once the user picks one.
        {"haze colour", setHazeColor, 0x00FF8000, [](SkyParameters& p) { p.hazeColor = colour(1.0f, 128 / 255.0f, 0.0f); }},
        {"fog colour", setFogColor, 0x00808080, [](SkyParameters& p) { p.fogColor = colour(128 / 255.0f, 128 / 255.0f, 128 / 255.0f); }},
        {"ground colour", setGroundColor, 0x00010000, [](SkyParameters& p) { p.groundColor = colour(1 / 255.0f, 0, 0); }},
        {"rainbow", setRainbowIntensity, 55, [](SkyParameters& p) { p.rainbowIntensity = 55.0f; }},
        {"fog intensity", setFogIntensity, -7, [](SkyParameters& p) { p.fogIntensity = -7.0f; }},
        {"fog bottom", setFogBottom, 3, [](SkyParameters& p) { p.fogBottom = 3.0f; }},
        {"fog top", setFogTop, 16777217, [](SkyParameters& p) { p.fogTop = 16777216.0f; }},
        {"fog distance", setFogDistance, 250, [](SkyParameters& p) { p.fogDistance = 250.0f; }},
        {"haze intensity", setHazeIntensity, 40, [](SkyParameters& p) { p.hazeIntensity = 40.0f; }},
        {"haze height", setHazeHeight, 9, [](SkyParameters& p) { p.hazeHeight = 9.0f; }},
        {"haze distance", setHazeDistance, 12, [](SkyParameters& p) { p.hazeDistance = 12.0f; }},
        {"haze on", setHazeEnabled, 0x10000, [](SkyParameters& p) { p.hazeEnabled = 0; }},  // low 16 bits only
        {"fog on", setFogEnabled, 0x2FFFF, [](SkyParameters& p) { p.fogEnabled = -1; }},
    };
    // Layer colours cycle red, green, blue, red for n = 0..3. Odd layers get 0x30001, whose low 16
    // bits are 1, so the 16-bit truncation is checked per layer too.
    for (int n = 0; n < 4; ++n) {
        const std::string layer = " of layer " + std::to_string(n + 1);
        cases.push_back({"colour" + layer, setLayerColor[n], 0x00FF0000 >> (8 * (n % 3)),
                         [n](SkyParameters& p) {
                             p.layers[n].layerColor = colorFromPixel(0x00FF0000 >> (8 * (n % 3)));
                         }});
        cases.push_back({"drift" + layer, setLayerDriftSpeed[n], 70 + n,
                         [n](SkyParameters& p) { p.layers[n].driftSpeed = 70.0f + n; }});
        cases.push_back({"morph" + layer, setLayerMorphSpeed[n], -1 - n,
                         [n](SkyParameters& p) { p.layers[n].morphSpeed = -1.0f - n; }});
        cases.push_back({"on" + layer, setLayerEnabled[n], n % 2 ? 0x30001 : 0,
                         [n](SkyParameters& p) { p.layerEnabled[n] = static_cast<int16_t>(n % 2); }});
    }
    for (const Case& k : cases) {
        RecordingSkyClient c;
        SkyParameters expected = c.params();
        k.expected(expected);
        // a and b are passed the same value, so the test does not depend on which argument a
        // setter reads.
        k.setter(c.owner(), k.b, k.b);
        EXPECT_TRUE(sameBlock(c.params(), expected)) << k.name;
        EXPECT_EQ(c.take(), Calls{"RefreshPreview"}) << k.name;
    }
}

// A nonzero state makes y positive and zero makes it negative. A y of zero moves to ±0.001, a y
// already on the right side stays unchanged, and 7 counts as on. x and z must not move.
TEST(SideSwitches, SetTheSignOfYAndRedrawThePositionPad) {
    const struct {
        float y;
        int32_t on;
        float expected;
    } cases[] = {
        {-0.15f, 1, 0.15f}, {0.15f, 0, -0.15f}, {0.0f, 1, 0.001f}, {0.0f, 0, -0.001f},
        {0.2f, 1, 0.2f},    {-0.2f, 0, -0.2f},  {-0.2f, 7, 0.2f},
    };
    const struct {
        const char* body;
        ChangeCallback row;
        // Pointer to an array member, so one loop runs the same cases against sun and moon.
        float (SkyParameters::*direction)[3];
        std::string redraw;
    } bodies[] = {
        {"sun", switchSunSide, &SkyParameters::sunDirection, "SetControlState(193, 0, 0)"},
        {"moon", switchMoonSide, &SkyParameters::moonDirection, "SetControlState(194, 0, 0)"},
    };
    for (const auto& body : bodies)
        for (const auto& k : cases) {
            RecordingSkyClient c;
            float(&direction)[3] = c.params().*body.direction;
            direction[0] = 0.3f;
            direction[1] = k.y;
            direction[2] = 0.5f;
            body.row(c.owner(), k.on, k.on);
            EXPECT_EQ(direction[1], k.expected) << body.body << " y " << k.y << " switched " << k.on;
            EXPECT_EQ(direction[0], 0.3f);
            EXPECT_EQ(direction[2], 0.5f);
            EXPECT_EQ(c.take(), Calls{body.redraw});
        }
}

// Switching on, off and on again must keep the magnitude 0.15, and SUNT must report the state just
// set.
TEST(SideSwitches, OnOffOnRestoresTheSideAndTheGetterReportsIt) {
    RecordingSkyClient c;
    float& y = c.params().sunDirection[1];
    y = -0.15f;
    int32_t state = -1;
    const std::pair<int32_t, float> steps[] = {{1, 0.15f}, {0, -0.15f}, {1, 0.15f}};
    for (const auto& [on, expected] : steps) {
        switchSunSide(c.owner(), on, on);
        EXPECT_EQ(y, expected);
        getMainValue(c.owner(), key("SUNT"), &state);
        EXPECT_EQ(state, on);
    }
}

// Each row only calls the dialog and leaves the parameter block bytewise unchanged.
TEST(DialogRows, AskTheDialogForWhatTheyStandFor) {
    struct Case {
        const char* name;
        ChangeCallback row;
        int32_t a, b;
        Calls calls;
    };
    const Case cases[] = {
        {"settings page", selectSettingsPage, 3, 1, {"SelectPage(134, 3)"}},
        {"restart", restartPreview, 2, 1, {"RefreshPreview"}},
        {"pad released", clearStatusText, 0, 0, {"SetText( )", "RefreshPreview"}},
        {"panorama on", switchPanorama, 1, 1, {"SelectPage(135, 1)", "RefreshPreview"}},
        {"panorama off", switchPanorama, 0, 0, {"SelectPage(135, 0)", "RefreshPreview"}},
        {"browser button", openPresetBrowser, 0, 0, {"SetControlState(204, 2, 0)"}},
    };
    for (const Case& k : cases) {
        RecordingSkyClient c;
        const SkyParameters before = c.params();
        // Starts panoramic at the opposite of b, so switchPanorama has to actually write b to
        // pass.
        c.context->panoramic = 1 - k.b;
        k.row(c.owner(), k.a, k.b);
        EXPECT_EQ(c.take(), k.calls) << k.name;
        EXPECT_TRUE(sameBlock(c.params(), before)) << k.name;
        if (k.row == switchPanorama) {
            EXPECT_EQ(c.context->panoramic, k.b) << k.name;
        }
    }
}

// Static, so the captureless hook lambda can read the answer and record the client it was given. A
// nonzero answer adds RefreshAll and RefreshPreview before the control-state reset; zero sends the
// reset alone.
TEST(DialogRows, PresetBrowserRefreshesEveryControlOnlyWhenAPresetWasTaken) {
    static int32_t answer;
    static SkyDialogClient* seen;
    presetBrowser = [](SkyDialogClient& client) {
        seen = &client;
        return answer;
    };
    for (int32_t a : {1, 0}) {
        RecordingSkyClient c;
        answer = a;
        seen = nullptr;
        openPresetBrowser(c.owner(), 0, 0);
        EXPECT_EQ(seen, &c.client);
        EXPECT_EQ(c.take(), a ? Calls({"RefreshAll", "RefreshPreview", "SetControlState(204, 2, 0)"})
                              : Calls{"SetControlState(204, 2, 0)"});
    }
    // Clears the global hook so later tests see the default.
    presetBrowser = nullptr;
}

// A preset's clouds are those of its own seed, in the preview as in any later render.
TEST(DialogRows, ATakenPresetBringsTheNoiseOfItsSeed) {
    // Records the table for seed 777 first, to compare against once the preset has changed the
    // seed.
    buildNoisePermutation(777);
    const std::vector<uint16_t> expected(noisePermutation, noisePermutation + 64);
    presetBrowser = [](SkyDialogClient& client) {
        client.context->params.seed = 777;
        return int32_t(1);
    };
    RecordingSkyClient c;
    // Builds the table for the default seed, so the check passes only if openPresetBrowser
    // rebuilds it from the preset's seed.
    buildNoisePermutation(c.params().seed);
    openPresetBrowser(c.owner(), 0, 0);
    EXPECT_EQ(std::vector<uint16_t>(noisePermutation, noisePermutation + 64), expected);
    presetBrowser = nullptr;
}

// The hook turns tooltips off, and openPresetBrowser must bring back the state that held before it
// was called, for both states.
TEST(DialogRows, TooltipsAreAsTheSwitchShowsThemAfterThePresetBrowser) {
    presetBrowser = [](SkyDialogClient&) {
        setTooltipsOn(false);  // as the browser's own start does
        return 1;
    };
    for (bool on : {true, false}) {
        RecordingSkyClient c;
        setTooltipsOn(on);
        openPresetBrowser(c.owner(), 0, 0);
        EXPECT_EQ(tooltipsOn(), on);
    }
    presetBrowser = nullptr;
    // Tooltips are global, so the test turns them back off.
    setTooltipsOn(false);
}

// flipTooltips returns the new state, here 1. switchTooltips toggles it and sends nothing to the
// dialog.
TEST(DialogRows, TooltipsSwitchFlips) {
    setTooltipsOn(false);
    EXPECT_EQ(flipTooltips(), 1);
    EXPECT_TRUE(tooltipsOn());
    RecordingSkyClient c;
    switchTooltips(c.owner(), 0, 0);
    EXPECT_FALSE(tooltipsOn());
    switchTooltips(c.owner(), 0, 0);
    EXPECT_TRUE(tooltipsOn());
    setTooltipsOn(false);
    EXPECT_TRUE(c.take().empty());
}

// renderPreview shows the row it drew and returns 1. For the last row, 131, it shows that row,
// then the whole 132 × 132 area, and returns -1.
TEST(Registrations, PreviewRowsReachThePaneThatRegistered) {
    RecordingSkyClient c;
    c.context->width = c.context->height = 100;
    std::vector<uint32_t> pixels(previewSize * previewSize);
    EXPECT_EQ(renderPreview(c.owner(), 0, pixels.data(), 132, 132, previewSize), 1);
    EXPECT_EQ(renderPreview(c.owner(), 131, pixels.data(), 132, 132, previewSize), -1);
    EXPECT_EQ(c.take(), Calls({"Show(0, 0, 132, 1)", "Show(0, 131, 132, 1)", "Show(0, 0, 132, 132)"}));
    // A nonzero first pixel shows that row 0 was actually drawn.
    EXPECT_NE(pixels[0], 0u);
}

// This client has no recorder behind it: rows must still edit the block and return without calling
// into a dialog.
TEST(Registrations, RowsBeforeAnyRegistrationOnlyEditTheBlock) {
    auto context = defaultContext();
    SkyDialogClient client;
    client.context = context.get();
    setSkyColor(&client, 0x00102030, 0x00102030);
    switchSunSide(&client, 1, 1);
    clearStatusText(&client, 0, 0);
    openPresetBrowser(&client, 0, 0);
    EXPECT_EQ(colorToPixel(context->params.skyColor), 0x00102030);
    EXPECT_GT(context->params.sunDirection[1], 0.0f);
}
