// PNG files for the CLI, through the stb image library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Image {
    int width = 0;
    int height = 0;
    int channels = 0;  // 1 gray, 2 gray+alpha, 3 RGB, 4 RGBA
    std::vector<uint8_t> pixels;  // rows top to bottom, channels interleaved
};

// False, with a reason in error, when the file cannot be written.
bool writePng(const std::string& path, const Image& image, std::string& error);
bool readPng(const std::string& path, Image& image, std::string& error);

// 0x00RRGGBB pixels, as previews and thumbnails hold them, to an RGB image.
Image imageFromXrgb(const uint32_t* pixels, int width, int height, int stride);
