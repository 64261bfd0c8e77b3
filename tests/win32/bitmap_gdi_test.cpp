// Bitmaps, DIB sections and the shared palette on a real display (under Wine: a 24-bit one, and
// an 8-bit one when the suite runs on a 256-colour Xvfb screen).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "data/bitmap.h"
#include "data/shared_palette.h"
#include "draw/bitmap_drawing_win32.h"
#include "draw/dib_section.h"
#include "draw/gdi_scope_win32.h"
#include "draw/palette_setup_win32.h"

namespace {

// Bits per pixel times planes of the screen DC, so a 24-bit display gives 24 × 1 and a 256-colour
// one gives 8.
int displayDepth() {
    WindowDC screen(nullptr);
    return GetDeviceCaps(screen.get(), BITSPIXEL) * GetDeviceCaps(screen.get(), PLANES);
}

// A screen-compatible bitmap to draw on, so palette displays draw through their palette.
class Canvas {
public:
    // Members initialize in declaration order, so screen_ exists before memory_ and bitmap_ use
    // it. The bitmap is made compatible with the screen rather than the fresh memory DC, so it has
    // the display's depth. Destruction runs in reverse, so selected_ goes before bitmap_ and
    // memory_.
    Canvas() : memory_(screen_.get()), bitmap_(CreateCompatibleBitmap(screen_.get(), 64, 64)),
               selected_(memory_.get(), bitmap_.get()) {
        RECT all = {0, 0, 64, 64};
        // The stock grey brush paints RGB(128, 128, 128), the background the tests expect wherever
        // nothing was drawn.
        FillRect(dc(), &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    }
    HDC dc() const { return memory_.get(); }
    // Masking drops GetPixel's high byte so readings compare as plain RGB.
    COLORREF at(int x, int y) const { return GetPixel(dc(), x, y) & 0xFFFFFF; }

private:
    WindowDC screen_{nullptr};
    MemoryDC memory_;
    GdiObject<HBITMAP> bitmap_;
    Selection selected_;
};

// Formats red first, as RRGGBB, although a COLORREF stores red in its low byte; RGB(255, 0, 0)
// prints "FF0000", so failures read as colours.
std::string hex(COLORREF c) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}
#define EXPECT_COLOUR(actual, expected) EXPECT_EQ(hex(actual), hex(expected))

class BitmapGdi : public testing::Test {
protected:
    void SetUp() override { setUpPalette(); }
    void TearDown() override {
        // Drawing leaves the shared palette in the canvas, as callers expect; let go of it first.
        SelectPalette(canvas.dc(), static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
        releasePalette();
    }
    Canvas canvas;
};

// Writes a 24-bit pixel as blue, green, red bytes. topRow returns the top row and its signed
// stride, so row y is at top + y·step even for bottom-up storage; pixel (2, 1) lands at top + step
// + 6.
void setPixel24(Bitmap& bitmap, int x, int y, COLORREF colour) {
    int32_t step = 0;
    uint8_t* p = bitmap.topRow(step) + y * step + 3 * x;
    p[0] = GetBValue(colour);
    p[1] = GetGValue(colour);
    p[2] = GetRValue(colour);
}

// Colours every display shows exactly: corners of the shared palette's cube.
const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255);
const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0), cyan = RGB(0, 255, 255);

TEST_F(BitmapGdi, DrawCopiesTheTopLeftPixelsTopRowFirst) {
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.create(24, 3, 2, colourKindPicture));
    const COLORREF colours[2][3] = {{red, green, blue}, {white, black, cyan}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) setPixel24(bitmap, x, y, colours[y][x]);

    // Draws the whole 3×2 bitmap at (5, 7); the grey at (8, 7) shows nothing spills past its
    // width.
    drawBitmap(bitmap, canvas.dc(), 5, 7, 3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_COLOUR(canvas.at(5 + x, 7 + y), colours[y][x]) << x << "," << y;
    EXPECT_COLOUR(canvas.at(8, 7), RGB(128, 128, 128)) << "nothing right of the bitmap";

    // The assertions show a 2×1 block taken from source (1, 1): black then cyan on row 20, with
    // row 21 left grey.
    drawBitmapPart(bitmap, canvas.dc(), 20, 20, 2, 1, 1, 1);
    EXPECT_COLOUR(canvas.at(20, 20), black);
    EXPECT_COLOUR(canvas.at(21, 20), cyan);
    EXPECT_COLOUR(canvas.at(20, 21), RGB(128, 128, 128));
}

