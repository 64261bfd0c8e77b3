// Writes QuickDraw version-2 pictures that the picture player reads: 8-bit pixel maps of
// shared-palette indices with PackBits rows, and 32-bit direct pixel maps whose rows hold the
// red, green and blue planes packed one after the other. Frames start at (0, 0).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The shared-palette colour (cube or grey, indices 20–245) nearest to (red, green, blue).
uint8_t nearestSharedPaletteIndex(uint8_t red, uint8_t green, uint8_t blue);

// One PackBits row: runs of 2 to 128 equal bytes as (257 − n, byte), literals of 1 to 128 bytes
// as (n − 1, bytes). Flag byte 128 is never written.
std::vector<uint8_t> packBits(const uint8_t* data, size_t length);

// indices: width × height shared-palette indices, top row first. False with a reason when the
// size does not fit the format (1 to 32767 pixels a side, rows of at most 16382 bytes).
bool encodeIndexedPicture(int width, int height, const uint8_t* indices, std::vector<uint8_t>& out,
                          std::string& error);
// rgb: width × height red, green, blue triples, top row first; each pixel becomes its nearest
// shared-palette index.
bool encodeIndexedPictureFromRgb(int width, int height, const uint8_t* rgb, std::vector<uint8_t>& out,
                                 std::string& error);
// rgb as above, kept at full colour (at most 4095 pixels wide).
bool encodeDirectPicture(int width, int height, const uint8_t* rgb, std::vector<uint8_t>& out,
                         std::string& error);
