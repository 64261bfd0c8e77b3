// aurelind render: a sky as a PNG file, from the defaults, a sky file or a bank's preset.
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
#include "parallel_render.h"
#include "sky_file.h"
#include "png_file.h"
#include "progress_bar.h"
#include "staged_file.h"
#include "terminal_text.h"

namespace {

constexpr int32_t largestEdge = 32767;  // the host interface's rectangles are 16-bit

// The option callbacks fill this during parsing and render reads it afterwards; request starts
// from RenderRequest's defaults, with one thread per core.
struct RenderOptions {
    std::string paramsPath;  // empty: the factory defaults
    std::string presetBank;  // or a preset of this bank file
    int64_t presetIndex = 0;
    std::string outputPath;
    RenderRequest request;
};

bool parseSize(const std::string& text, RenderRequest& request, std::string& error) {
    // Splits at the first 'x': "800x600" gives width 800 and height 600, while "800" fails with
    // "bad size '800': expected WxH".
    const size_t x = text.find('x');
    int64_t width = 0, height = 0;
    if (x == std::string::npos) error = "expected WxH";
    else if (parseInteger("the width", text.substr(0, x), 1, largestEdge, width, error) &&
             parseInteger("the height", text.substr(x + 1), 1, largestEdge, height, error)) {
        request.width = static_cast<int32_t>(width);
        request.height = static_cast<int32_t>(height);
        return true;
    }
    // Reached on any failure, so parseInteger's own message also gets the bad text in front of it.
    error = "bad size '" + text + "': " + error;
    return false;
}

bool parsePreset(const std::string& text, RenderOptions& options, std::string& error) {
    // Splits at the last colon so the bank path may hold colons itself: "a:b:3" gives bank "a:b"
    // and index 3. A leading colon would leave no bank name and is refused.
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        error = "bad preset '" + text + "': expected BANK:INDEX";
        return false;
    }
    // The range stops at INT32_MAX, so the int cast in loadParameters keeps the value.
    if (!parseInteger("the INDEX in --preset", text.substr(colon + 1), 0, INT32_MAX, options.presetIndex, error))
        return false;
    options.presetBank = text.substr(0, colon);
    return true;
}

// Every option of render, in the order the help page lists them. A new option is one more entry
// here, writing into RenderOptions; the render itself reads only that.
void addRenderOptions(CLI::App& command, RenderOptions& options) {
    // hardware_concurrency may report 0 when the core count is unknown, which falls back to one
    // thread; --threads, if given, overrides this later during parsing.
    const unsigned cores = std::thread::hardware_concurrency();
    options.request.threads = cores > 0 ? cores : 1;

    command.add_option("-o,--output", options.outputPath, "The PNG file to write")
        ->type_name("OUT.png")
        ->required();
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
    command.add_flag("--panorama", options.request.panoramic, "The whole sphere, 360 x 180 degrees");
    addArgument(command, "--threads", "Threads to render on, 1 to 1024 (default: one per core)",
                [&options](const std::string& text, std::string& error) {
                    int64_t threads = 0;
                    if (!parseInteger("--threads", text, 1, 1024, threads, error)) return false;
                    options.request.threads = unsigned(threads);
                    return true;
                })
        ->type_name("N");
}

// The one place that decides where the sky's settings come from.
bool loadParameters(const RenderOptions& options, SkyParameters& params, std::string& error) {
    // A preset wins, then a sky file; with neither, the factory defaults are used. Only the preset
    // path reads presetIndex.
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

// Loads the sky, opens the output, checks the size and memory, renders, then writes; each early
// failure returns before any pixel is rendered.
int render(const RenderOptions& options) {
    std::string error;
    SkyParameters params;
    if (!loadParameters(options, params, error)) return failure(error);

    // The output's folder is proved writable before the render, and nothing appears at the
    // target unless the whole picture was written.
    StagedFile output(options.outputPath);
    if (!output.open(error)) return failure(error);
    const RenderRequest& request = options.request;
    const std::string size = std::to_string(request.width) + "x" + std::to_string(request.height);
    // The PNG writer sizes its buffers in int; refuse before rendering what it cannot hold.
    const int channels = colourPlanes(request.layout);
    // Each row's samples plus one byte, times the rows, must fit in int. The largest RGB request,
    // 32767x32767, needs (32767*3+1)*32767 = 3,221,061,634 and is refused.
    if ((int64_t(request.width) * channels + 1) * request.height > INT_MAX)
        return failure("a " + size + " " + (channels == 3 ? "RGB" : "gray") + " image is too large for a PNG file");
    Image image;
    image.width = request.width;
    image.height = request.height;
    image.channels = channels;
    try {
        // The product is taken in size_t, so a huge request fails only at allocation, which the
        // catch turns into an error message instead of ending the program.
        image.pixels.resize(size_t(request.width) * size_t(request.height) * image.channels);
    } catch (const std::bad_alloc&) {
        return failure("not enough memory for a " + size + " image");
    }

    const auto start = std::chrono::steady_clock::now();
    {
        ProgressBar bar;
        RenderProgress progress;
        // progress stays empty when stderr is not a terminal, so no reporting callback runs.
        if (bar.enabled()) progress = [&bar](int64_t done, int64_t total) { bar.update(done, total); };
        renderImage(params, request, image.pixels.data(), progress);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

    // The PNG is encoded with the render's thread count, and commit runs only after the whole file
    // has been written.
    if (!writeStagedPng(output, image, error, options.request.threads) || !output.commit(error))
        return failure(error);
    // printableText converts the path the user gave for display on the terminal.
    std::printf("%s: %s, rendered in %.2f s\n", printableText(options.outputPath).c_str(), size.c_str(),
                took.count());
    return 0;
}

}  // namespace

void addRenderCommand(CommandLine& line) {
    // The callback lambda holds the shared_ptr, which keeps alive the RenderOptions that the
    // callbacks of addRenderOptions refer to.
    auto options = std::make_shared<RenderOptions>();
    CLI::App* command = addCommand(line, line.app, "render", "Render a sky into a PNG file",
                                   "aurelind render --params sky.json --size 800x600 -o sky.png",
                                   [options] { return render(*options); });
    addRenderOptions(*command, *options);
}
