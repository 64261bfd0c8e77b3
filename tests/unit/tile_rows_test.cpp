// The tile rows of several threads at the hand-offs: many short tiles, each ending with the
// host's thread waiting for the helpers' last rows while they go back to waiting for work.
#include "host/tile_rows.h"

#include <gtest/gtest.h>

#include <vector>

#include "render_fixture.h"

TEST(TileRows, ManyShortTilesNeitherStallNorLoseRows) {
    std::unique_ptr<RenderContext> context = defaultContext();
    context->width = 8;
    context->height = 8;
    context->pixelScale = 2.0 / 8;
    std::vector<uint8_t> one(8 * 3 * 8, 0xEE), many(one.size());
    TileTarget tile{};
    tile.layout = PixelLayout::rgb;
    tile.planes = 3;
    tile.outRowBytes = 8 * 3;
    tile.left = 0;
    tile.right = 2;
    tile.top = 0;
    tile.bottom = 8;
    const RowHook none{nullptr, nullptr};
    tile.out = one.data();
    renderTile(*context, tile, none);

    for (unsigned threads : {2u, 4u}) {
        TileRows team(*context, threads);
        for (int i = 0; i < 3000; ++i) {
            std::fill(many.begin(), many.end(), 0xEE);
            tile.out = many.data();
            ASSERT_TRUE(team.renderTile(tile, none));
            ASSERT_TRUE(std::equal(one.begin(), one.end(), many.begin())) << threads << " threads, tile " << i;
        }
    }
}
