/*
 * Turns each glyph's path string into straight pixel segments, then paints text by measuring every
 * pixel's distance to the nearest segment. Arcs are cut into short chords, so the painter only
 * ever sees segments. The coverage falls off over one pixel at the stroke's edge, which rounds the
 * caps and joins. letteringWidth and drawLettering advance by the same per-glyph amount, each
 * glyph's width times capHeight/10 plus tracking times capHeight, though letteringWidth counts
 * tracking only between letters.
 */
#include "art/stroke_font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <vector>

namespace {

// Paths: "M x y" moves, "L x y" draws a straight stroke, "A cx cy r from to" draws an arc of
// the circle from angle from to angle to (degrees, 0 pointing right, 90 down).
struct Glyph {
    double width;
    const char* path;
};

// The table is built on the first call and kept; characters missing from it, lower case and space
// included, draw no strokes.
const std::map<char, Glyph>& glyphs() {
    static const std::map<char, Glyph> table = {
        {'A', {8, "M0 10 L4 0 L8 10 M1.6 6.2 L6.4 6.2"}},
        {'B', {6.5, "M0 10 L0 0 L4 0 A4 2.5 2.5 -90 90 M0 5 L4.2 5 A4.2 7.5 2.5 -90 90 M4.2 10 L0 10"}},
        {'C', {8.8, "A5 5 5 -40 -320"}},
        {'D', {8, "M3 0 L0 0 L0 10 L3 10 A3 5 5 90 -90"}},
        {'E', {6, "M6 0 L0 0 L0 10 L6 10 M0 5 L5 5"}},
        {'F', {6, "M6 0 L0 0 L0 10 M0 5 L5 5"}},
        {'G', {10, "A5 5 5 -40 -360 M10 5 L6 5"}},
        {'H', {7, "M0 0 L0 10 M7 0 L7 10 M0 5 L7 5"}},
        {'I', {0, "M0 0 L0 10"}},
        {'J', {5, "M5 0 L5 7.5 A2.5 7.5 2.5 0 180"}},
        {'K', {7, "M0 0 L0 10 M6.5 0 L0 6.5 M2.3 4.3 L7 10"}},
        {'L', {6, "M0 0 L0 10 L6 10"}},
        {'M', {9, "M0 10 L0 0 L4.5 7 L9 0 L9 10"}},
        {'N', {7, "M0 10 L0 0 L7 10 L7 0"}},
        {'O', {10, "A5 5 5 0 360"}},
        {'P', {6.75, "M0 10 L0 0 L4 0 A4 2.75 2.75 -90 90 M4 5.5 L0 5.5"}},
        {'Q', {10, "A5 5 5 0 360 M6.5 6.5 L10 10"}},
        {'R', {7, "M0 10 L0 0 L4 0 A4 2.75 2.75 -90 90 M4 5.5 L0 5.5 M3.5 5.5 L7 10"}},
        {'S', {6, "A3.5 2.5 2.5 -30 -270 A3.5 7.5 2.5 -90 150"}},
        {'T', {8, "M0 0 L8 0 M4 0 L4 10"}},
        {'U', {7, "M0 0 L0 6.5 A3.5 6.5 3.5 180 0 M7 6.5 L7 0"}},
        {'V', {8, "M0 0 L4 10 L8 0"}},
        {'W', {11, "M0 0 L2.75 10 L5.5 2 L8.25 10 L11 0"}},
        {'X', {7, "M0 0 L7 10 M7 0 L0 10"}},
        {'Y', {8, "M0 0 L4 5 L8 0 M4 5 L4 10"}},
        {'Z', {7, "M0 0 L7 0 L0 10 L7 10"}},
        {'0', {7, "A3.5 3.5 3.5 180 360 M7 3.5 L7 6.5 A3.5 6.5 3.5 0 180 M0 6.5 L0 3.5"}},
        {'1', {3, "M0 2 L3 0 L3 10"}},
        {'2', {7, "A3.5 3.3 3.3 -165 30 M6.36 4.95 L0 10 L7 10"}},
        {'3', {6.5, "A3.5 2.5 2.5 -150 90 A3.5 7.5 2.5 -90 150"}},
        {'4', {7, "M5 10 L5 0 L0 7 L7 7"}},
        {'5', {6.5, "M6.5 0 L1 0 L0.6 4.4 A3.4 6.6 3.4 -140 150"}},
        {'6', {7, "A3.5 6.5 3.5 0 360 M0 6.5 L0 4.5 A4.5 4.5 4.5 180 265"}},
        {'7', {7, "M0 0 L7 0 L2.5 10"}},
        {'8', {7, "A3.5 2.5 2.5 0 360 A3.5 7.5 2.5 0 360"}},
        {'9', {7, "A3.5 3.5 3.5 0 360 M7 3.5 L7 5.5 A2.5 5.5 4.5 0 85"}},
        {'.', {0, "M0 10 L0 10"}},
        {',', {1, "M1 9.5 L0 11.5"}},
        {'-', {4, "M0 6 L4 6"}},
        {'&', {8, "M8 10 L1.5 3.5 A3 2.5 2 180 360 M5 2.5 L0.5 7 A3 7.5 2.5 180 80 M3.4 9.96 L6.5 6"}},
    };
    return table;
}

// The advance in grid units for any character missing from the table.
constexpr double spaceWidth = 5;
constexpr double degrees = 3.14159265358979323846 / 180.0;

double glyphAdvance(char c) {
    auto found = glyphs().find(c);
    return found == glyphs().end() ? spaceWidth : found->second.width;
}

struct Segment {
    double x0, y0, x1, y1;
};

// Projects the point onto the segment and clamps to its ends, so past an end the distance is to
// the end point, which gives the round caps. A zero-length segment, as in the full stop, gets t =
// 0 and measures to its single point.
double distanceTo(const Segment& s, double px, double py) {
    const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0.0 ? ((px - s.x0) * dx + (py - s.y0) * dy) / length2 : 0.0;
    t = t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t;
    return std::hypot(px - (s.x0 + t * dx), py - (s.y0 + t * dy));
}

// The strokes of one glyph's path in pixels; scale is pixels per unit.
void glyphSegments(const char* path, double x, double top, double scale, std::vector<Segment>& out) {
    // Reading stops at the end or at the first expected number that fails to parse; an operator
    // letter other than M, L or A is read and skipped.
    std::istringstream in(path);
    char op;
    double penX = 0, penY = 0;
    auto px = [&](double u) { return x + u * scale; };
    auto py = [&](double v) { return top + v * scale; };
    while (in >> op) {
        if (op == 'M' || op == 'L') {
            double u, v;
            in >> u >> v;
            // M only moves the pen; L adds a segment from the pen to the new point, converted to
            // pixels.
            if (op == 'L') out.push_back({px(penX), py(penY), px(u), py(v)});
            penX = u;
            penY = v;
        } else if (op == 'A') {
            double cx, cy, r, from, to;
            in >> cx >> cy >> r >> from >> to;
            // One chord per 6 degrees, at least 8: a full circle gets 60 chords and a 90-degree
            // arc gets 15.
            const int steps = std::max(8, int(std::fabs(to - from) / 6));
            // An arc starts at its own angle, not at the pen, so no stroke joins it to the
            // previous point; the pen is left at the arc's end for whatever follows.
            double lastU = cx + r * std::cos(from * degrees), lastV = cy + r * std::sin(from * degrees);
            for (int i = 1; i <= steps; ++i) {
                const double a = (from + (to - from) * i / steps) * degrees;
                const double u = cx + r * std::cos(a), v = cy + r * std::sin(a);
                out.push_back({px(lastU), py(lastV), px(u), py(v)});
                lastU = u;
                lastV = v;
            }
            penX = lastU;
            penY = lastV;
        }
    }
}

}  // namespace

