// The renderer's entry points as the benchmark drives them: its constant tables, a whole preview
// row by row as the dialog's pane asks for it, and a preset thumbnail.
#pragma once

#include <cstdint>
#include <vector>

#include "base/sky_parameters.h"
#include "reference_renderer.h"

const ReferenceTables& benchTables();
void benchPreview(const SkyParameters& params, int32_t imageWidth, int32_t imageHeight,
                  std::vector<uint32_t>& pixels);
void benchThumbnail(const SkyParameters& params, std::vector<uint32_t>& pixels);
