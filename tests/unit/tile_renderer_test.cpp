/*
 * Checks the tile renderer against the ray shader it is built on. TileFixture sets an image size
 * and pixel scale on a default context and fills the input with a byte pattern. It fills the
 * output with 0xEE, so any byte the renderer leaves untouched shows. Tests compare rendered pixels
 * with shadeRay for camera and panorama rays, check channel truncation and grayscale weights, and
 * check that the transparency plane is copied from input. Others check that a row hook stops a
 * tile between rows, that a split tile matches the whole image and that rim pixels average several
 * rays.
 */
#include "render/tile_renderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "render/camera.h"
#include "render/compositing.h"
#include "render/noise.h"
#include "render_fixture.h"

namespace {

// One tile of an image with its buffers, as the driver or the CLI would hand it over.
struct TileFixture {
    TileTarget target{};
    std::vector<uint8_t> in, out;
    std::unique_ptr<RenderContext> context = defaultContext();

    TileFixture(int32_t width, int32_t height, PixelLayout layout, int32_t planes) {
        context->width = width;
        context->height = height;
        // Spreads the longer side over 2 units: 200 × 100 gives 0.01 per pixel.
        context->pixelScale = 2.0 / std::max(width, height);
        target.layout = layout;
        target.planes = planes;
        setTile(0, 0, width, height);
    }

    void setTile(int32_t left, int32_t top, int32_t right, int32_t bottom) {
        target.left = left;
        target.top = top;
        target.right = right;
        target.bottom = bottom;
        // Rows are packed without padding, so a 6-column RGB tile has 6 × 3 = 18 bytes per row, in
        // and out alike.
        target.inRowBytes = target.outRowBytes = (right - left) * target.planes;
        in.assign(size_t(target.inRowBytes) * (bottom - top), 0);
        // A varying pattern, so that a plane copied from input can be told from one the renderer
        // wrote.
        for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<uint8_t>(i * 7 + 3);
        out.assign(in.size(), 0xEE);
        target.in = in.data();
        target.out = out.data();
    }

    bool render(const RowHook& hook = RowHook{nullptr, nullptr}) {
        return renderTile(*context, target, hook);
    }

    const uint8_t* pixel(int x, int y) const {
        // The offset is relative to the tile, not the image: row y times the row length, plus x
        // pixels of `planes` bytes.
        return &out[y * target.outRowBytes + x * target.planes];
    }
};

// shadeRay with unlimitedRay gives the reference colour that each rendered pixel is compared to.
Color shade(RenderContext& context, const Ray& ray) {
    Color color;
    shadeRay(context, ray, unlimitedRay, color);
    return color;
}

}  // namespace

TEST(Camera, LandscapeImageMapsColumnsAndRowsToTheScreen) {
    // 200 × 100: e = 1/200; X = 100 is u = 0, row 0 is v = −0.25, 7.1° above the view direction.
    TileFixture host(200, 100, PixelLayout::rgb, 3);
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
    TileFixture host(360, 180, PixelLayout::rgb, 3);
    host.context->panoramic = 1;
    host.context->params.cameraPitch = 45.0f;  // the panorama ignores the camera
    host.render();
    const struct {
        int x, y;
    } cases[] = {{0, 0}, {90, 45}, {180, 100}, {270, 89}, {359, 179}, {45, 120}};
    for (const auto& c : cases) {
        // Degrees become radians. The row is the angle from +z and the column the angle around it,
        // so row 0 looks straight up and row 179 almost straight down. The tolerance of 1 allows
        // for rounding between the two paths.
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
        PixelLayout layout;
        int32_t planes;
    } cases[] = {{PixelLayout::rgb, 4}, {PixelLayout::gray, 2}};
    for (const auto& c : cases) {
        TileFixture host(8, 3, c.layout, c.planes);
        host.render();
        // The last plane of each pixel is the transparency plane.
        const int colorPlanes = c.planes - 1;
        for (size_t i = 0; i < host.out.size(); ++i) {
            // The transparency byte must equal the input byte there. Every other byte must have
            // been overwritten from 0xEE.
            if (static_cast<int>(i % c.planes) == colorPlanes)
                ASSERT_EQ(host.out[i], host.in[i]) << "plane " << colorPlanes << " at byte " << i;
            else
                ASSERT_NE(host.out[i], 0xEE) << "colour not written at byte " << i;
        }
    }
}

TEST(WritePixel, GrayscaleIsTheWeightedSumOfTheColour) {
    TileFixture gray(16, 16, PixelLayout::gray, 1), rgb(16, 16, PixelLayout::rgb, 3);
    gray.render();
    rgb.render();
    for (int y = 0; y < 16; y += 5) {
        for (int x = 0; x < 16; x += 5) {
            const uint8_t* c = rgb.pixel(x, y);
            // The gray channel is computed from the unrounded colour, while this sums the already
            // truncated RGB bytes. The tolerance of 2 covers the difference.
            double weighted = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
            EXPECT_NEAR(gray.pixel(x, y)[0], weighted, 2.0) << x << ", " << y;
        }
    }
}

