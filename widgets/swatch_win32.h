// What the three colour swatches share: the colour and its refresh from the client, filling a
// rectangle with it, the framed look, and the system colour chooser.
#pragma once

#include <windows.h>

#include <memory>

#include "data/bitmap.h"
#include "widgets/swatch_logic.h"
#include "widgets/widget.h"

// The picture or WidgetBuildError: a swatch cannot be shown without its frame or palette.
// A picture without pixels counts as missing.
std::unique_ptr<Bitmap> loadRequiredPicture(ResourceFile* resources, int32_t pictureId);

// Fills (left, top)–(right, bottom), right and bottom excluded, with the colour (a rectangle
// with pen and brush of it; on a palette display through the shared palette).
void fillWithColour(HDC dc, int left, int top, int right, int bottom, SwatchColour colour);

class Swatch : public Widget {
public:
    using Widget::Widget;
    void refreshValue() override;

protected:
    void fillDrawRect(HDC dc) const;
    SwatchColour colour_{0, 0, 0};
};

// The swatch look of PaletteSwatch and ClientColorSwatch: the frame picture one pixel out on
// the left and top under the colour, or the disabled picture instead.
class FramedSwatch : public Swatch {
public:
    FramedSwatch(const ControlRecord& record, const WidgetHost& host);
    void draw() override;

protected:
    void loadFrame(int32_t pictureId) { frame_ = loadRequiredPicture(host.resources, pictureId); }

private:
    std::unique_ptr<Bitmap> frame_, disabled_;
};

// The system's colour chooser with the custom colours it keeps for one swatch's lifetime.
class SystemColourChooser {
public:
    // True, with the new colour, when the user pressed OK.
    bool choose(HWND owner, SwatchColour& colour);

private:
    COLORREF custom_[16] = {};
};
