// DrawPad (DRAW): an 8-bit grey bitmap of its own size, stretched into drawRect. The client
// decides at each press how the drag is tracked and which rubber-band circle it shows, and
// paints into the bitmap through the services it was handed at Bind.
#include "data/bitmap.h"
#include "data/shared_palette.h"
#include "draw/gdi_scope_win32.h"
#include "widgets/draw_pad_logic.h"
#include "widgets/pad_win32.h"
#include "widgets/widget_kinds.h"

namespace {

// The feedback circle, drawn by inverting pixels so that drawing it again takes it away. It is
// drawn only when it changes: redrawn on every poll it would blink.
class RubberBand {
public:
    explicit RubberBand(HDC dc) : dc_(dc), pen_(CreatePen(PS_SOLID, 1, RGB(255, 255, 255))) {}
    ~RubberBand() { hide(); }
    RubberBand(const RubberBand&) = delete;
    RubberBand& operator=(const RubberBand&) = delete;

    void show(FeedbackCircle circle) {
        if (circle == shown_) return;
        invert(shown_);
        invert(circle);
        shown_ = circle;
    }
    // The pad was repainted over it.
    void forget() { shown_ = {}; }
    void hide() {
        invert(shown_);
        shown_ = {};
    }

private:
    void invert(FeedbackCircle c) const {
        if (c.radius <= 0) return;
        // An outline without fill; an arc whose ends meet leaves its end pixel out on some systems.
        Selection pen(dc_, pen_.get());
        Selection hollow(dc_, GetStockObject(NULL_BRUSH));
        const int oldMode = SetROP2(dc_, R2_XORPEN);
        Ellipse(dc_, c.x - c.radius, c.y - c.radius, c.x + c.radius, c.y + c.radius);
        SetROP2(dc_, oldMode);
    }

    HDC dc_;
    GdiObject<HPEN> pen_;
    FeedbackCircle shown_{};
};

class DrawPad : public Widget {
public:
    DrawPad(const ControlRecord& r, const WidgetHost& h)
        : Widget(r, h), record_(readDrawPadRecord(loadRecord(kindDrawPad, r.recordId))) {
        // Without a size (no record) there is nothing to paint; a size that cannot be had
        // ends the dialog like any other failed allocation.
        if (record_.bitmapWidth <= 0 || record_.bitmapHeight <= 0) return;
        if (!bitmap_.create(8, record_.bitmapWidth, record_.bitmapHeight, colourKindGrey)) throw WidgetBuildError{};
    }

    void bind(const CallbackTable& table, const ControlRecord& r, void* client) override {
        Widget::bind(table, r, client);
        onPress_ = table.resolve<DrawPadPress>(record_.pressIndex);
        onRelease_ = table.resolve<DrawPadRelease>(record_.releaseIndex);
        if (auto registration = table.resolve<DrawPadRegistration>(record_.registerIndex))
            registration(owner, static_cast<void*>(this), service(&DrawPad::pixelsService),
                         service(&DrawPad::repaintService));
    }

    void draw() override {
        WindowDC dc(dialogWindow(*this));
        stretch(dc.get());
    }

    void click() override {
        HWND window = dialogWindow(*this);
        const PadPoint s = pressPoint(*this, window);
        WindowDC dc(window);
        const int saved = SaveDC(dc.get());
        IntersectClipRect(dc.get(), drawRect.x, drawRect.y, drawRect.x + drawRect.width,
                          drawRect.y + drawRect.height);

        int32_t dragMode = drawPadNoDrag, feedback = feedbackNone, threshold = 0, circleSize = 0;
        int32_t rowBytes = 0;
        uint8_t* top = bitmap_.topRow(rowBytes);
        const PadPoint press = toBitmap(s);
        if (onPress_)
            onPress_(owner, &dragMode, &feedback, &threshold, &circleSize, top, width(), height(), rowBytes,
                     press.x, press.y);

        if (dragMode == drawPadNoDrag) {
            notifyChange(press.x, press.y);
            stretch(dc.get());
        } else {
            track(window, dc.get(), s, dragMode, feedback, threshold, circleSize);
        }
        if (onRelease_) onRelease_(owner, top, width(), height(), rowBytes);
        stretch(dc.get());
        RestoreDC(dc.get(), saved);
    }

    void refreshValue() override {
        int32_t ignored = 0;
        askValue(ignored);
    }

private:
    void track(HWND window, HDC dc, PadPoint s, int32_t dragMode, int32_t feedback, int32_t threshold,
               int32_t circleSize) {
        HiddenCursor hidden(feedback == feedbackAroundPress);
        DrawPadDrag drag(dragMode, threshold, s);
        {
            RubberBand band(dc);
            while (ButtonStillDown()) {
                const PadPoint q = pointerIn(window);
                const DrawPadDrag::Poll poll = drag.poll(q);
                if (poll.report) {
                    const PadPoint b = toBitmap(q);
                    notifyChange(b.x, b.y);
                }
                if (poll.moved) {
                    stretch(dc);
                    band.forget();
                }
                band.show(feedbackCircle(feedback, s, q, circleSize, drawRect, width()));
                if (!poll.moved) waitForPointer();
            }
        }
        if (drag.reportsRelease()) {
            const PadPoint b = toBitmap(drag.lastPolled());
            notifyChange(b.x, b.y);
            stretch(dc);
        }
    }

    PadPoint toBitmap(PadPoint client) const { return drawPadBitmapPoint(client, drawRect, width(), height()); }
    int32_t width() const { return bitmap_.empty() ? 0 : record_.bitmapWidth; }
    int32_t height() const { return bitmap_.empty() ? 0 : record_.bitmapHeight; }

    void stretch(HDC dc) const {
        if (bitmap_.empty() || !dc) return;
        HPALETTE palette = sharedPalette().paletteMode ? static_cast<HPALETTE>(sharedPalette().palette) : nullptr;
        PaletteSelection selected(dc, palette);
        const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
        int32_t length = 0;
        StretchDIBits(dc, drawRect.x, drawRect.y, drawRect.width, drawRect.height, 0, 0, width(), height(),
                      bitmap_.storedRows(length), reinterpret_cast<const BITMAPINFO*>(bitmap_.info()),
                      DIB_RGB_COLORS, SRCCOPY);
        SetStretchBltMode(dc, oldMode);
    }

    // The services handed to the client, called with the pad as their object.
    template <typename F>
    static MemberReference service(F function) {
        return MemberReference{reinterpret_cast<void (*)()>(function), 0, 0, 0};
    }
    static uint8_t* pixelsService(void* pad, int32_t* rowBytes, int32_t* width, int32_t* height) {
        auto* self = static_cast<DrawPad*>(pad);
        int32_t step = 0;
        uint8_t* top = self->bitmap_.topRow(step);
        if (rowBytes) *rowBytes = step;
        if (width) *width = self->width();
        if (height) *height = self->height();
        return top;
    }
    static void repaintService(void* pad) { static_cast<DrawPad*>(pad)->draw(); }

    DrawPadRecord record_;
    Bitmap bitmap_;  // 8-bit, grey table
    DrawPadPress onPress_ = nullptr;
    DrawPadRelease onRelease_ = nullptr;
};

}  // namespace

std::unique_ptr<Widget> createDrawPad(const ControlRecord& record, const WidgetHost& host) {
    return std::make_unique<DrawPad>(record, host);
}
