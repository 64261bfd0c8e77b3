#include "png16_file.h"

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <png.h>
#include <stb_image.h>

namespace {

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

}  // namespace

bool writePng16(const std::string& path, const Image16& image, std::string& error) {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    png_structp png = file ? png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr) : nullptr;
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "cannot write " + path;
        return false;
    }
    // libpng reports its errors by longjmp; nothing with a destructor is created past this point.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "cannot write " + path;
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 16,
                 image.channels == 1 ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The low bytes of a smooth sky are nearly noise, which harder compression hardly shrinks:
    // level 3 writes four times as fast as the default 6 for files about a quarter larger.
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    // The file stores big-endian samples.
    const uint16_t probe = 1;
    if (*reinterpret_cast<const uint8_t*>(&probe) == 1) png_set_swap(png);
    const size_t rowSamples = size_t(image.width) * image.channels;
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(image.pixels.data() + y * rowSamples));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::fflush(file.get()) != 0 || std::ferror(file.get())) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool readPng16(const std::string& path, Image16& image, std::string& error) {
    int width, height, channels;
    stbi_us* data = stbi_load_16(path.c_str(), &width, &height, &channels, 0);
    if (!data) {
        error = "cannot read " + path + ": " + stbi_failure_reason();
        return false;
    }
    image.width = width;
    image.height = height;
    image.channels = channels;
    image.pixels.assign(data, data + size_t(width) * height * channels);
    stbi_image_free(data);
    return true;
}
