#include "data/beep.h"

// The native tools have no speaker to speak of; the observer is what counts here.
void playSystemBeep(BeepSound) {}
