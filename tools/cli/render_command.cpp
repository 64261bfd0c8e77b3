// aurelind render: a sky as a picture file, from the defaults, a sky file or a bank's preset.
#include <chrono>
#include <climits>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <thread>

#include "commands.h"
#include "data/preset_bank.h"
#include "integer_argument.h"
#include "progress_bar.h"
#include "render_options.h"
#include "sky_file.h"
#include "staged_file.h"
#include "terminal_text.h"

namespace {

constexpr int32_t largestEdge = 32767;  // the host interface's rectangles are 16-bit

bool parseSize(const std::string& text, RenderRequest& request, std::string& error) {
    const size_t x = text.find('x');
    int64_t width = 0, height = 0;
    if (x == std::string::npos) error = "expected WxH";
    else if (parseInteger("the width", text.substr(0, x), 1, largestEdge, width, error) &&
             parseInteger("the height", text.substr(x + 1), 1, largestEdge, height, error)) {
        request.width = static_cast<int32_t>(width);
        request.height = static_cast<int32_t>(height);
        return true;
    }
    error = "bad size '" + text + "': " + error;
    return false;
}

bool parsePreset(const std::string& text, RenderOptions& options, std::string& error) {
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        error = "bad preset '" + text + "': expected BANK:INDEX";
        return false;
    }
    if (!parseInteger("the INDEX in --preset", text.substr(colon + 1), 0, INT32_MAX, options.presetIndex, error))
        return false;
    options.presetBank = text.substr(0, colon);
    return true;
}

}  // namespace

// Every option of render, in the order the help page lists them. A new option is one more entry
// here, writing into RenderOptions; the render itself reads only that.
void addRenderOptions(CLI::App& command, RenderOptions& options, const std::string& outputHelp,
                      const std::string& outputType) {
    const unsigned cores = std::thread::hardware_concurrency();
    options.request.threads = cores > 0 ? cores : 1;

    command.add_option("-o,--output", options.outputPath, outputHelp)->type_name(outputType)->required();
    CLI::Option* params =
        command.add_option("--params", options.paramsPath, "The sky: a 536-byte parameter block or a sky in JSON")
            ->type_name("FILE");
    addArgument(command, "--preset", "The sky of a bank's preset, counted from 0",
                [&options](const std::string& text, std::string& error) { return parsePreset(text, options, error); })
        ->type_name("BANK:INDEX")
        ->excludes(params);
    addArgument(command, "--size", "Width and height in pixels, each 1 to 32767 (default 640x480)",
                [&options](const std::string& text, std::string& error) {
                    return parseSize(text, options.request, error);
                })
        ->type_name("WxH");
    addArgument(command, "--mode", "rgb or gray (default rgb)",
                [&options](const std::string& text, std::string& error) {
                    if (text == "rgb") options.request.layout = PixelLayout::rgb;
                    else if (text == "gray") options.request.layout = PixelLayout::gray;
                    else error = "bad mode '" + text + "': expected rgb or gray";
                    return error.empty();
                })
        ->type_name("MODE");
    command.add_flag("--panorama", options.request.panoramic,
                     "The whole sphere, 360 x 180 degrees; in OpenEXR and Radiance HDR laid out as 3D tools "
                     "take a world texture");
    addArgument(command, "--format",
                "png, exr (OpenEXR) or hdr (Radiance); exr and hdr hold the radiance before the clamp to 1 "
                "(default: from OUT's extension, .exr or .hdr, otherwise png)",
                [&options](const std::string& text, std::string& error) {
                    options.output.formatGiven = true;
                    return parseOutputFormat(text, options.output.format, error);
                })
        ->type_name("FORMAT");
    addArgument(command, "--depth",
                "Bits per channel: 8 or 16 for PNG (default 8), 16 (half float) or 32 (float) for OpenEXR "
                "(default 16)",
                [&options](const std::string& text, std::string& error) {
                    return parseDepth(text, options.output.depth, error);
                })
        ->type_name("BITS");
    addArgument(command, "--dither",
                "Dither 8-bit PNG output against banding: blue-noise (the default when KIND is left out) "
                "or ordered",
                [&options](const std::string& text, std::string& error) {
                    if (text.empty()) options.output.dither = DitherKind::blueNoise;
                    else if (!parseDitherKind(text, options.output.dither))
                        error = "bad dither '" + text + "': expected blue-noise or ordered";
                    return error.empty();
                })
        ->type_name("[KIND]")
        ->expected(0, 1);
    addInteger(command, "--samples", "--samples", 1, 1024, options.output.samples,
               "Rays per pixel on a stratified pattern, 1 to 1024, against shimmering detail (default 1: the "
               "plug-in's pixels)");
    addArgument(command, "--threads", "Threads to render on, 1 to 1024 (default: one per core)",
                [&options](const std::string& text, std::string& error) {
                    int64_t threads = 0;
                    if (!parseInteger("--threads", text, 1, 1024, threads, error)) return false;
                    options.request.threads = unsigned(threads);
                    return true;
                })
        ->type_name("N");
    // Combinations no file can hold are refused with the command line, before anything is read.
    command.parse_complete_callback([&options] {
        std::string error;
        if (!settleOutput(options.output, options.outputPath, error)) throw CLI::ValidationError(error);
    });
}

// The one place that decides where the sky's settings come from.
bool loadParameters(const RenderOptions& options, SkyParameters& params, std::string& error) {
    if (!options.presetBank.empty())
        return loadPresetParameters(options.presetBank.c_str(), int(options.presetIndex), params, error);
    if (options.paramsPath.empty()) {
        params = defaultParameters();
        return true;
    }
    SkyFile sky;
    if (!readSkyFile(options.paramsPath, sky, error)) return false;
    params = sky.record.parameters;
    return true;
}

namespace {

int render(const RenderOptions& options) {
    std::string error;
    SkyParameters params;
    if (!loadParameters(options, params, error)) return failure(error);

    // The output's folder is proved writable before the render, and nothing appears at the
    // target unless the whole picture was written.
    StagedFile output(options.outputPath);
    if (!output.open(error)) return failure(error);
    const RenderRequest& request = options.request;

    const auto start = std::chrono::steady_clock::now();
    bool written;
    {
        ProgressBar bar;  // its line ends before any message
        RenderProgress progress;
        if (bar.enabled()) progress = [&bar](int64_t done, int64_t total) { bar.update(done, total); };
        written = renderIntoFile(params, request, options.output, output, progress, error);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

    if (!written || !output.commit(error)) return failure(error);
    std::printf("%s: %dx%d, rendered in %.2f s\n", printableText(options.outputPath).c_str(), request.width,
                request.height, took.count());
    return 0;
}

}  // namespace

void addRenderCommand(CommandLine& line) {
    auto options = std::make_shared<RenderOptions>();
    CLI::App* command = addCommand(line, line.app, "render", "Render a sky into a PNG, OpenEXR or Radiance HDR file",
                                   "aurelind render --params sky.json --size 800x600 -o sky.png",
                                   [options] { return render(*options); });
    addRenderOptions(*command, *options, "The picture to write: PNG, OpenEXR or Radiance HDR (see --format)",
                     "OUT");
}
