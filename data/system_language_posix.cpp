#include "data/mac_roman.h"

// The native tools always show the data file's text as the Western module does.
bool systemLanguageIsJapanese() { return false; }
