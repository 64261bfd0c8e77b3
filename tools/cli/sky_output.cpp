/*
 * Renders a sky into an already opened StagedFile, in one of four ways chosen by format, depth,
 * samples and dither. settleOutput has to run first: it fills in the format from the extension and
 * the default depth, and refuses combinations that cannot be written. renderIntoFile then refuses
 * sizes the writers cannot address and dispatches: EXR and HDR go to renderRadiance, 16-bit PNG to
 * renderDeep, and antialiased or dithered 8-bit PNG to renderDithered. Everything else goes to
 * renderPlain. The three non-plain paths share renderPicture, which fills a buffer row by row
 * through a per-channel quantiser; committing the file is left to the caller.
 */
#include "sky_output.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <new>

#include "float_image_file.h"
#include "linear_render.h"
#include "png16_file.h"
#include "png_file.h"

namespace {

// Only text is lowercased, so end must be given in lower case; "sky.EXR" matches ".exr".
bool endsWith(const std::string& text, const std::string& end) {
    if (text.size() < end.size()) return false;
    for (size_t i = 0; i < end.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) != end[i]) return false;
    return true;
}

// The luminance the plug-in's gray pixels take, from the same weights.
double luminance(const Color& color) { return 0.299 * color[0] + 0.587 * color[1] + 0.114 * color[2]; }

// NaN and negatives fail value > 0 and give 0; in-range values round to nearest, so 0.5 gives
// lround(32767.5) = 32768.
uint16_t channelWord(double value) {
    if (!(value > 0.0)) return 0;
    if (value >= 1.0) return 65535;
    return uint16_t(std::lround(value * 65535.0));
}

// The plug-in's own pixels, through the same threaded walk as every plain render.
bool renderPlain(const SkyParameters& params, const RenderRequest& request, StagedFile& file,
                 const RenderProgress& progress, std::string& error) {
    Image image;
    image.width = request.width;
    image.height = request.height;
    image.channels = colourPlanes(request.layout);
    image.pixels.resize(size_t(request.width) * size_t(request.height) * image.channels);
    // The encoder is checked before any rendering, so a picture it refuses costs no render time.
    PngEncoder png(image);
    if (!png.valid(error)) return false;
    // renderImage calls back into the encoder's compressBands while it runs; finish then yields
    // the whole PNG, written in one go.
    renderImage(params, request, image.pixels.data(), progress, [&png] { png.compressBands(); });
    std::vector<uint8_t> bytes;
    return png.finish(bytes, error) && file.writeAll(bytes.data(), bytes.size(), error);
}

// Renders into picture, each channel through quantise(value, x, y); a gray picture takes the
// luminance.
template <typename Picture, typename Quantise>
void renderPicture(Picture& picture, const SkyParameters& params, const RenderRequest& request,
                   const Sampling& sampling, const RenderProgress& progress, Quantise quantise) {
    picture.width = request.width;
    picture.height = request.height;
    picture.channels = colourPlanes(request.layout);
    // size_t products keep width × height × channels from overflowing int.
    picture.pixels.resize(size_t(request.width) * size_t(request.height) * picture.channels);
    // Each callback gets one row y; out starts at that row's offset, so each row writes only its
    // own slice of the buffer.
    renderLinear(params, request, sampling, [&](int32_t y, const Color* colors) {
        auto* out = picture.pixels.data() + size_t(y) * request.width * picture.channels;
        for (int32_t x = 0; x < request.width; ++x) {
            // A gray picture takes the weighted luminance, so pure red (1, 0, 0) becomes 0.299.
            if (picture.channels == 1) {
                *out++ = quantise(luminance(colors[x]), x, y);
            } else {
                for (int k = 0; k < 3; ++k) *out++ = quantise(colors[x][k], x, y);
            }
        }
    }, progress);
}

bool renderDithered(const SkyParameters& params, const RenderRequest& request, const OutputOptions& output,
                    StagedFile& file, const RenderProgress& progress, std::string& error) {
    Image image;
    renderPicture(image, params, request, Sampling{int(output.samples), ColorRange::clamped, false}, progress,
                  [&output](double value, int32_t x, int32_t y) {
                      // The threshold depends on the pixel's position. With DitherKind::none it is
                      // 0, which is how a multi-sample render without dither also comes through
                      // here.
                      return ditheredByte(value, ditherThreshold(output.dither, x, y));
                  });
    return writeStagedPng(file, image, error, unsigned(request.threads));
}

bool renderDeep(const SkyParameters& params, const RenderRequest& request, const OutputOptions& output,
                StagedFile& file, const RenderProgress& progress, std::string& error) {
    Image16 image;
    renderPicture(image, params, request, Sampling{int(output.samples), ColorRange::clamped, false}, progress,
                  [](double value, int32_t, int32_t) { return channelWord(value); });
    // The 16-bit writer writes the temporary by path rather than through the open descriptor. A
    // failure names the target, not the temporary.
    if (writePng16(file.temporaryPath(), image, error)) return true;
    error = "cannot write " + file.target();
    return false;
}

