/*
 * Dispatches the host's non-window selectors. Parameters and prepare make sure a parameter handle
 * exists; prepare also rejects images the renderer cannot write and sets bufferSpace. Start checks
 * the mode, the handle and advanceState, then runs renderFilter on a context allocated for that
 * call alone. Continue and finish do nothing, and unknown selectors set filterBadParameters.
 */
#include "host/selectors.h"

#include "base/memory.h"
#include "host/parameter_handle.h"
#include "render/render_context.h"

bool ensureParameters(PluginGlobals& globals) {
    if (adoptParameters(*globals.filterRecord)) return true;
    globals.result = memFullErr;
    return false;
}

bool renderableImage(const FilterRecord& record) {
    switch (record.imageMode) {
    case plugInModeRGBColor: return record.planes >= 3;
    case plugInModeGrayScale: return record.planes >= 1;
    default: return false;
    }
}

void startFilter(PluginGlobals& globals, SkyDialogProc dialog) {
    FilterRecord* record = globals.filterRecord;
    if (!renderableImage(*record)) {
        globals.result = filterBadMode;
        return;
    }
    if (!ensureParameters(globals)) return;
    // Without advanceState no tile buffers can be requested. The start ends as cancelled, with
    // empty rectangles, before any memory is taken.
    if (!record->advanceState) {
        globals.result = filterDialogCanceled;
        record->inRect = Rect16{};
        record->outRect = Rect16{};
        return;
    }
    auto* context = static_cast<RenderContext*>(allocate(sizeof(RenderContext)));
    if (!context) {
        globals.result = memFullErr;
        return;
    }
    renderFilter(*context, globals, dialog);
    release(context);
}

void runSelector(int16_t selector, PluginGlobals& globals, SkyDialogProc dialog) {
    switch (selector) {
    case filterSelectorParameters:
        // The parameters selector only marks the dialog; it opens during the next start.
        if (ensureParameters(globals)) globals.showDialog = 1;
        break;
    case filterSelectorPrepare:
        if (!renderableImage(*globals.filterRecord)) {
            globals.result = filterBadMode;
        } else if (ensureParameters(globals)) {
            globals.filterRecord->bufferSpace = preparedBufferSpace;
        }
        break;
    case filterSelectorStart:
        startFilter(globals, dialog);
        break;
    case filterSelectorContinue:
    case filterSelectorFinish:
        break;
    default:
        globals.result = filterBadParameters;
        break;
    }
}
