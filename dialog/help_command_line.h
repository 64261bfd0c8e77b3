// The command line that opens the help page in the program the system associates with it.
#pragma once

#include <string>

constexpr char helpPageName[] = "Lumbrane.htm";

// text as one argument of a Windows command line: in quotes, with quotes and the backslashes
// before them escaped, so a path with spaces stays one argument.
std::string quotedArgument(const std::string& text);

// The program, then the page as its one argument.
std::string helpCommandLine(const std::string& program, const std::string& page);
