/*
 * Checks shadeRay, which colours one ray by laying ground and cloud layers over the sky, with
 * haze, fog and a rainbow. plainShadeRay rebuilds that result from the public steps shadeSky,
 * applyHaze, applyFog, shadeCloudLayer and addRainbow. The main test demands bit-for-bit equal
 * colours and equal disc-edge counts over many rays and scenes. Each comparison copies the context
 * first, because shading writes hit points into the plane slots and counts disc-edge hits in the
 * context. The remaining tests pin single rules: the 10000 limit, the order of equal-altitude
 * layers, fog without thickness, the clamp, level rays, and the haze and fog numbers themselves.
 */
#include "render/compositing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "render/noise.h"
#include "render/sky.h"
#include "render_fixture.h"

namespace {

// Defaults with haze, fog and the first cloud layer off, re-prepared after the change, as every
// test here re-prepares before shading.
std::unique_ptr<RenderContext> clearContext() {
    auto context = defaultContext();
    context->params.hazeEnabled = 0;
    context->params.fogEnabled = 0;
    context->params.layerEnabled[0] = 0;
    prepareRenderContext(*context);
    return context;
}

// shadeRay as the formulas read, over the public inner steps: every hit sorted far to near
// (lower slot first on ties), haze and fog in every stretch, recomputed from scratch.
Color plainShadeRay(RenderContext& context, const Ray& ray) {
    // The sky colour is the background that every hit is laid over.
    Color color;
    shadeSky(context, ray, color);
    // Planes at 10000 or farther count as sky, and the same limit starts the first haze stretch.
    const double far = 10000.0;
    struct Hit {
        int slot;
        double t;
    };
    std::vector<Hit> hits;
    // Rays within 1e-5 of level meet no plane, which also keeps the division below away from a
    // near-zero dz.
    if (std::fabs(ray.dz) > 1e-5) {
        for (int k = 0; k < 5; ++k) {
            double height = context.planeSlots[k].height;
            // Height -1 marks an unused slot.
            if (height == -1.0) continue;
            // The distance along the ray to the plane: from oz 10 to a layer at 40 with dz 0.5, t
            // = 60.
            double t = (height - ray.oz) / ray.dz;
            if (t >= 0 && t < far) hits.push_back({k, t});
        }
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.t > b.t; });
    double previous = far;
    for (const Hit& hit : hits) {
        // The stretch between this hit and the previous, farther one is hazed and fogged before
        // the plane is laid over it.
        applyHaze(context, ray, hit.t, previous, color);
        applyFog(context, ray, hit.t, previous, color);
        PlaneSlot& slot = context.planeSlots[hit.slot];
        // Slot 0 is the ground: its own colour covers everything behind it.
        if (hit.slot == 0) {
            for (int k = 0; k < 3; ++k) color[k] = slot.color[k];
        } else {
            // Layers take their hit point from the slot, so it must be written before
            // shadeCloudLayer runs.
            slot.hitX = ray.ox + hit.t * ray.dx;
            slot.hitY = ray.oy + hit.t * ray.dy;
            shadeCloudLayer(context, hit.slot, ray, color);
        }
        previous = hit.t;
    }
    // The last stretch runs from the nearest hit, or from 10000 when nothing was hit, to the eye.
    applyHaze(context, ray, 0.0, previous, color);
    applyFog(context, ray, 0.0, previous, color);
    // Only rays rising more than 1e-5 get the rainbow.
    if (ray.dz > 1e-5) addRainbow(context, ray, color);
    // Only the upper bound is clamped.
    for (int k = 0; k < 3; ++k) color[k] = std::min(color[k], 1.0);
    return color;
}

// ASSERT_EQ makes the match exact, with no tolerance.
void expectSameColor(const Color& actual, const Color& expected, const Ray& ray) {
    for (int k = 0; k < 3; ++k) ASSERT_EQ(actual[k], expected[k]) << ray << " channel " << k;
}

}  // namespace

