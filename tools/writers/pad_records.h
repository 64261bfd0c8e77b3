// Encoders of the pointer pads' and colour swatches' own records (TRAK, DRAW, COPP, CCPP), as
// the widgets read them: rows of big-endian int32s.
#pragma once

#include <cstdint>
#include <vector>

#include "widgets/draw_pad_logic.h"
#include "widgets/swatch_logic.h"
#include "widgets/track_pad_logic.h"

constexpr uint32_t resourceTypeTrackPad = kindTrackPad;
constexpr uint32_t resourceTypeDrawPad = kindDrawPad;
constexpr uint32_t resourceTypePaletteSwatch = kindPaletteSwatch;
constexpr uint32_t resourceTypeClientColorSwatch = kindClientColorSwatch;

std::vector<uint8_t> encodeTrackPadRecord(const TrackPadRecord& record);
std::vector<uint8_t> encodeDrawPadRecord(const DrawPadRecord& record);
std::vector<uint8_t> encodePaletteSwatchRecord(const PaletteSwatchRecord& record);
std::vector<uint8_t> encodeClientColorSwatchRecord(const ClientColorSwatchRecord& record);
