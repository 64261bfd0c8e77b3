/*
 * Paints and drives the slider on a Windows dialog, keeping its value and thumb geometry in a
 * SliderModel built from the loaded record and the thumb picture's size. Commands, the client's
 * value refresh and clicks all change the model; paint then draws track, thumb and value box, and
 * skips the box unless it is forced or the model reports its text stale. A click either grabs the
 * thumb or first jumps it to the pointer on the track, then follows the pointer until the button
 * is up, reporting each new value and finally -1 with the last value.
 */
#include "widgets/slider_win32.h"

#include "data/resource_file.h"
#include "data/shared_palette.h"
#include "draw/bitmap_drawing_win32.h"
#include "draw/gdi_scope_win32.h"
#include "widgets/button_pictures_win32.h"
#include "widgets/widget_kinds.h"
#include "widgets/widget_picture.h"
#include "widgets/widget_text_win32.h"

namespace {

// A colour the device shows as it is: on a palette display the nearest one it has, since any
// other would be dithered.
COLORREF solid(HDC dc, COLORREF colour) {
    return sharedPalette().paletteMode ? GetNearestColor(dc, colour) : colour;
}

void fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
    RECT r = {left, top, right, bottom};
    GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
    if (brush.get()) FillRect(dc, &r, brush.get());
}

void line(HDC dc, int x0, int y0, int x1, int y1) {
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

}  // namespace

Slider::Slider(const ControlRecord& r, const WidgetHost& h) : Widget(r, h) {
    const std::vector<uint8_t> bytes = loadRecord(kindSlider, r.recordId);
    record_ = readSliderRecord(bytes.data(), bytes.size());
    thumb_ = loadWidgetPicture(host.resources, record_.thumbPicture);
    track_ = loadWidgetPicture(host.resources, record_.trackPicture);
    // Without a thumb picture the model gets a zero-size thumb, so values spread over the whole
    // track length.
    const BitmapSize thumbSize = thumb_ ? thumb_->size() : BitmapSize{0, 0, 0};
    model_ = SliderModel(record_, drawRect, thumbSize.width, thumbSize.height);
}

void Slider::command(int32_t a, int32_t b, int32_t redrawMode) {
    switch (b) {
    // Disabling keeps the value; enabling forces the text stale so the next paint redraws the
    // value box.
    case sliderDisable: enabled = 0; break;
    case sliderSetValue: model_.accept(a); break;
    case sliderEnable:
        enabled = 1;
        model_.forceText();
        break;
    default: break;
    }
    // redrawNone only changes state; any other mode repaints, and the value box only when its text
    // changed.
    if (redrawMode == redrawNone) return;
    paint(Text::whenChanged);
    paintLabel();
}

void Slider::draw() {
    paint(Text::forced);
    paintLabel();
}

void Slider::refreshValue() {
    int32_t v = 0;
    if (askValue(v)) model_.accept(v);
}

void Slider::paint(Text text) {
    WindowDC dc(dialogWindow(*this));
    if (!dc.get()) return;
    // On a palette display the value box's colours are matched against the shared palette.
    const SharedPalette& shared = sharedPalette();
    PaletteSelection palette(dc.get(), shared.paletteMode ? static_cast<HPALETTE>(shared.palette) : nullptr);
    if (enabled == 1) {
        blitPicture(track_.get(), dc.get(), drawRect);
        // The thumb's last row is left out; its white surround shows black.
        if (thumb_)
            drawBitmapTransparentCorners(*thumb_, dc.get(), model_.thumbX, model_.thumbY, model_.thumbWidth,
                                         model_.thumbHeight - 1);
        if (text == Text::forced || model_.textStale()) paintValueBox(dc.get());
        return;
    }
    // Disabled: the disabled picture, if any, replaces track and thumb, the value box is always
    // repainted, and two red diagonals cross it from corner to corner of its frame.
    if (disabledPicture != -1) blitPicture(loadPaintPicture(*this, disabledPicture).get(), dc.get(), drawRect);
    paintValueBox(dc.get());
    const WidgetRect t = record_.textRect;
    GdiObject<HPEN> red(CreatePen(PS_SOLID, 1, solid(dc.get(), RGB(255, 0, 0))));
    Selection pen(dc.get(), red.get());
    line(dc.get(), t.x - 1, t.y - 1, t.x + t.width, t.y + t.height);
    line(dc.get(), t.x - 1, t.y + t.height, t.x + t.width, t.y);
}

void Slider::paintValueBox(HDC dc) {
    const int x = record_.textRect.x, y = record_.textRect.y;
    const int w = record_.textRect.width, h = record_.textRect.height;
    // Three nested fills make the sunken frame: the first shows as a one-pixel border on the left
    // and top, the darker second as one on the right and bottom, the third is the light face.
    fill(dc, x - 1, y - 1, x + w + 1, y + h + 1, solid(dc, RGB(141, 133, 139)));
    fill(dc, x, y, x + w + 1, y + h + 1, solid(dc, RGB(97, 102, 117)));
    fill(dc, x, y, x + w, y + h, solid(dc, RGB(205, 205, 205)));

    uint8_t suffix[256] = {};
    // suffix starts zeroed, so with no suffix index or no resources its length byte is 0 and
    // nothing is appended.
    if (record_.suffixIndex > 0 && host.resources)
        host.resources->getIndexedString(stringListSuffixes, record_.suffixIndex, suffix);
    uint8_t text[256];
    formatSliderValue(model_.value, record_.format, record_.divisor, suffix, text);

    GdiObject<HFONT> font(CreateWidgetFont(fontSmall, 0));
    Selection selected(dc, font.get());
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, paletteBlack);
    // The text box starts one pixel above the face; DT_NOPREFIX keeps an ampersand in the suffix
    // from being taken as a mnemonic prefix.
    RECT box = {x, y - 1, x + w, y + h};
    DrawTextA(dc, reinterpret_cast<const char*>(text + 1), text[0], &box, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    // Marked shown after drawing, so later paints with Text::whenChanged skip the box until the
    // value changes.
    model_.textShown();
}

void Slider::click() {
    const HWND window = dialogWindow(*this);
    const POINT p = pointerInClient(window);
    // A press off the thumb but within the track's horizontal span (y is not checked) jumps the
    // thumb there and reports once; forgetShown then makes the first drag step that moves repaint
    // and report even at the same value. A press outside both reports nothing.
    if (!model_.thumbContains(p.x, p.y)) {
        if (!model_.trackContains(p.x)) return;
        model_.jump(p.x);
        paint(Text::whenChanged);
        notifyChange(model_.value, model_.value);
        model_.forgetShown();
    }
    SliderDrag drag(model_, p.x, p.y);
    // follow returns false while the pointer stays put, so holding still neither repaints nor
    // reports.
    while (ButtonStillDown()) {
        const POINT q = pointerInClient(window);
        if (drag.follow(model_, q.x, q.y)) {
            paint(Text::whenChanged);
            notifyChange(model_.value, model_.value);
        }
        Sleep(1);  // the pointer moves at the user's pace; leave the core to the rest
    }
    // -1 as first argument marks the release; it is sent even when the thumb was pressed and never
    // moved.
    notifyChange(-1, model_.value);
}

std::unique_ptr<Widget> createSlider(const ControlRecord& record, const WidgetHost& host) {
    return buildWidget<Slider>(record, host);
}
