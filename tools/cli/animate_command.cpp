// aurelind animate: a numbered picture per frame, the clouds drifting and changing shape as the
// sky's time runs from one value to another, and the sun, if asked, moving along a great circle.
// Every frame is a function of its number alone, so one frame rendered by itself is the same
// file as in the whole run.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "commands.h"
#include "integer_argument.h"
#include "progress_bar.h"
#include "render_options.h"
#include "sky_fields.h"
#include "staged_file.h"
#include "terminal_text.h"

namespace {

struct AnimateOptions {
    RenderOptions render;
    bool timed = false;  // otherwise every frame keeps the sky's own time
    double timeFrom = 0.0, timeTo = 0.0;
    bool sunMoves = false;
    double sunFrom[3] = {}, sunTo[3] = {};  // of length 1
    int64_t frames = 0;
    int64_t onlyFrame = -1;  // or every frame
};

// "FROM:TO", each end through the field's own reader: the range and the message of params set.
bool parseEnds(const std::string& option, const std::string& field, const std::string& text, SkyParameters& from,
               SkyParameters& to, std::string& error) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos || text.find(':', colon + 1) != std::string::npos) {
        error = "bad " + option + " '" + text + "': expected FROM:TO";
        return false;
    }
    from = to = defaultParameters();
    if (assignSkyField(from, field + "=" + text.substr(0, colon), error) &&
        assignSkyField(to, field + "=" + text.substr(colon + 1), error))
        return true;
    error = option + ": " + error;
    return false;
}

void unit(const float (&direction)[3], double (&out)[3]) {
    const double length = std::sqrt(double(direction[0]) * direction[0] + double(direction[1]) * direction[1] +
                                     double(direction[2]) * direction[2]);
    for (int k = 0; k < 3; ++k) out[k] = direction[k] / length;
}

bool parseSunPath(const std::string& text, AnimateOptions& options, std::string& error) {
    SkyParameters from, to;
    if (!parseEnds("--sun-path", "sunDirection", text, from, to, error)) return false;
    unit(from.sunDirection, options.sunFrom);
    unit(to.sunDirection, options.sunTo);
    double dot = 0.0;
    for (int k = 0; k < 3; ++k) dot += options.sunFrom[k] * options.sunTo[k];
    if (dot < -0.999999) {
        error = "--sun-path '" + text + "': the two directions are opposite, so no one path joins them";
        return false;
    }
    options.sunMoves = true;
    return true;
}

// The frame's file name: OUT with its one %d or %0Nd (N up to 9) replaced by the number and %%
// by %. Nothing else of OUT is read as a format, so no frame name can read memory it should not.
bool frameName(const std::string& pattern, int64_t frame, std::string& name, bool& numbered, std::string& error) {
    name.clear();
    numbered = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            name += pattern[i];
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            name += '%';
            ++i;
            continue;
        }
        size_t j = i + 1;
        int width = 0;
        if (j < pattern.size() && pattern[j] == '0') {
            ++j;
            if (j < pattern.size() && pattern[j] >= '1' && pattern[j] <= '9') width = pattern[j++] - '0';
            else j = pattern.size();  // "%0" must go on with a width
        }
        if (j >= pattern.size() || pattern[j] != 'd' || numbered) {
            error = "bad OUT '" + pattern + "': it may hold the frame number once, as %d or %0Nd (N from 1 to 9), "
                    "and %% for a percent sign";
            return false;
        }
        char digits[32];
        std::snprintf(digits, sizeof digits, "%0*lld", width, static_cast<long long>(frame));
        name += digits;
        numbered = true;
        i = j;
    }
    return true;
}

// The frame's sky: the time and the sun at fraction k / (frames − 1) of their way.
SkyParameters frameSky(const SkyParameters& sky, const AnimateOptions& options, int64_t frame) {
    SkyParameters params = sky;
    const double f = options.frames > 1 ? double(frame) / double(options.frames - 1) : 0.0;
    if (options.timed) params.time = float(options.timeFrom + (options.timeTo - options.timeFrom) * f);
    if (options.sunMoves) {
        const double* a = options.sunFrom;
        const double* b = options.sunTo;
        double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
        if (dot > 1.0) dot = 1.0;
        const double angle = std::acos(dot);
        // Along the great circle; directions that hardly differ are simply blended.
        double wa = 1.0 - f, wb = f;
        if (angle > 1e-6) {
            wa = std::sin((1.0 - f) * angle) / std::sin(angle);
            wb = std::sin(f * angle) / std::sin(angle);
        }
        for (int k = 0; k < 3; ++k) params.sunDirection[k] = float(wa * a[k] + wb * b[k]);
    }
    return params;
}