TEST_F(BitmapGdi, IndexedPicturesShowTheSharedPalettesColours) {
    Bitmap bitmap;
    // One 8-bit row of four palette indices; only the top row is written and drawn.
    ASSERT_TRUE(bitmap.create(8, 4, 1, colourKindPicture));
    int32_t step = 0;
    uint8_t* row = bitmap.topRow(step);
    // Per the assertions, index 235 shows white and 20 shows black; the cubeEntry corners give red
    // and cyan.
    const uint8_t indices[4] = {235, 20, static_cast<uint8_t>(cubeEntry(5, 0, 0)), static_cast<uint8_t>(cubeEntry(0, 5, 5))};
    std::memcpy(row, indices, 4);
    drawBitmap(bitmap, canvas.dc(), 0, 0, 4, 1);
    EXPECT_COLOUR(canvas.at(0, 0), white);
    EXPECT_COLOUR(canvas.at(1, 0), black);
    EXPECT_COLOUR(canvas.at(2, 0), red);
    EXPECT_COLOUR(canvas.at(3, 0), cyan);
}

TEST_F(BitmapGdi, GreyOfTheSharedPaletteIsShownExactly) {
    // A palette display shows what it can realize (Wine's 8-bit screens: the nearest static
    // colour), so exact shades are a true-colour matter.
    if (sharedPalette().paletteMode) GTEST_SKIP() << "exact shades need a true-colour display";
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.create(8, 1, 1, colourKindPicture));
    int32_t step = 0;
    bitmap.topRow(step)[0] = 236;  // grey 0x11
    drawBitmap(bitmap, canvas.dc(), 0, 0, 1, 1);
    EXPECT_COLOUR(canvas.at(0, 0), RGB(0x11, 0x11, 0x11));
}

TEST_F(BitmapGdi, EmptyBitmapsDrawNothing) {
    Bitmap bitmap;
    // A default-constructed Bitmap is empty, and each of the three draw calls must leave the grey
    // canvas untouched.
    drawBitmap(bitmap, canvas.dc(), 0, 0, 10, 10);
    drawBitmapTransparentCorners(bitmap, canvas.dc(), 0, 0, 10, 10);
    drawBitmapDithered(bitmap, canvas.dc(), 0, 0, 10, 10);
    EXPECT_COLOUR(canvas.at(0, 0), RGB(128, 128, 128));
}

TEST_F(BitmapGdi, TransparentCornersBlackenOnlyTheWhiteTouchingTheBottomCorners) {
    // 7 × 5: white, with a red ring around a white centre, and a white island cut off at the top.
    Bitmap bitmap;
    // White everywhere except the red ring at columns and rows 1 to 3, whose centre (2, 2) stays
    // white.
    ASSERT_TRUE(bitmap.create(24, 7, 5, colourKindPicture));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) setPixel24(bitmap, x, y, white);
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 3; ++x)
            if (!(x == 2 && y == 2)) setPixel24(bitmap, x, y, red);
    drawBitmapTransparentCorners(bitmap, canvas.dc(), 0, 0, 7, 5);
    EXPECT_COLOUR(canvas.at(0, 4), black);
    EXPECT_COLOUR(canvas.at(6, 4), black);
    EXPECT_COLOUR(canvas.at(6, 0), black) << "white joined to a corner";
    EXPECT_COLOUR(canvas.at(1, 1), red);
    EXPECT_COLOUR(canvas.at(2, 2), white) << "white enclosed by the ring stays";
    int32_t step = 0;
    // Byte 0 is the top-left pixel's blue; 255 shows the blackening happened in what was drawn,
    // not in the bitmap.
    EXPECT_EQ(bitmap.topRow(step)[0], 255) << "the bitmap's own pixels are untouched";
}

