// PNG files for the tools: written by our own encoder over zlib, read through the stb image
// library.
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

// False, with a reason in error, when the file cannot be written. The rows are filtered and
// compressed in bands on up to threads threads; the file's bytes do not depend on how many.
bool writePng(const std::string& path, const Image& image, std::string& error, unsigned threads = 1);
bool readPng(const std::string& path, Image& image, std::string& error);

// The whole file writePng writes, in memory.
bool encodePng(const Image& image, std::vector<uint8_t>& file, std::string& error, unsigned threads = 1);

// 0x00RRGGBB pixels, as previews and thumbnails hold them, to an RGB image.
Image imageFromXrgb(const uint32_t* pixels, int width, int height, int stride);
