#include <windows.h>

#include <cstring>

#include "draw/palette_setup_win32.h"

#include "base/memory.h"
#include "data/shared_palette.h"
#include "draw/gdi_scope_win32.h"

namespace {

// 16-colour displays have no palette to set: every shared colour is shown as the system colour
// (of the first 16) that the device itself picks as nearest.
void mapToSixteenColours(HDC screen, SharedPalette& shared) {
    std::memset(shared.colourMap, 0, sizeof shared.colourMap);
    PALETTEENTRY system[16] = {};
    GetSystemPaletteEntries(screen, 0, 16, system);
    auto position = [&](uint8_t red, uint8_t green, uint8_t blue) -> uint8_t {
        COLORREF nearest = GetNearestColor(screen, RGB(red, green, blue));
        for (int i = 0; i < 16; ++i)
            if (RGB(system[i].peRed, system[i].peGreen, system[i].peBlue) == nearest) return static_cast<uint8_t>(i);
        return 0;
    };
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                shared.colourMap[cubeEntry(r, g, b)] = position(
                    static_cast<uint8_t>(cubeLevelStep * r), static_cast<uint8_t>(cubeLevelStep * g),
                    static_cast<uint8_t>(cubeLevelStep * b));
    for (int i = 0; i < 10; ++i) {
        uint8_t v = sharedPaletteGreys[i];
        shared.colourMap[firstGreyEntry + i] = position(v, v, v);
    }
    shared.paletteMode = true;
}

// Dialogs nest (the preset browser runs inside the main dialog): the palette is set up by the
// outermost and released when the outermost is done.
int users = 0;

void releaseNow() {
    SharedPalette& shared = sharedPalette();
    if (shared.palette) DeleteObject(static_cast<HPALETTE>(shared.palette));
    if (shared.description) release(reinterpret_cast<uint8_t*>(shared.description) - 4);
    shared.palette = nullptr;
    shared.description = nullptr;
    shared.paletteMode = false;
    for (int i = 0; i < 256; ++i) shared.colourMap[i] = static_cast<uint8_t>(i);
}

}  // namespace

void setUpPalette() {
    if (users++ > 0) return;
    releaseNow();
    SharedPalette& shared = sharedPalette();
    WindowDC screen(nullptr);
    int depth = GetDeviceCaps(screen.get(), BITSPIXEL) * GetDeviceCaps(screen.get(), PLANES);
    if (depth == 4) return mapToSixteenColours(screen.get(), shared);

    for (int i = 0; i < 256; ++i) shared.colourMap[i] = static_cast<uint8_t>(i);
    shared.paletteMode = false;
    int freeEntries = GetDeviceCaps(screen.get(), SIZEPALETTE) - GetDeviceCaps(screen.get(), NUMRESERVED);
    if (freeEntries < 216) return;  // too few entries for the cube: colours as they come

    // LOGPALETTE: version, count, then the entries; the description is those entries.
    auto* logical = static_cast<uint8_t*>(allocate(4 + sharedPaletteEntries * sizeof(PaletteColour)));
    if (!logical) return;
    auto* entries = reinterpret_cast<PaletteColour*>(logical + 4);
    PALETTEENTRY system[systemColourEntries] = {};
    GetSystemPaletteEntries(screen.get(), 0, systemColourEntries, system);
    fillSharedPaletteDescription(entries, reinterpret_cast<const PaletteColour*>(system));
    auto* header = reinterpret_cast<LOGPALETTE*>(logical);
    header->palVersion = 0x300;
    header->palNumEntries = sharedPaletteEntries;
    shared.palette = CreatePalette(header);
    shared.description = entries;
    shared.paletteMode = shared.palette != nullptr && depth <= 8;
}

void releasePalette() {
    if (users == 0 || --users > 0) return;
    releaseNow();
}
