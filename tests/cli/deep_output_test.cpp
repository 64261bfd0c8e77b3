// The CLI's deeper outputs: colours from the sampled render against the plug-in's bytes, the
// radiance above 1 that only the float files keep, the stratified pattern, the world-texture
// panorama, the writers read back, and the dither's thresholds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_HDR
#include <stb_image.h>

#include "dither.h"
#include "float_image_file.h"
#include "linear_render.h"
#include "parallel_render.h"
#include "png16_file.h"
#include "render/color.h"

namespace {

// Every cloud layer and the fog are on and the camera is tipped up 15. The fixed seed makes each
// call give the same scene.
SkyParameters cloudySky() {
    SkyParameters p = defaultParameters();
    for (int n = 0; n < 4; ++n) p.layerEnabled[n] = 1;
    p.fogEnabled = 1;
    p.cameraPitch = 15.0f;
    p.seed = 777;
    return p;
}

// The sun low ahead of the camera (which looks along −y), its disc and glow in view.
SkyParameters sunInView() {
    // The direction points mostly along −y with a small positive z, so the disc sits just above
    // the horizon in front of the camera.
    SkyParameters p = defaultParameters();
    p.sunDirection[0] = 0.05f;
    p.sunDirection[1] = -1.0f;
    p.sunDirection[2] = 0.12f;
    p.sunAura = 60.0f;
    p.cameraFocal = 30.0f;
    return p;
}

// Collects the rows renderLinear hands to the callback into one width × height vector, with row y
// starting at index y × width, whatever order the rows arrive in.
std::vector<Color> linearColours(const SkyParameters& params, const RenderRequest& request, int samples,
                                 ColorRange range, bool latLong = false) {
    std::vector<Color> colours(size_t(request.width) * request.height);
    renderLinear(params, request, Sampling{samples, range, latLong}, [&](int32_t y, const Color* row) {
        std::copy(row, row + request.width, colours.begin() + size_t(y) * request.width);
    });
    return colours;
}

// One render compared both ways; sky builds a fresh set of parameters for it.
struct Case {
    const char* name;
    SkyParameters (*sky)();
    int32_t width, height;
    PixelLayout layout;
    bool panoramic;
    unsigned threads;
};

// The sizes are chosen against the 64-pixel tile. 150 = 2 × 64 + 22 and 70 = 64 + 6 leave
// part-tiles at the right and bottom. 97 × 61 is more than one tile wide and less than one high.
const Case cases[] = {
    {"clouds and fog, remainders both ways", cloudySky, 150, 70, PixelLayout::rgb, false, 3},
    {"the sun's rim, extra rays", sunInView, 97, 61, PixelLayout::rgb, false, 2},
    {"gray", cloudySky, 70, 33, PixelLayout::gray, false, 1},
    {"panorama", cloudySky, 130, 66, PixelLayout::rgb, true, 4},
};

}  // namespace

TEST(SampledRender, OneClampedRayPerPixelIsThePluginsPixels) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SkyParameters params = c.sky();
        RenderRequest request;
        request.width = c.width;
        request.height = c.height;
        request.layout = c.layout;
        request.panoramic = c.panoramic;
        request.threads = c.threads;
        // Exactly colourPlanes bytes per pixel, so there is no transparency plane and the buffer
        // lines up byte for byte with the quantised colours.
        std::vector<uint8_t> plugin(size_t(c.width) * c.height * colourPlanes(c.layout));
        renderImage(params, request, plugin.data());

        // One clamped sample per pixel, quantised with the same channelByte and grayByte the
        // plug-in uses. Every byte must match.
        const std::vector<Color> colours = linearColours(params, request, 1, ColorRange::clamped);
        std::vector<uint8_t> quantised;
        for (const Color& colour : colours) {
            if (c.layout == PixelLayout::gray) quantised.push_back(grayByte(colour));
            else for (int k = 0; k < 3; ++k) quantised.push_back(channelByte(colour[k]));
        }
        size_t differing = 0;
        // Counts bytes rather than pixels, so a single differing channel shows up.
        for (size_t i = 0; i < plugin.size(); ++i) differing += plugin[i] != quantised[i];
        EXPECT_EQ(differing, 0u);
    }
}