TEST(ShadeRay, HoistedShadingGivesThePlainFormulasBitForBit) {
    // A fixed seed for the noise permutation, so every run shades the same clouds.
    buildNoisePermutation(4567897);
    struct Scene {
        const char* what;
        float sun[3];
        float lowestLayer;
    };
    // A sun inside the band where the two cloud lightings blend (and low enough for the sky
    // behind the ground to count rim passes); a high sun, where the ground hides the sky; a
    // layer below the ground, which the ground covers.
    const Scene scenes[] = {{"low sun", {0.3f, 0.9f, 0.02f}, 40.0f},
                            {"high sun", {0.0f, -0.5f, 0.8f}, 40.0f},
                            {"layer underground", {0.2f, 0.5f, 0.6f}, -5.0f}};
    for (const Scene& scene : scenes) {
        auto context = defaultContext();
        SkyParameters& p = context->params;
        for (int n = 0; n < 4; ++n) p.layerEnabled[n] = 1;
        p.layers[0].altitude = scene.lowestLayer;
        p.layers[1].rotation = 30.0f;
        p.layers[2].coverage = 80.0f;
        p.layers[3].thickness = 5.0f;
        p.fogEnabled = 1;
        p.fogTop = 60.0f;
        p.rainbowIntensity = 80.0f;
        for (int k = 0; k < 3; ++k) p.sunDirection[k] = scene.sun[k];
        p.time = 3.5f;
        prepareRenderContext(*context);

        for (int i = 0; i <= 40; ++i) {
            for (int j = 0; j < 12; ++j) {
                // 41 slopes from -0.3 to 1.02 in steps of 0.033, each in 12 headings half a radian
                // apart.
                double z = -0.3 + i * 0.033;
                Ray ray = rayTowards(std::cos(j * 0.5), std::sin(j * 0.5), z);
                // A fresh copy per ray, so the reference starts from the same slots and counters
                // that shadeRay will change.
                auto reference = std::make_unique<RenderContext>(*context);
                Color fast;
                // Both counters are reset so the comparison covers this ray alone.
                context->discEdgeHits = reference->discEdgeHits = 0;
                shadeRay(*context, ray, unlimitedRay, fast);
                expectSameColor(fast, plainShadeRay(*reference, ray), ray);
                ASSERT_EQ(context->discEdgeHits, reference->discEdgeHits) << scene.what << " " << ray;
                // After shadeRay, every used slot's hitDistance must be back at -1.
                for (const PlaneSlot& slot : context->planeSlots) {
                    if (slot.height != -1.0) {
                        ASSERT_EQ(slot.hitDistance, -1.0) << slot;
                    }
                }
            }
        }
    }
}

TEST(ShadeRay, RimPassesBehindTheGroundStillCount) {
    // A sun 6° below the horizon, where the sky shader's horizon bend brings downward rays
    // near it: they hit the ground, yet their pixel must still learn that they passed the rim.
    auto context = clearContext();
    context->params.sunDirection[0] = 0.0f;
    context->params.sunDirection[1] = -1.0f;
    context->params.sunDirection[2] = -0.1f;
    prepareRenderContext(*context);
    int counted = 0;
    for (int i = 0; i < 200; ++i) {
        Ray ray = rayTowards(0.0, -1.0, -0.0005 * i);
        context->discEdgeHits = 0;
        auto reference = std::make_unique<RenderContext>(*context);
        Color sky, color;
        // The reference runs the sky shader alone, so the count must come from the sky even where
        // the ground then covers it.
        shadeSky(*reference, ray, sky);
        shadeRay(*context, ray, unlimitedRay, color);
        ASSERT_EQ(context->discEdgeHits, reference->discEdgeHits) << ray;
        counted += context->discEdgeHits;
    }
    EXPECT_GT(counted, 0) << "no ray of the case passes the rim";
}

TEST(ShadeRay, LayersFartherThanTheSkyLimitAreNotHit) {
    struct Case {
        double dz;
        bool hit;
    };
    // Layer 1 at 40 seen from height 10: dz 0.003 would meet it at exactly t = 10000.
    const Case cases[] = {{0.003, false}, {0.0031, true}};
    for (const Case& c : cases) {
        auto context = defaultContext();
        PlaneSlot& layer = context->planeSlots[1];
        // -123 is a marker: a hit overwrites hitY, and a miss leaves it.
        layer.hitY = -123.0;
        // A unit-length ray from height 10, heading along y with the case's slope.
        Ray ray{0.0, 0.0, 10.0, 0.0, std::sqrt(1.0 - c.dz * c.dz), c.dz};
        Color color;
        shadeRay(*context, ray, unlimitedRay, color);
        if (c.hit)
            EXPECT_NEAR(layer.hitY / ray.dy, 30.0 / 0.0031, 1e-6) << layer;  // t ≈ 9677
        else
            EXPECT_EQ(layer.hitY, -123.0) << layer;
    }
}

