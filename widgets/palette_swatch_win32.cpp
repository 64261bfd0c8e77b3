// PaletteSwatch (COPP): a click opens the palette picture beside the swatch; dragging over it
// previews the colour under the pointer, releasing on it accepts. Ctrl-click opens the
// system's colour chooser instead.
#include "data/resource_file.h"
#include "data/shared_palette.h"
#include "draw/bitmap_drawing_win32.h"
#include "draw/gdi_scope_win32.h"
#include "widgets/pad_win32.h"
#include "widgets/swatch_win32.h"
#include "widgets/widget_kinds.h"

namespace {

class PaletteSwatch : public FramedSwatch {
public:
    PaletteSwatch(const ControlRecord& r, const WidgetHost& h) : FramedSwatch(r, h) {
        const PaletteSwatchRecord record = readPaletteSwatchRecord(loadRecord(kindPaletteSwatch, r.recordId));
        // Colours are picked from the picture as it was drawn; a palette display shows a copy.
        if (host.resources) palette_.reset(host.resources->getPicture(record.palettePicture));
        if (!palette_ || palette_->empty()) throw WidgetBuildError{};
        if (sharedPalette().paletteMode) {
            paletteShown_ = std::make_unique<Bitmap>();
            if (!palette_->makePaletteCopy(*paletteShown_)) paletteShown_.reset();
        }
        loadFrame(record.framePicture);
    }

    void click() override {
        if (modifiers == modifierCtrl) {
            if (!chooser_.choose(dialogWindow(*this), colour_)) return;
            draw();
            notifyChange(packColour(colour_), packColour(colour_));
            return;
        }
        const bool accepted = pickFromPalette();
        if (accepted) notifyChange(packColour(colour_), packColour(colour_));
        draw();
    }

private:
    bool pickFromPalette() {
        HWND window = dialogWindow(*this);
        RECT client = {};
        GetClientRect(window, &client);
        const BitmapSize size = palette_->size();
        const PopupRect popup = palettePopup(drawRect, size.width, size.height, client.right, client.bottom);

        WindowDC dc(window);
        Bitmap under;
        const bool saved = captureBitmap(under, dc.get(), popup.x, popup.y, popup.width, popup.height);
        drawBitmap(paletteShown_ ? *paletteShown_ : *palette_, dc.get(), popup.x, popup.y, popup.width, popup.height);

        PalettePick pick(*palette_, popup, packColour(colour_));
        while (ButtonStillDown()) {
            if (!pick.poll(pointerIn(window))) {
                waitForPointer();
                continue;
            }
            // The right half of the swatch previews the colour under the pointer.
            fillWithColour(dc.get(), drawRect.x + drawRect.width / 2, drawRect.y, drawRect.x + drawRect.width,
                           drawRect.y + drawRect.height, unpackColour(pick.colour()));
        }
        const bool accepted = pick.release(pointerIn(window));
        if (saved) {
            drawBitmap(under, dc.get(), popup.x, popup.y, popup.width, popup.height);
        } else {
            RECT area = {popup.x, popup.y, popup.x + popup.width, popup.y + popup.height};
            InvalidateRect(window, &area, TRUE);  // the dialog repaints what the popup covered
        }
        colour_ = unpackColour(pick.colour());
        return accepted;
    }

    std::unique_ptr<Bitmap> palette_;       // as loaded: what colours are picked from
    std::unique_ptr<Bitmap> paletteShown_;  // its shared-palette copy on a palette display
    SystemColourChooser chooser_;
};

}  // namespace

std::unique_ptr<Widget> createPaletteSwatch(const ControlRecord& record, const WidgetHost& host) {
    return std::make_unique<PaletteSwatch>(record, host);
}
