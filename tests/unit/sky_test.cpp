#include "render/sky.h"

#include <gtest/gtest.h>

#include "render/tables.h"
#include "render_fixture.h"

TEST(ShadeSky, StraightUpIsTheBaseColourWithTheSunAndMoonGlows) {
    auto context = defaultContext();
    Color color;
    shadeSky(*context, rayTowards(0, 0, 1), color);
    EXPECT_NEAR(color[0], 0.47011, 1e-5) << color;
    EXPECT_NEAR(color[1], 0.72011, 1e-5) << color;
    EXPECT_NEAR(color[2], 1.32011, 1e-5) << color;
    EXPECT_EQ(context->discEdgeHits, 0);
}

TEST(ShadeSky, SunDiscAndItsRimBand) {
    struct Case {
        double degreesFromCentre;
        bool disc;
        int rimHits;
    };
    const Case cases[] = {{0.0, true, 0}, {1.9, true, 1}, {2.1, false, 1}, {2.5, false, 0}};
    for (const Case& c : cases) {
        auto context = defaultContext();
        Color color;
        shadeSky(*context, rayTurnedFrom(context->sunDir, c.degreesFromCentre), color);
        // The flat disc adds the whole sunlight, 1 in every channel; the glows stay below 1.
        EXPECT_EQ(color[0] > 1.0, c.disc) << c.degreesFromCentre << "° " << color;
        EXPECT_EQ(context->discEdgeHits, c.rimHits) << c.degreesFromCentre << "°";
    }
}

TEST(ShadeSky, MoonInFrontOfTheSunHidesIt) {
    auto context = defaultContext();
    for (int k = 0; k < 3; ++k) context->params.moonDirection[k] = context->params.sunDirection[k];
    context->params.moonColor = ColorParam{0, 0.0f, 0.0f, 0.0f, 0.0f};  // a black moon
    prepareRenderContext(*context);
    Color color;
    shadeSky(*context, rayTurnedFrom(context->sunDir, 0.0), color);
    EXPECT_LT(color[0], 1.0) << "the sun's disc shows through the moon: " << color;
}

TEST(ShadeSky, FullMoonIsLitLikeASphere) {
    auto context = defaultContext();
    Color plainSky, centre;
    context->params.moonColor = ColorParam{0, 0.0f, 0.0f, 0.0f, 0.0f};
    prepareRenderContext(*context);
    shadeSky(*context, rayTurnedFrom(context->moonDir, 0.0), plainSky);
    context->params.moonColor = ColorParam{0, 1.0f, 1.0f, 1.0f, 0.0f};
    prepareRenderContext(*context);
    shadeSky(*context, rayTurnedFrom(context->moonDir, 0.0), centre);
    // At the centre the light is J = 1, so the moon adds its picture's grey at the middle
    // (the centre lies on a pixel corner; rounding picks one of the four around it).
    double added = (centre[0] - plainSky[0]) * 255.0;
    bool matches = false;
    for (int row = 149; row <= 150; ++row)
        for (int column = 149; column <= 150; ++column)
            matches |= std::fabs(added - moonImage()[row * moonImageSize + column]) < 1e-6;
    EXPECT_TRUE(matches) << "the moon added " << added << " / 255 at its centre";

    // A new moon (phase 180) adds nothing.
    context->params.moonPhase = 180.0f;
    prepareRenderContext(*context);
    Color newMoon;
    shadeSky(*context, rayTurnedFrom(context->moonDir, 0.0), newMoon);
    EXPECT_NEAR(newMoon[0], plainSky[0], 1e-12);
}

namespace {

std::unique_ptr<RenderContext> rainbowContext(float sunZ) {
    auto context = defaultContext();
    context->params.rainbowIntensity = 100.0f;
    context->params.sunDirection[0] = 0.0f;
    context->params.sunDirection[1] = 1.0f;
    context->params.sunDirection[2] = sunZ;
    prepareRenderContext(*context);
    return context;
}

// The ray at the given angle from the antisolar point, on the zenith side of it.
Ray rayFromAntisolarPoint(const RenderContext& context, double degrees) {
    const double antisolar[3] = {-context.sunDir[0], -context.sunDir[1], -context.sunDir[2]};
    return rayTurnedFrom(antisolar, -degrees);
}

}  // namespace

