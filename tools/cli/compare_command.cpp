// compare: how far two pictures of the same size are apart, channel by channel. The end-to-end
// tests set the plug-in's output against the CLI's with it.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "commands.h"
#include "png_file.h"
#include "terminal_text.h"

namespace {

struct CompareOptions {
    std::string first, second;
    int64_t tolerance = 0;
};

int compare(const CompareOptions& options) {
    Image a, b;
    std::string error;
    if (!readPng(options.first, a, error) || !readPng(options.second, b, error)) return failure(error);
    // The channel counts must match too, since the loop below pairs the pixels byte by byte: 4x4x3
    // and 4x4x4 differ in shape.
    if (a.width != b.width || a.height != b.height || a.channels != b.channels)
        return failure(std::to_string(a.width) + "x" + std::to_string(a.height) + "x" + std::to_string(a.channels) +
                       " and " + std::to_string(b.width) + "x" + std::to_string(b.height) + "x" +
                       std::to_string(b.channels) + " differ in shape");
    size_t differing = 0;
    int largest = 0;
    // Each channel value is compared on its own: 10 against 13 gives 3, which is counted once and
    // raises largest if it is bigger.
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        int d = std::abs(int(a.pixels[i]) - int(b.pixels[i]));
        if (d) ++differing;
        if (d > largest) largest = d;
    }
    std::printf("%zu of %zu channel values differ, largest difference %d\n", differing, a.pixels.size(), largest);
    // Status 1 only when the largest difference exceeds the tolerance: a largest difference of 3
    // passes with --tolerance 3 and fails with 2.
    return largest <= options.tolerance ? 0 : 1;
}

}  // namespace

void addCompareCommand(CommandLine& line) {
    auto options = std::make_shared<CompareOptions>();
    CLI::App* command =
        addCommand(line, line.app, "compare",
                   "Tell how far two PNG pictures of one size are apart",
                   "aurelind compare sky.png sky2.png --tolerance 1", [options] { return compare(*options); });
    // This footer replaces the one addCommand set and puts the exit rule above the example.
    command->footer("Exits with 1 when any channel value differs by more than the tolerance.\n\n"
                    "Example:\n  aurelind compare sky.png sky2.png --tolerance 1");
    command->add_option("A", options->first, "A PNG file")->required()->type_name("");
    command->add_option("B", options->second, "Another PNG file")->required()->type_name("");
    addInteger(*command, "--tolerance", "--tolerance", 0, 255, options->tolerance,
               "The largest difference allowed, 0 to 255 (default 0)");
}