TEST_F(BitmapGdi, DrawDitheredShowsGreysExactlyOrDitheredToTheCube) {
    Bitmap grey;
    ASSERT_TRUE(grey.create(8, 16, 16, colourKindGrey));
    int32_t step = 0;
    uint8_t* top = grey.topRow(step);
    // Every byte 128, which falls between cube levels 2 (102) and 3 (153); 128 − 102 = 26 is the
    // threshold the pattern below uses.
    for (int y = 0; y < 16; ++y) std::memset(top + y * step, 128, 16);
    drawBitmapDithered(grey, canvas.dc(), 0, 0, 16, 16);
    if (!sharedPalette().paletteMode) {
        EXPECT_COLOUR(canvas.at(0, 0), RGB(128, 128, 128));
        EXPECT_COLOUR(canvas.at(15, 15), RGB(128, 128, 128));
        return;
    }
    // Palette mode: level 3 (153) where the threshold is below 26, level 2 (102) elsewhere. The
    // display may show each level only approximately, but always as two shades in that pattern.
    COLORREF light = canvas.at(0, 15), dark = canvas.at(1, 15);  // stored row 0: thresholds 0, 44
    EXPECT_GT(GetRValue(light), GetRValue(dark));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Canvas row y shows stored row 15 − y, so the matrix is indexed by the flipped row.
            // ASSERT stops at the first mismatch instead of reporting up to 256.
            COLORREF expected = ditherMatrix[15 - y][x] < 26 ? light : dark;
            ASSERT_EQ(hex(canvas.at(x, y)), hex(expected)) << x << "," << y;
        }
    if (displayDepth() > 8) {
        EXPECT_COLOUR(light, RGB(153, 153, 153));
        EXPECT_COLOUR(dark, RGB(102, 102, 102));
    }
}

TEST_F(BitmapGdi, CaptureReadsScreenPixelsThatDrawBack) {
    const COLORREF colours[2][3] = {{red, white, blue}, {green, black, cyan}};
    // Paints a 3×2 block at (10, 20) pixel by pixel, so the capture has known content.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) SetPixel(canvas.dc(), 10 + x, 20 + y, colours[y][x]);
    Bitmap bitmap;
    ASSERT_TRUE(captureBitmap(bitmap, canvas.dc(), 10, 20, 3, 2));
    BitmapSize size = bitmap.size();
    EXPECT_EQ(size.width, 3);
    EXPECT_EQ(size.height, 2);
    int depth = displayDepth();
    // A 16-bit display captures as 24-bit; other depths capture at the display's own depth.
    EXPECT_EQ(size.depth, depth == 16 ? 24 : depth);
    if (size.depth == 32) {
        int32_t step = 0;
        uint32_t topLeft;
        std::memcpy(&topLeft, bitmap.topRow(step), 4);
        // On 32-bit, the top-left red reads back as 0xFF0000 once the unused high byte is masked
        // off.
        EXPECT_EQ(topLeft & 0xFFFFFF, 0xFF0000u) << "0x00RRGGBB";
    }
    drawBitmap(bitmap, canvas.dc(), 40, 40, 3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_COLOUR(canvas.at(40 + x, 40 + y), colours[y][x]) << x << "," << y;

    // A zero width fails, and the bitmap that held the earlier capture ends up empty.
    EXPECT_FALSE(captureBitmap(bitmap, canvas.dc(), 0, 0, 0, 5));
    EXPECT_TRUE(bitmap.empty());
}

class Window {
public:
    // A hidden popup of the system STATIC class, used only as the window a DibSection is created
    // for; the destructor destroys it only if creation succeeded.
    Window() : handle_(CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr)) {}
    ~Window() {
        if (handle_) DestroyWindow(handle_);
    }
    HWND get() const { return handle_; }

private:
    HWND handle_;
};

