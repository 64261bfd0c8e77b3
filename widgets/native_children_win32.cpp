// The dialog template's own items: native push buttons and pictures. They take no part in the
// widgets' hit tests; the dialog only draws and destroys them.
#include <windows.h>

#include <algorithm>

#include "data/bitmap.h"
#include "draw/bitmap_drawing_win32.h"
#include "draw/gdi_scope_win32.h"
#include "widgets/widget_kinds.h"
#include "widgets/widget_picture.h"
#include "widgets/widget_text_win32.h"

namespace {

// The dialog treats a click on this button as OK, so it is the default button.
constexpr int32_t okButtonId = 2000;

// A template item as the widget base sees it: every rectangle is the item's, and it is
// disabled so that no click is ever dispatched to it.
ControlRecord itemRecord(const DialogItem& item) {
    ControlRecord r{};
    r.hitRect = r.drawRect = r.hoverRect = r.labelRect = WidgetRect{item.x, item.y, item.width, item.height};
    r.helpIndex = r.tooltipIndex = -1;
    r.labelPainterIndex = r.onChangeIndex = r.valueGetterIndex = -1;
    r.disabledPicture = -1;
    r.pageGroup = -1;
    r.enabled = 0;
    return r;
}

class NativeButton : public Widget {
public:
    NativeButton(const DialogItem& item, int32_t controlId, const WidgetHost& widgetHost)
        : Widget(itemRecord(item), widgetHost), font_(CreateWidgetFont(fontSmall, 0)) {
        const std::string title(reinterpret_cast<const char*>(item.text + 1), item.text[0]);
        const DWORD style = WS_CHILD | WS_VISIBLE | (controlId == okButtonId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        child_ = CreateWindowExA(0, "BUTTON", title.c_str(), style, item.x, item.y, item.width, item.height,
                                 static_cast<HWND>(host.window),
                                 reinterpret_cast<HMENU>(static_cast<intptr_t>(controlId)),
                                 static_cast<HINSTANCE>(host.instance), nullptr);
        if (child_) SendMessageA(child_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
    }
    ~NativeButton() override {
        if (child_) DestroyWindow(child_);
    }
    void draw() override {
        RECT r = {0, 0, drawRect.width, drawRect.height};
        InvalidateRect(child_, &r, FALSE);
        UpdateWindow(child_);
    }
    void click() override {}

private:
    GdiObject<HFONT> font_;  // outlives the child, which draws with it
    HWND child_ = nullptr;
};

class DialogPicture : public Widget {
public:
    DialogPicture(const DialogItem& item, const WidgetHost& widgetHost)
        : Widget(itemRecord(item), widgetHost), picture_(loadWidgetPicture(host.resources, item.pictureId)) {}
    void draw() override {
        if (!picture_) return;
        // Only the picture's own pixels: a smaller picture leaves the rest of the item as it is.
        const BitmapSize size = picture_->size();
        WindowDC dc(static_cast<HWND>(host.window));
        drawBitmap(*picture_, dc.get(), drawRect.x, drawRect.y, std::min<int32_t>(drawRect.width, size.width),
                   std::min<int32_t>(drawRect.height, size.height));
    }
    void click() override {}

private:
    std::unique_ptr<Bitmap> picture_;
};

}  // namespace

std::unique_ptr<Widget> createNativeButton(const DialogItem& item, int32_t controlId, const WidgetHost& host) {
    return std::make_unique<NativeButton>(item, controlId, host);
}

std::unique_ptr<Widget> createDialogPicture(const DialogItem& item, const WidgetHost& host) {
    return std::make_unique<DialogPicture>(item, host);
}
