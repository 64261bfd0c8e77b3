// The command families of the aurelind tool. Each takes the arguments after its own name and
// returns the process exit code; failures print one clear line to stderr.
#pragma once

int runRenderCommand(int argc, char** argv);  // render
int runParamsCommand(int argc, char** argv);  // params default | show
int runResCommand(int argc, char** argv);     // res list | strings | pict | dialog
int runResPictCommand(int argc, char** argv); // res pict FILE ID -o OUT.png
int runBankCommand(int argc, char** argv);    // bank list | export | import | delete | thumbs
int runCompareCommand(int argc, char** argv); // compare A.png B.png [--tolerance N]