TEST(SampledRender, UnclampedKeepsTheSunAboveOneAndEverythingElseAsClamped) {
    const SkyParameters params = sunInView();
    RenderRequest request;
    request.width = 97;
    request.height = 61;
    request.threads = 2;
    // The same sun scene is rendered twice, once clamped and once as raw radiance.
    const std::vector<Color> clamped = linearColours(params, request, 1, ColorRange::clamped);
    const std::vector<Color> radiance = linearColours(params, request, 1, ColorRange::unclamped);
    double brightest = 0.0;
    for (size_t i = 0; i < clamped.size(); ++i)
        for (int k = 0; k < 3; ++k) {
            brightest = std::max(brightest, radiance[i][k]);
            ASSERT_LE(clamped[i][k], 1.0);
            // A rim pixel averages clamped rays, so it may lie below the clamp of the average.
            ASSERT_LE(clamped[i][k], std::min(radiance[i][k], 1.0) + 1e-12) << "pixel " << i;
            // The self-comparison is false only for NaN, so NaN channels skip the lower-bound
            // check.
            if (radiance[i][k] < 1.0 && clamped[i][k] == clamped[i][k]) {
                // Below 1 both are the same rays unless a brighter one was averaged in.
                ASSERT_GE(clamped[i][k], radiance[i][k] - 1.0) << "pixel " << i;
            }
        }
    // Some channel must exceed 1.5, proving that the unclamped range really carries values above
    // the clamp.
    EXPECT_GT(brightest, 1.5) << "the sun's disc should be brighter than the clamp";
}

TEST(SampledRender, SamplesAreStratifiedAndOneIsThePixelsOwnRay) {
    // A single sample is the pixel's centre ray, offset (0, 0).
    const std::vector<SampleOffset> one = stratifiedSamples(1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].x, 0.0);
    EXPECT_EQ(one[0].y, 0.0);
    for (int count : {2, 3, 4, 7, 16, 64}) {
        SCOPED_TRACE(count);
        const std::vector<SampleOffset> samples = stratifiedSamples(count);
        ASSERT_EQ(samples.size(), size_t(count));
        std::vector<int> columns(count, 0), rows(count, 0);
        for (const SampleOffset& s : samples) {
            ASSERT_GE(s.x, -0.5);
            ASSERT_LT(s.x, 0.5);
            ASSERT_GE(s.y, -0.5);
            ASSERT_LT(s.y, 0.5);
            // Bins each offset into one of count columns and rows: with count 4, x = −0.2 lands in
            // int(0.3 × 4) = 1. With count samples and no bin holding two, every column and every
            // row holds exactly one.
            ++columns[int((s.x + 0.5) * count)];
            ++rows[int((s.y + 0.5) * count)];
        }
        EXPECT_EQ(*std::max_element(columns.begin(), columns.end()), 1);
        EXPECT_EQ(*std::max_element(rows.begin(), rows.end()), 1);
    }
    // A power of two also fills each quarter of the pixel equally.
    std::vector<int> quarters(4, 0);
    // The quarter index 0..3 comes from the signs of x and y; 16 samples must put 4 in each
    // quarter.
    for (const SampleOffset& s : stratifiedSamples(16)) ++quarters[(s.x >= 0.0) + 2 * (s.y >= 0.0)];
    EXPECT_EQ(quarters, std::vector<int>(4, 4));
}

TEST(SampledRender, ManySamplesAreTheSameWhateverTheThreads) {
    RenderRequest request;
    request.width = 61;
    request.height = 29;
    request.threads = 1;
    const std::vector<Color> one = linearColours(cloudySky(), request, 5, ColorRange::clamped);
    request.threads = 3;
    // With five samples per pixel, three threads must reproduce the single-thread colours exactly,
    // not just closely.
    const std::vector<Color> three = linearColours(cloudySky(), request, 5, ColorRange::clamped);
    for (size_t i = 0; i < one.size(); ++i)
        for (int k = 0; k < 3; ++k) ASSERT_EQ(one[i][k], three[i][k]) << "pixel " << i;
    // And several rays do change the picture where clouds are.
    const std::vector<Color> single = linearColours(cloudySky(), request, 1, ColorRange::clamped);
    size_t changed = 0;
    // Only the red channel is compared; more than a quarter of the pixels must differ from the
    // one-ray render.
    for (size_t i = 0; i < one.size(); ++i) changed += one[i][0] != single[i][0];
    EXPECT_GT(changed, one.size() / 4);
}

