// The toolkit's rectangles: x, y, width, height in dialog client pixels, as the data file stores
// them. A point is inside when it lies on or between the edges, both edges included.
#pragma once

#include <cstdint>
#include <iosfwd>

struct WidgetRect {
    int16_t x, y, width, height;

    bool contains(int32_t px, int32_t py) const {
        return x <= px && px <= x + width && y <= py && py <= y + height;
    }
};

inline bool operator==(WidgetRect a, WidgetRect b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
std::ostream& operator<<(std::ostream& out, WidgetRect rect);
