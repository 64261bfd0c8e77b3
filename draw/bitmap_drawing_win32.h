// Bitmaps on a device: drawing through the shared palette, and reading the screen back.
// Nothing is drawn for an empty bitmap or a null DC.
#pragma once

#include <windows.h>

#include <cstdint>

#include "data/bitmap.h"

void drawBitmap(const Bitmap& bitmap, HDC dc, int32_t x, int32_t y, int32_t w, int32_t h);
void drawBitmapPart(const Bitmap& bitmap, HDC dc, int32_t x, int32_t y, int32_t w, int32_t h,
                    int32_t sx, int32_t sy);
// Grey-table pictures are dithered to the shared palette on a palette display.
void drawBitmapDithered(const Bitmap& bitmap, HDC dc, int32_t x, int32_t y, int32_t w, int32_t h);
// The white surround of a shaped picture, reached from the bottom corners, shows black.
void drawBitmapTransparentCorners(const Bitmap& bitmap, HDC dc, int32_t x, int32_t y, int32_t w,
                                  int32_t h);
// Replaces the bitmap by the w × h pixels of dc at (x, y); false (and empty) on failure.
bool captureBitmap(Bitmap& bitmap, HDC dc, int32_t x, int32_t y, int32_t w, int32_t h);
