/*
 * Lays out preset thumbnails in a grid on a gray background of 40, each doubled by repeating every
 * pixel 2×2. Beneath each thumbnail it writes the preset's index and name as solid light-gray
 * rectangles taken from stb_easy_font's quads.
 */
#include "contact_sheet.h"

#include <string>

#include <stb_easy_font.h>

namespace {

constexpr int cellHeight = 112, thumbScale = 2;

void drawText(Image& sheet, int x, int y, const std::string& text) {
    static char vertices[64 * 1024];
    int quads = stb_easy_font_print(0, 0, const_cast<char*>(text.c_str()), nullptr, vertices, sizeof vertices);
    for (int q = 0; q < quads; ++q) {
        // Each stb_easy_font vertex is three floats and a 4-byte colour, 16 bytes in all. v[0],
        // v[1] is the first corner and v[8], v[9] the third, the opposite one.
        const float* v = reinterpret_cast<const float*>(vertices + q * 64);  // 4 vertices of 16 bytes
        int x0 = x + int(v[0]), y0 = y + int(v[1]), x1 = x + int(v[8]), y1 = y + int(v[9]);
        for (int py = y0; py < y1; ++py) {
            for (int px = x0; px < x1; ++px) {
                // Glyphs falling outside the sheet are clipped pixel by pixel.
                if (px < 0 || py < 0 || px >= sheet.width || py >= sheet.height) continue;
                uint8_t* pixel = &sheet.pixels[(size_t(py) * size_t(sheet.width) + size_t(px)) * 3];
                pixel[0] = pixel[1] = pixel[2] = 235;
            }
        }
    }
}

}  // namespace

Image contactSheet(const std::vector<PresetRecord>& presets, int columns, int cellWidth) {
    const size_t count = presets.size();
    Image sheet;
    // Width uses min(count, columns), so 3 presets in 5 columns of 120 give a 360 × 112 sheet. No
    // presets give a 0 × 0 image; columns must not be 0.
    sheet.width = int(count < size_t(columns) ? count : size_t(columns)) * cellWidth;
    sheet.height = int((count + size_t(columns) - 1) / size_t(columns)) * cellHeight;
    sheet.channels = 3;
    sheet.pixels.assign(size_t(sheet.width) * size_t(sheet.height) * 3, 40);
    for (size_t i = 0; i < count; ++i) {
        const PresetRecord& record = presets[i];
        const int column = int(i % size_t(columns)), row = int(i / size_t(columns));
        const int left = column * cellWidth + (cellWidth - thumbnailSize * thumbScale) / 2;
        const int top = row * cellHeight + 4;
        for (int y = 0; y < thumbnailSize * thumbScale; ++y) {
            for (int x = 0; x < thumbnailSize * thumbScale; ++x) {
                // Nearest neighbour: y / 2 and x / 2 pick the source pixel, which packs red, green
                // and blue in bits 16–23, 8–15 and 0–7.
                uint32_t value = record.thumbnail[(y / thumbScale) * thumbnailSize + x / thumbScale];
                uint8_t* pixel = &sheet.pixels[(size_t(top + y) * size_t(sheet.width) + size_t(left + x)) * 3];
                pixel[0] = uint8_t(value >> 16);
                pixel[1] = uint8_t(value >> 8);
                pixel[2] = uint8_t(value);
            }
        }
        std::string label = std::to_string(i) + " " + presetName(record);
        // The font has glyphs for printable ASCII only and indexes its table by the character.
        for (char& c : label)
            if (c < 0x20 || c > 0x7E) c = '?';
        // Each round cuts three characters and appends "..", one shorter in net, until the label
        // fits within 6 pixels of margin or is 3 characters long.
        while (label.size() > 3 && stb_easy_font_width(const_cast<char*>(label.c_str())) > cellWidth - 6)
            label.erase(label.size() - 3).append("..");
        const int labelWidth = stb_easy_font_width(const_cast<char*>(label.c_str()));
        // The label is centred in the cell, 6 pixels below the thumbnail.
        drawText(sheet, column * cellWidth + (cellWidth - labelWidth) / 2, top + thumbnailSize * thumbScale + 6, label);
    }
    return sheet;
}
