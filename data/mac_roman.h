// Text in the data file is Mac OS Roman; Windows shows it through this fixed table. Characters
// without a Windows counterpart become 0, a few become look-alikes (curly quotes → straight).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

uint8_t windowsCharacter(uint8_t macRoman);

void convertMacRomanText(uint8_t* characters, size_t count);

// Windows text (as the table produces it, Latin-1 code points) as UTF-8, for the tools.
std::string windowsTextToUtf8(const uint8_t* characters, size_t count);

// Whether the system default language is Japanese: there the data file's text is shown as it is.
bool systemLanguageIsJapanese();
