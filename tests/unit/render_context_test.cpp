/*
 * Checks prepareRenderContext, which derives the sun's light, the ground colour and the cloud
 * plane slots from the parameter block. Slot 0 is the ground and slots 1 to 4 follow layers 0 to
 * 3, with height -1 marking a layer that is off. The render-state fields checked here,
 * discEdgeHits and panoramic, are left as they were.
 */
#include "render/render_context.h"

#include <gtest/gtest.h>

#include "render_fixture.h"

TEST(RenderContext, DefaultSunKeepsItsColourAndLightsTheGround) {
    auto context = defaultContext();
    EXPECT_NEAR(context->sunDir[1], -0.14834, 1e-5);
    EXPECT_NEAR(context->sunDir[2], 0.98894, 1e-5);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(context->sunLight[k], 1.0, 1e-15);
    const double* ground = context->planeSlots[0].color;
    EXPECT_NEAR(ground[0], 0.3169, 5e-5);
    EXPECT_NEAR(ground[1], 0.27729, 5e-5);
    EXPECT_NEAR(ground[2], 0.23768, 5e-5);
    EXPECT_EQ(context->planeSlots[0].height, 0.0);
}

TEST(RenderContext, SunAtOrBelowTheHorizonIsReddenedAndDimmed) {
    struct Case {
        float sun[3];
        double reddening[3];  // sunLight / sunColor
        double groundHeight;  // the sun height the ground is lit with, never below 0.02
    };
    // A sun on the horizon keeps red but loses most green and blue; one pointing straight down
    // gives no light at all.
    const Case cases[] = {
        {{1.0f, 0.0f, 0.0f}, {1.0, 0.2, 0.05}, 0.02},
        {{0.0f, 0.0f, -1.0f}, {0.0, 0.0, 0.0}, 0.02},
        {{0.0f, 0.0f, 1.0f}, {1.0, 1.0, 1.0}, 1.0},
    };
    const double sunColor[3] = {0.5, 1.0, 0.25};
    // The float literals match the float parameters once widened to double, which the 1e-12
    // tolerance needs. For an overhead sun the red ground channel is 0.4 × (0.1 + 0.7 × 1 × 0.5),
    // about 0.18.
    const double groundColor[3] = {0.4f, 0.35f, 0.3f};
    for (const Case& c : cases) {
        auto context = defaultContext();
        context->params.sunColor = ColorParam{0, 0.5f, 1.0f, 0.25f, 0.0f};
        for (int k = 0; k < 3; ++k) context->params.sunDirection[k] = c.sun[k];
        prepareRenderContext(*context);
        for (int k = 0; k < 3; ++k) {
            double light = c.reddening[k] * sunColor[k];
            EXPECT_NEAR(context->sunLight[k], light, 1e-12) << "sun z " << c.sun[2];
            EXPECT_NEAR(context->planeSlots[0].color[k],
                        groundColor[k] * (0.1 + 0.7 * c.groundHeight * light), 1e-12)
                << "sun z " << c.sun[2] << ", channel " << k;
        }
    }
}

TEST(RenderContext, OnlyEnabledLayersGetAPlane) {
    auto context = defaultContext();
    context->params.layerEnabled[0] = 0;
    context->params.layerEnabled[2] = 1;
    context->params.layers[2].coverage = 100.0f;
    context->params.layers[2].rotation = 90.0f;
    prepareRenderContext(*context);
    // Layer 0 was switched off here, and layers 1 and 3 are off in the defaults this test starts
    // from, so their slots stay at -1.
    EXPECT_EQ(context->planeSlots[1].height, -1.0);
    EXPECT_EQ(context->planeSlots[2].height, -1.0);
    EXPECT_EQ(context->planeSlots[4].height, -1.0);
    const PlaneSlot& slot = context->planeSlots[3];
    EXPECT_EQ(slot.height, 60.0) << slot;
    EXPECT_EQ(slot.coverageExponent, 1.0);
    EXPECT_DOUBLE_EQ(slot.thicknessTerm, 31 * 0.025);
    EXPECT_EQ(slot.scaleXTerm, 500.0);
    // Degrees become radians with 0.017453292519944444, a hair above π/180, so cos 90° ≈ −1e-13.
    EXPECT_NEAR(slot.rot00, 0.0, 1e-12);
    EXPECT_NEAR(slot.rot01, 1.0, 1e-15);
    EXPECT_NEAR(slot.rot11, 0.0, 1e-12);
    EXPECT_EQ(slot.meanDensity, 0.5);
}

TEST(RenderContext, CoverageSetsTheDensityExponent) {
    const struct {
        float coverage;
        double exponent;
    } cases[] = {{100.0f, 1.0}, {50.0f, 3.5}, {0.0f, 6.0}};
    for (const auto& c : cases) {
        auto context = defaultContext();
        context->params.layers[0].coverage = c.coverage;
        prepareRenderContext(*context);
        EXPECT_DOUBLE_EQ(context->planeSlots[1].coverageExponent, c.exponent) << c.coverage;
    }
}

TEST(RenderContext, PreparingLeavesRenderStateAlone) {
    auto context = defaultContext();
    context->discEdgeHits = 7;
    context->panoramic = 1;
    context->params.fogTop = 10.0f;
    context->params.fogBottom = 20.0f;
    prepareRenderContext(*context);
    EXPECT_EQ(context->discEdgeHits, 7);
    EXPECT_EQ(context->panoramic, 1);
    // fogThickness is top minus bottom, 10 - 20 = -10, and it is kept negative rather than
    // clamped.
    EXPECT_EQ(context->fogThickness, -10.0);
}
