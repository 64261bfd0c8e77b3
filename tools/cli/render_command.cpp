// aurelind render [--params FILE | --preset BANK:INDEX] [--size WxH] [--mode rgb|gray] [--panorama] [--threads N]
//                 -o OUT.png
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <thread>

#include "commands.h"
#include "data/preset_bank.h"
#include "integer_argument.h"
#include "parallel_render.h"
#include "parameter_file.h"
#include "png_file.h"
#include "progress_bar.h"
#include "staged_file.h"
#include "terminal_text.h"

namespace {

constexpr int32_t largestEdge = 32767;  // the host interface's rectangles are 16-bit

struct RenderOptions {
    std::string paramsPath;  // empty: the factory defaults
    std::string presetBank;  // or a preset of this bank file
    int64_t presetIndex = 0;
    std::string outputPath;
    RenderRequest request;
};

int fail(const std::string& message, int status = 1) { return failure("render", message, status); }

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

// Empty on success, else the reason.
std::string parseOptions(int argc, char** argv, RenderOptions& options) {
    unsigned cores = std::thread::hardware_concurrency();
    options.request.threads = cores > 0 ? cores : 1;
    for (int i = 0; i < argc; ++i) {
        const std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        auto needsValue = [&]() { return value ? std::string() : option + " needs a value"; };
        if (option == "--panorama") {
            options.request.panoramic = true;
            continue;
        }
        if (option != "--params" && option != "--preset" && option != "--size" && option != "--mode" &&
            option != "--threads" && option != "-o")
            return "unknown option '" + option + "'";
        if (!value) return needsValue();
        ++i;
        std::string error;
        if (option == "--params") {
            options.paramsPath = value;
        } else if (option == "--preset") {
            const std::string preset = value;
            const size_t colon = preset.rfind(':');
            if (colon == std::string::npos || colon == 0) return "bad preset '" + preset + "': expected BANK:INDEX";
            if (!parseInteger("the INDEX in --preset", preset.substr(colon + 1), 0, INT32_MAX, options.presetIndex,
                              error))
                return error;
            options.presetBank = preset.substr(0, colon);
        } else if (option == "-o") {
            options.outputPath = value;
        } else if (option == "--size") {
            if (!parseSize(value, options.request, error)) return error;
        } else if (option == "--mode") {
            if (std::strcmp(value, "rgb") == 0) options.request.layout = PixelLayout::rgb;
            else if (std::strcmp(value, "gray") == 0) options.request.layout = PixelLayout::gray;
            else return "bad mode '" + std::string(value) + "': expected rgb or gray";
        } else if (option == "--threads") {
            int64_t threads = 0;
            if (!parseInteger("--threads", value, 1, 1024, threads, error)) return error;
            options.request.threads = static_cast<unsigned>(threads);
        }
    }
    if (!options.paramsPath.empty() && !options.presetBank.empty())
        return "give either --params or --preset, not both";
    if (options.outputPath.empty()) return "no output file: give -o OUT.png";
    return std::string();
}

// The one place that decides where the sky's settings come from.
bool loadParameters(const RenderOptions& options, SkyParameters& params, std::string& error) {
    if (!options.presetBank.empty())
        return loadPresetParameters(options.presetBank.c_str(), int(options.presetIndex), params, error);
    if (options.paramsPath.empty()) {
        params = defaultParameters();
        return true;
    }
    return readParameterFile(options.paramsPath, params, error);
}

}  // namespace

int runRenderCommand(int argc, char** argv) {
    RenderOptions options;
    std::string error = parseOptions(argc, argv, options);
    if (!error.empty()) return fail(error, 2);

    SkyParameters params;
    if (!loadParameters(options, params, error)) return fail(error);

    // The output's folder is proved writable before the render, and nothing appears at the
    // target unless the whole picture was written.
    StagedFile output(options.outputPath);
    if (!output.open(error)) return fail(error);
    const RenderRequest& request = options.request;
    // The PNG writer sizes its buffers in int; refuse before rendering what it cannot hold.
    const int channels = colourPlanes(request.layout);
    if ((int64_t(request.width) * channels + 1) * request.height > INT_MAX)
        return fail("a " + std::to_string(request.width) + "x" + std::to_string(request.height) +
                    " " + (channels == 3 ? "RGB" : "gray") + " image is too large for a PNG file");
    Image image;
    image.width = request.width;
    image.height = request.height;
    image.channels = channels;
    try {
        image.pixels.resize(size_t(request.width) * size_t(request.height) * image.channels);
    } catch (const std::bad_alloc&) {
        return fail("not enough memory for a " + std::to_string(request.width) + "x" +
                    std::to_string(request.height) + " image");
    }

    {
        ProgressBar bar;
        RenderProgress progress;
        if (bar.enabled())
            progress = [&bar](int64_t done, int64_t total) { bar.update(done, total); };
        renderImage(params, request, image.pixels.data(), progress);
    }

    if (!writeStagedPng(output, image, error) || !output.commit(error)) return fail(error);
    return 0;
}