// In a world texture the column at u (0 at the left edge, 1 at the right) looks towards azimuth
// (0.5 − u) turns from +x towards +y, as 3D tools read a latitude-longitude map; the plug-in's
// panorama has the sun at u = azimuth instead.
TEST(SampledRender, WorldTexturePanoramaPutsTheSunWhereThreeDToolsLookForIt) {
    const double pi = 3.14159265358979;
    const struct {
        double azimuth;  // turns
    } suns[] = {{0.0}, {0.125}, {0.3}, {-0.2}};
    for (const auto& sun : suns) {
        SCOPED_TRACE(sun.azimuth);
        SkyParameters params = defaultParameters();
        // Turns the azimuth in turns into a direction: cos and sin of 2π × azimuth go in x and y,
        // with z fixed at 0.5.
        params.sunDirection[0] = float(std::cos(2 * pi * sun.azimuth));
        params.sunDirection[1] = float(std::sin(2 * pi * sun.azimuth));
        params.sunDirection[2] = 0.5f;
        RenderRequest request;
        request.width = 240;
        request.height = 120;
        request.panoramic = true;
        request.threads = 2;
        for (bool latLong : {false, true}) {
            const std::vector<Color> colours = linearColours(params, request, 1, ColorRange::unclamped, latLong);
            // The pixel with the largest sum of channels is taken as the sun's centre.
            size_t brightest = 0;
            for (size_t i = 0; i < colours.size(); ++i)
                if (colours[i][0] + colours[i][1] + colours[i][2] >
                    colours[brightest][0] + colours[brightest][1] + colours[brightest][2])
                    brightest = i;
            // World-texture columns are read at their centres, hence the half pixel. The plug-in's
            // column X looks exactly X / width turns round.
            const double u = (brightest % request.width + (latLong ? 0.5 : 0.0)) / request.width;
            // For azimuth 0.125 the world texture expects u = 0.375, and the plug-in expects
            // 0.125.
            const double expected = latLong ? 0.5 - sun.azimuth : sun.azimuth;
            double apart = std::fabs(u - expected);
            // Folds differences across the seam. For azimuth −0.2 the plug-in's u is about 0.8, so
            // apart is about 1.0, and subtracting round(apart) brings it to about 0.
            apart = std::min(std::fabs(apart - std::round(apart)), 1.0);
            EXPECT_LT(apart, 2.0 / request.width) << (latLong ? "world texture" : "plug-in") << " u " << u;
            // Elevation asin(0.5 / |d|) above the horizon, in the row of that colatitude.
            const double colatitude = pi / 2 - std::asin(0.5 / std::sqrt(1.25));
            const double v = (brightest / request.width + (latLong ? 0.5 : 0.0)) / request.height;
            // colatitude = π/2 − asin(0.447) ≈ 1.107, so v should be about 0.352, near row 42 of
            // 120, within two rows.
            EXPECT_NEAR(v, colatitude / pi, 2.0 / request.height);
        }
    }
}

TEST(FloatImageFiles, RadianceKeepsEightBitsOfMantissaOverAnyRange) {
    FloatImage image;
    image.width = 4;
    image.height = 1;
    image.channels = 3;
    // Four pixels: tiny values, middling values, values far above 1, and one holding a negative
    // that should read back as 0.
    image.pixels = {0.001f, 0.002f, 0.003f, 0.5f, 0.25f, 0.125f, 40.0f, 20.0f, 10.0f, 1.0f, -1.0f, 0.0f};
    const std::string path = ::testing::TempDir() + "/deep_output_test.hdr";
    std::string error;
    ASSERT_TRUE(writeRgbe(path, image, error)) << error;
    int width = 0, height = 0, channels = 0;
    // stb_image's own HDR loader, asked for three channels, judges the file independently of the
    // writer.
    float* data = stbi_loadf(path.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(data, nullptr) << stbi_failure_reason();
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 1);
    for (int i = 0; i < 12; ++i) {
        const float expected = std::max(image.pixels[i], 0.0f);
        // The shared exponent is the largest channel's: the others keep less.
        const float pixelLargest = std::max({image.pixels[i / 3 * 3], image.pixels[i / 3 * 3 + 1],
                                             image.pixels[i / 3 * 3 + 2]});
        // The tolerance is 1/128 of the pixel's largest channel: 0.3125 for (40, 20, 10), about
        // 0.00002 for (0.001, 0.002, 0.003).
        EXPECT_NEAR(data[i], expected, pixelLargest / 128.0) << "value " << i;
    }
    stbi_image_free(data);
    std::remove(path.c_str());
}