// The options that only make sense together, checked with the command line.
void checkFrames(AnimateOptions& options) {
    std::string error, name;
    bool numbered = false;
    if (!frameName(options.render.outputPath, 0, name, numbered, error)) throw CLI::ValidationError(error);
    if (!numbered && options.frames > 1)
        throw CLI::ValidationError("OUT '" + options.render.outputPath +
                                   "' has no %d or %0Nd for the frame number, so every frame would overwrite the last");
    if (options.onlyFrame >= options.frames)
        throw CLI::ValidationError("--frame " + std::to_string(options.onlyFrame) + " is past the last frame, " +
                                   std::to_string(options.frames - 1));
    if (!options.timed && !options.sunMoves)
        throw CLI::ValidationError("nothing moves: give --time FROM:TO, --sun-path FROM:TO or both");
}

int animate(const AnimateOptions& options) {
    std::string error;
    SkyParameters sky;
    if (!loadParameters(options.render, sky, error)) return failure(error);

    const int64_t first = options.onlyFrame >= 0 ? options.onlyFrame : 0;
    const int64_t last = options.onlyFrame >= 0 ? options.onlyFrame : options.frames - 1;
    std::vector<std::string> names;
    for (int64_t k = first; k <= last; ++k) {
        std::string name;
        bool numbered;
        frameName(options.render.outputPath, k, name, numbered, error);
        // Every frame's place is checked before the first is rendered, so a run that cannot
        // finish for want of a writable target writes nothing.
        StagedFile probe(name);
        if (!probe.open(error)) return failure(error);
        names.push_back(name);
    }

    const auto start = std::chrono::steady_clock::now();
    const RenderRequest& request = options.render.request;
    bool written = true;
    {
        ProgressBar bar;  // one line for the whole run, ended before any message
        const int64_t count = last - first + 1;
        for (int64_t k = first; written && k <= last; ++k) {
            RenderProgress progress;
            if (bar.enabled())
                progress = [&bar, done = k - first, count](int64_t rows, int64_t total) {
                    constexpr int64_t steps = 1000;
                    bar.update(done * steps + (total > 0 ? rows * steps / total : 0), count * steps);
                };
            StagedFile output(names[size_t(k - first)]);
            written = output.open(error) &&
                      renderIntoFile(frameSky(sky, options, k), request, options.render.output, output, progress,
                                     error) &&
                      output.commit(error);
        }
    }
    if (!written) return failure(error);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (options.onlyFrame >= 0)
        std::printf("%s: frame %lld of %lld, %dx%d, rendered in %.2f s\n", printableText(names.front()).c_str(),
                    static_cast<long long>(options.onlyFrame), static_cast<long long>(options.frames), request.width,
                    request.height, took.count());
    else
        std::printf("%s: %lld frames, %dx%d, rendered in %.2f s\n", printableText(options.render.outputPath).c_str(),
                    static_cast<long long>(options.frames), request.width, request.height, took.count());
    return 0;
}

}  // namespace

void addAnimateCommand(CommandLine& line) {
    auto options = std::make_shared<AnimateOptions>();
    CLI::App* command =
        addCommand(line, line.app, "animate", "Render the frames of a moving sky, one numbered picture each",
                   "aurelind animate --params sky.json --time 0:10 --frames 48 -o frames/sky_%04d.png",
                   [options] { return animate(*options); });
    addRenderOptions(*command, options->render,
                     "Each frame's file: the frame number, counted from 0, in place of %d or %0Nd (sky_%04d.png)",
                     "OUT");
    addArgument(*command, "--time",
                "The sky's time at the first and the last frame, each -10000 to 10000: the clouds drift and "
                "change shape (default: the sky's own time throughout)",
                [options](const std::string& text, std::string& error) {
                    SkyParameters from, to;
                    if (!parseEnds("--time", "time", text, from, to, error)) return false;
                    options->timeFrom = from.time;
                    options->timeTo = to.time;
                    options->timed = true;
                    return true;
                })
        ->type_name("FROM:TO");
    addArgument(*command, "--sun-path",
                "The sun's direction at the first and the last frame, each three numbers (x,y,z as in "
                "sunDirection); between them it moves along a great circle",
                [options](const std::string& text, std::string& error) { return parseSunPath(text, *options, error); })
        ->type_name("X,Y,Z:X,Y,Z");
    addInteger(*command, "--frames", "--frames", 1, 1000000, options->frames, "Frames to render, 1 to 1000000")
        ->required();
    addInteger(*command, "--frame", "--frame", 0, 999999, options->onlyFrame,
               "Render only frame K, counted from 0, as the whole run renders it")
        ->type_name("K");
    // In place of render's own check, which it repeats.
    command->parse_complete_callback([options] {
        std::string error;
        if (!settleOutput(options->render.output, options->render.outputPath, error))
            throw CLI::ValidationError(error);
        checkFrames(*options);
    });
}
