// zkbuild ASSETS OUT: compiles the plug-in's resource data file from the assets folder.
#include <cstdio>
#include <string>

#include "compiler.h"

int main(int argc, char** argv) {
    // A wrong argument count exits with 2, kept apart from compile or write failures, which exit
    // with 1.
    if (argc != 3) {
        std::fputs("usage: zkbuild ASSETS_FOLDER OUT.DTA\n", stderr);
        return 2;
    }
    try {
        const DataFileSources sources = readDataFileSources(argv[1]);
        ResourceWriter writer;
        compileDataFile(sources, writer);
        std::string error;
        // Write failures are reported through the error string, while read and compile failures
        // arrive as LayoutError.
        if (!writer.writeFile(argv[2], error)) {
            std::fprintf(stderr, "zkbuild: %s\n", error.c_str());
            return 1;
        }
    } catch (const LayoutError& e) {
        std::fprintf(stderr, "zkbuild: %s\n", e.what());
        return 1;
    }
    return 0;
}
