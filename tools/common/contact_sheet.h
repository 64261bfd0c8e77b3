// A contact sheet of presets: each thumbnail at twice its size with its number and name beneath.
#pragma once

#include <vector>

#include "data/preset_format.h"
#include "png_file.h"

// columns cells a row, each cellWidth pixels wide (at least 100, the thumbnail's width and its
// margins), as many rows as the presets need; an RGB image. Labels too wide for a cell are cut
// short. The caller keeps the rows within what an image of int sides holds (a few thousand).
Image contactSheet(const std::vector<PresetRecord>& presets, int columns, int cellWidth);
