// Lettering for pictures that carry their own words (the about box): a geometric monoline face
// of capitals, digits and a few signs, drawn with round-capped strokes at any size. Glyphs are
// paths on a grid whose capitals stand 10 units tall, baseline at 10.
#pragma once

#include <string>

#include "art/canvas.h"

struct Lettering {
    double capHeight = 10;   // pixels
    double strokeWidth = 1;  // pixels
    double tracking = 0.3;   // extra space between letters, in cap heights
    Rgb colour = {255, 255, 255};
};

// Width in pixels of text set with the style; letters the face lacks take a space's width.
double letteringWidth(const std::string& text, const Lettering& style);
// Sets text with its cap line's left end at (x, top).
void drawLettering(Canvas& canvas, const std::string& text, double x, double top, const Lettering& style);
