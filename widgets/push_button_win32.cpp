#include "widgets/push_button_win32.h"

#include "draw/gdi_scope_win32.h"
#include "widgets/button_pictures_win32.h"
#include "widgets/push_button_logic.h"
#include "widgets/widget_kinds.h"
#include "widgets/widget_picture.h"
#include "widgets/widget_text_win32.h"

PushButton::PushButton(const ControlRecord& r, const WidgetHost& h) : Widget(r, h) {
    const std::vector<uint8_t> bytes = loadRecord(kindPush, r.recordId);
    const PushRecord record = readPushRecord(bytes.data(), bytes.size());
    pressed_ = loadWidgetPicture(host.resources, record.pressedPicture);
    normal_ = loadWidgetPicture(host.resources, record.normalPicture);
}

void PushButton::show(const Bitmap* picture) {
    {
        WindowDC dc(dialogWindow(*this));
        blitButtonLook(*this, picture, dc.get());
    }
    paintLabel();
}

void PushButton::draw() { show(normal_.get()); }

void PushButton::hover(bool entering) {
    WindowDC dc(dialogWindow(*this));
    blitPicture(entering ? pressed_.get() : normal_.get(), dc.get(), drawRect);
}

// The press acts at once: the pressed picture and the wait cursor stay while the client works
// (the preset browser runs inside this call), then the button springs back.
void PushButton::click() {
    show(pressed_.get());
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    notifyChange(0, 0);
    show(normal_.get());
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

std::unique_ptr<Widget> createPushButton(const ControlRecord& record, const WidgetHost& host) {
    return buildWidget<PushButton>(record, host);
}
