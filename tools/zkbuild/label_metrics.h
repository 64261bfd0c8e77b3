// What the layout assumes of the widgets' small label font: how wide a text runs and where its
// capitals sit below the point the painter is given, so labels can be centred under pads and
// beside rows, and checked against their neighbours.
#pragma once

#include <string>

constexpr int labelHeight = 12;      // from the painter's y to below the descenders
constexpr int labelCapMiddle = 5;    // the capitals' middle, below the painter's y
constexpr int labelGap = 8;          // between a control and its label
constexpr int panelTitleInset = 8;   // a panel's title, from its left edge
constexpr int panelTitleTop = 6;     // and from its top edge

// The text's width in pixels, counted on the generous side.
int labelTextWidth(const std::string& text);
// The same for the help line's bold font.
int helpTextWidth(const std::string& text);
