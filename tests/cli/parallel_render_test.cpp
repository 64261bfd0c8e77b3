// The CLI's threaded render against the plug-in's own render driver driven by a minimal host:
// every byte must agree, whatever the thread count, image mode or tile remainder.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "host/plugin_globals.h"
#include "host/render_driver.h"
#include "parallel_render.h"
#include "render/noise.h"
#include "render/render_context.h"

namespace {

// Grayscale maps to the gray layout and every other image mode to rgb, so both renderers use the
// same pixel shape.
PixelLayout layoutOf(int16_t imageMode) {
    return imageMode == plugInModeGrayScale ? PixelLayout::gray : PixelLayout::rgb;
}

// A host that keeps the whole image in one buffer and hands out each requested tile in place.
struct FakeHost {
    FilterRecord record{};
    std::vector<uint8_t> image;
    int32_t width = 0, planes = 0;
    int tilesRequested = 0;
};
// advanceState is a bare function pointer with no user data, so it reaches the current FakeHost
// through this global. The global is set just before renderFilter and cleared after it.
FakeHost* activeHost = nullptr;

int16_t PLUGIN_CDECL advanceState() {
    FakeHost& host = *activeHost;
    FilterRecord& r = host.record;
    const size_t rowBytes = size_t(host.width) * host.planes;
    // A tile starts at its offset inside the filter rectangle. For example, width 150 with 3
    // planes gives rowBytes 450; a tile with inRect top 9 and left 81 in a filterRect at top 9,
    // left 17 starts at 0 × 450 + 64 × 3 = 192.
    uint8_t* origin = host.image.data() + (r.inRect.top - r.filterRect.top) * rowBytes +
                      (r.inRect.left - r.filterRect.left) * host.planes;
    // inData and outData point at the same bytes, so the plug-in writes each tile over itself and
    // host.image ends up holding the whole render.
    r.inData = r.outData = origin;
    r.inRowBytes = r.outRowBytes = static_cast<int32_t>(rowBytes);
    ++host.tilesRequested;
    return noErr;
}

// The image the plug-in renders for a filter rectangle at (left, top) of the given size.
std::vector<uint8_t> pluginRender(const SkyParameters& params, int32_t left, int32_t top,
                                  int32_t width, int32_t height, int16_t imageMode) {
    FakeHost host;
    host.width = width;
    host.planes = colourPlanes(layoutOf(imageMode));
    host.image.assign(size_t(width) * height * host.planes, 0);
    SkyParameters block = params;
    char* blockAddress = reinterpret_cast<char*>(&block);
    // parameters is a handle, a pointer to a pointer to the block, so both block and blockAddress
    // must stay alive until renderFilter returns.
    host.record.parameters = &blockAddress;
    host.record.planes = static_cast<int16_t>(host.planes);
    // Rect16 is built as top, left, bottom, right. An offset rectangle checks that tile addressing
    // does not assume the origin is (0, 0).
    host.record.filterRect = Rect16{static_cast<int16_t>(top), static_cast<int16_t>(left),
                                    static_cast<int16_t>(top + height),
                                    static_cast<int16_t>(left + width)};
    host.record.imageMode = imageMode;
    host.record.advanceState = advanceState;
    activeHost = &host;

    PluginGlobals globals{};
    globals.filterRecord = &host.record;
    auto context = std::make_unique<RenderContext>();
    renderFilter(*context, globals, nullptr);
    activeHost = nullptr;
    // EXPECT rather than ASSERT, so the image is still returned and compared even when the driver
    // reports an error.
    EXPECT_EQ(globals.result, noErr);
    return host.image;
}

std::vector<uint8_t> cliRender(const SkyParameters& params, int32_t width, int32_t height,
                               int16_t imageMode, unsigned threads) {
    RenderRequest request;
    request.width = width;
    request.height = height;
    request.layout = layoutOf(imageMode);
    request.threads = threads;
    // The buffer is zero-filled with the same width × height × planes shape that pluginRender
    // returns, so the two can be compared byte for byte.
    std::vector<uint8_t> image(size_t(width) * height * colourPlanes(request.layout), 0);
    renderImage(params, request, image.data());
    return image;
}

SkyParameters cloudySky() {
    SkyParameters p = defaultParameters();
    // All four layers and fog are turned on, so more of the render's paths take part in the
    // comparison.
    for (int n = 0; n < 4; ++n) p.layerEnabled[n] = 1;
    p.fogEnabled = 1;
    p.cameraPitch = 15.0f;
    p.seed = 12345;  // the permutation must follow the block's seed
    return p;
}

struct Case {
    const char* name;
    int32_t left, top, width, height;
    int16_t imageMode;
    unsigned threads;
};

// The sizes leave partial tiles: 65 wide leaves a one-pixel column beside a full tile, 150 × 70
// leaves remainders both ways, and the gray case asks for more threads than there are tiles.
const Case cases[] = {
    {"one tile", 0, 0, 64, 64, plugInModeRGBColor, 1},
    {"one-pixel column of tiles", 0, 0, 65, 64, plugInModeRGBColor, 2},
    {"remainders both ways, offset rectangle", 17, 9, 150, 70, plugInModeRGBColor, 3},
    {"gray, more threads than tiles", 3, 5, 70, 20, plugInModeGrayScale, 8},
    {"tall and narrow", 0, 0, 10, 200, plugInModeRGBColor, 2},
};

}  // namespace

