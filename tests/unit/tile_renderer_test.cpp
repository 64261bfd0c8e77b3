#include "render/tile_renderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "render/camera.h"
#include "render/compositing.h"
#include "render/noise.h"
#include "render_fixture.h"

namespace {

// A host that hands over one tile of the filter rectangle with its buffers.
struct FakeHost {
    FilterRecord record{};
    std::vector<uint8_t> in, out;
    PluginGlobals globals{};
    std::unique_ptr<RenderContext> context = defaultContext();

    FakeHost(int32_t width, int32_t height, int16_t mode, int16_t planes) {
        context->filterRecord = &record;
        context->width = width;
        context->height = height;
        context->pixelScale = 2.0 / std::max(width, height);
        record.imageMode = mode;
        record.inLoPlane = 0;
        record.inHiPlane = static_cast<int16_t>(planes - 1);
        setTile(0, 0, width, height);
    }

    void setTile(int16_t left, int16_t top, int16_t right, int16_t bottom) {
        record.outRect = Rect16{top, left, bottom, right};
        const int planes = record.inHiPlane - record.inLoPlane + 1;
        record.inRowBytes = record.outRowBytes = (right - left) * planes;
        in.assign(record.inRowBytes * (bottom - top), 0);
        for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<uint8_t>(i * 7 + 3);
        out.assign(in.size(), 0xEE);
        record.inData = in.data();
        record.outData = out.data();
    }

    int32_t render(int32_t progressTotal = 1000) {
        int32_t rowCounter = 0;
        renderTile(*context, globals, progressTotal, rowCounter);
        return rowCounter;
    }

    const uint8_t* pixel(int x, int y) const {
        const int planes = record.inHiPlane - record.inLoPlane + 1;
        return &out[y * record.outRowBytes + x * planes];
    }
};

Color shade(RenderContext& context, const Ray& ray) {
    Color color;
    shadeRay(context, ray, unlimitedRay, color);
    return color;
}

}  // namespace

TEST(Camera, LandscapeImageMapsColumnsAndRowsToTheScreen) {
    // 200 × 100: e = 1/200; X = 100 is u = 0, row 0 is v = −0.25, 7.1° above the view direction.
    FakeHost host(200, 100, plugInModeRGBColor, 3);
    host.render();
    const Camera camera = makeCamera(host.context->params);
    const Ray top = cameraRay(camera, 0.0, -0.25);
    EXPECT_NEAR(std::atan2(top.dz, -top.dy) * 57.29577951307855, 7.125, 1e-3) << top;
    EXPECT_EQ(top.dx, 0.0);
    Color expected = shade(*host.context, top);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(host.pixel(100, 0)[k], channelByte(expected[k])) << k;
}

TEST(Camera, PitchNinetyLooksStraightUp) {
    SkyParameters params = defaultParameters();
    params.cameraPitch = 90.0f;
    const Ray centre = cameraRay(makeCamera(params), 0.0, 0.0);
    EXPECT_NEAR(centre.dx, 0.0, 1e-12) << centre;  // up to the rounding of cos 90°
    EXPECT_NEAR(centre.dy, 0.0, 1e-12) << centre;
    EXPECT_NEAR(centre.dz, 1.0, 1e-15) << centre;
    EXPECT_EQ(centre.oz, 10.0);
}

TEST(Camera, PanoramaTakesOnePixelPerDegree) {
    FakeHost host(360, 180, plugInModeRGBColor, 3);
    host.context->panoramic = 1;
    host.context->params.cameraPitch = 45.0f;  // the panorama ignores the camera
    host.render();
    const struct {
        int x, y;
    } cases[] = {{0, 0}, {90, 45}, {180, 100}, {270, 89}, {359, 179}, {45, 120}};
    for (const auto& c : cases) {
        const double theta = c.y * 0.017453292519943295, phi = c.x * 0.017453292519943295;
        const Ray ray = rayTowards(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                                   std::cos(theta));
        Color expected = shade(*host.context, ray);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(host.pixel(c.x, c.y)[k], channelByte(expected[k]), 1) << c.x << ", " << c.y;
    }
}

TEST(WritePixel, ChannelsAreTruncatedAndNeverWrap) {
    const struct {
        double value;
        int byte;
    } cases[] = {{0.5, 127}, {1.0, 255}, {0.999, 254}, {0.0, 0}, {-0.25, 0}, {NAN, 0}, {2.0, 255}};
    for (const auto& c : cases) EXPECT_EQ(channelByte(c.value), c.byte) << c.value;
    EXPECT_EQ(grayByte(Color{{0.5, 0.5, 0.5}}), 127);
    // The weights sum to 0.9999999999999999 in doubles, so white truncates to 254.
    EXPECT_EQ(grayByte(Color{{1.0, 1.0, 1.0}}), 254);
}

TEST(WritePixel, TransparencyPlanePassesThrough) {
    const struct {
        int16_t mode;
        int16_t planes;
    } cases[] = {{plugInModeRGBColor, 4}, {plugInModeGrayScale, 2}};
    for (const auto& c : cases) {
        FakeHost host(8, 3, c.mode, c.planes);
        host.render();
        const int colorPlanes = c.planes - 1;
        for (size_t i = 0; i < host.out.size(); ++i) {
            if (static_cast<int>(i % c.planes) == colorPlanes)
                ASSERT_EQ(host.out[i], host.in[i]) << "plane " << colorPlanes << " at byte " << i;
            else
                ASSERT_NE(host.out[i], 0xEE) << "colour not written at byte " << i;
        }
    }
}

