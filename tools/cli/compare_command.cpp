// compare: how far two pictures of the same size are apart, channel by channel. The end-to-end
// tests set the plug-in's output against the CLI's with it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "commands.h"
#include "png_file.h"

int runCompareCommand(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--tolerance")) {
        std::fputs("usage: aurelind compare A.png B.png [--tolerance N]\n", stderr);
        return 2;
    }
    const int tolerance = argc == 4 ? std::atoi(argv[3]) : 0;
    Image a, b;
    std::string error;
    if (!readPng(argv[0], a, error) || !readPng(argv[1], b, error)) {
        std::fprintf(stderr, "aurelind: %s\n", error.c_str());
        return 1;
    }
    if (a.width != b.width || a.height != b.height || a.channels != b.channels) {
        std::fprintf(stderr, "aurelind: %dx%dx%d and %dx%dx%d differ in shape\n", a.width, a.height,
                     a.channels, b.width, b.height, b.channels);
        return 1;
    }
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