TEST(AddRainbow, BowsAtTheirAnglesWithTheirHues) {
    struct Case {
        double degrees;
        double strength;  // 0.5 primary, 0.1 secondary, 0 none
        int hueIndex;
    };
    // 41° and 52.5° lie near the middles of the bows: f ≈ 0.505, weight ≈ 1, index 128, the
    // secondary bow's hues reversed.
    const Case cases[] = {{41.0, 0.5, 128}, {52.5, 0.1, 255 - 128}, {45.0, 0.0, 0}, {30.0, 0.0, 0}};
    for (const Case& c : cases) {
        auto context = rainbowContext(0.2f);
        Ray ray = rayFromAntisolarPoint(*context, c.degrees);
        ASSERT_GE(ray.dz, 0.05) << ray;
        Color color{{0.0, 0.0, 0.0}};
        addRainbow(*context, ray, color);
        for (int k = 0; k < 3; ++k) {
            double expected = c.strength * rainbowSpectrum[c.hueIndex][k] / 255.0 * context->sunLight[k];
            EXPECT_NEAR(color[k], expected, 1e-6) << c.degrees << "°, channel " << k;
        }
    }
}

TEST(AddRainbow, NoneWithTheSunDownOrTheIntensityZero) {
    struct Case {
        float sunZ;
        float intensity;
    };
    const Case cases[] = {{0.0f, 100.0f}, {-0.3f, 100.0f}, {0.2f, 0.0f}};
    for (const Case& c : cases) {
        auto context = rainbowContext(c.sunZ);
        context->params.rainbowIntensity = c.intensity;
        prepareRenderContext(*context);
        for (double degrees = 38.0; degrees <= 56.0; degrees += 0.5) {
            Color color{{0.25, 0.5, 0.75}};
            addRainbow(*context, rayFromAntisolarPoint(*context, degrees), color);
            ASSERT_EQ(color[0], 0.25) << "sun z " << c.sunZ << ", " << degrees << "°";
            ASSERT_EQ(color[2], 0.75);
        }
    }
}

TEST(Tables, RainbowSpectrumPassesThroughItsAnchors) {
    const struct {
        int index;
        int rgb[3];
    } anchors[] = {{0, {255, 0, 0}},     {150, {255, 255, 0}}, {180, {0, 255, 7}},
                   {205, {0, 253, 255}}, {230, {0, 3, 255}},   {255, {249, 0, 255}}};
    for (const auto& a : anchors)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(rainbowSpectrum[a.index][k], a.rgb[k]) << a.index;
    // Half way from 230 (0, 3, 255) to 242 (118, 0, 255).
    EXPECT_EQ(rainbowSpectrum[236][0], 59);
}

TEST(Tables, MoonImageIsADiscTouchingTheEdges) {
    const uint8_t* moon = moonImage();
    int brightest = 0;
    for (int row = 0; row < moonImageSize; ++row) {
        for (int column = 0; column < moonImageSize; ++column) {
            double x = column + 0.5 - 150.0, y = row + 0.5 - 150.0;
            uint8_t g = moon[row * moonImageSize + column];
            if (x * x + y * y >= 150.0 * 150.0)
                ASSERT_EQ(g, 0) << "outside the disc at " << column << ", " << row;
            else
                ASSERT_GT(g, 0) << "inside the disc at " << column << ", " << row;
            brightest = std::max<int>(brightest, g);
        }
    }
    EXPECT_LE(brightest, 253);
    EXPECT_GT(brightest, 200);
    EXPECT_NE(moon[0 * moonImageSize + 150], 0);    // top edge
    EXPECT_NE(moon[299 * moonImageSize + 150], 0);  // bottom edge
    EXPECT_NE(moon[150 * moonImageSize + 0], 0);    // left edge
    EXPECT_NE(moon[150 * moonImageSize + 299], 0);  // right edge
}

TEST(Tables, MoonImageIsTheSameOnEveryPlatform) {
    // The fingerprint of the picture's bytes; the native and the Windows builds both check it,
    // so the plug-in and the command-line renderer draw the same moon.
    uint64_t hash = 1469598103934665603ull;
    const uint8_t* moon = moonImage();
    for (int i = 0; i < moonImageSize * moonImageSize; ++i) hash = (hash ^ moon[i]) * 1099511628211ull;
    EXPECT_EQ(hash, 0x1fa3152e3d22a0e8u) << std::hex << hash;
}
