// The rows of each tile rendered on the host's thread and on helper threads at once.
//
// Only the host's thread runs the row hook (the host's cancel button and progress bar), once
// per row and in row order, and a row is rendered only after its hook let it through: a cancel
// leaves exactly the rows the progress bar counted, as on one thread, and is seen between two
// of the host thread's own rows. The host thread keeps a few rows let through ahead, so the
// helpers rarely wait for it. Every thread renders on its own copy of the context, taken when
// the team is made, since rendering writes per-ray scratch into it.
#pragma once

#include <cstdint>

#include "host/row_threads.h"
#include "render/render_context.h"
#include "render/tile_renderer.h"

// The threads a render uses on this machine, the host's included: one per processor, at most 8.
unsigned renderThreadCount();

class TileRows {
public:
    // threads counts the caller; fewer start when the system refuses threads or memory.
    TileRows(RenderContext& context, unsigned threads);
    ~TileRows();
    TileRows(const TileRows&) = delete;
    TileRows& operator=(const TileRows&) = delete;

    // renderTile's contract on the calling thread: false when the hook stopped the tile. Every
    // row is finished when this returns, so the host may take the buffers back.
    bool renderTile(const TileTarget& tile, const RowHook& hook);

    unsigned threads() const { return helperCount_ + 1; }

private:
    static void helperMain(void* owner, unsigned index);
    void help(unsigned index);

    RenderContext& context_;
    RenderContext* helperContexts_ = nullptr;
    unsigned helperCount_ = 0;
    RowSignal signal_;
    HelperThreads helpers_;

    // Under the signal's lock.
    const TileTarget* tile_ = nullptr;
    int32_t released_ = 0;  // rows the hook let through
    int32_t claimed_ = 0;   // rows a thread has taken
    int32_t finished_ = 0;  // rows rendered
    bool closing_ = false;
};
