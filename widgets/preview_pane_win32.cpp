// The preview pane: a 32-bit DIB section the client renders into piece by piece while the
// dialog is idle, shown once the client first asks for it; until then a placeholder picture.
#include <windows.h>

#include <algorithm>

#include "draw/bitmap_drawing_win32.h"
#include "draw/dib_section.h"
#include "draw/gdi_scope_win32.h"
#include "widgets/preview_pane_logic.h"
#include "widgets/widget_kinds.h"
#include "widgets/widget_picture.h"

namespace {

class PreviewPane : public Widget {
public:
    PreviewPane(const ControlRecord& record, const WidgetHost& widgetHost) : Widget(record, widgetHost) {
        const std::vector<uint8_t> bytes = loadRecord(resourceTypePreviewPane, record.recordId);
        readPreviewPaneRecord(bytes.data(), bytes.size(), record_);
        // Without a bitmap (a size the system refuses) there is nothing to render or show.
        bitmap_.create(host.window, 32, record_.bitmapWidth, record_.bitmapHeight, colourKindPalette);
    }

    void bind(const CallbackTable& table, const ControlRecord& record, void* client) override {
        Widget::bind(table, record, client);
        renderer_ = table.resolve<PreviewRender>(record_.rendererIndex);
        if (auto hook = table.resolve<PreviewRegistration>(record_.registerIndex))
            hook(owner, this, memberReference(&showRect), memberReference(&restart), record_.bitmapWidth,
                 record_.bitmapHeight);
    }

    void draw() override {
        WindowDC dc(static_cast<HWND>(host.window));
        if (shown_) {
            const PreviewArea all = shownArea(0, 0, record_.bitmapWidth, record_.bitmapHeight);
            bitmap_.drawPart(dc.get(), drawRect.x, drawRect.y, all.width, all.height, 0, 0);
            return;
        }
        const std::unique_ptr<Bitmap> placeholder = loadWidgetPicture(host.resources, record_.placeholderPicture);
        if (!placeholder) return;
        const BitmapSize size = placeholder->size();
        drawBitmap(*placeholder, dc.get(), drawRect.x, drawRect.y, std::min<int32_t>(drawRect.width, size.width),
                   std::min<int32_t>(drawRect.height, size.height));
    }

    void click() override {}
    int32_t idleWanted() const override { return renderState_; }
    int32_t idleQuery2() const override { return 1; }
    void idleAction2() override { renderState_ = 0; }

    void idleStep() override {
        if (renderState_ == previewIdle) return;
        int32_t rowStep = 0;
        auto* pixels = reinterpret_cast<uint32_t*>(bitmap_.pixels(rowStep));
        if (!renderer_ || !pixels) {
            renderState_ = previewIdle;  // nothing could ever be rendered
            return;
        }
        // The top row and a negative row length: row y of the picture is pixels + y × rowLength.
        renderState_ = renderer_(owner, renderState_, pixels, record_.bitmapWidth, record_.bitmapHeight,
                                 rowStep / 4);
    }

private:
    PreviewArea shownArea(int32_t x, int32_t y, int32_t width, int32_t height) const {
        return previewShowArea(record_.bitmapWidth, record_.bitmapHeight, drawRect.width, drawRect.height, x, y,
                               width, height);
    }

    // The services handed to the client, called with the pane as object.
    static void showRect(void* pane, void* /*pixels*/, int32_t x, int32_t y, int32_t width, int32_t height) {
        auto* self = static_cast<PreviewPane*>(pane);
        self->shown_ = true;
        const PreviewArea area = self->shownArea(x, y, width, height);
        if (area.whole) {
            self->draw();
        } else if (area.width > 0 && area.height > 0) {
            WindowDC dc(static_cast<HWND>(self->host.window));
            self->bitmap_.drawPart(dc.get(), self->drawRect.x + area.x, self->drawRect.y + area.y, area.width,
                                   area.height, area.x, area.y);
        }
    }
    static void restart(void* pane) { static_cast<PreviewPane*>(pane)->idleAction2(); }

    PreviewPaneRecord record_;
    DibSection bitmap_;
    PreviewRender renderer_ = nullptr;
    bool shown_ = false;
    int32_t renderState_ = previewIdle;  // nothing renders before the first restart
};

}  // namespace

std::unique_ptr<Widget> createPreviewPane(const ControlRecord& record, const WidgetHost& host) {
    return std::make_unique<PreviewPane>(record, host);
}
