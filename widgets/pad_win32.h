// Window helpers the pointer pads and swatches share.
#pragma once

#include <windows.h>

#include "widgets/pad_logic.h"
#include "widgets/widget.h"
#include "widgets/widget_text_win32.h"

inline HWND dialogWindow(const Widget& widget) { return static_cast<HWND>(widget.host.window); }

inline PadPoint pointerIn(HWND window) {
    const POINT p = pointerInClient(window);
    return {p.x, p.y};
}

// Where the widget's button went down: a move that came before the press was handled belongs
// to the drag. The pointer itself when the dialog gave no press point.
inline PadPoint pressPoint(const Widget& widget, HWND window) {
    return widget.pressX >= 0 ? PadPoint{widget.pressX, widget.pressY} : pointerIn(window);
}

// Hides the cursor for a scope (when asked to) and shows it again on every way out.
class HiddenCursor {
public:
    explicit HiddenCursor(bool hide = true) : hidden_(hide) {
        if (hidden_) ShowCursor(FALSE);
    }
    ~HiddenCursor() {
        if (hidden_) ShowCursor(TRUE);
    }
    HiddenCursor(const HiddenCursor&) = delete;
    HiddenCursor& operator=(const HiddenCursor&) = delete;

private:
    bool hidden_;
};

// Between polls that found nothing to do: lets the input arrive instead of spinning.
inline void waitForPointer() { Sleep(1); }
