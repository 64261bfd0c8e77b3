// The PNG row filter: every row gets the filter type (0 none, 1 sub, 2 up, 3 average, 4 Paeth)
// whose output has the smallest sum of magnitudes, bytes read as signed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class PngRowFilter {
public:
    // Writes the type byte and the length filtered bytes of row into out (length + 1 bytes);
    // above is the row before it, or null for the first. step is the bytes per pixel.
    void filter(const uint8_t* row, const uint8_t* above, size_t length, int step, uint8_t* out);

private:
    // The row and the one above, each behind `step` zero bytes, so that the bytes left of the
    // first pixel read as 0 without a test in the loops.
    std::vector<uint8_t> row_, above_;
};
