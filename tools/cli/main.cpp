// aurelind: renders skies and inspects the plug-in's data files from the command line.
#include "command_line.h"
#include "commands.h"

int main(int argc, char** argv) {
    CommandLine line;
    addRenderCommand(line);
    addAnimateCommand(line);
    addParamsCommands(line);
    addResCommands(line);
    addBankCommands(line);
    addCompareCommand(line);
    return runCommandLine(line, argc, argv);
}
