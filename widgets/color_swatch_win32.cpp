// ColorSwatch (COLP): the colour, and the system's colour chooser on a click. It shows its
// colour even while disabled; the label says it is disabled.
#include <string>

#include "draw/gdi_scope_win32.h"
#include "widgets/pad_win32.h"
#include "widgets/swatch_win32.h"
#include "widgets/widget_kinds.h"

namespace {

class ColorSwatch : public Swatch {
public:
    using Swatch::Swatch;

    void draw() override {
        {
            // The inner block releases the window DC before the label is painted.
            WindowDC dc(dialogWindow(*this));
            fillDrawRect(dc.get());
        }
        paintLabel();
        // Any enabled value other than 1 greys the label over the freshly painted one.
        if (enabled != 1) grayLabel();
    }

    void click() override {
        // If the chooser is cancelled, there is no redraw and no change notification.
        if (!chooser_.choose(dialogWindow(*this), colour_)) return;
        draw();
        // The colour is packed for both change arguments, so the client receives the same value
        // twice.
        notifyChange(packColour(colour_), packColour(colour_));
    }

private:
    void grayLabel() const {
        // A label rectangle with x or y at zero means no label was laid out.
        if (labelRect.x == 0 || labelRect.y == 0) return;  // no label
        const std::string text = loadString(stringListLabels, labelIndex);
        if (text.empty()) return;
        WindowDC dc(dialogWindow(*this));
        GdiObject<HFONT> font(CreateWidgetFont(fontSmall, 0));
        Selection withFont(dc.get(), font.get());
        // A transparent background means only the greyed glyphs are drawn over the label already
        // painted.
        const int oldMode = SetBkMode(dc.get(), TRANSPARENT);
        GrayStringA(dc.get(), nullptr, nullptr, reinterpret_cast<LPARAM>(text.c_str()), int(text.size()),
                    labelRect.x, labelRect.y, labelRect.width, labelRect.height);
        SetBkMode(dc.get(), oldMode);
    }

    SystemColourChooser chooser_;
};

}  // namespace

std::unique_ptr<Widget> createColorSwatch(const ControlRecord& record, const WidgetHost& host) {
    return std::make_unique<ColorSwatch>(record, host);
}