// "AB" at capHeight 20 and tracking 0.3 gives 8*2 + 6 + 6.5*2 = 35 pixels; empty text gives 0.
double letteringWidth(const std::string& text, const Lettering& style) {
    const double scale = style.capHeight / 10.0;
    double width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        width += glyphAdvance(text[i]) * scale;
        if (i + 1 < text.size()) width += style.tracking * style.capHeight;
    }
    return width;
}

// The strokes are gathered first and each pixel is covered once by its nearest stroke, so joins
// and crossings are as even as the strokes themselves.
void drawLettering(Canvas& canvas, const std::string& text, double x, double top, const Lettering& style) {
    const double scale = style.capHeight / 10.0;
    std::vector<Segment> segments;
    const double left = x;
    for (char c : text) {
        auto found = glyphs().find(c);
        if (found != glyphs().end()) glyphSegments(found->second.path, x, top, scale, segments);
        // Tracking is added after every character here, so the pen's final x, which bounds the
        // scan below, lies one tracking past the last glyph.
        x += glyphAdvance(c) * scale + style.tracking * style.capHeight;
    }
    // The scan reaches pad pixels beyond the text, enough for half a stroke and its soft edge;
    // rows run to 1.2 cap heights below top to take the comma's tail at 11.5 units.
    const int pad = int(style.strokeWidth) + 2;
    for (int py = int(top) - pad; py <= int(top + style.capHeight * 1.2) + pad; ++py)
        for (int px = int(left) - pad; px <= int(x) + pad; ++px) {
            double nearest = 1e9;
            // Every pixel of the box is tested against every segment, so the cost grows with both
            // text length and size.
            for (const Segment& s : segments) nearest = std::min(nearest, distanceTo(s, px + 0.5, py + 0.5));
            // Coverage is 1 from half a pixel inside the stroke's edge and 0 from half a pixel
            // outside, linear between: with strokeWidth 2, a centre 1.0 from the nearest segment
            // gets 0.5.
            const double coverage = std::clamp(0.5 - (nearest - style.strokeWidth / 2), 0.0, 1.0);
            canvas.blend(px, py, style.colour, coverage);
        }
}
