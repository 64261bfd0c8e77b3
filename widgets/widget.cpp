/*
 * Implements the base widget. The constructor copies geometry, texts and page from the CONT
 * record, and bind attaches the client and its callbacks. The virtual defaults describe a control
 * with no focus, idle work, validation or hover behaviour. The shared helpers read strings and
 * records through host.resources and do nothing or return empty when it is null.
 */
#include "widgets/widget.h"

#include "data/resource_file.h"

bool ruleHolds(int32_t type, bool a, bool b) {
    switch (type) {
    case 0: return a;
    case 1: return !a;
    case 2: return a && b;
    case 3: return !a && b;
    case 4: return a && !b;
    case 5: return !a && !b;
    case 6: return a || b;
    case 7: return !a || b;
    case 8: return a || !b;
    case 9: return !(a && b);
    default: return false;
    }
}

// enabled becomes 1 only for a stored 1, so 0, 2 or any other value gives 0.
Widget::Widget(const ControlRecord& r, const WidgetHost& widgetHost)
    : hitRect(r.hitRect), drawRect(r.drawRect), hoverRect(r.hoverRect), labelRect(r.labelRect),
      disabledPicture(r.disabledPicture), enabled(r.enabled == 1 ? 1 : 0), helpIndex(r.helpIndex),
      labelIndex(r.labelIndex), tooltipIndexValue(r.tooltipIndex), valueKey(r.valueKey),
      pageGroup(r.pageGroup), pageValue(r.pageValue), host(widgetHost) {}

void Widget::command(int32_t, int32_t, int32_t) {}

// -1 in the record is mapped to 0, which callers read as no tooltip.
int32_t Widget::tooltipIndex() const { return tooltipIndexValue == -1 ? 0 : tooltipIndexValue; }

WidgetRect Widget::tooltipRect() const { return hoverRect; }

int32_t Widget::helpText(std::string& out) const {
    if (helpIndex == -1) return -1;
    out = loadString(stringListHelp, helpIndex);
    return 0;
}

void Widget::bind(const CallbackTable& table, const ControlRecord& r, void* client) {
    // owner is stored first, and every callback later receives it as its first argument.
    owner = client;
    labelPainter = table.resolve<LabelPainter>(r.labelPainterIndex);
    onChange = table.resolve<ChangeCallback>(r.onChangeIndex);
    valueGetter = table.resolve<ValueGetter>(r.valueGetterIndex);
}

int32_t Widget::stateValue() const { return enabled; }
bool Widget::wantsFocus() const { return false; }
int32_t Widget::loseFocus() { return 0; }
void Widget::gainFocus() {}
void Widget::refreshValue() {}
int32_t Widget::idleWanted() const { return -1; }
int32_t Widget::idleQuery2() const { return -1; }
void Widget::idleAction2() {}
void Widget::idleStep() {}
int32_t Widget::anchorX() const { return hoverRect.x; }
int32_t Widget::anchorY() const { return hoverRect.y; }
int32_t Widget::validateChange() { return 1; }
void Widget::hover(bool) {}
bool Widget::wantsDoubleClickOK() const { return false; }

void Widget::paintLabel() const {
    // A label at x = 0 or y = 0 is never painted: the data file's way of saying "no label".
    if (!labelPainter || labelRect.x == 0 || labelRect.y == 0) return;
    // The zeroed buffer means a missing resource file reaches the painter as a zero-length string.
    uint8_t text[256] = {};
    if (host.resources) host.resources->getIndexedString(stringListLabels, labelIndex, text);
    labelPainter(owner, host.window, labelRect.x, labelRect.y, labelRect.width, labelRect.height, text,
                 enabled);
}

std::string Widget::loadString(int32_t list, int32_t index) const {
    uint8_t text[256] = {};
    if (!host.resources || !host.resources->getIndexedString(list, index, text)) return std::string();
    // The first byte is the length, so 256 bytes hold a length byte and up to 255 characters.
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

bool Widget::askValue(int32_t& value) const {
    if (!valueGetter) return false;
    // True is returned whenever a getter exists, whether or not it wrote value.
    valueGetter(owner, valueKey, &value);
    return true;
}

std::vector<uint8_t> Widget::loadRecord(uint32_t type, int32_t recordId) const {
    return host.resources ? host.resources->resourceBytes(type, recordId) : std::vector<uint8_t>{};
}
