// 16-bit PNG files through libpng (stb writes 8 bits only).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Image16 {
    int width = 0;
    int height = 0;
    int channels = 0;  // 1 gray, 3 RGB
    std::vector<uint16_t> pixels;  // rows top to bottom, channels interleaved, native order
};

// False, with a reason in error, when the file cannot be written.
bool writePng16(const std::string& path, const Image16& image, std::string& error);
// Any PNG as 16 bits per channel (an 8-bit file is scaled by 257).
bool readPng16(const std::string& path, Image16& image, std::string& error);