TEST(WritePixel, GrayscaleIsTheWeightedSumOfTheColour) {
    FakeHost gray(16, 16, plugInModeGrayScale, 1), rgb(16, 16, plugInModeRGBColor, 3);
    gray.render();
    rgb.render();
    for (int y = 0; y < 16; y += 5) {
        for (int x = 0; x < 16; x += 5) {
            const uint8_t* c = rgb.pixel(x, y);
            double weighted = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
            EXPECT_NEAR(gray.pixel(x, y)[0], weighted, 2.0) << x << ", " << y;
        }
    }
}

TEST(WritePixel, ModesAndPlaneCountsThatDoNotFitWriteNothing) {
    const struct {
        int16_t mode;
        int16_t planes;
    } cases[] = {{2 /* indexed */, 3}, {plugInModeRGBColor, 1}, {plugInModeRGBColor, 2}};
    for (const auto& c : cases) {
        FakeHost host(4, 2, c.mode, c.planes);
        host.out.resize(host.record.outRowBytes * 2);  // exactly the buffer the host owns
        host.record.outData = host.out.data();
        host.render();
        for (uint8_t b : host.out) ASSERT_EQ(b, 0xEE) << "mode " << c.mode << ", " << c.planes << " planes";
    }
}

namespace {

int abortPolls = 0;
int cancelAtPoll = 0;
std::vector<int32_t> progressCalls;

uint8_t PLUGIN_CDECL cancelOnPoll() { return ++abortPolls == cancelAtPoll; }
void PLUGIN_CDECL recordProgress(int32_t done, int32_t) { progressCalls.push_back(done); }

}  // namespace

TEST(RenderTile, CancelStopsBeforeTheRowItIsAskedAt) {
    struct Case {
        int cancelAtPoll;     // which per-row poll answers yes
        int rowsCounted;      // rows the progress counter advanced by
        int rowsRendered;
    };
    // The poll comes first in a row, then progress, then the pixels: a cancel answered at the
    // second row's poll leaves one row counted and rendered; answered while the second row
    // renders (seen at the third poll), two of each.
    const Case cases[] = {{1, 0, 0}, {2, 1, 1}, {3, 2, 2}, {0, 4, 4}};
    for (const Case& c : cases) {
        FakeHost host(6, 4, plugInModeRGBColor, 3);
        host.record.abortProc = cancelOnPoll;
        host.record.progressProc = recordProgress;
        abortPolls = 0;
        cancelAtPoll = c.cancelAtPoll;
        progressCalls.clear();
        EXPECT_EQ(host.render(), c.rowsCounted) << "cancel at poll " << c.cancelAtPoll;
        EXPECT_EQ(static_cast<int>(progressCalls.size()), c.rowsCounted);
        EXPECT_EQ(host.globals.result, c.cancelAtPoll ? userCanceledErr : noErr);
        for (int y = 0; y < 4; ++y)
            EXPECT_EQ(host.pixel(0, y)[0] != 0xEE, y < c.rowsRendered) << "row " << y;
    }
}

TEST(RenderTile, ProgressCarriesOnAcrossTilesOfOneRender) {
    FakeHost host(70, 3, plugInModeRGBColor, 3);
    host.record.progressProc = recordProgress;
    progressCalls.clear();
    int32_t rowCounter = 0;
    host.setTile(0, 0, 64, 3);
    renderTile(*host.context, host.globals, 6, rowCounter);
    host.setTile(64, 0, 70, 3);
    renderTile(*host.context, host.globals, 6, rowCounter);
    EXPECT_EQ(rowCounter, 6);
    EXPECT_EQ(progressCalls, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
}

TEST(RenderTile, SecondTileMatchesTheSameColumnsOfOneBigTile) {
    FakeHost whole(70, 5, plugInModeRGBColor, 3), split(70, 5, plugInModeRGBColor, 3);
    whole.render();
    split.setTile(64, 0, 70, 5);
    split.render();
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            for (int k = 0; k < 3; ++k) ASSERT_EQ(split.pixel(x, y)[k], whole.pixel(64 + x, y)[k]);
}

TEST(RenderTile, RimPixelsAverageFiveRays) {
    // A square image looking at the sun: pixels on the disc's rim are the mean of five rays,
    // so they fall between the disc and the sky.
    FakeHost host(64, 64, plugInModeRGBColor, 3);
    SkyParameters& p = host.context->params;
    p.sunDirection[0] = 0.0f;
    p.sunDirection[1] = -0.70710678f;
    p.sunDirection[2] = 0.70710678f;
    p.cameraPitch = 45.0f;
    p.cameraFocal = 100.0f;  // narrow: the 2° disc is about 22 pixels in radius
    p.layerEnabled[0] = 0;
    p.hazeEnabled = 0;
    prepareRenderContext(*host.context);
    host.render();
    int between = 0;
    for (int x = 0; x < 64; ++x) {
        uint8_t red = host.pixel(x, 32)[0];
        between += red > 140 && red < 250;
    }
    EXPECT_GE(between, 2);
}
