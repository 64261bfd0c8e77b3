#include "preset_thumbnail.h"

#include <memory>

#include "render/noise.h"
#include "render/previews.h"
#include "render/render_context.h"

void renderPresetThumbnail(PresetRecord& record) {
    buildNoisePermutation(record.parameters.seed);
    // Zero-filled, as the plug-in allocates it; too large for the stack.
    auto context = std::make_unique<RenderContext>();
    context->params = record.parameters;
    renderThumbnail(*context, record.thumbnail, thumbnailSize, thumbnailSize, thumbnailSize);
}
