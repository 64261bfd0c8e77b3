#include "label_metrics.h"

namespace {

// Advance widths of the printable ASCII characters, space to tilde.
constexpr unsigned char smallWidths[95] = {
    4,  6, 6, 11, 7, 13, 9, 4, 6, 6, 7, 11, 4, 6,  4, 4,  7, 7,  7, 7, 7, 7, 7, 7,  7, 7, 4, 4, 11, 11, 11, 7,
    13, 9, 9, 9,  9, 7,  7, 9, 9, 4, 4, 9,  7, 11, 9, 11, 7, 11, 9, 7, 7, 9, 9, 13, 9, 7, 9, 6, 4,  6,  11, 7,
    7,  7, 7, 7,  7, 7,  4, 7, 7, 4, 4, 7,  4, 13, 7, 7,  7, 7,  6, 7, 6, 7, 7, 11, 7, 7, 7, 7, 4,  7,  11};
constexpr unsigned char boldWidths[95] = {6,  8,  9,  15, 11, 17, 15, 6,  8,  8,  9,  15, 6,  8,  6,  6,  11, 11, 11,
                                          11, 11, 11, 11, 11, 11, 11, 8,  8,  15, 15, 15, 9,  17, 13, 13, 13, 13, 11,
                                          11, 13, 15, 6,  6,  13, 11, 17, 15, 15, 13, 15, 13, 11, 11, 13, 13, 18, 13,
                                          13, 13, 8,  6,  8,  15, 9,  9,  11, 11, 9,  11, 11, 8,  11, 11, 6,  6,  11,
                                          6,  17, 11, 11, 11, 11, 8,  9,  8,  11, 11, 15, 11, 11, 9,  11, 6,  11, 15};

// Texts are UTF-8: a character beyond ASCII (a degree sign, an accented letter) takes one
// width, counted once for its bytes.
int widthOf(const std::string& text, const unsigned char (&widths)[95], int other) {
    int width = 0;
    for (unsigned char c : text) {
        if (c >= 32 && c < 127) width += widths[c - 32];
        else if ((c & 0xC0) != 0x80 && c >= 0x80) width += other;
    }
    return width;
}

}  // namespace

int labelTextWidth(const std::string& text) { return widthOf(text, smallWidths, 9); }
int helpTextWidth(const std::string& text) { return widthOf(text, boldWidths, 13); }
