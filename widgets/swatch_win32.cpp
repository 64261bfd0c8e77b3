/*
 * Implements what the swatches share on Windows: loading a picture a swatch cannot go without,
 * filling a rectangle with a swatch colour, the framed swatch's drawing, and the system colour
 * dialog. Swatch keeps its colour as channels and refreshes it from the client's packed value;
 * FramedSwatch draws its frame and then the colour when enabled, or its disabled picture
 * otherwise, and then the label.
 */
#include "widgets/swatch_win32.h"

#include <commdlg.h>

#include "data/resource_file.h"
#include "data/shared_palette.h"
#include "draw/bitmap_drawing_win32.h"
#include "draw/gdi_scope_win32.h"
#include "widgets/pad_win32.h"
#include "widgets/system_library_win32.h"
#include "widgets/widget_picture.h"

std::unique_ptr<Bitmap> loadRequiredPicture(ResourceFile* resources, int32_t pictureId) {
    std::unique_ptr<Bitmap> picture = loadWidgetPicture(resources, pictureId);
    if (!picture || picture->empty()) throw WidgetBuildError{};
    return picture;
}

void fillWithColour(HDC dc, int left, int top, int right, int bottom, SwatchColour c) {
    if (right <= left || bottom <= top) return;
    if (sharedPalette().paletteMode) {
        // A brush would get only the display's reserved colours; a picture of the colour is
        // mapped through the shared palette like every other picture.
        Bitmap patch;
        // Pixels are written three bytes each, blue, green, red, row by row from topRow, stepping
        // by the row step the picture gives.
        if (!patch.create(24, right - left, bottom - top, colourKindPicture)) return;
        int32_t step = 0;
        uint8_t* row = patch.topRow(step);
        for (int y = 0; y < bottom - top; ++y, row += step)
            for (int x = 0; x < right - left; ++x) {
                row[3 * x] = uint8_t(c.blue);
                row[3 * x + 1] = uint8_t(c.green);
                row[3 * x + 2] = uint8_t(c.red);
            }
        drawBitmap(patch, dc, left, top, right - left, bottom - top);
        return;
    }
    // Pen and brush share the colour so Rectangle's one-pixel outline matches the inside; GDI's
    // Rectangle leaves the right and bottom edges out.
    const COLORREF colour = RGB(c.red, c.green, c.blue);
    GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
    GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, colour));
    Selection withBrush(dc, brush.get());
    Selection withPen(dc, pen.get());
    Rectangle(dc, left, top, right, bottom);
}

void Swatch::refreshValue() {
    int32_t value = 0;
    if (askValue(value)) colour_ = unpackColour(value);
}

void Swatch::fillDrawRect(HDC dc) const {
    fillWithColour(dc, drawRect.x, drawRect.y, drawRect.x + drawRect.width, drawRect.y + drawRect.height, colour_);
}

FramedSwatch::FramedSwatch(const ControlRecord& record, const WidgetHost& host)
    : Swatch(record, host), disabled_(loadWidgetPicture(host.resources, record.disabledPicture)) {}

void FramedSwatch::draw() {
    {
        // The inner scope releases the window DC before paintLabel runs.
        WindowDC dc(dialogWindow(*this));
        if (enabled == 1) {
            if (frame_)
                drawBitmap(*frame_, dc.get(), drawRect.x - 1, drawRect.y - 1, drawRect.width + 1, drawRect.height + 1);
            fillDrawRect(dc.get());
        } else if (disabled_) {
            drawBitmap(*disabled_, dc.get(), drawRect.x, drawRect.y, drawRect.width, drawRect.height);
        }
    }
    paintLabel();
}

bool SystemColourChooser::choose(HWND owner, SwatchColour& colour) {
    CHOOSECOLORA request = {};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.rgbResult = RGB(colour.red, colour.green, colour.blue);
    // custom_ belongs to the chooser object, so custom colours set in the dialog are offered again
    // on its next call; CC_RGBINIT opens it at the swatch's colour.
    request.lpCustColors = custom_;
    request.Flags = CC_RGBINIT;
    // The library is loaded only for this call; when it or ChooseColorA is missing, the result is
    // false, the same as a cancel.
    const SystemLibrary library("comdlg32.dll");
    const auto chooseColor = library.function<BOOL(WINAPI*)(CHOOSECOLORA*)>("ChooseColorA");
    if (!chooseColor || !chooseColor(&request)) return false;
    colour = {GetRValue(request.rgbResult), GetGValue(request.rgbResult), GetBValue(request.rgbResult)};
    return true;
}
