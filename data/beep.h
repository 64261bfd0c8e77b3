// The system beep through which file errors are reported. Every beep passes through beep(), so
// tests can count them with an observer while the module still sounds them.
#pragma once

#include <cstdint>

enum class BeepSound : uint32_t {
    plain = 0,           // MessageBeep(0)
    exclamation = 0x30,  // MessageBeep(MB_ICONEXCLAMATION)
};

void beep(BeepSound sound);

// Called with every beep before it sounds; null removes it. Returns the previous observer.
using BeepObserver = void (*)(BeepSound sound);
BeepObserver setBeepObserver(BeepObserver observer);

// Sounds the beep on this platform; beep() calls it after the observer.
void playSystemBeep(BeepSound sound);
