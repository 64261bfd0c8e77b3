/*
 * Computes tooltip positions and holds the process-wide tooltip switch as one file-local flag.
 */
#include "widgets/tooltip_placement.h"

namespace {
bool switchedOn = false;
}

TooltipPosition placeTooltip(int32_t px, int32_t py, const TooltipScreen& s) {
    const int32_t c = 2 * s.cursorHeight / 3;
    TooltipPosition p{px + s.dialogLeft, py + s.dialogTop + s.captionHeight + c};
    if (p.x + s.tipWidth > s.screenWidth) p.x = s.screenWidth - s.tipWidth;
    // Cursor height 32 gives c = 21, so a tip at y 191 that is 40 high, on a 220-high screen,
    // moves up to 191 - 40 - 10 - 21 = 120.
    if (p.y + s.tipHeight > s.screenHeight) p.y = p.y - s.tipHeight - c / 2 - c;
    return p;
}

bool tooltipsOn() { return switchedOn; }
void setTooltipsOn(bool on) { switchedOn = on; }
