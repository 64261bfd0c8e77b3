/*
 * Shares the rows of each tile between the host's thread and helper threads. State shared under
 * one RowSignal lock: the current tile and three counters, released, claimed and finished.
 * renderTile releases rows through the hook, renders rows itself, and waits until every released
 * row is finished. Helpers loop in help, claiming released rows until the destructor sets
 * closing_. Each helper renders on its own context copy.
 */
#include "host/tile_rows.h"

#include <algorithm>
#include <cstring>

#include "base/memory.h"

// For example, 12 processors give 8 threads and 1 gives 1.
unsigned renderThreadCount() { return std::min(processorCount(), 8u); }

TileRows::TileRows(RenderContext& context, unsigned threads) : context_(context) {
    // threads counts the caller, so 0 or 1 start no helpers and 9 starts 8, capped at maxThreads.
    const unsigned wanted = std::min(threads > 0 ? threads - 1 : 0, HelperThreads::maxThreads);
    if (wanted == 0) return;
    helperContexts_ = static_cast<RenderContext*>(allocateArray(wanted, sizeof(RenderContext)));
    if (!helperContexts_) return;
    for (unsigned i = 0; i < wanted; ++i) std::memcpy(&helperContexts_[i], &context, sizeof context);
    // Fewer may start than wanted; threads() reports the count that did.
    helperCount_ = helpers_.start(wanted, helperMain, this);
}

TileRows::~TileRows() {
    // closing_ is set under the lock and every waiter is woken, so each helper leaves its loop.
    // The contexts are freed only after the join.
    signal_.lock();
    closing_ = true;
    signal_.wakeAll();
    signal_.unlock();
    helpers_.joinAll();
    if (helperContexts_) release(helperContexts_);
}

void TileRows::helperMain(void* owner, unsigned index) { static_cast<TileRows*>(owner)->help(index); }

void TileRows::help(unsigned index) {
    RenderContext& context = helperContexts_[index];
    signal_.lock();
    while (!closing_) {
        if (tile_ && claimed_ < released_) {
            const TileTarget& tile = *tile_;
            const int32_t row = claimed_++;
            signal_.unlock();
            renderTileRow(context, tile, row);
            signal_.lock();
            ++finished_;
            signal_.wakeAll();  // the host's thread may be waiting for the tile's last rows
        } else {
            // Number 0 is the host thread's, so helpers wait under index + 1.
            signal_.wait(index + 1);
        }
    }
    signal_.unlock();
}

bool TileRows::renderTile(const TileTarget& tile, const RowHook& hook) {
    if (helperCount_ == 0) return ::renderTile(context_, tile, hook);
    const int32_t rows = tile.bottom - tile.top;
    // Two rows waiting per thread: enough that no helper runs dry while the host's thread
    // renders a row of its own, few enough that a cancel stops the work soon.
    const int32_t ahead = 2 * int32_t(threads());
    int32_t asked = 0;
    bool go = true;

    signal_.lock();
    tile_ = &tile;
    released_ = claimed_ = finished_ = 0;
    for (;;) {
        while (go && asked < rows && released_ - claimed_ < ahead) {
            signal_.unlock();
            // The hook runs unlocked, so helpers keep claiming rows during the host's call.
            go = !hook.beforeRow || hook.beforeRow(hook.owner);
            signal_.lock();
            if (go) {
                released_ = ++asked;
                signal_.wakeAll();
            }
        }
        if (claimed_ < released_) {
            const int32_t row = claimed_++;
            signal_.unlock();
            renderTileRow(context_, tile, row);
            signal_.lock();
            ++finished_;
        } else if (!go || asked == rows) {
            break;
        }
    }
    while (finished_ < released_) signal_.wait(0);
    tile_ = nullptr;
    signal_.unlock();
    return go;
}
