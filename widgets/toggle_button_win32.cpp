/*
 * Binds the toggle logic to a window. The constructor reads the TOGG record's initial state and
 * its two pictures. command and click change the state and repaint, and click reports the new
 * state as both change arguments. refreshValue takes the client's value without painting, and
 * drawing shows the on picture for any nonzero state.
 */
#include "widgets/toggle_button_win32.h"

#include "draw/gdi_scope_win32.h"
#include "widgets/button_pictures_win32.h"
#include "widgets/widget_kinds.h"
#include "widgets/widget_picture.h"

ToggleButton::ToggleButton(const ControlRecord& r, const WidgetHost& h) : Widget(r, h) {
    const std::vector<uint8_t> bytes = loadRecord(kindToggle, r.recordId);
    const ToggleRecord record = readToggleRecord(bytes.data(), bytes.size());
    state_ = record.state;
    on_ = loadWidgetPicture(host.resources, record.onPicture);
    off_ = loadWidgetPicture(host.resources, record.offPicture);
}

void ToggleButton::command(int32_t a, int32_t, int32_t redrawMode) {
    applyToggleCommand(a, state_, enabled);
    if (redrawMode != redrawNone) draw();
}

void ToggleButton::draw() {
    {
        // The brace scope releases the window DC before paintLabel draws the label.
        WindowDC dc(dialogWindow(*this));
        blitButtonLook(*this, state_ != 0 ? on_.get() : off_.get(), dc.get());
    }
    paintLabel();
}

void ToggleButton::click() {
    state_ = state_ == 0 ? 1 : 0;
    draw();
    notifyChange(state_, state_);
}

void ToggleButton::refreshValue() {
    int32_t v = 0;
    if (askValue(v)) state_ = v;
}

std::unique_ptr<Widget> createToggleButton(const ControlRecord& record, const WidgetHost& host) {
    return buildWidget<ToggleButton>(record, host);
}
