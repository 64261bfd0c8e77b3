// Real input for tests: pointer moves, button presses and keys through SendInput, the same path
// a user's mouse and keyboard take, from whichever thread the test plays them on.
#pragma once

#include <windows.h>

// Moves the pointer to a point of the window's client area, optionally pressing or releasing
// the left button there.
void pointerTo(HWND window, int x, int y);
void pressLeft();
void releaseLeft();
void clickAt(HWND window, int x, int y);
// The same without the pause after the event, for timing what the window does with it.
void pointerToNow(HWND window, int x, int y);
void pressLeftNow();
void pressKey(WORD virtualKey);
// Waits up to the limit for a visible top-level window of the class and title.
HWND waitForWindow(const char* className, const char* title, int milliseconds = 20000);
