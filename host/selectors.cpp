#include "host/selectors.h"

#include "host/memory.h"
#include "host/render_driver.h"
#include "host/sky_parameters.h"
#include "render/render_context.h"

bool ensureParameters(PluginGlobals& globals) {
    FilterRecord* record = globals.filterRecord;
    if (record->parameters) return true;
    Handle block = newHandle(sizeof(SkyParameters));
    if (!block) {
        globals.result = memFullErr;
        return false;
    }
    fillDefaultParameters(*reinterpret_cast<SkyParameters*>(*block));
    record->parameters = block;
    return true;
}

void startFilter(PluginGlobals& globals) {
    if (!ensureParameters(globals)) return;
    FilterRecord* record = globals.filterRecord;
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
    renderFilter(*context, globals);
    release(context);
}

void runSelector(int16_t selector, PluginGlobals& globals) {
    switch (selector) {
    case filterSelectorParameters:
        if (ensureParameters(globals)) globals.showDialog = 1;
        break;
    case filterSelectorPrepare:
        if (ensureParameters(globals)) globals.filterRecord->bufferSpace = preparedBufferSpace;
        break;
    case filterSelectorStart:
        startFilter(globals);
        break;
    case filterSelectorContinue:
    case filterSelectorFinish:
        break;
    default:
        globals.result = filterBadParameters;
        break;
    }
}