TEST(WritePixel, BuffersNarrowerThanTheColourWriteNothing) {
    const struct {
        PixelLayout layout;
        int32_t planes;
    } cases[] = {{PixelLayout::rgb, 1}, {PixelLayout::rgb, 2}, {PixelLayout::gray, 0}};
    for (const auto& c : cases) {
        TileFixture host(4, 2, c.layout, c.planes);
        host.out.assign(8, 0xEE);  // more than the buffer the host owns, to see any overrun
        host.target.out = host.out.data();
        EXPECT_TRUE(host.render());
        for (uint8_t b : host.out) ASSERT_EQ(b, 0xEE) << c.planes << " planes";
    }
}

namespace {

// A row hook that answers no at one poll and counts the polls.
struct CancelAt {
    int poll;
    int polls = 0;
    // Answers no only on the poll-th call. With poll 0 the count starts at 1 and never matches, so
    // the tile runs to its end.
    static bool beforeRow(void* owner) {
        auto& hook = *static_cast<CancelAt*>(owner);
        return ++hook.polls != hook.poll;
    }
};

}  // namespace

TEST(RenderTile, HookStopsBeforeTheRowItAnswersNoAt) {
    struct Case {
        int cancelAtPoll;  // which per-row poll answers no; 0 never
        int rowsRendered;
    };
    // For {2, 1}: poll 1 answers yes and row 0 renders, then poll 2 answers no before row 1.
    // renderTile returns false with one row drawn and the count at 2. With 0, each of the four
    // rows is polled once.
    const Case cases[] = {{1, 0}, {2, 1}, {4, 3}, {0, 4}};
    for (const Case& c : cases) {
        TileFixture host(6, 4, PixelLayout::rgb, 3);
        CancelAt hook{c.cancelAtPoll};
        EXPECT_EQ(host.render(RowHook{&hook, &CancelAt::beforeRow}), c.cancelAtPoll == 0);
        EXPECT_EQ(hook.polls, c.cancelAtPoll ? c.cancelAtPoll : 4);
        for (int y = 0; y < 4; ++y)
            EXPECT_EQ(host.pixel(0, y)[0] != 0xEE, y < c.rowsRendered) << "row " << y;
    }
}

TEST(RenderTile, RowsWithoutAnOutputAreStillPolled) {
    TileFixture host(6, 4, PixelLayout::rgb, 3);
    // Without an output buffer nothing is drawn, yet each row still polls the hook.
    host.target.out = nullptr;
    CancelAt hook{0};
    EXPECT_TRUE(host.render(RowHook{&hook, &CancelAt::beforeRow}));
    EXPECT_EQ(hook.polls, 4);
}

TEST(RenderTile, SecondTileMatchesTheSameColumnsOfOneBigTile) {
    TileFixture whole(70, 5, PixelLayout::rgb, 3), split(70, 5, PixelLayout::rgb, 3);
    whole.render();
    // Columns 64 to 69 of the same 70-wide image. The context keeps the full width, so rays follow
    // image columns, while pixel() indexes within the tile.
    split.setTile(64, 0, 70, 5);
    split.render();
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            for (int k = 0; k < 3; ++k) ASSERT_EQ(split.pixel(x, y)[k], whole.pixel(64 + x, y)[k]);
}

TEST(RenderTile, RimPixelsAverageFiveRays) {
    // A square image looking at the sun: pixels on the disc's rim are the mean of five rays,
    // so they fall between the disc and the sky.
    TileFixture host(64, 64, PixelLayout::rgb, 3);
    SkyParameters& p = host.context->params;
    p.sunDirection[0] = 0.0f;
    p.sunDirection[1] = -0.70710678f;
    p.sunDirection[2] = 0.70710678f;
    p.cameraPitch = 45.0f;
    p.cameraFocal = 100.0f;  // narrow: the 2° disc is about 22 pixels in radius
    p.layerEnabled[0] = 0;
    p.hazeEnabled = 0;
    // The parameters were changed after the context was made, so it is prepared again before
    // rendering.
    prepareRenderContext(*host.context);
    host.render();
    int between = 0;
    for (int x = 0; x < 64; ++x) {
        uint8_t red = host.pixel(x, 32)[0];
        // The camera pitch matches the sun's height, so row 32 crosses the disc. Its rim pixels,
        // with red strictly between 140 and 250, are counted on that row.
        between += red > 140 && red < 250;
    }
    EXPECT_GE(between, 2);
}
