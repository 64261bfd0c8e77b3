/*
 * Sounds each beep through MessageBeep, which takes the enum's own value.
 */
#include <windows.h>

#include "data/beep.h"

void playSystemBeep(BeepSound sound) { MessageBeep(static_cast<UINT>(sound)); }