TEST_F(BitmapGdi, DibSectionPixelsAreDrawnDirectly) {
    Window window;
    ASSERT_NE(window.get(), nullptr);
    DibSection section;
    ASSERT_TRUE(section.create(window.get(), 32, 4, 3, colourKindPalette));
    EXPECT_FALSE(section.isFallback());
    EXPECT_EQ(section.size(), (BitmapSize{4, 3, 32}));
    int32_t step = 0;
    uint8_t* top = section.pixels(step);
    ASSERT_NE(top, nullptr);
    // −16 is 4 pixels × 4 bytes, negative because rows are stored bottom-up and step walks
    // downward from the top row.
    EXPECT_EQ(step, -16);
    const uint32_t topLeft = 0xFF0000, bottomRight = 0x0000FF, middle = 0x00FFFF;
    std::memcpy(top, &topLeft, 4);
    // Row 2, byte 12 is pixel (3, 2), the bottom right; top + step + 4 below is pixel (1, 1).
    // Values are 0x00RRGGBB, so 0xFF0000 is red.
    std::memcpy(top + 2 * step + 12, &bottomRight, 4);
    std::memcpy(top + step + 4, &middle, 4);

    section.drawPart(canvas.dc(), 30, 30, 4, 3, 0, 0);
    EXPECT_COLOUR(canvas.at(30, 30), red);
    EXPECT_COLOUR(canvas.at(33, 32), blue);
    EXPECT_COLOUR(canvas.at(31, 31), cyan);
    // Pixel (1, 0) was never written and reads black.
    EXPECT_COLOUR(canvas.at(31, 30), black);
    // Draws the single source pixel at (1, 1) to canvas (0, 0), giving cyan.
    section.drawPart(canvas.dc(), 0, 0, 1, 1, 1, 1);
    EXPECT_COLOUR(canvas.at(0, 0), cyan);

    section.destroy();
    EXPECT_EQ(section.pixels(step), nullptr);
    EXPECT_EQ(section.size().depth, 0);
    // After destroy, both the pixel pointer and the depth are cleared; a 16-bit create then fails.
    EXPECT_FALSE(section.create(window.get(), 16, 4, 4, colourKindPalette));
}

TEST(SharedPaletteGdi, SetUpFollowsTheDisplay) {
    // Not a BitmapGdi test, so it sets up and releases the palette itself to check both steps.
    setUpPalette();
    SharedPalette& shared = sharedPalette();
    int depth = displayDepth();
    if (depth > 8) {
        EXPECT_FALSE(shared.paletteMode);
        // On a true-colour display, colourMap maps each of the 256 indices to itself.
        for (int i = 0; i < 256; ++i) ASSERT_EQ(shared.colourMap[i], i);
    } else {
        ASSERT_TRUE(shared.paletteMode) << "a " << depth << "-bit display";
        ASSERT_NE(shared.palette, nullptr);
        ASSERT_NE(shared.description, nullptr);
        PALETTEENTRY entries[256] = {};
        // The GDI palette holds exactly sharedPaletteEntries entries, each matching the
        // description.
        ASSERT_EQ(GetPaletteEntries(static_cast<HPALETTE>(shared.palette), 0, 256, entries),
                  static_cast<UINT>(sharedPaletteEntries));
        for (int i = 0; i < sharedPaletteEntries; ++i) {
            const PaletteColour& d = shared.description[i];
            ASSERT_EQ(entries[i].peRed, d.red) << i;
            ASSERT_EQ(entries[i].peGreen, d.green) << i;
            ASSERT_EQ(entries[i].peBlue, d.blue) << i;
        }
        EXPECT_EQ(shared.description[235], (PaletteColour{255, 255, 255, 0}));
        EXPECT_EQ(shared.description[240], (PaletteColour{0x77, 0x77, 0x77, 0}));
        WindowDC screen(nullptr);
        PALETTEENTRY system[20] = {};
        // The first 20 system palette entries are the display's static colours; entry 7 of the
        // description must equal the system's.
        GetSystemPaletteEntries(screen.get(), 0, 20, system);
        EXPECT_EQ(shared.description[7].red, system[7].peRed);
    }
    // Releasing resets the mode, the palette handle and the description.
    releasePalette();
    EXPECT_FALSE(shared.paletteMode);
    EXPECT_EQ(shared.palette, nullptr);
    EXPECT_EQ(shared.description, nullptr);
}

}  // namespace
