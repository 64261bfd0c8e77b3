#include "float_image_file.h"

#include <cmath>
#include <exception>
#include <limits>

#include <Imath/half.h>
#include <OpenEXR/ImfChannelList.h>
#include <OpenEXR/ImfStandardAttributes.h>
#include <OpenEXR/ImfFrameBuffer.h>
#include <OpenEXR/ImfHeader.h>
#include <OpenEXR/ImfInputFile.h>
#include <OpenEXR/ImfOutputFile.h>
// The Radiance writer is the only part of stb_image_write the tools use; PNG has its own encoder.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

const char* const rgbNames[] = {"R", "G", "B"};
const char* const grayNames[] = {"Y"};

const char* const* channelNames(int channels) { return channels == 1 ? grayNames : rgbNames; }

float storable(float value, float largest) {
    if (!(value > 0.0f)) return 0.0f;
    return value > largest ? largest : value;
}

template <typename T>
void insertSlices(Imf::FrameBuffer& frame, Imf::PixelType type, const T* base, int width, int channels) {
    const size_t xStride = sizeof(T) * channels;
    for (int c = 0; c < channels; ++c)
        frame.insert(channelNames(channels)[c],
                     Imf::Slice(type, reinterpret_cast<char*>(const_cast<T*>(base + c)), xStride, xStride * width));
}

}  // namespace

bool writeExr(const std::string& path, const FloatImage& image, ExrPixels pixels, bool latLong, std::string& error) {
    try {
        Imf::Header header(image.width, image.height);
        const Imf::PixelType type = pixels == ExrPixels::half ? Imf::HALF : Imf::FLOAT;
        for (int c = 0; c < image.channels; ++c)
            header.channels().insert(channelNames(image.channels)[c], Imf::Channel(type));
        if (latLong) Imf::addEnvmap(header, Imf::ENVMAP_LATLONG);

        Imf::FrameBuffer frame;
        std::vector<Imath::half> halves;
        std::vector<float> floats;
        if (pixels == ExrPixels::half) {
            halves.reserve(image.pixels.size());
            for (float value : image.pixels) halves.push_back(Imath::half(storable(value, HALF_MAX)));
            insertSlices(frame, type, halves.data(), image.width, image.channels);
        } else {
            floats.reserve(image.pixels.size());
            for (float value : image.pixels) floats.push_back(storable(value, std::numeric_limits<float>::max()));
            insertSlices(frame, type, floats.data(), image.width, image.channels);
        }
        Imf::OutputFile file(path.c_str(), header);
        file.setFrameBuffer(frame);
        file.writePixels(image.height);
    } catch (const std::exception& exception) {
        error = "cannot write " + path + ": " + exception.what();
        return false;
    }
    return true;
}

bool readExr(const std::string& path, FloatImage& image, std::string& error) {
    try {
        Imf::InputFile file(path.c_str());
        const Imath::Box2i window = file.header().dataWindow();
        image.width = window.max.x - window.min.x + 1;
        image.height = window.max.y - window.min.y + 1;
        image.channels = file.header().channels().findChannel("R") ? 3 : 1;
        image.pixels.assign(size_t(image.width) * image.height * image.channels, 0.0f);
        Imf::FrameBuffer frame;
        // The slices are addressed from the data window's origin, which need not be (0, 0).
        const size_t xStride = sizeof(float) * image.channels, yStride = xStride * image.width;
        char* origin = reinterpret_cast<char*>(image.pixels.data()) - window.min.x * xStride - window.min.y * yStride;
        for (int c = 0; c < image.channels; ++c)
            frame.insert(channelNames(image.channels)[c],
                         Imf::Slice(Imf::FLOAT, origin + c * sizeof(float), xStride, yStride));
        file.setFrameBuffer(frame);
        file.readPixels(window.min.y, window.max.y);
    } catch (const std::exception& exception) {
        error = "cannot read " + path + ": " + exception.what();
        return false;
    }
    return true;
}

bool writeRgbe(const std::string& path, const FloatImage& image, std::string& error) {
    std::vector<float> values;
    values.reserve(image.pixels.size());
    for (float value : image.pixels) values.push_back(storable(value, std::numeric_limits<float>::max()));
    if (!stbi_write_hdr(path.c_str(), image.width, image.height, image.channels, values.data())) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
