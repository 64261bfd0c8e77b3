/*
 * The Windows side of the radio group. The constructor loads the RADI record and the on and off
 * pictures, and draw blits a picture and a label for each item. Click, command and refreshValue
 * change item states through RadioItems, and click and command can then repaint. Help and tooltip
 * answers read the pointer's position in the dialog's client area at the moment of the call.
 */
#include "widgets/radio_group_win32.h"

#include <algorithm>

#include "data/resource_file.h"
#include "draw/gdi_scope_win32.h"
#include "widgets/button_pictures_win32.h"
#include "widgets/widget_kinds.h"
#include "widgets/widget_picture.h"
#include "widgets/widget_text_win32.h"

RadioGroup::RadioGroup(const ControlRecord& r, const WidgetHost& h) : Widget(r, h) {
    const std::vector<uint8_t> bytes = loadRecord(kindRadio, r.recordId);
    RadioRecord record = readRadioRecord(bytes.data(), bytes.size());
    items_.items = std::move(record.items);
    on_ = loadWidgetPicture(host.resources, record.onPicture);
    off_ = loadWidgetPicture(host.resources, record.offPicture);
}

void RadioGroup::command(int32_t a, int32_t b, int32_t redrawMode) {
    items_.applyMasks(a, b);
    // With redrawNone the states change, but the screen keeps the old pictures until the next
    // draw.
    if (redrawMode != redrawNone) draw();
}

int32_t RadioGroup::tooltipIndex() const {
    const POINT p = pointerInClient(dialogWindow(*this));
    // The group's tooltipIndexValue is the fallback when the pointer is on no item.
    return items_.tooltip(p.x, p.y, tooltipIndexValue);
}

WidgetRect RadioGroup::tooltipRect() const {
    const POINT p = pointerInClient(dialogWindow(*this));
    return items_.tooltipRect(p.x, p.y, hoverRect);
}

int32_t RadioGroup::helpText(std::string& out) const {
    const POINT p = pointerInClient(dialogWindow(*this));
    const RadioText answer = items_.help(p.x, p.y, helpIndex);
    // Only a positive entry loads text. With no help, out is left as it was and the code alone,
    // -1, tells the help line.
    if (answer.entry > 0) out = loadString(stringListHelp, answer.entry);
    return answer.code;
}

void RadioGroup::draw() {
    // Without both the on and off pictures nothing is painted, item labels and the group label
    // included.
    if (!on_ || !off_) return;
    const auto& items = items_.items;
    // The disabled picture is needed when the group's enabled is anything but 1, or when some
    // item's state is neither on nor off.
    const bool showsDisabled = enabled != 1 || std::any_of(items.begin(), items.end(), [](const RadioItem& item) {
        return item.state != radioOn && item.state != radioOff;
    });
    // Loaded for this paint only, and only when some item shows it.
    const std::unique_ptr<Bitmap> disabled =
        showsDisabled && disabledPicture > 0 ? loadPaintPicture(*this, disabledPicture) : nullptr;
    for (const RadioItem& item : items) {
        const Bitmap* picture = disabled.get();
        // When the group is not enabled, every item takes the disabled picture. That picture is
        // null when disabledPicture is 0 or less.
        if (enabled == 1 && item.state == radioOn) picture = on_.get();
        if (enabled == 1 && item.state == radioOff) picture = off_.get();
        {
            // A DC is taken for each item and released before the label is painted, because the
            // label painter is handed the window rather than this DC.
            WindowDC dc(dialogWindow(*this));
            blitPicture(picture, dc.get(), item.pictureRect);
        }
        paintItemLabel(item);
    }
    paintLabel();
}

void RadioGroup::paintItemLabel(const RadioItem& item) const {
    // A zero x or y in labelRect means the item has no label. Without a client painter, no item
    // label is drawn.
    if (!labelPainter || item.labelRect.x == 0 || item.labelRect.y == 0) return;
    // Without a resource file, the painter gets this zeroed buffer.
    uint8_t text[256] = {};
    if (host.resources) host.resources->getIndexedString(stringListLabels, item.label, text);
    const WidgetRect r = item.labelRect;
    labelPainter(owner, host.window, r.x, r.y, r.width, r.height, text, enabled);
}

void RadioGroup::click() {
    // A group that is not enabled ignores clicks; RadioItems::click itself skips items disabled
    // one by one.
    if (enabled != 1) return;
    const POINT p = pointerInClient(dialogWindow(*this));
    const int32_t chosen = items_.click(p.x, p.y);
    if (chosen < 0) return;
    // The client is notified before the repaint, so whatever it does during the call happens while
    // the old pictures are still shown.
    notifyChange(chosen, 1);
    draw();
}

void RadioGroup::refreshValue() {
    int32_t v = 0;
    // If the client gives no value, the states stay as they are.
    if (askValue(v)) items_.applyValue(v);
}

std::unique_ptr<Widget> createRadioGroup(const ControlRecord& record, const WidgetHost& host) {
    return buildWidget<RadioGroup>(record, host);
}
