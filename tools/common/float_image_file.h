// Pictures of linear radiance, one float per channel, for lighting 3D scenes: OpenEXR (half or
// full float, written by our own encoder) and Radiance RGBE through stb.
#pragma once

#include <string>
#include <vector>

struct FloatImage {
    int width = 0;
    int height = 0;
    int channels = 0;  // 1 luminance (Y), 3 RGB
    std::vector<float> pixels;  // rows top to bottom, channels interleaved
};

enum class ExrPixels { half, full };

// A single-part scanline OpenEXR file, ZIP-compressed in blocks of 16 rows, channels R, G, B (or
// Y). latLong marks the picture as a latitude-longitude environment map, which 3D tools read as a
// world texture. Values a channel cannot hold are stored as the nearest it can: NaN and negatives
// as 0, beyond the largest finite value as that value; halves round to the nearest, ties to even.
// False, with a reason in error, when the file cannot be written.
bool writeExr(const std::string& path, const FloatImage& image, ExrPixels pixels, bool latLong, std::string& error);

// The Radiance picture format, a shared 8-bit exponent per pixel.
bool writeRgbe(const std::string& path, const FloatImage& image, std::string& error);
