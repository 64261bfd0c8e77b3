/*
 * Drives the desktop with synthetic mouse and keyboard input through SendInput, so tests press and
 * move the way a user would. Every helper without "Now" in its name sleeps eventGap after sending,
 * so each event can reach the window before the next. Pointer positions are given in a window's
 * client coordinates and converted to the absolute 0 to 65535 scale that SendInput uses.
 */
#include "real_input.h"

namespace {

// Each event is given time to reach the window before the next, as a hand would.
constexpr DWORD eventGap = 30;

void sendMouseNow(DWORD flags, LONG dx = 0, LONG dy = 0) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

void sendMouse(DWORD flags, LONG dx = 0, LONG dy = 0) {
    sendMouseNow(flags, dx, dy);
    Sleep(eventGap);
}

}  // namespace

void pointerToNow(HWND window, int x, int y) {
    POINT p = {x, y};
    ClientToScreen(window, &p);
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    // The division rounds to the nearest absolute unit. For a 1024-pixel-wide screen, x = 512
    // gives (512 × 65535 + 512) / 1023 = 32800.
    sendMouseNow(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, (p.x * 65535 + width / 2) / (width - 1),
                 (p.y * 65535 + height / 2) / (height - 1));
}

void pointerTo(HWND window, int x, int y) {
    pointerToNow(window, x, y);
    Sleep(eventGap);
}

// Returns without the pause, so the caller decides when to wait for the press to arrive.
void pressLeftNow() { sendMouseNow(MOUSEEVENTF_LEFTDOWN); }
void pressLeft() { sendMouse(MOUSEEVENTF_LEFTDOWN); }
void releaseLeft() { sendMouse(MOUSEEVENTF_LEFTUP); }

void clickAt(HWND window, int x, int y) {
    pointerTo(window, x, y);
    pressLeft();
    releaseLeft();
}

void pressKey(WORD virtualKey) {
    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = virtualKey;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    // The key's down and up go in a single SendInput call, which inserts them one after the other
    // with no other input between them.
    SendInput(2, keys, sizeof keys[0]);
    Sleep(eventGap);
}

HWND waitForWindow(const char* className, const char* title, int milliseconds) {
    // Polls every 20 ms for a visible window matching the class and title. The unsigned
    // subtraction keeps the timeout right across a GetTickCount wraparound, and nullptr means time
    // ran out.
    for (DWORD start = GetTickCount(); GetTickCount() - start < DWORD(milliseconds); Sleep(20)) {
        HWND window = FindWindowA(className, title);
        if (window && IsWindowVisible(window)) return window;
    }
    return nullptr;
}