TEST(Png16File, RoundTripsEveryWord) {
    Image16 image;
    image.width = 5;
    image.height = 3;
    image.channels = 3;
    // Spreads words over the 16-bit range with both odd and even low bytes. The largest, 43 × 1489
    // + 255 = 64282, stays below 65536. The two assignments after this add the extremes 0 and
    // 65535.
    for (int i = 0; i < 45; ++i) image.pixels.push_back(uint16_t(i * 1489 + (i % 2 ? 255 : 1)));
    image.pixels[0] = 0;
    image.pixels[44] = 65535;
    const std::string path = ::testing::TempDir() + "/deep_output_test.png";
    for (int channels : {3, 1}) {
        SCOPED_TRACE(channels);
        image.channels = channels;
        // The three-channel pass runs first; resizing to 15 words keeps the first 15 for the gray
        // pass.
        image.pixels.resize(size_t(15) * channels);
        std::string error;
        ASSERT_TRUE(writePng16(path, image, error)) << error;
        Image16 back;
        ASSERT_TRUE(readPng16(path, back, error)) << error;
        EXPECT_EQ(back.width, 5);
        EXPECT_EQ(back.height, 3);
        EXPECT_EQ(back.channels, channels);
        EXPECT_EQ(back.pixels, image.pixels);
    }
    std::remove(path.c_str());
    std::string error;
    // Writing into a folder that does not exist must report failure.
    EXPECT_FALSE(writePng16(::testing::TempDir() + "/no/such/folder/a.png", image, error));
}

TEST(Dither, WithoutThresholdItIsThePluginsChannelByte) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // With threshold 0 the dither must agree with channelByte everywhere, including negatives,
    // values above 1 and NaN.
    for (double value : {-1.0, -0.0, 0.0, 1e-9, 0.5 / 255, 1.0 / 255, 0.2, 0.5, 254.999 / 255, 1.0, 1.5, nan})
        EXPECT_EQ(ditheredByte(value, 0.0), channelByte(value)) << value;
    // A threshold just under 1 lifts a value just under 1 to 255, while NaN still gives 0.
    EXPECT_EQ(ditheredByte(1.0 - 1e-9, 0.999), 255);
    EXPECT_EQ(ditheredByte(nan, 0.999), 0);
}

TEST(Dither, EachTileHoldsEveryThresholdOnceAndKeepsTheMean) {
    const struct {
        DitherKind kind;
        int side;
    } kinds[] = {{DitherKind::ordered, 8}, {DitherKind::blueNoise, 64}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.side);
        const int cells = k.side * k.side;
        std::vector<int> seen(cells, 0);
        for (int y = 0; y < k.side; ++y)
            for (int x = 0; x < k.side; ++x) {
                const double t = ditherThreshold(k.kind, x, y);
                // Compares each threshold with the one 3 tiles right and 1 tile down, so the
                // pattern must repeat with period side both ways.
                EXPECT_EQ(t, ditherThreshold(k.kind, x + 3 * k.side, y + k.side)) << "the pattern tiles";
                // Thresholds are expected at multiples of 1 / cells. t × cells picks a bin, and
                // the check after the loop demands that every bin is hit exactly once.
                ++seen[int(t * cells)];
            }
        EXPECT_EQ(seen, std::vector<int>(cells, 1));
        // A flat value between two levels comes out as their mix in the right proportion.
        for (double value : {0.1, 10.3 / 255, 100.75 / 255}) {
            double sum = 0.0;
            for (int y = 0; y < k.side; ++y)
                for (int x = 0; x < k.side; ++x) sum += ditheredByte(value, ditherThreshold(k.kind, x, y));
            // For 0.1 the mean byte over a tile must be 25.5 within 1 / cells, as if half the
            // pixels were 25 and half 26.
            EXPECT_NEAR(sum / cells, value * 255.0, 1.0 / cells) << value;
        }
    }
}

// Blue noise has little energy at low frequencies: the means of its 8 × 8 blocks vary far less
// than those of thresholds strewn at random, whose deviation is sqrt(1 / 12 / 64) = 0.036.
TEST(Dither, BlueNoiseBlocksAverageAlmostTheSame) {
    double sum = 0.0, squares = 0.0;
    const int blocks = 64;
    for (int by = 0; by < 8; ++by)
        for (int bx = 0; bx < 8; ++bx) {
            double mean = 0.0;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) mean += ditherThreshold(DitherKind::blueNoise, bx * 8 + x, by * 8 + y);
            mean /= 64.0;
            sum += mean;
            squares += mean * mean;
        }
    // The population deviation of the 64 block means: the mean of the squares minus the square of
    // the mean, under a square root.
    const double deviation = std::sqrt(squares / blocks - (sum / blocks) * (sum / blocks));
    EXPECT_LT(deviation, 0.015);
}
