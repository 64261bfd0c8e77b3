// aurelind params default -o FILE | params show FILE
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "commands.h"
#include "parameter_file.h"
#include "terminal_text.h"

namespace {

int fail(const std::string& message, int status = 1) { return failure("params", message, status); }

int writeDefaults(int argc, char** argv) {
    if (argc != 2 || std::strcmp(argv[0], "-o") != 0)
        return fail("usage: aurelind params default -o FILE", 2);
    std::string error;
    if (!writeParameterFile(argv[1], defaultParameters(), error)) return fail(error);
    return 0;
}

int show(int argc, char** argv) {
    if (argc != 1) return fail("usage: aurelind params show FILE", 2);
    SkyParameters params;
    std::string error;
    if (!readParameterFile(argv[0], params, error)) return fail(error);
    printParameters(std::cout, params);
    std::cout.flush();
    return std::cout ? 0 : fail("cannot write to standard output");
}

}  // namespace

int runParamsCommand(int argc, char** argv) {
    if (argc >= 1 && std::strcmp(argv[0], "default") == 0) return writeDefaults(argc - 1, argv + 1);
    if (argc >= 1 && std::strcmp(argv[0], "show") == 0) return show(argc - 1, argv + 1);
    return fail("usage: aurelind params default -o FILE | params show FILE", 2);
}
