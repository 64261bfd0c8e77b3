// Where a tooltip goes, and the dialog-wide switch that allows tooltips at all.
#pragma once

#include <cstdint>

struct TooltipScreen {
    int32_t screenWidth, screenHeight;
    int32_t dialogLeft, dialogTop;  // the dialog window's screen rectangle
    int32_t captionHeight, cursorHeight;
    int32_t tipWidth, tipHeight;
};

struct TooltipPosition {
    int32_t x, y;
};

// A tip anchored at client point (px, py): below the pointer by two thirds of the cursor,
// pulled left at the right screen edge, and above the anchor when it would leave the bottom.
TooltipPosition placeTooltip(int32_t px, int32_t py, const TooltipScreen& screen);

// Off whenever a dialog starts; the client's tooltips switch turns it on and off.
bool tooltipsOn();
void setTooltipsOn(bool on);
