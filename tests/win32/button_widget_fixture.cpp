/*
 * Helpers for the button-widget tests: three callbacks stored as table rows copy what a widget
 * passes them into the RecordingClient given as owner. After each report, look() samples the probe
 * pixel, so tests see what the window showed at that moment. asPainted snaps readings to the
 * nearest colour the tests paint with on palette displays. SetUp sets up the palette before
 * creating the window, and TearDown destroys the window before releasing the palette.
 */
#include "button_widget_fixture.h"

#include <cstdio>

#include "draw/gdi_scope_win32.h"
#include "draw/palette_setup_win32.h"
#include "tools/writers/picture_encoder.h"
#include "widgets/widget_text_win32.h"

namespace {

RecordingClient* clientOf(void* owner) { return static_cast<RecordingClient*>(owner); }

// Paints as the dialog's embossed labels do, so screenshots show them.
void recordLabel(void* owner, void* window, int32_t x, int32_t y, int32_t width, int32_t height,
                 const uint8_t* text, int32_t enabled) {
    paintEmbossedLabel(static_cast<HWND>(window), x, y, width, height, text, enabled);
    RecordingClient* client = clientOf(owner);
    // Label text is length-prefixed: text[0] is the count and the characters follow, so "\x02OK"
    // becomes "OK". The rectangle is narrowed to 16-bit fields.
    client->labels.push_back({std::string(reinterpret_cast<const char*>(text + 1), text[0]),
                              WidgetRect{int16_t(x), int16_t(y), int16_t(width), int16_t(height)}, enabled});
    client->look();
}

void recordChange(void* owner, int32_t a, int32_t b) {
    clientOf(owner)->changes.push_back({a, b});
    clientOf(owner)->look();
}

void answerValue(void* owner, int32_t key, int32_t* value) {
    // Records which key was asked for, then answers with the client's preset value.
    clientOf(owner)->keyAsked = key;
    *value = clientOf(owner)->value;
}

// Row order must match rowLabelPainter, rowChange and rowValueGetter, since controlRecord binds
// records by those indices.
const CallbackEntry clientRows[] = {
    callbackRow(callbackLabelPainter, recordLabel),
    callbackRow(callbackChange, recordChange),
    callbackRow(callbackValueGetter, answerValue),
};

}  // namespace

COLORREF asPainted(COLORREF shown) {
    shown &= 0xFFFFFF;
    if (!sharedPalette().paletteMode) return shown;
    static const COLORREF painted[] = {
        swatchWhite.colour, swatchBlack.colour, swatchBlue.colour, swatchYellow.colour, swatchGreen.colour,
        swatchGrey.colour,  swatchPurple.colour, swatchCyan.colour, pureRed,
    };
    // Squared RGB distance; for example, a reading of (240, 10, 10) lies nearest pureRed. Because
    // the comparison is strict, ties keep the earlier swatch.
    auto distance = [shown](COLORREF c) {
        const int r = GetRValue(c) - GetRValue(shown), g = GetGValue(c) - GetGValue(shown),
                  b = GetBValue(c) - GetBValue(shown);
        return r * r + g * g + b * b;
    };
    COLORREF nearest = painted[0];
    for (COLORREF c : painted)
        if (distance(c) < distance(nearest)) nearest = c;
    return nearest;
}

CallbackTable RecordingClient::table() const { return CallbackTable{clientRows, 3}; }

void RecordingClient::look() {
    // Probing is off while probe.x is negative, as it is by default, or while no window is set.
    if (probe.x < 0 || !window) return;
    WindowDC dc(window);
    looks.push_back(asPainted(GetPixel(dc.get(), probe.x, probe.y)));
}

ControlRecord controlRecord(uint32_t kind, int32_t recordId, WidgetRect rect) {
    ControlRecord r{};
    r.kind = kind;
    r.recordId = recordId;
    r.hitRect = r.drawRect = r.hoverRect = rect;
    // −1 marks no help, tooltip, disabled picture or page group.
    r.helpIndex = r.tooltipIndex = -1;
    r.labelPainterIndex = rowLabelPainter;
    r.onChangeIndex = rowChange;
    r.valueGetterIndex = rowValueGetter;
    r.disabledPicture = -1;
    r.pageGroup = -1;
    r.enabled = 1;
    return r;
}

void ButtonWidgetTest::SetUp() {
    setUpPalette();
    window = std::make_unique<WidgetTestWindow>(260, 100);
    client.window = window->window();
}

void ButtonWidgetTest::TearDown() {
    // The window's own DC keeps the shared palette selected; the window goes before the palette.
    window.reset();
    releasePalette();
}

COLORREF ButtonWidgetTest::at(int x, int y) const { return asPainted(window->pixel(x, y)); }

void ButtonWidgetTest::clear() {
    WindowDC dc(window->window());
    RECT all = {0, 0, 260, 100};
    FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Flushes the batched fill so later pixel reads see black.
    GdiFlush();
}
