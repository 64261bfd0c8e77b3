// The text panel: text the client may replace at any time, painted by the client's text
// painter over the dialog pixels saved under the panel when it was built.
#include <windows.h>

#include "data/mac_roman.h"
#include "widgets/saved_background_win32.h"
#include "widgets/text_panel_logic.h"
#include "widgets/widget_kinds.h"

namespace {

class TextPanel : public Widget {
public:
    TextPanel(const ControlRecord& record, const WidgetHost& widgetHost) : Widget(record, widgetHost) {
        const std::vector<uint8_t> bytes = loadRecord(resourceTypeTextPanel, record.recordId);
        readTextPanelRecord(bytes.data(), bytes.size(), !systemLanguageIsJapanese(), record_);
        text_ = record_.text;
        background_.capture(static_cast<HWND>(host.window), drawRect);
        drawRect.width -= 1;
    }

    void bind(const CallbackTable& table, const ControlRecord& record, void* client) override {
        Widget::bind(table, record, client);
        textPainter_ = table.resolve<LabelPainter>(record_.textPainterIndex);
        if (auto hook = table.resolve<TextRegistration>(record_.registerIndex))
            hook(owner, this, memberReference(&setTextFromList), memberReference(&setText));
    }

    void draw() override {
        background_.restore(static_cast<HWND>(host.window), drawRect);
        paintLabel();
        if (!textPainter_) return;
        uint8_t text[256];
        toCountedString(text_, text);
        textPainter_(owner, host.window, drawRect.x, drawRect.y, drawRect.width, drawRect.height, text, enabled);
    }

    void click() override {}

private:
    // The services handed to the client, called with the panel as object.
    static void setTextFromList(void* panel, int32_t list, int32_t index) {
        auto* self = static_cast<TextPanel*>(panel);
        self->text_ = self->loadString(list, index);
        self->draw();
    }
    static void setText(void* panel, const char* text) {
        auto* self = static_cast<TextPanel*>(panel);
        self->text_ = panelText(text);
        self->draw();
    }

    TextPanelRecord record_;
    std::string text_;
    SavedBackground background_;
    LabelPainter textPainter_ = nullptr;
};

}  // namespace

std::unique_ptr<Widget> createTextPanel(const ControlRecord& record, const WidgetHost& host) {
    return std::make_unique<TextPanel>(record, host);
}
