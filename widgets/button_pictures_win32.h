// Pictures as the slider and the picture buttons paint them, and the one way these kinds are
// built, so running out of memory while building ends the dialog the same way for each.
#pragma once

#include <windows.h>

#include <memory>
#include <new>

#include "data/bitmap.h"
#include "widgets/widget.h"

// A picture loaded for one paint (the disabled look): null when the file lacks it or memory
// runs out, since nothing may be thrown out of a paint.
std::unique_ptr<Bitmap> loadPaintPicture(const Widget& widget, int32_t pictureId);

// Copies the picture into rect; nothing for a missing one.
void blitPicture(const Bitmap* picture, HDC dc, WidgetRect rect);

// The toggle's and the push button's look in drawRect: the given picture while enabled; while
// disabled the widget's disabledPicture when it names one (a missing one draws nothing), else
// the given picture.
void blitButtonLook(const Widget& widget, const Bitmap* picture, HDC dc);

// The dialog window of a widget.
inline HWND dialogWindow(const Widget& widget) { return static_cast<HWND>(widget.host.window); }

// Builds a kind; an allocation that fails while it is built aborts the dialog.
template <typename Kind>
std::unique_ptr<Widget> buildWidget(const ControlRecord& record, const WidgetHost& host) {
    try {
        return std::make_unique<Kind>(record, host);
    } catch (const std::bad_alloc&) {
        throw WidgetBuildError{};
    }
}
