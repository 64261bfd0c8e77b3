// aurelind: renders skies and inspects the plug-in's data files from the command line.
#include <cstdio>
#include <cstring>
#include <exception>

#include "commands.h"
#include "terminal_text.h"

namespace {

const char usage[] =
    "usage: aurelind COMMAND ...\n"
    "  render [--params FILE | --preset BANK:INDEX] [--size WxH] [--mode rgb|gray]\n"
    "         [--panorama] [--threads N] -o OUT.png\n"
    "  params default -o FILE | params show FILE\n"
    "  res list FILE | res strings FILE ID | res pict FILE ID -o OUT.png | res dialog FILE ID\n"
    "  bank list FILE | bank export FILE INDEX -o OUT.json | bank import FILE IN.json\n"
    "  bank delete FILE INDEX | bank thumbs FILE -o SHEET.png\n"
    "  compare A.png B.png [--tolerance N]\n";

struct Command {
    const char* name;
    int (*run)(int argc, char** argv);
};

const Command commands[] = {
    {"render", runRenderCommand},
    {"params", runParamsCommand},
    {"res", runResCommand},
    {"bank", runBankCommand},
    {"compare", runCompareCommand},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2) {
        for (const Command& command : commands) {
            if (std::strcmp(argv[1], command.name) != 0) continue;
            // What the commands do not expect (memory running out, above all) still ends in one
            // line and a plain failure, not an abort.
            try {
                return command.run(argc - 2, argv + 2);
            } catch (const std::exception& exception) {
                return failure(command.name, exception.what());
            }
        }
        if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "help") == 0) {
            std::fputs(usage, stdout);
            return 0;
        }
        std::fprintf(stderr, "aurelind: unknown command '%s'; try aurelind --help\n", printableText(argv[1]).c_str());
        return 2;
    }
    std::fputs(usage, stderr);
    return 2;
}
