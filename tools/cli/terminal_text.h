// What the CLI prints comes partly from files it does not trust (preset names, strings and
// dialog texts of a data file, keys of a JSON file): control characters in it could move the
// cursor, retitle the window or ring the bell, so they are shown as escapes instead.
#pragma once

#include <string>

// UTF-8 text with the C0 controls, DEL and the C1 controls written as \xHH (\u0080 … \u009F for
// C1, which arrive as two-byte sequences); every other byte unchanged.
std::string printableText(const std::string& utf8);

// The command being run, as the user named it ("bank export"), for the messages below. Set once,
// when the command line has been read.
void setCommandName(const std::string& name);

// Prints "aurelind COMMAND: MESSAGE" as one printable line on stderr; returns status, so a
// command can end with `return failure(...)`. Usage errors return 2, other failures 1.
int failure(const std::string& message, int status = 1);