TEST(ShadeRay, OfTwoLayersAtOneAltitudeTheLowerSlotIsLaidFirst) {
    auto context = clearContext();
    SkyParameters& p = context->params;
    p.layerEnabled[0] = p.layerEnabled[1] = 1;
    // At one altitude the two hits tie on distance, so only the order of laying decides the
    // colour.
    p.layers[1].altitude = p.layers[0].altitude;
    // A red layer and a blue one with different coverage, so the two orders give different red
    // channels, as the last check confirms.
    p.layers[0].layerColor = ColorParam{0, 1.0f, 0.0f, 0.0f, 0.0f};
    p.layers[1].layerColor = ColorParam{0, 0.0f, 0.0f, 1.0f, 0.0f};
    p.layers[1].coverage = 90.0f;
    prepareRenderContext(*context);
    const Ray ray = rayTowards(0.2, -0.5, 0.6);

    Color shaded;
    shadeRay(*context, ray, unlimitedRay, shaded);

    auto layInOrder = [&](int first, int second) {
        Color color;
        shadeSky(*context, ray, color);
        // Both layers sit at the default altitude of 40. With haze and fog off, nothing changes
        // the colour between the hits.
        double t = (40.0 - ray.oz) / ray.dz;
        for (int slot : {first, second}) {
            context->planeSlots[slot].hitX = ray.ox + t * ray.dx;
            context->planeSlots[slot].hitY = ray.oy + t * ray.dy;
            shadeCloudLayer(*context, slot, ray, color);
        }
        for (int k = 0; k < 3; ++k) color[k] = std::min(color[k], 1.0);
        return color;
    };
    // Slot 1 holds layers[0] and slot 2 holds layers[1].
    Color lowerFirst = layInOrder(1, 2), upperFirst = layInOrder(2, 1);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(shaded[k], lowerFirst[k]) << k;
    EXPECT_NE(lowerFirst[0], upperFirst[0]) << "the case cannot tell the orders apart";
}

TEST(ShadeRay, FogWithoutThicknessIsSkipped) {
    // A fog band whose bottom is at or above its top has no thickness, so the ray must shade as if
    // fog were off.
    const struct {
        float bottom, top;
    } cases[] = {{20.0f, 20.0f}, {30.0f, 10.0f}};
    for (const auto& c : cases) {
        auto context = clearContext();
        const Ray ray = rayTowards(0.0, -1.0, 0.01);
        Color withoutFog;
        shadeRay(*context, ray, unlimitedRay, withoutFog);
        // Fog is switched on, and the context re-prepared, for the second shading only.
        context->params.fogEnabled = 1;
        context->params.fogBottom = c.bottom;
        context->params.fogTop = c.top;
        prepareRenderContext(*context);
        Color withFog;
        shadeRay(*context, ray, unlimitedRay, withFog);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(withFog[k], withoutFog[k]) << c.bottom << ".." << c.top;
    }
}

TEST(ShadeRay, ClearUpwardRayIsTheSkyClamped) {
    auto context = clearContext();
    Color color;
    shadeRay(*context, rayTowards(0, 0, 1), unlimitedRay, color);
    // The expected numbers are the default sky straight up, and blue must come out exactly at the
    // clamp's bound of 1.
    EXPECT_NEAR(color[0], 0.47011, 1e-5);
    EXPECT_NEAR(color[1], 0.72011, 1e-5);
    EXPECT_EQ(color[2], 1.0);
}

