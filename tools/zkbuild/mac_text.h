// Layout texts are UTF-8; the data file keeps Mac OS Roman, which the plug-in turns into
// Windows text through its fixed table. Only characters that come back out of that table as
// themselves can be written.
#pragma once

#include <string>

// False, with the character that cannot be written in bad, for text the table would not show.
bool toMacRoman(const std::string& utf8, std::string& out, std::string& bad);
