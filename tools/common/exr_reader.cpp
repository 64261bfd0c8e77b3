/*
 * Reads an OpenEXR file through the OpenEXR library into a FloatImage. It sizes the picture from
 * the header's data window. It reads three channels when the file has an R channel, and otherwise
 * one channel, read as Y. It aims a frame buffer of interleaved float slices at the pixel vector
 * and then reads every scanline. Any exception the library throws becomes false, with its message
 * in error.
 */
#include "exr_reader.h"

#include <exception>

#include <OpenEXR/ImfChannelList.h>
#include <OpenEXR/ImfFrameBuffer.h>
#include <OpenEXR/ImfHeader.h>
#include <OpenEXR/ImfInputFile.h>

bool readExr(const std::string& path, FloatImage& image, std::string& error) {
    static const char* const rgbNames[] = {"R", "G", "B"};
    try {
        Imf::InputFile file(path.c_str());
        const Imath::Box2i window = file.header().dataWindow();
        image.width = window.max.x - window.min.x + 1;
        image.height = window.max.y - window.min.y + 1;
        image.channels = file.header().channels().findChannel("R") ? 3 : 1;
        // The buffer is zero-filled and sized before origin is computed, since every slice points
        // into it.
        image.pixels.assign(size_t(image.width) * image.height * image.channels, 0.0f);
        Imf::FrameBuffer frame;
        // The slices are addressed from the data window's origin, which need not be (0, 0).
        const size_t xStride = sizeof(float) * image.channels, yStride = xStride * image.width;
        char* origin = reinterpret_cast<char*>(image.pixels.data()) - window.min.x * xStride - window.min.y * yStride;
        for (int c = 0; c < image.channels; ++c)
            frame.insert(image.channels == 1 ? "Y" : rgbNames[c],
                         Imf::Slice(Imf::FLOAT, origin + c * sizeof(float), xStride, yStride));
        file.setFrameBuffer(frame);
        file.readPixels(window.min.y, window.max.y);
    } catch (const std::exception& exception) {
        error = "cannot read " + path + ": " + exception.what();
        return false;
    }
    return true;
}