TEST(ParallelRender, MatchesThePluginDriverByteForByte) {
    const SkyParameters params = cloudySky();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> plugin = pluginRender(params, c.left, c.top, c.width, c.height, c.imageMode);
        // The shared noise table is reseeded with a different seed between the two renders, so the
        // CLI output matches only if renderImage rebuilds the table from params.seed itself.
        buildNoisePermutation(params.seed + 1);  // a stale table must not survive into the render
        std::vector<uint8_t> cli = cliRender(params, c.width, c.height, c.imageMode, c.threads);
        ASSERT_EQ(plugin.size(), cli.size());
        size_t differing = 0;
        // Every differing byte is counted rather than stopping at the first, so a failure shows
        // how far apart the two images are.
        for (size_t i = 0; i < cli.size(); ++i) differing += plugin[i] != cli[i];
        EXPECT_EQ(differing, 0u);
    }
}

TEST(ParallelRender, PanoramaDiffersFromPerspectiveAndKeepsThreadsOut) {
    SkyParameters params = cloudySky();
    RenderRequest request;
    request.width = 130;
    request.height = 66;
    request.panoramic = true;
    std::vector<uint8_t> one(130 * 66 * 3), two(130 * 66 * 3);
    request.threads = 1;
    renderImage(params, request, one.data());
    request.threads = 2;
    renderImage(params, request, two.data());
    // The thread count must not change the panorama, and the panorama must differ from a
    // perspective render of the same size.
    EXPECT_EQ(one, two);
    EXPECT_NE(one, cliRender(params, 130, 66, plugInModeRGBColor, 1));
}

TEST(ParallelRender, ReportsEveryRowOnceAtTheEnd) {
    RenderRequest request;
    request.width = 130;  // three tile columns
    request.height = 70;
    request.threads = 2;
    std::vector<uint8_t> image(130 * 70 * 3);
    int64_t lastDone = -1, lastTotal = -1;
    // done must never decrease between progress calls; the last call's values are checked once the
    // render finishes.
    renderImage(defaultParameters(), request, image.data(), [&](int64_t done, int64_t total) {
        EXPECT_GE(done, lastDone);
        lastDone = done;
        lastTotal = total;
    });
    // Three tile columns each report their 70 rows, so both the total and the final done must be 3
    // × 70 = 210: every row of every column is counted once.
    EXPECT_EQ(lastTotal, 3 * 70);
    EXPECT_EQ(lastDone, 3 * 70);
}
