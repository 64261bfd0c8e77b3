// The tile walk against a scripted host: which rectangles it asks for, what it reports, and
// how it stops on errors and cancels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <thread>
#include <vector>

#include "base/memory.h"
#include "host/render_driver.h"
#include "host/selectors.h"
#include "base/sky_parameters.h"
#include "render/render_context.h"
#include "render/tile_renderer.h"

#include <xmmintrin.h>

std::ostream& operator<<(std::ostream& out, const Rect16& r) {
    return out << "{top " << r.top << ", left " << r.left << ", bottom " << r.bottom << ", right " << r.right << "}";
}
bool operator==(const Rect16& a, const Rect16& b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

namespace {

// One scripted host at a time: the callbacks are plain functions.
struct ScriptedHost {
    FilterRecord record{};
    SkyParameters block = defaultParameters();
    char* master = nullptr;  // the host's handle points here; set by each run, as hosts move
    std::vector<Rect16> requests;
    std::vector<std::vector<uint8_t>> tiles;  // what each delivered output buffer held at the end
    std::vector<uint8_t> in, out;
    uint8_t fill = 0xEE;  // what the host hands over in the output buffer
    int failAt = 0, cancelAt = 0, polls = 0;
    std::vector<int32_t> progress;
    int32_t progressTotal = 0;
    std::thread::id caller = std::this_thread::get_id();
    int callsOffThread = 0;  // callbacks made on any thread but the one that called the driver

    void collect() {
        if (!requests.empty() && record.outData) tiles.push_back(out);
    }
};
ScriptedHost* current = nullptr;
void checkThread() { current->callsOffThread += std::this_thread::get_id() != current->caller; }

int16_t scriptedAdvance() {
    checkThread();
    ScriptedHost& h = *current;
    h.collect();
    h.requests.push_back(h.record.outRect);
    if (int(h.requests.size()) == h.failAt) {
        h.record.outData = nullptr;
        return -1;
    }
    const Rect16& r = h.record.outRect;
    const int planes = h.record.outHiPlane - h.record.outLoPlane + 1;
    h.record.inRowBytes = h.record.outRowBytes = (r.right - r.left) * planes;
    h.in.assign(size_t(h.record.inRowBytes) * (r.bottom - r.top), 0x11);
    h.out.assign(h.in.size(), h.fill);
    h.record.inData = h.in.data();
    h.record.outData = h.out.data();
    return 0;
}
uint8_t scriptedAbort() {
    checkThread();
    return current->cancelAt && ++current->polls >= current->cancelAt;
}
void scriptedProgress(int32_t done, int32_t total) {
    checkThread();
    current->progress.push_back(done);
    current->progressTotal = total;
}

// Runs the start selector's driver for a filter rectangle at (top, left) against the host.
struct Walk {
    int16_t top = 0, left = 0;
    bool advance = true;     // the host offers advanceState
    int32_t showDialog = 0;  // a parameters selector came first
    SkyDialogProc dialog = nullptr;
    unsigned threads = 0;    // 0: as many as the driver takes on this machine
    double pixelScale = 0;   // what the driver derived
};

int32_t runWalk(ScriptedHost& host, int16_t width, int16_t height, Walk& walk) {
    const int16_t top = walk.top, left = walk.left;
    current = &host;
    FilterRecord& r = host.record;
    host.master = reinterpret_cast<char*>(&host.block);
    r.parameters = &host.master;
    r.planes = 3;
    r.imageMode = plugInModeRGBColor;
    r.filterRect = Rect16{top, left, int16_t(top + height), int16_t(left + width)};
    r.advanceState = walk.advance ? scriptedAdvance : nullptr;
    r.abortProc = scriptedAbort;
    r.progressProc = scriptedProgress;
    PluginGlobals globals{0, &r, walk.showDialog, 0};
    auto* context = static_cast<RenderContext*>(allocate(sizeof(RenderContext)));
    if (walk.threads) renderFilter(*context, globals, walk.dialog, walk.threads);
    else renderFilter(*context, globals, walk.dialog);
    walk.pixelScale = context->pixelScale;
    walk.showDialog = globals.showDialog;
    release(context);
    host.collect();
    current = nullptr;
    return globals.result;
}

// The tiles of a complete walk over a host that hands out a different fill.
std::vector<std::vector<uint8_t>> completeTiles(int16_t width, int16_t height) {
    ScriptedHost host;
    host.fill = 0x5A;
    Walk walk;
    runWalk(host, width, height, walk);
    return host.tiles;
}

class RenderDriver : public ::testing::Test {
protected:
    int32_t run(int16_t width, int16_t height) { return runWalk(host, width, height, walk); }
    ScriptedHost host;
    Walk walk;
};

TEST_F(RenderDriver, WalksRowsOfTilesLeftToRightWithEdgeTiles) {
    walk.top = 10;
    walk.left = 20;
    ASSERT_EQ(run(65, 64), 0);
    const std::vector<Rect16> expected = {{10, 20, 74, 84}, {10, 84, 74, 85}};
    EXPECT_EQ(host.requests, expected);
    EXPECT_EQ(host.progressTotal, 128);
    EXPECT_EQ(host.progress.size(), 128u);
    EXPECT_EQ(host.progress.back(), 127);
    EXPECT_EQ(host.record.inRect, Rect16{});
    EXPECT_EQ(host.record.outRect, Rect16{});
    EXPECT_EQ(host.record.outHiPlane, 2);
    EXPECT_EQ(host.record.inHiPlane, 2);
    EXPECT_EQ(host.record.inputRate, 0x10000);
}

TEST_F(RenderDriver, TileCountsAndScale) {
    struct Case {
        int16_t width, height;
        size_t tiles;
        int32_t total;
        double scale;
    };
    const Case cases[] = {{64, 64, 1, 64, 2.0 / 64}, {100, 30, 2, 60, 0.02}, {30, 100, 2, 100, 0.02},
                          {129, 65, 6, 195, 2.0 / 129}};
    for (const Case& c : cases) {
        host = ScriptedHost{};
        ASSERT_EQ(run(c.width, c.height), 0);
        EXPECT_EQ(host.requests.size(), c.tiles) << c.width << "x" << c.height;
        EXPECT_EQ(host.progressTotal, c.total) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(walk.pixelScale, c.scale);
    }
}

TEST_F(RenderDriver, AdvanceStateErrorKeepsEarlierTilesAndReportsIt) {
    host.failAt = 3;
    EXPECT_EQ(run(200, 64), -1);
    EXPECT_EQ(host.requests.size(), 3u);
    ASSERT_EQ(host.tiles.size(), 2u);
    const auto complete = completeTiles(200, 64);
    for (size_t i = 0; i < 2; ++i) EXPECT_TRUE(host.tiles[i] == complete[i]) << "tile " << i << " is not whole";
    EXPECT_EQ(host.record.inRect, Rect16{});
    EXPECT_EQ(host.record.outRect, Rect16{});
}

TEST_F(RenderDriver, CancelStopsTheWalkAtTheRowItWasAskedAt) {
    host.cancelAt = 2;  // the poll before the second row
    EXPECT_EQ(run(128, 64), userCanceledErr);
    EXPECT_EQ(host.requests.size(), 1u) << "no tile after a cancel";
    EXPECT_EQ(host.progress, std::vector<int32_t>{0});
    ASSERT_EQ(host.tiles.size(), 1u);
    const std::vector<uint8_t>& tile = host.tiles[0];
    const size_t row = 64 * 3;
    const auto complete = completeTiles(128, 64);
    EXPECT_TRUE(std::equal(tile.begin(), tile.begin() + row, complete[0].begin())) << "the first row is rendered";
    EXPECT_EQ(std::count(tile.begin() + row, tile.end(), host.fill), long(tile.size() - row)) << "the rest is not";
    EXPECT_EQ(host.record.outRect, Rect16{});
}

// What a host sees of a walk: the tiles it handed out, what they held, progress and the answer.
struct Outcome {
    int32_t result;
    std::vector<Rect16> requests;
    std::vector<std::vector<uint8_t>> tiles;
    std::vector<int32_t> progress;
    int callsOffThread;
};

Outcome walkWith(unsigned threads, int cancelAt, int failAt, int16_t width, int16_t height) {
    ScriptedHost host;
    host.cancelAt = cancelAt;
    host.failAt = failAt;
    Walk walk;
    walk.threads = threads;
    const int32_t result = runWalk(host, width, height, walk);
    return Outcome{result, host.requests, host.tiles, host.progress, host.callsOffThread};
}

TEST_F(RenderDriver, RowsOnSeveralThreadsGiveTheHostWhatOneThreadGives) {
    // 130 × 70: full, narrow and short tiles. Cancels on a tile's first and second row, inside
    // one, on its last and at the first row of a later tile; a failing third advanceState.
    struct Case {
        int cancelAt, failAt;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {2, 0}, {37, 0}, {64, 0}, {65, 0}, {200, 0}, {0, 3}};
    for (const Case& c : cases) {
        const Outcome one = walkWith(1, c.cancelAt, c.failAt, 130, 70);
        for (unsigned threads : {2u, 3u, 8u}) {
            const Outcome many = walkWith(threads, c.cancelAt, c.failAt, 130, 70);
            const std::string where = "cancel at " + std::to_string(c.cancelAt) + ", fail at " +
                                      std::to_string(c.failAt) + ", " + std::to_string(threads) +
                                      " threads";
            EXPECT_EQ(many.result, one.result) << where;
            EXPECT_EQ(many.requests, one.requests) << where;
            EXPECT_EQ(many.progress, one.progress) << where;
            EXPECT_TRUE(many.tiles == one.tiles) << where << ": the pixels differ";
            EXPECT_EQ(many.callsOffThread, 0) << where << ": the host was called from a helper";
        }
    }
}

// Rounding towards zero with flush-to-zero and denormals-are-zero, as a host may leave them.
class HostFloatingPointControl {
public:
    explicit HostFloatingPointControl(unsigned mxcsr) : saved_(_mm_getcsr()) { _mm_setcsr(mxcsr); }
    ~HostFloatingPointControl() { _mm_setcsr(saved_); }

private:
    unsigned saved_;
};
constexpr unsigned towardsZeroFlushed = 0x1F80 | 0x6000 | 0x8000 | 0x0040;

// Today's skies come out the same in every control state, so this guards the renderer as it
// changes; that helpers take the caller's state is checked in HelperThreads.
TEST_F(RenderDriver, HelpersRenderInTheHostsFloatingPointControl) {
    HostFloatingPointControl control(towardsZeroFlushed);
    const Outcome one = walkWith(1, 0, 0, 96, 80);
    const Outcome many = walkWith(4, 0, 0, 96, 80);
    EXPECT_TRUE(many.tiles == one.tiles) << "helpers rendered in another control state";
}

TEST_F(RenderDriver, MissingAdvanceStateAtTileTimeCancels) {
    walk.advance = false;
    EXPECT_EQ(run(8, 8), userCanceledErr);
}

TEST_F(RenderDriver, RepeatedFilterLeavesDialogModeAndBlockAsStored) {
    host.block.dialogMode = 2;
    host.block.seed = 45913;
    const SkyParameters before = host.block;
    ASSERT_EQ(run(16, 16), 0);
    EXPECT_EQ(std::memcmp(&host.block, &before, sizeof before), 0);
}

// Dialogs as the driver is handed them: one edits the live block and confirms, one edits it
// and cancels, putting the block back as a cancelled dialog must.
SkyParameters blockAtDialog;
int confirmWithEdit(RenderContext& context) {
    blockAtDialog = context.params;
    context.params.sunAura = 42.0f;
    return 1;
}
int cancelAfterEdit(RenderContext& context) {
    blockAtDialog = context.params;
    const SkyParameters entry = context.params;
    context.params.sunAura = 42.0f;
    context.params = entry;
    return 0;
}

TEST_F(RenderDriver, DialogOutcomeDecidesBlockModeAndPixels) {
    struct Case {
        SkyDialogProc dialog;
        int32_t result;
        float sunAura;
        int16_t dialogMode;
        size_t tiles;
    };
    const Case cases[] = {{confirmWithEdit, 0, 42.0f, 1, 1}, {cancelAfterEdit, 1, 0.0f, 2, 0}};
    for (const Case& c : cases) {
        host = ScriptedHost{};
        host.block.dialogMode = 2;
        walk = Walk{};
        walk.showDialog = 1;
        walk.dialog = c.dialog;
        EXPECT_EQ(run(8, 8), c.result);
        EXPECT_EQ(blockAtDialog.dialogMode, 1) << "the dialog runs with dialogMode 1";
        EXPECT_EQ(walk.showDialog, 0);
        EXPECT_EQ(host.block.sunAura, c.sunAura);
        EXPECT_EQ(host.block.dialogMode, c.dialogMode);
        EXPECT_EQ(host.requests.size(), c.tiles);
    }
}

// A dialog confirmed before its preview came round again, after taking a preset with a seed of
// its own: the scene and the noise are still those of the block it opened with.
int takePresetAndConfirm(RenderContext& context) {
    context.params.seed = 9191;
    context.params.sunDirection[2] = 0.5f;
    context.params.layerEnabled[0] = 1;
    context.params.layers[0].coverage = 60.0f;
    return 1;
}

TEST_F(RenderDriver, ConfirmedDialogRendersTheReturnedBlockAsARunWithoutItWould) {
    walk.showDialog = 1;
    walk.dialog = takePresetAndConfirm;
    ASSERT_EQ(run(24, 16), 0);
    const std::vector<std::vector<uint8_t>> afterDialog = host.tiles;
    const SkyParameters returned = host.block;
    host = ScriptedHost{};
    host.block = returned;
    walk = Walk{};
    ASSERT_EQ(run(24, 16), 0);
    EXPECT_EQ(afterDialog, host.tiles);
}

}  // namespace
