// PNG files for the tools: written by our own encoder over zlib, read through the stb image
// library.
#pragma once

#include <atomic>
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

// encodePng's steps, for a caller that compresses on threads it already runs: every thread may
// call compressBands, which returns when no band is left to take; then one calls finish. The
// bands depend on the image's size only, so the encoder may be made before the pixels are.
class PngEncoder {
public:
    explicit PngEncoder(const Image& image);  // the image outlives the encoder
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    bool valid(std::string& error) const;  // false for a size or channel count PNG cannot hold
    size_t bandCount() const;
    void compressBands();
    // The whole file, once every compressBands call has returned; compresses what is left.
    bool finish(std::vector<uint8_t>& file, std::string& error);

    struct Band;

private:
    const Image& image_;
    std::string invalid_;
    std::vector<Band> bands_;
    std::atomic<size_t> next_{0};
};

// 0x00RRGGBB pixels, as previews and thumbnails hold them, to an RGB image.
Image imageFromXrgb(const uint32_t* pixels, int width, int height, int stride);
