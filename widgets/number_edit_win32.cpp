// The number edit: a native EDIT child whose text the client's validator checks on every
// change and when the field is left. Accepted values go to onChange; a rejected text stays in
// the field and raises a warning box with a text of string list 132.
#include <windows.h>

#include "draw/gdi_scope_win32.h"
#include "widgets/number_edit_logic.h"
#include "widgets/widget_kinds.h"
#include "widgets/widget_text_win32.h"

namespace {

// The child's text with room for a terminator after the 255 characters it may hold.
constexpr int editTextBytes = 257;

class NumberEdit : public Widget {
public:
    NumberEdit(const ControlRecord& record, const WidgetHost& host);
    ~NumberEdit() override;

    void bind(const CallbackTable& table, const ControlRecord& record, void* client) override;
    void draw() override;
    void click() override {}  // the child window takes its own clicks
    bool wantsFocus() const override { return true; }
    int32_t loseFocus() override;
    void refreshValue() override;
    int32_t validateChange() override;

private:
    // The child's text as the validator left it; the validator's code.
    int32_t validate(char (&text)[editTextBytes], int32_t& value);
    void setText(const char* text);
    void warn(int32_t message);

    NumberEditRecord record_;  // its two colours are kept as stored; nothing paints with them
    GdiObject<HFONT> font_;
    HWND child_ = nullptr;
    NumberValidator validator_ = nullptr;
    // True while this widget itself moves the child's text or focus (writing a value, showing a
    // warning, being destroyed): the notifications that causes are not the user's.
    bool muted_ = false;
};

NumberEdit::NumberEdit(const ControlRecord& record, const WidgetHost& widgetHost)
    : Widget(record, widgetHost), font_(CreateWidgetFont(fontSmall, 0)) {
    const std::vector<uint8_t> bytes = loadRecord(resourceTypeNumberEdit, record.recordId);
    readNumberEditRecord(bytes.data(), bytes.size(), record_);
    child_ = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, drawRect.x, drawRect.y,
                             drawRect.width, drawRect.height, static_cast<HWND>(host.window),
                             reinterpret_cast<HMENU>(static_cast<intptr_t>(record.recordId)),
                             static_cast<HINSTANCE>(host.instance), nullptr);
    if (!child_) return;
    SendMessageA(child_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    setText(record_.initialText.c_str());
}

NumberEdit::~NumberEdit() {
    muted_ = true;  // destroying a focused child reports a focus loss
    if (child_) DestroyWindow(child_);
}

void NumberEdit::bind(const CallbackTable& table, const ControlRecord& record, void* client) {
    Widget::bind(table, record, client);
    validator_ = table.resolve<NumberValidator>(record_.validatorIndex);
}

void NumberEdit::draw() {
    RECT r = {0, 0, drawRect.width, drawRect.height};
    InvalidateRect(child_, &r, FALSE);
    UpdateWindow(child_);
    paintLabel();
}

int32_t NumberEdit::validate(char (&text)[editTextBytes], int32_t& value) {
    text[0] = 0;
    if (child_) GetWindowTextA(child_, text, editTextBytes - 1);  // at most 255 characters
    int32_t length = static_cast<int32_t>(lstrlenA(text));
    value = 0;
    const int32_t code = validator_(owner, text, &length, record_.validatorArg1, record_.validatorArg2, &value);
    text[editTextBytes - 1] = 0;  // whatever the validator wrote, the text ends inside the buffer
    return code;
}

int32_t NumberEdit::validateChange() {
    if (!validator_ || muted_) return 1;
    char text[editTextBytes];
    int32_t value;
    const ValidationOutcome outcome = outcomeWhileTyping(validate(text, value));
    if (outcome.accepted) {
        notifyChange(value, value);
        return 1;
    }
    warn(outcome.message);
    return 0;
}

int32_t NumberEdit::loseFocus() {
    if (!validator_ || muted_) return 0;
    char text[editTextBytes];
    int32_t value;
    const ValidationOutcome outcome = outcomeAtFocusLoss(validate(text, value));
    if (outcome.accepted) {
        setText(text);  // the validator may have normalised it
        draw();
        notifyChange(value, value);
        return 1;
    }
    warn(outcome.message);
    draw();
    return 0;
}

void NumberEdit::refreshValue() {
    int32_t value;
    if (askValue(value)) setText(formatEditValue(value).c_str());
}

void NumberEdit::setText(const char* text) {
    // The change this reports is the client's own value coming back, not an edit: validating
    // it would send the rounded text back to the client as a new value.
    muted_ = true;
    if (child_) SetWindowTextA(child_, text);
    muted_ = false;
}

void NumberEdit::warn(int32_t message) {
    if (message == 0) return;
    const std::string text = loadString(stringListInputErrors, message);
    // The box takes the focus from the child: that is not the user leaving the field.
    muted_ = true;
    MessageBoxA(GetActiveWindow(), text.c_str(), nullptr, MB_OK | MB_ICONWARNING);
    muted_ = false;
}

}  // namespace

std::unique_ptr<Widget> createNumberEdit(const ControlRecord& record, const WidgetHost& host) {
    return std::make_unique<NumberEdit>(record, host);
}
