// Pixels on the rim of the sun or moon disc are the mean of five rays: the centre ray and four
// tilted half a pixel right, left, down and up. Each scene puts a disc in the middle of a narrow
// frame, so its rim crosses a few hundred pixels.
#include <gtest/gtest.h>

#include <vector>

#include "render/camera.h"
#include "render/compositing.h"
#include "render/tile_renderer.h"
#include "render_fixture.h"

namespace {

constexpr int imageSize = 48;

// The whole square image as one RGB tile, three bytes a pixel, rows top first. The one place
// that knows how the tile renderer is handed its pixels.
std::vector<uint8_t> renderImage(RenderContext& context) {
    std::vector<uint8_t> pixels(3 * imageSize * imageSize, 0);
    TileTarget tile{};
    tile.right = tile.bottom = imageSize;
    tile.layout = PixelLayout::rgb;
    tile.planes = 3;
    tile.out = pixels.data();
    tile.outRowBytes = 3 * imageSize;
    renderTile(context, tile, RowHook{nullptr, nullptr});
    return pixels;
}

Color shade(RenderContext& context, const Ray& ray) {
    Color color;
    shadeRay(context, ray, unlimitedRay, color);
    return color;
}

void lookAt(float (&direction)[3]) {
    direction[0] = 0.0f;
    direction[1] = -0.70710678f;
    direction[2] = 0.70710678f;
}

}  // namespace

TEST(DiscRim, PixelsOnTheRimAreTheMeanOfFiveRays) {
    struct Scene {
        const char* what;
        bool moon;  // else the sun is in frame
    };
    for (const Scene& scene : {Scene{"sun", false}, Scene{"full moon", true}}) {
        auto context = defaultContext();
        SkyParameters& p = context->params;
        lookAt(scene.moon ? p.moonDirection : p.sunDirection);
        p.cameraPitch = 45.0f;
        p.cameraFocal = 100.0f;  // a 5.7° frame: the 2° disc is 17 pixels in radius
        p.layerEnabled[0] = 0;
        p.hazeEnabled = 0;
        prepareRenderContext(*context);
        context->width = context->height = imageSize;
        context->pixelScale = 2.0 / imageSize;
        const std::vector<uint8_t> image = renderImage(*context);

        const Camera camera = makeCamera(p);
        const double e = context->pixelScale * 0.5, h = e / 2.0;
        int rim = 0, quarterWouldShow = 0;
        for (int y = 0; y < imageSize; ++y) {
            for (int x = 0; x < imageSize; ++x) {
                const double u = (x - imageSize * 0.5) * e, v = (y - imageSize * 0.5) * e;
                context->discEdgeHits = 0;
                Color expected = shade(*context, cameraRay(camera, u, v));
                if (context->discEdgeHits != 0) {
                    ++rim;
                    const Color rays[4] = {shade(*context, cameraRay(camera, u, v, h, 0.0)),
                                           shade(*context, cameraRay(camera, u, v, -h, 0.0)),
                                           shade(*context, cameraRay(camera, u, v, 0.0, h)),
                                           shade(*context, cameraRay(camera, u, v, 0.0, -h))};
                    for (int k = 0; k < 3; ++k) {
                        const double sum = expected[k] + rays[0][k] + rays[1][k] + rays[2][k] + rays[3][k];
                        quarterWouldShow += channelByte(0.25 * sum) != channelByte(0.2 * sum);
                        expected[k] = 0.2 * sum;
                    }
                }
                const uint8_t* pixel = &image[3 * size_t(y * imageSize + x)];
                for (int k = 0; k < 3; ++k)
                    ASSERT_EQ(pixel[k], channelByte(expected[k]))
                        << scene.what << " pixel (" << x << ", " << y << ") channel " << k << ", expected " << expected;
            }
        }
        EXPECT_GT(rim, 200) << scene.what << ": the rim is not in frame";
        EXPECT_GT(quarterWouldShow, 100) << scene.what << ": the rim pixels do not tell the weights apart";
    }
}
