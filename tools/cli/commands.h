// The command families of the aurelind tool. Each adds its commands, their options and help to
// the command line; the commands return the process exit code, and their failures print one
// clear line to stderr.
#pragma once

#include "command_line.h"

void addRenderCommand(CommandLine& line);   // render
void addAnimateCommand(CommandLine& line);  // animate
void addParamsCommands(CommandLine& line);  // params default | show | set | convert
void addResCommands(CommandLine& line);     // res list | strings | pict | dialog
void addBankCommands(CommandLine& line);    // bank list | export | import | delete | thumbs
void addCompareCommand(CommandLine& line);  // compare A.png B.png [--tolerance N]
