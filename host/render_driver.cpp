/*
 * Runs the host's start selector: copies the host's parameter block into the render context, runs
 * the dialog if one is due, writes the block back, then walks the filter rectangle in tiles. For
 * each tile it sets the host's in and out rectangles and calls advanceState to get that tile's
 * buffers. It then hands the tile to a TileRows team, with a row hook that checks the host's
 * cancel button and moves its progress bar. Every return from renderFilter leaves both rectangles
 * empty.
 */
#include "host/render_driver.h"

#include <algorithm>
#include <cstring>

#include "host/parameter_handle.h"
#include "host/tile_rows.h"
#include "render/noise.h"
#include "render/render_context.h"
#include "render/tile_renderer.h"

namespace {

// The interface's rectangles are 16-bit; the walk computes in 32 bits and keeps the low half.
Rect16 rect16(int32_t top, int32_t left, int32_t bottom, int32_t right) {
    return Rect16{static_cast<int16_t>(top), static_cast<int16_t>(left),
                  static_cast<int16_t>(bottom), static_cast<int16_t>(right)};
}

void emptyRectangles(FilterRecord& record) {
    record.inRect = Rect16{};
    record.outRect = Rect16{};
}

// Keeps dialogMode at 1 and panoramic at 0 while the dialog runs. A cancel restores the stored
// mode and sets filterDialogCanceled. showDialog is cleared either way, so the dialog does not
// open again on a later start.
void runDialog(RenderContext& context, PluginGlobals& globals, SkyDialogProc dialog) {
    int16_t storedMode = context.params.dialogMode;
    context.params.dialogMode = 1;
    context.panoramic = 0;
    if (!dialog(context)) {
        context.params.dialogMode = storedMode;
        globals.result = filterDialogCanceled;
    }
    globals.showDialog = 0;
}

// The host's progress bar and cancel button, asked before every pixel row.
struct HostRows {
    FilterRecord& record;
    PluginGlobals& globals;
    int32_t progressTotal;
    int32_t rowCounter;

    // The abort check comes before progress, so a cancel sets userCanceledErr without counting the
    // row. The counter is reported before it is raised, so the first row reports 0 of
    // progressTotal.
    static bool beforeRow(void* owner) {
        auto& rows = *static_cast<HostRows*>(owner);
        if (rows.record.abortProc && rows.record.abortProc()) {
            rows.globals.result = userCanceledErr;
            return false;
        }
        if (rows.record.progressProc) rows.record.progressProc(rows.rowCounter, rows.progressTotal);
        ++rows.rowCounter;
        return true;
    }
};

TileTarget hostTile(const FilterRecord& record) {
    TileTarget tile;
    tile.left = record.outRect.left;
    tile.top = record.outRect.top;
    tile.right = record.outRect.right;
    tile.bottom = record.outRect.bottom;
    tile.layout = record.imageMode == plugInModeGrayScale ? PixelLayout::gray : PixelLayout::rgb;
    // walkTiles sets the in planes to 0 through planes − 1, so this gives record.planes; for
    // example, 4 for RGB with a fourth plane. The layout is gray only in grayscale mode.
    tile.planes = record.inHiPlane - record.inLoPlane + 1;
    tile.in = static_cast<const uint8_t*>(record.inData);
    tile.inRowBytes = record.inRowBytes;
    tile.out = static_cast<uint8_t*>(record.outData);
    tile.outRowBytes = record.outRowBytes;
    return tile;
}

void walkTiles(RenderContext& context, PluginGlobals& globals, unsigned threads) {
    FilterRecord& record = *globals.filterRecord;
    record.inLoPlane = record.outLoPlane = 0;
    record.outHiPlane = static_cast<int16_t>(record.planes - 1);
    record.inHiPlane = record.outHiPlane;
    record.inputRate = record.maskRate = 0x10000;
    if (record.haveMask) record.maskRect = Rect16{};
    HostRows rows{record, globals, tileRowTotal(context.width, context.height), 0};
    const RowHook hook{&rows, &HostRows::beforeRow};
    TileRows team(context, threads);

    // The hook's userCanceledErr ends both loops; renderTile's own answer is not checked.
    for (int32_t y = 0; y < context.height && globals.result != userCanceledErr; y += tileEdge) {
        for (int32_t x = 0; x < context.width && globals.result != userCanceledErr; x += tileEdge) {
            // The last tile in a row or column is clipped to the image. For example, a width of
            // 300 with a tileEdge of 128 gives right edges of 128, 256 and 300, each offset by
            // context.left.
            int32_t right = x + tileEdge < context.width ? context.left + x + tileEdge
                                                         : context.left + context.width;
            int32_t bottom = y + tileEdge < context.height ? context.top + y + tileEdge
                                                           : context.top + context.height;
            record.inRect = rect16(context.top + y, context.left + x, bottom, right);
            record.outRect = record.inRect;
            // A host without advanceState counts as a cancel. Any error also empties the
            // rectangles, so no stale tile is left set.
            globals.result = record.advanceState ? record.advanceState() : int16_t(userCanceledErr);
            if (globals.result != noErr) {
                emptyRectangles(record);
                return;
            }
            team.renderTile(hostTile(record), hook);
        }
    }
}

}  // namespace

void renderFilter(RenderContext& context, PluginGlobals& globals, SkyDialogProc dialog,
                  unsigned threads) {
    FilterRecord& record = *globals.filterRecord;
    // The context takes the host's block first, so the dialog and the render start from the saved
    // settings.
    std::memcpy(&context.params, &parameterBlock(record), sizeof(SkyParameters));
    prepareRenderContext(context);

    const Rect16& area = record.filterRect;
    context.width = area.right - area.left;
    context.height = area.bottom - area.top;
    context.left = area.left;
    context.top = area.top;
    // The longer side spans 2 units. For example, 800 × 600 gives 0.0025 per pixel.
    context.pixelScale = 2.0 / std::max(context.width, context.height);

    // The permutation matches the seed the dialog opens with. After the dialog it is rebuilt only
    // if the seed changed.
    buildNoisePermutation(context.params.seed);
    if (globals.showDialog) {
        const int32_t seed = context.params.seed;
        runDialog(context, globals, dialog);
        // The scene values are those of the last preview, which an edit confirmed before the
        // preview came round again, or a preset with a seed of its own, leaves behind: the render
        // starts from the block as the host gets it back, as a later run without the dialog would.
        prepareRenderContext(context);
        if (context.params.seed != seed) buildNoisePermutation(context.params.seed);
    }

    // The block goes back to the host before result is checked, so it is written back even when
    // the dialog was cancelled.
    std::memcpy(&parameterBlock(record), &context.params, sizeof(SkyParameters));
    if (globals.result != noErr) {
        emptyRectangles(record);
        return;
    }
    walkTiles(context, globals, threads);
    emptyRectangles(record);
}
