/*
 * Holds the shared palette's fixed colour data and turns any palette index back into its colour.
 * fillSharedPaletteDescription writes three bands: the copied system colours at 0–19, the 6 × 6 ×
 * 6 cube at 20–235 and the greys at 236–245. sharedPaletteColour decodes those same bands, and
 * reads indices 246–255 as the standard static colours. sharedPalette returns one instance per
 * process, built on first use with an identity colour map.
 */
#include "data/shared_palette.h"

#include <cstdio>

// Grey i goes at entry 236 + i, after the last cube entry (20 + 215 = 235).
const uint8_t sharedPaletteGreys[10] = {0x11, 0x22, 0x44, 0x55, 0x77, 0x88, 0xAA, 0xBB, 0xDD, 0xEE};

// The default palette of a 256-colour Windows display: static colours 0–9, then 246–255.
const PaletteColour standardSystemColours[systemColourEntries] = {
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},
    {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0},
    {192, 220, 192, 0}, {166, 202, 240, 0}, {255, 251, 240, 0}, {160, 160, 164, 0},
    {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},     {255, 255, 0, 0},
    {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
};

std::ostream& operator<<(std::ostream& out, PaletteColour colour) {
    char text[32];
    // Each channel is at most 255, so the longest text, "(255, 255, 255; 255)", fits the 32-byte
    // buffer.
    std::snprintf(text, sizeof text, "(%u, %u, %u; %u)", colour.red, colour.green, colour.blue,
                  colour.flags);
    return out << text;
}

SharedPalette::SharedPalette() {
    // The identity map lets drawing that happens before palette setup use each shared index
    // unchanged.
    for (int i = 0; i < 256; ++i) colourMap[i] = static_cast<uint8_t>(i);
}

SharedPalette& sharedPalette() {
    // A function-local static is built on the first call and shared by every later caller.
    static SharedPalette instance;
    return instance;
}

// entries must hold sharedPaletteEntries (246) slots and systemColours 20 entries; flags are
// forced to 0 even when the source colours carry flags.
void fillSharedPaletteDescription(PaletteColour* entries, const PaletteColour* systemColours) {
    for (int i = 0; i < systemColourEntries; ++i) {
        entries[i] = systemColours[i];
        entries[i].flags = 0;
    }
    // For example, r = 5, g = 0, b = 0 fills cubeEntry 20 + 180 = 200 with (255, 0, 0).
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                entries[cubeEntry(r, g, b)] = {
                    static_cast<uint8_t>(cubeLevelStep * r), static_cast<uint8_t>(cubeLevelStep * g),
                    static_cast<uint8_t>(cubeLevelStep * b), 0};
    for (int i = 0; i < 10; ++i) {
        uint8_t v = sharedPaletteGreys[i];
        entries[firstGreyEntry + i] = {v, v, v, 0};
    }
}

PaletteColour sharedPaletteColour(uint8_t index) {
    if (index < systemColourEntries) return standardSystemColours[index];
    // Indices 246–255 are left free by the palette, so they map onto standard entries 10–19; for
    // example, 250 gives entry 14, (0, 255, 0).
    if (index >= sharedPaletteEntries) return standardSystemColours[10 + (index - sharedPaletteEntries)];
    if (index >= firstGreyEntry) {
        uint8_t v = sharedPaletteGreys[index - firstGreyEntry];
        return {v, v, v, 0};
    }
    // For example, index 100 gives cube 80: red 80 / 36 = 2 → 102, green 80 / 6 % 6 = 1 → 51, blue
    // 80 % 6 = 2 → 102.
    int cube = index - firstCubeEntry;
    return {static_cast<uint8_t>(cubeLevelStep * (cube / 36)),
            static_cast<uint8_t>(cubeLevelStep * (cube / 6 % 6)),
            static_cast<uint8_t>(cubeLevelStep * (cube % 6)), 0};
}