// The radiance before the clamp; a panorama is laid out as 3D tools take a world texture.
bool renderRadiance(const SkyParameters& params, const RenderRequest& request, const OutputOptions& output,
                    StagedFile& file, const RenderProgress& progress, std::string& error) {
    FloatImage image;
    // Unclamped sampling keeps radiance above 1, which the EXR and HDR files exist to hold.
    renderPicture(image, params, request, Sampling{int(output.samples), ColorRange::unclamped, request.panoramic},
                  progress, [](double value, int32_t, int32_t) { return float(value); });
    // Depth 32 gives full floats in EXR, anything else half (settleOutput defaults EXR to 16); HDR
    // ignores depth.
    const bool written =
        output.format == OutputFormat::exr
            ? writeExr(file.temporaryPath(), image, output.depth == 32 ? ExrPixels::full : ExrPixels::half,
                       request.panoramic, error)
            : writeRgbe(file.temporaryPath(), image, error);
    if (written) return true;
    error = "cannot write " + file.target();
    return false;
}

}  // namespace

// Success is read from error staying empty, so error must be empty on entry. On a bad name, format
// is left as it was.
bool parseOutputFormat(const std::string& text, OutputFormat& format, std::string& error) {
    if (text == "png") format = OutputFormat::png;
    else if (text == "exr") format = OutputFormat::exr;
    else if (text == "hdr") format = OutputFormat::hdr;
    else error = "bad format '" + text + "': expected png, exr or hdr";
    return error.empty();
}

// As with the format, this relies on error arriving empty; depth is unchanged on failure.
bool parseDepth(const std::string& text, int& depth, std::string& error) {
    if (text == "8") depth = 8;
    else if (text == "16") depth = 16;
    else if (text == "32") depth = 32;
    else error = "bad depth '" + text + "': expected 8, 16 or 32 bits per channel";
    return error.empty();
}

bool settleOutput(OutputOptions& output, const std::string& outputPath, std::string& error) {
    // An explicit format always wins; an unknown or missing extension falls back to PNG.
    if (!output.formatGiven)
        output.format = endsWith(outputPath, ".exr")   ? OutputFormat::exr
                        : endsWith(outputPath, ".hdr") ? OutputFormat::hdr
                                                       : OutputFormat::png;
    switch (output.format) {
    case OutputFormat::png:
        if (output.depth == 32) error = "--depth 32 is for OpenEXR; PNG holds 8 or 16 bits per channel";
        else if (output.depth == 0) output.depth = 8;
        break;
    case OutputFormat::exr:
        if (output.depth == 8) error = "--depth 8 is for PNG; OpenEXR holds 16 (half) or 32 (float) bits per channel";
        else if (output.depth == 0) output.depth = 16;
        break;
    case OutputFormat::hdr:
        if (output.depth != 0) error = "--depth does not apply to Radiance HDR, which keeps a shared exponent per pixel";
        break;
    }
    // Runs after the depth defaults, so PNG with no --depth counts as 8-bit and may be dithered.
    if (error.empty() && output.dither != DitherKind::none && !(output.format == OutputFormat::png && output.depth == 8))
        error = "--dither is for 8-bit PNG output";
    return error.empty();
}

bool renderIntoFile(const SkyParameters& params, const RenderRequest& request, const OutputOptions& output,
                    StagedFile& file, const RenderProgress& progress, std::string& error) {
    const std::string size = std::to_string(request.width) + "x" + std::to_string(request.height);
    const int channels = colourPlanes(request.layout);
    const std::string picture = "a " + size + " " + (channels == 3 ? "RGB" : "gray") + " image";
    // The 8-bit PNG and Radiance writers address their buffers with int; refuse before rendering
    // what they cannot hold.
    if (output.format == OutputFormat::png && output.depth == 8 &&
        (int64_t(request.width) * channels + 1) * request.height > INT_MAX) {
        error = picture + " is too large for a PNG file";
        return false;
    }
    if (output.format == OutputFormat::hdr && int64_t(request.width) * request.height * channels > INT_MAX) {
        error = picture + " is too large for a Radiance HDR file";
        return false;
    }
    // Every path allocates its whole picture, so an out-of-memory in any of them becomes a message
    // rather than an abort.
    try {
        if (output.format != OutputFormat::png) return renderRadiance(params, request, output, file, progress, error);
        if (output.depth == 16) return renderDeep(params, request, output, file, progress, error);
        if (output.samples > 1 || output.dither != DitherKind::none)
            return renderDithered(params, request, output, file, progress, error);
        // Only single-sample, undithered 8-bit PNG reaches the plug-in's own pixels.
        return renderPlain(params, request, file, progress, error);
    } catch (const std::bad_alloc&) {
        error = "not enough memory for " + picture;
        return false;
    }
}
