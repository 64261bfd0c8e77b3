// The about box: an evening sky rendered by the plug-in's own renderer, the product's name
// lettered across it, and a dark band at the foot where the box writes the version.
#include <memory>

#include "art/art_catalog.h"
#include "art/chrome.h"
#include "art/stroke_font.h"
#include "base/sky_parameters.h"
#include "render/noise.h"
#include "render/render_context.h"
#include "render/tile_renderer.h"

namespace {

// A sunset over the sea: the sun just above the horizon, a little left of the middle so the
// name stands clear of it, under a low layer of warm cloud.
SkyParameters eveningSky() {
    SkyParameters p = defaultParameters();
    p.sunDirection[0] = 0.2f;
    p.sunDirection[1] = -0.978f;
    p.sunDirection[2] = 0.05f;
    p.sunColor = ColorParam{0, 1.0f, 0.85f, 0.55f, 0};
    p.sunAura = 50.0f;
    p.sunAuraColor = ColorParam{0, 1.0f, 0.7f, 0.35f, 0};
    p.skyColor = ColorParam{0, 0.1f, 0.25f, 0.9f, 0};
    p.groundColor = ColorParam{0, 0.12f, 0.16f, 0.25f, 0};
    p.hazeColor = ColorParam{10, 1.0f, 0.75f, 0.45f, 0};
    p.layers[0].altitude = 25.0f;
    p.layers[0].coverage = 40.0f;
    p.layers[0].thickness = 25.0f;
    p.layers[0].scaleX = 70.0f;
    p.layers[0].scaleY = 40.0f;
    p.layers[0].layerColor = ColorParam{0, 1.0f, 0.85f, 0.7f, 0};
    p.cameraFocal = 12.0f;
    p.cameraPitch = 5.0f;
    p.seed = 14728;
    return p;
}

void renderSky(Canvas& canvas, const SkyParameters& params) {
    auto context = std::make_unique<RenderContext>();
    context->params = params;
    prepareRenderContext(*context);
    const int w = canvas.width(), h = canvas.height();
    context->width = w;
    context->height = h;
    context->pixelScale = 2.0 / (w > h ? w : h);
    buildNoisePermutation(params.seed);
    std::vector<uint8_t> rgb(size_t(w) * h * 3);
    TileTarget target{0, 0, w, h, PixelLayout::rgb, 3, nullptr, 0, rgb.data(), w * 3};
    renderTile(*context, target, RowHook{nullptr, nullptr});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &rgb[(size_t(y) * w + x) * 3];
            canvas.set(x, y, Rgb{p[0], p[1], p[2]});
        }
}

}  // namespace

Art paintAboutPicture(const ArtRequest& r) {
    Art a{Canvas(r.width, r.height), true};
    Canvas& c = a.canvas;
    renderSky(c, eveningSky());

    // Shade the foot so the version's white text reads.
    const int band = 28;
    for (int y = r.height - band; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) c.set(x, y, mix(c.get(x, y), Rgb{8, 10, 18}, 0.8));

    Lettering title;
    title.capHeight = 34;
    title.strokeWidth = 3.2;
    title.tracking = 0.32;
    const std::string name = "AURELIND";
    const double x = (r.width - letteringWidth(name, title)) / 2.0;
    Lettering shadow = title;
    shadow.colour = Rgb{10, 12, 30};
    drawLettering(c, name, x + 1.5, 42 + 1.5, shadow);
    drawLettering(c, name, x, 42, title);

    Lettering line;
    line.capHeight = 9;
    line.strokeWidth = 1.3;
    line.tracking = 0.45;
    line.colour = Rgb{230, 236, 255};
    const std::string tagline = "PROCEDURAL SKIES";
    drawLettering(c, tagline, (r.width - letteringWidth(tagline, line)) / 2.0, 92, line);
    const std::string maker = "LUMBRANE";
    line.colour = Rgb{200, 208, 224};
    drawLettering(c, maker, r.width - 16 - letteringWidth(maker, line), r.height - band / 2.0 - 4.5, line);
    return a;
}