TEST(ShadeRay, DownwardRayShowsTheGroundThroughTheHaze) {
    auto context = clearContext();
    const Ray down = rayTowards(0.0, -1.0, -0.5);
    const double* ground = context->planeSlots[0].color;
    Color color;
    shadeRay(*context, down, unlimitedRay, color);
    // Without haze or fog, the ground replaces the sky exactly.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(color[k], ground[k]);

    // Only the haze flag changes here, and the context is not re-prepared before shading again.
    context->params.hazeEnabled = 1;
    Color hazy;
    shadeRay(*context, down, unlimitedRay, hazy);
    Color expected{{ground[0], ground[1], ground[2]}};
    // Along the normalised (0, -1, -0.5) ray, the ground lies t = 10 / (0.5 / √1.25) = 20√1.25 ≈
    // 22.36 from height 10, and haze covers that one stretch.
    applyHaze(*context, down, 0.0, 10.0 / 0.5 * std::sqrt(1.25), expected);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(hazy[k], expected[k], 1e-12);
        EXPECT_GT(hazy[k], ground[k]);  // white haze lightens
    }
}

TEST(ShadeRay, HorizontalRayHitsNothingAndShowsNoRainbow) {
    auto context = clearContext();
    context->params.layerEnabled[0] = 1;
    context->params.layers[0].altitude = 10.0f;  // even a layer at eye height is not hit
    context->params.rainbowIntensity = 100.0f;
    context->params.sunDirection[1] = 1.0f;
    context->params.sunDirection[2] = 0.3f;
    context->params.hazeEnabled = 1;
    prepareRenderContext(*context);
    // dz is exactly 0, so no plane is tested and addRainbow is skipped, leaving the sky hazed over
    // the full 10000.
    const Ray ray{0, 0, 10, 0, -1, 0};
    Color color, expected;
    shadeRay(*context, ray, unlimitedRay, color);
    shadeSky(*context, ray, expected);
    applyHaze(*context, ray, 0.0, 10000.0, expected);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(color[k], std::min(expected[k], 1.0)) << k;
}

TEST(HazeAndFog, AttenuateByTheMeanDensityOfTheStretch) {
    struct Case {
        const char* what;
        bool fog;
        Ray ray;
        double near, far;
        double expected[3];
    };
    // Defaults: haze scale 6, fog base 1 and thickness 30, visibility terms 1001, white, full
    // strength, unreddened sun; the colour before is (0.2, 0.4, 0.6).
    const Case cases[] = {
        {"level haze (the flat formula)", false, {0, 0, 10, 0, -1, 0}, 0.0, 10000.0,
         {0.9431624431967727, 0.9573718323975795, 0.9715812215983863}},
        {"rising haze (the arctangent)", false, {0, 0, 10, 0, std::sqrt(0.75), 0.5}, 0.0, 20.0,
         {0.20238409480515154, 0.40178807110386366, 0.6011920474025757}},
        {"level fog", true, {0, 0, 10, 0, -1, 0}, 0.0, 100.0,
         {0.27006151762690633, 0.45254613822017975, 0.6350307588134532}},
    };
    for (const Case& c : cases) {
        auto context = defaultContext();
        context->params.fogEnabled = 1;
        Color color{{0.2, 0.4, 0.6}};
        if (c.fog)
            applyFog(*context, c.ray, c.near, c.far, color);
        else
            applyHaze(*context, c.ray, c.near, c.far, color);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(color[k], c.expected[k], 1e-12) << c.what;
    }
}

TEST(ShadeRay, CloudLitFromTheLayersPlaneIsFiniteAtASlopeOfThreeHundredths) {
    // A sun just above the horizon puts the cloud light in the blended band, where one formula
    // divides by (dz - 0.03); the ray at exactly that slope must match its neighbours.
    auto context = defaultContext();
    context->params.sunDirection[0] = 0.0f;
    context->params.sunDirection[1] = -1.0f;
    context->params.sunDirection[2] = 0.01f;
    prepareRenderContext(*context);
    Color at, near;
    // The slope of exactly 0.03 and one 1e-9 steeper must give finite colours that agree to within
    // 1e-6.
    for (double dz : {0.03, 0.03 + 1e-9}) {
        Ray ray{0.0, 0.0, 10.0, 0.0, -std::sqrt(1.0 - dz * dz), dz};
        shadeRay(*context, ray, unlimitedRay, dz == 0.03 ? at : near);
    }
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(std::isfinite(at[k])) << "channel " << k;
        EXPECT_NEAR(at[k], near[k], 1e-6) << "channel " << k;
    }
}
