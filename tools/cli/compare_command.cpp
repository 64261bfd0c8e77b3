// compare: how far two pictures of the same size are apart, channel by channel. The end-to-end
// tests set the plug-in's output against the CLI's with it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "commands.h"
#include "integer_argument.h"
#include "png_file.h"
#include "terminal_text.h"

int runCompareCommand(int argc, char** argv) {
    const char usage[] = "usage: aurelind compare A.png B.png [--tolerance N]";
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--tolerance")) return failure("compare", usage, 2);
    int64_t tolerance = 0;
    std::string error;
    if (argc == 4 && !parseInteger("--tolerance", argv[3], 0, 255, tolerance, error))
        return failure("compare", error, 2);
    Image a, b;
    if (!readPng(argv[0], a, error) || !readPng(argv[1], b, error)) return failure("compare", error);
    if (a.width != b.width || a.height != b.height || a.channels != b.channels)
        return failure("compare", std::to_string(a.width) + "x" + std::to_string(a.height) + "x" +
                                      std::to_string(a.channels) + " and " + std::to_string(b.width) + "x" +
                                      std::to_string(b.height) + "x" + std::to_string(b.channels) +
                                      " differ in shape");
    size_t differing = 0;
    int largest = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        int d = std::abs(int(a.pixels[i]) - int(b.pixels[i]));
        if (d) ++differing;
        if (d > largest) largest = d;
    }
    std::printf("%zu of %zu channel values differ, largest difference %d\n", differing, a.pixels.size(),
                largest);
    return largest <= tolerance ? 0 : 1;
}
