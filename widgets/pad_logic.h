// What the pointer pads and colour swatches share without a window: pointer positions in
// client pixels and the reading of their kind records, which are rows of big-endian int32s.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <vector>

struct PadPoint {
    int32_t x, y;
};
inline bool operator==(PadPoint a, PadPoint b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(PadPoint a, PadPoint b) { return !(a == b); }
std::ostream& operator<<(std::ostream& out, PadPoint p);

// The record's int32 fields in order. A record shorter than all of them is not half-trusted:
// every field stays 0, as when the record is missing.
void readRecordFields(const std::vector<uint8_t>& bytes, int32_t* fields, size_t count);

class Bitmap;

// The colour of the bitmap's pixel (x, y), counted from the top row, as 0x00RRGGBB: 24- and
// 32-bit pixels as stored, 8-bit ones through their colour table (shared-palette indices or
// greys). 0 for a position outside the bitmap or a depth without colours here.
uint32_t bitmapPixel(const Bitmap& bitmap, int32_t x, int32_t y);
