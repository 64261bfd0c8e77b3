#include "parallel_render.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "render/noise.h"
#include "render/render_context.h"
#include "render/tile_renderer.h"

namespace {

struct Tile {
    int32_t x, y, columns, rows;
};

// The driver's walk order: rows of tiles top to bottom, each row left to right.
std::vector<Tile> tilesOf(int32_t width, int32_t height) {
    std::vector<Tile> tiles;
    for (int32_t y = 0; y < height; y += tileEdge)
        for (int32_t x = 0; x < width; x += tileEdge)
            tiles.push_back({x, y, std::min(tileEdge, width - x), std::min(tileEdge, height - y)});
    return tiles;
}

struct SharedWalk {
    const RenderContext* prepared;
    const RenderRequest* request;
    uint8_t* pixels;
    std::vector<Tile> tiles;
    int32_t progressTotal;
    std::atomic<size_t> nextTile{0};
    std::atomic<int64_t> rowsDone{0};
};

void renderTiles(SharedWalk& walk) {
    const RenderRequest& request = *walk.request;
    const int planes = colourPlanes(request.layout);
    const size_t rowBytes = size_t(request.width) * planes;

    auto context = std::make_unique<RenderContext>(*walk.prepared);
    const RowHook everyRow{nullptr, nullptr};
    for (size_t i = walk.nextTile++; i < walk.tiles.size(); i = walk.nextTile++) {
        const Tile& tile = walk.tiles[i];
        TileTarget target;
        target.left = tile.x;
        target.top = tile.y;
        target.right = tile.x + tile.columns;
        target.bottom = tile.y + tile.rows;
        target.layout = request.layout;
        target.planes = planes;
        // The image has no transparency plane, so there is no input to read.
        target.in = nullptr;
        target.inRowBytes = 0;
        target.out = walk.pixels + size_t(tile.y) * rowBytes + size_t(tile.x) * planes;
        target.outRowBytes = static_cast<int32_t>(rowBytes);
        renderTile(*context, target, everyRow);
        walk.rowsDone += tile.rows;
    }
}

}  // namespace

std::unique_ptr<RenderContext> preparedContext(const SkyParameters& params, const RenderRequest& request) {
    auto prepared = std::make_unique<RenderContext>();
    prepared->params = params;
    prepareRenderContext(*prepared);
    prepared->width = request.width;
    prepared->height = request.height;
    prepared->left = 0;
    prepared->top = 0;
    prepared->pixelScale = 2.0 / std::max(request.width, request.height);
    prepared->panoramic = request.panoramic ? 1 : 0;
    buildNoisePermutation(params.seed);
    return prepared;
}

void shareAmongThreads(unsigned threads, const std::function<void()>& share, const std::atomic<int64_t>& rowsDone,
                       int64_t rowsTotal, const RenderProgress& progress) {
    std::mutex mutex;
    std::condition_variable finished;
    unsigned sharesLeft = 0;  // under mutex
    const auto settle = [&](unsigned shares) {
        std::lock_guard<std::mutex> lock(mutex);
        sharesLeft -= shares;
        if (sharesLeft == 0) finished.notify_all();
    };
    // With progress, the caller's thread only reports and every share goes to a new thread.
    const unsigned wanted = progress ? threads : threads - 1;
    sharesLeft = wanted;
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < wanted; ++t) {
        try {
            workers.emplace_back([&] {
                share();
                settle(1);
            });
        } catch (const std::system_error&) {
            break;  // fewer threads: those running take the remaining work
        }
    }
    settle(unsigned(wanted - workers.size()));
    if (progress && !workers.empty()) {
        std::unique_lock<std::mutex> lock(mutex);
        while (!finished.wait_for(lock, std::chrono::milliseconds(100), [&] { return sharesLeft == 0; }))
            progress(rowsDone, rowsTotal);
    } else {
        share();
    }
    for (std::thread& worker : workers) worker.join();
    if (progress) progress(rowsDone, rowsTotal);
}

void renderImage(const SkyParameters& params, const RenderRequest& request, uint8_t* pixels,
                 const RenderProgress& progress, const std::function<void()>& afterTiles) {
    SharedWalk walk;
    walk.request = &request;
    walk.pixels = pixels;
    walk.tiles = tilesOf(request.width, request.height);
    walk.progressTotal = tileRowTotal(request.width, request.height);
    const unsigned threads =
        std::max(1u, std::min<unsigned>(request.threads, static_cast<unsigned>(walk.tiles.size())));
    // Prepared once, as the driver prepares it, by the first thread to arrive while the others
    // start up; each thread then works on its own copy. The others wait awake: a thread that
    // sleeps is slow to wake on a virtual machine.
    std::unique_ptr<RenderContext> prepared;
    std::atomic<bool> preparing{false}, ready{false};
    const auto share = [&] {
        if (!preparing.exchange(true)) {
            prepared = preparedContext(params, request);
            walk.prepared = prepared.get();
            ready = true;
        } else {
            while (!ready) std::this_thread::yield();
        }
        renderTiles(walk);
        if (!afterTiles) return;
        while (walk.rowsDone < walk.progressTotal) std::this_thread::yield();
        afterTiles();
    };
    shareAmongThreads(threads, share, walk.rowsDone, walk.progressTotal, progress);
}
