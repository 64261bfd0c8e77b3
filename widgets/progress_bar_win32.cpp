// The progress bar: a black bar growing from the left over the dialog pixels saved under it,
// driven by the client through the step and start services it registers.
#include <windows.h>

#include "draw/gdi_scope_win32.h"
#include "widgets/progress_bar_logic.h"
#include "widgets/saved_background_win32.h"
#include "widgets/widget_kinds.h"

namespace {

class ProgressBar : public Widget {
public:
    ProgressBar(const ControlRecord& record, const WidgetHost& widgetHost) : Widget(record, widgetHost) {
        const std::vector<uint8_t> bytes = loadRecord(resourceTypeProgressBar, record.recordId);
        readProgressBarRecord(bytes.data(), bytes.size(), record_);
        // The background is captured at full width before drawRect loses one pixel. From then on
        // the step width, every restore and every fill use the narrower width, and restore puts
        // back only the left part of what was saved.
        background_.capture(static_cast<HWND>(host.window), drawRect);
        drawRect.width -= 1;
    }

    void bind(const CallbackTable& table, const ControlRecord& record, void* client) override {
        Widget::bind(table, record, client);
        // The hook gets the owner, this bar as object, and the two services. Without a resolved
        // registration nothing ever calls step or start, so the bar stays empty.
        if (auto hook = table.resolve<ProgressRegistration>(record_.registerIndex))
            hook(owner, this, memberReference(&step), memberReference(&start));
    }

    void draw() override {
        // A full repaint first clears to the saved pixels and then paints the fill as far as the
        // current progress.
        restoreBackground();
        paintBar();
    }

    void click() override {}

private:
    // A step paints over what is there without restoring first, since the fill only grows.
    // Example: count 4 over width 99 gives steps of 24.75; after 3 steps progress is 74.25 and 74
    // pixels are filled.
    static void step(void* bar) {
        auto* self = static_cast<ProgressBar*>(bar);
        self->steps_.advance();
        self->paintBar();
    }
    // Progress goes back to 0 and the saved pixels erase any earlier run's bar. Nothing is painted
    // until the first step.
    static void start(void* bar, int32_t count) {
        auto* self = static_cast<ProgressBar*>(bar);
        self->steps_.start(count, self->drawRect.width);
        self->restoreBackground();
    }

    void restoreBackground() const { background_.restore(static_cast<HWND>(host.window), drawRect); }
    void paintBar() const {
        const int32_t filled = steps_.filledWidth(drawRect.width);
        // With no fill, no DC is taken at all.
        if (filled <= 0) return;
        WindowDC dc(static_cast<HWND>(host.window));
        // FillRect leaves out the right edge, so exactly filled columns are painted, starting at
        // drawRect.x.
        RECT bar = {drawRect.x, drawRect.y, drawRect.x + filled, drawRect.y + drawRect.height};
        FillRect(dc.get(), &bar, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }

    ProgressBarRecord record_;
    ProgressSteps steps_;
    SavedBackground background_;
};

}  // namespace

std::unique_ptr<Widget> createProgressBar(const ControlRecord& record, const WidgetHost& host) {
    return std::make_unique<ProgressBar>(record, host);
}
