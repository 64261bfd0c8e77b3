// What the layout assumes of the widgets' two fonts, the small one of the labels and the bold
// one of the help line: how wide a text runs and where its capitals sit below the point the
// painter is given. The widths are those the fonts show under Wine; Windows' own fonts run a
// little narrower, so a text that fits here fits there.
#pragma once

#include <string>

constexpr int labelHeight = 12;     // from the painter's y to below the descenders
constexpr int labelCapMiddle = 4;   // the capitals' middle, below the painter's y
constexpr int labelGap = 8;         // between a control and its label
constexpr int panelTitleInset = 8;  // a panel's title, from its left edge
constexpr int panelTitleTop = 6;    // and from its top edge

int labelTextWidth(const std::string& text);
int helpTextWidth(const std::string& text);
