/*
 * Passes each beep to the test observer, if one is set, before sounding it on the platform.
 */
#include "data/beep.h"

namespace {
BeepObserver currentObserver = nullptr;
}

void beep(BeepSound sound) {
    if (currentObserver) currentObserver(sound);
    playSystemBeep(sound);
}

BeepObserver setBeepObserver(BeepObserver observer) {
    BeepObserver previous = currentObserver;
    currentObserver = observer;
    return previous;
}
