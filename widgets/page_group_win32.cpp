/*
 * Saves the dialog pixels under a group and draws its background and the current page's picture
 * into the group rectangle.
 */
#include <windows.h>

#include "draw/bitmap_drawing_win32.h"
#include "draw/gdi_scope_win32.h"
#include "widgets/page_group.h"
#include "widgets/widget_picture.h"

void PageGroup::captureBackground() {
    WindowDC dc(static_cast<HWND>(host_.window));
    captureBitmap(savedBackground_, dc.get(), rect_.x, rect_.y, rect_.width, rect_.height);
}

void PageGroup::paintBackground() {
    WindowDC dc(static_cast<HWND>(host_.window));
    auto drawPicture = [&](int32_t id) {
        if (auto picture = loadWidgetPicture(host_.resources, id))
            drawBitmap(*picture, dc.get(), rect_.x, rect_.y, rect_.width, rect_.height);
    };
    // -1 draws the pixels captureBackground saved; any other id is loaded on each paint and
    // skipped if it fails to load.
    if (groupPicture_ == -1) drawBitmap(savedBackground_, dc.get(), rect_.x, rect_.y, rect_.width, rect_.height);
    else drawPicture(groupPicture_);
    if (current_ >= 0 && size_t(current_) < pages_.size() && pages_[size_t(current_)].pagePicture != -1)
        drawPicture(pages_[size_t(current_)].pagePicture);
}
