// The label painters that the dialogs' tables share. They take no owner; the rows do.
#pragma once

#include <cstdint>

void boxedLabel(void*, void* window, int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* text,
                int32_t enabled);
void embossedLabel(void*, void* window, int32_t x, int32_t y, int32_t width, int32_t height,
                   const uint8_t* text, int32_t enabled);
void plainLabel(void*, void* window, int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* text,
                int32_t enabled);
// The plain label with the rectangle's top edge two pixels higher.
void raisedPlainLabel(void*, void* window, int32_t x, int32_t y, int32_t width, int32_t height,
                      const uint8_t* text, int32_t enabled);
