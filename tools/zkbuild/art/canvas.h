// A picture being painted for the data file: RGB pixels, top row first. Indexed pictures are
// stored through the shared palette, so their painters use its colours only; direct pictures
// keep every colour.
#pragma once

#include <cstdint>
#include <vector>

struct Rgb {
    uint8_t red = 0, green = 0, blue = 0;
};
inline bool operator==(Rgb a, Rgb b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }
inline bool operator!=(Rgb a, Rgb b) { return !(a == b); }

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool contains(int px, int py) const { return px >= x && py >= y && px < right() && py < bottom(); }
};

// Mixes b into a by t (0 keeps a, 1 gives b).
Rgb mix(Rgb a, Rgb b, double t);

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, Rgb fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb get(int x, int y) const;
    // Writes outside the canvas are dropped, so shapes may run over its edges.
    void set(int x, int y, Rgb colour);
    // colour over the pixel with coverage 0..1.
    void blend(int x, int y, Rgb colour, double coverage);
    void fill(Box box, Rgb colour);
    void horizontal(int x0, int x1, int y, Rgb colour);  // x0..x1 inclusive
    void vertical(int x, int y0, int y1, Rgb colour);
    // Copies other with its top-left corner at (x, y).
    void draw(const Canvas& other, int x, int y);
    // The red, green, blue bytes, top row first, as the picture encoders take them.
    std::vector<uint8_t> rgbBytes() const;

private:
    int width_ = 0, height_ = 0;
    std::vector<Rgb> pixels_;
};
