/*
 * Provides the widget font factory, the label painters and two pointer helpers over GDI and the
 * message queue. Each painter opens a LabelDC, which selects a new small or normal font and a
 * transparent background into the window's DC and restores them on exit. Each then draws the
 * length-prefixed text with TextOutA, DrawTextA or GrayStringA. The system language is asked once
 * and decides the font path for the whole process.
 */
#include "widgets/widget_text_win32.h"

#include "data/mac_roman.h"
#include "draw/gdi_scope_win32.h"

namespace {

bool japaneseSystem() {
    // A function-local static, so the language query runs only on the first call.
    static const bool japanese = systemLanguageIsJapanese();
    return japanese;
}

// Selects a font and a transparent background into a DC of the window; puts back the text
// colour and font and deletes the font when done.
class LabelDC {
public:
    LabelDC(HWND window, int32_t size) : dc_(window), font_(CreateWidgetFont(size, 0)) {
        oldFont_ = font_.get() ? SelectObject(get(), font_.get()) : nullptr;
        oldColour_ = GetTextColor(get());
        oldMode_ = SetBkMode(get(), TRANSPARENT);
    }
    // Member order matters: font_ is released after this body reselects the old font, and dc_ is
    // released last.
    ~LabelDC() {
        SetTextColor(get(), oldColour_);
        SetBkMode(get(), oldMode_);
        if (oldFont_) SelectObject(get(), oldFont_);
    }
    HDC get() const { return dc_.get(); }

private:
    WindowDC dc_;
    GdiObject<HFONT> font_;
    HGDIOBJ oldFont_ = nullptr;
    COLORREF oldColour_;
    int oldMode_;
};

const char* chars(const uint8_t* text) { return reinterpret_cast<const char*>(text + 1); }
int length(const uint8_t* text) { return text ? text[0] : 0; }

void textAt(HDC dc, COLORREF colour, int x, int y, const uint8_t* text) {
    SetTextColor(dc, colour);
    TextOutA(dc, x, y, chars(text), length(text));
}

void textIn(HDC dc, COLORREF colour, RECT r, const uint8_t* text, UINT format) {
    SetTextColor(dc, colour);
    DrawTextA(dc, chars(text), length(text), &r, format | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

HFONT CreateWidgetFont(int32_t size, int32_t bold) {
    const int weight = bold == 1 ? FW_BOLD : FW_NORMAL;
    if (japaneseSystem()) {
        HGDIOBJ stock = GetStockObject(DEFAULT_GUI_FONT);
        LOGFONTA description;
        if (!stock || GetObjectA(stock, sizeof description, &description) != sizeof description) return nullptr;
        description.lfWeight = weight;
        // Negative heights ask for character height, and a size other than the two named ones
        // keeps the stock font's height.
        if (size == fontSmall) description.lfHeight = -10;
        else if (size == fontNormal) description.lfHeight = -12;
        description.lfCharSet = SHIFTJIS_CHARSET;
        return CreateFontIndirectA(&description);
    }
    // Any size but fontSmall gets the 10-pixel font, with a width one less than its height.
    const int height = size == fontSmall ? 8 : 10;
    return CreateFontA(height, height - 1, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET,
                       OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "MS Sans Serif");
}

void paintEmbossedLabel(HWND window, int32_t x, int32_t y, int32_t width, int32_t height,
                        const uint8_t* text, int32_t enabled) {
    LabelDC dc(window, fontSmall);
    // Enabled text is a black copy one pixel down under a white copy one pixel right.
    if (enabled) {
        textAt(dc.get(), paletteBlack, x, y + 1, text);
        textAt(dc.get(), paletteWhite, x + 1, y, text);
        return;
    }
    // Disabled text draws two dark grey copies, then GrayStringA draws the greyed text with white
    // as the text colour.
    textAt(dc.get(), RGB(68, 68, 68), x + 1, y, text);
    textAt(dc.get(), RGB(68, 68, 68), x, y + 1, text);
    SetTextColor(dc.get(), paletteWhite);
    GrayStringA(dc.get(), nullptr, nullptr, reinterpret_cast<LPARAM>(chars(text)), length(text), x + 1,
                y - 2, width, height + 5);
}

void paintTitleBarLabel(HWND window, int32_t x, int32_t y, int32_t width, int32_t height,
                        const uint8_t* text, int32_t) {
    LabelDC dc(window, fontSmall);
    RECT r = {x, y, x + width, y + height};
    GdiObject<HBRUSH> grey(CreateSolidBrush(RGB(68, 68, 68)));
    FillRect(dc.get(), &r, grey.get());
    textIn(dc.get(), paletteBlack, r, text, DT_CENTER | DT_VCENTER);
    textIn(dc.get(), paletteWhite, r, text, DT_CENTER | DT_VCENTER);
}

void paintPlainLabel(HWND window, int32_t x, int32_t y, int32_t width, int32_t height,
                     const uint8_t* text, int32_t) {
    LabelDC dc(window, fontNormal);
    textIn(dc.get(), RGB(0, 0, 0), RECT{x, y, x + width, y + height}, text, DT_LEFT);
}

void paintPlainRaisedLabel(HWND window, int32_t x, int32_t y, int32_t width, int32_t height,
                           const uint8_t* text, int32_t enabled) {
    // Raising by 2 while growing the height by 2 keeps the bottom edge: y 30 with height 12
    // becomes y 28 with height 14, both ending at 42.
    paintPlainLabel(window, x, y - 2, width, height + 2, text, enabled);
}

bool ButtonStillDown() {
    MSG message;
    // Only WM_LBUTTONUP is peeked, so other queued messages do not end a tracking loop.
    return !PeekMessageA(&message, nullptr, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE);
}

POINT pointerInClient(HWND window) {
    POINT p = {0, 0};
    GetCursorPos(&p);
    ScreenToClient(window, &p);
    return p;
}
