/*
 * Asks Windows once whether the system default language is Japanese, then caches the answer.
 */
#include <windows.h>

#include "data/mac_roman.h"

bool systemLanguageIsJapanese() {
    static const bool japanese = PRIMARYLANGID(GetSystemDefaultLangID()) == LANG_JAPANESE;
    return japanese;
}
