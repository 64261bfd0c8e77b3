// The two pointer-driven help aids of a dialog: the tooltip window that follows the pointer
// over controls while the tooltips switch is on, and the help line, a fixed area of the dialog
// showing the help text of the control under the pointer. The dialog finds the control under
// the pointer (hover rectangles of live controls) and hands it to both on every mouse move.
#pragma once

#include <windows.h>

#include "data/bitmap.h"
#include "widgets/widget.h"

class TooltipManager {
public:
    explicit TooltipManager(const WidgetHost& host);  // registers the tip window class
    ~TooltipManager();
    TooltipManager(const TooltipManager&) = delete;
    TooltipManager& operator=(const TooltipManager&) = delete;

    // under: the live control under the pointer, or null; pointerInDialog: whether the pointer
    // is inside the dialog window at all.
    void update(Widget* under, bool pointerInDialog);
    void hide();
    HWND tipWindow() const { return tip_; }

private:
    void show(int32_t x, int32_t y, const std::string& text);

    WidgetHost host_;
    Widget* current_ = nullptr;
    int32_t lastNegative_ = 0;
    HWND tip_ = nullptr;
};

class HelpLine {
public:
    HelpLine(WidgetRect rect, const WidgetHost& host);  // captures the background under rect
    void update(Widget* under);

private:
    void restoreBackground();
    void drawText(const std::string& text);

    WidgetHost host_;
    WidgetRect rect_;
    Widget* current_ = nullptr;
    int32_t lastCode_ = 0;
    Bitmap savedBackground_;
};

extern const char tooltipWindowClass[];  // "VXToolTips"
