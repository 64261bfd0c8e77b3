// The palette every 8-bit picture of the data file is drawn in: the display's first 20 system
// colours, a 6 × 6 × 6 colour cube and ten greys. One per process; the dialog sets it up before
// it builds its window and releases it at the end. The description is portable; setting the
// palette up on a display is module code (draw/palette_setup_win32.h).
#pragma once

#include <cstdint>
#include <ostream>

// The layout of a Windows PALETTEENTRY, so a description can be handed to the system as is.
struct PaletteColour {
    uint8_t red, green, blue, flags;
};
static_assert(sizeof(PaletteColour) == 4, "a palette entry is four bytes");

inline bool operator==(PaletteColour a, PaletteColour b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.flags == b.flags;
}
std::ostream& operator<<(std::ostream& out, PaletteColour colour);

constexpr int sharedPaletteEntries = 246;
constexpr int systemColourEntries = 20;
constexpr int firstCubeEntry = 20;   // entry 20 + 36 r + 6 g + b = (51 r, 51 g, 51 b)
constexpr int firstGreyEntry = 236;  // ten greys between the cube's levels
constexpr int cubeLevelStep = 51;
extern const uint8_t sharedPaletteGreys[10];

// The index of cube colour (51 r, 51 g, 51 b), r, g, b = 0…5.
constexpr int cubeEntry(int r, int g, int b) { return firstCubeEntry + 36 * r + 6 * g + b; }

struct SharedPalette {
    SharedPalette();

    bool paletteMode = false;            // the display shows 8 or fewer bits and a palette is in use
    void* palette = nullptr;             // the logical palette (an HPALETTE), or none
    uint8_t colourMap[256];              // shared-palette index → the index the device shows
    PaletteColour* description = nullptr;  // sharedPaletteEntries entries while set up
};

// The process's one shared palette. Until it is set up (and always off Windows) colourMap is
// the identity and palette mode is off.
SharedPalette& sharedPalette();

// Fills the 246 entries: systemColours copied to 0–19, then the cube and the greys, flags 0.
void fillSharedPaletteDescription(PaletteColour* entries, const PaletteColour* systemColours);

// The 20 reserved colours of a standard 256-colour Windows display (its static colours 0–9 and
// 246–255); used where no display can be asked, such as the command-line tools.
extern const PaletteColour standardSystemColours[systemColourEntries];

// The colour an index of the shared palette stands for, with the standard system colours for
// 0–19 and the standard static colours 246–255 for the indices the palette leaves free.
PaletteColour sharedPaletteColour(uint8_t index);
