// TrackPad (TRAK): a 32-bit bitmap the client paints through its pad callback. Drag modes hide
// the cursor and report motion from the press point, warping the cursor back after each
// report so a drag never runs into the screen's edge.
#include "data/bitmap.h"
#include "data/resource_file.h"
#include "draw/bitmap_drawing_win32.h"
#include "draw/gdi_scope_win32.h"
#include "widgets/pad_win32.h"
#include "widgets/track_pad_logic.h"
#include "widgets/widget_kinds.h"

namespace {

LPCSTR cursorName(PadCursor cursor) {
    switch (cursor) {
    case PadCursor::sizeWE: return IDC_SIZEWE;
    case PadCursor::sizeNS: return IDC_SIZENS;
    case PadCursor::sizeAll: return IDC_SIZEALL;
    default: return IDC_ARROW;
    }
}

class TrackPad : public Widget {
public:
    TrackPad(const ControlRecord& r, const WidgetHost& h)
        : Widget(r, h), record_(readTrackPadRecord(loadRecord(kindTrackPad, r.recordId))),
          mode_(trackPadMode(record_.mode)) {
        const int32_t width = drawRect.width, height = drawRect.height;
        if (width <= 0 || height <= 0) return;  // nothing to paint: the pad only reports clicks
        std::unique_ptr<Bitmap> picture(
            host.resources && record_.backgroundPicture != -1 ? host.resources->getPicture(record_.backgroundPicture)
                                                              : nullptr);
        if (!pixels_.create(32, width, height, colourKindPalette) ||
            !makePadBackground(picture.get(), width, height, background_))
            throw WidgetBuildError{};
    }

    void bind(const CallbackTable& table, const ControlRecord& r, void* client) override {
        Widget::bind(table, r, client);
        padCallback_ = table.resolve<PadPicture>(record_.padCallbackIndex);
    }

    void command(int32_t, int32_t, int32_t redrawMode) override {
        report({0, 0}, padPhaseRepaint, true);
        // A pad on a hidden page must not paint over the page that is shown.
        if (redrawMode != redrawNone) blit();
    }

    void draw() override {
        if (!refreshed_) {
            refreshed_ = true;
            refreshValue();  // the client paints before the first blit
        }
        blit();
    }

    void click() override {
        HWND window = dialogWindow(*this);
        const PadPoint s = pressPoint(*this, window);
        {
            HiddenCursor hidden;
            if (mode_.drag == PadDrag::single) {
                report({0, 0}, padPhaseMoved, false);
                blit();
            } else {
                track(window, s);
            }
        }
        notifyChange(0, 0);
    }

    void refreshValue() override {
        int32_t value = 0;
        askValue(value);
        report(refreshMotion(record_.mode, value), padPhaseRepaint, true);
    }

    int32_t idleWanted() const override { return mode_.idle ? 1 : -1; }

    void idleStep() override {
        if (!mode_.idle) return;
        report({0, 0}, padPhaseIdle, true);
        blit();
    }

    void hover(bool entering) override {
        if (mode_.hoverCursor == PadCursor::unchanged) return;
        SetCursor(LoadCursor(nullptr, entering ? cursorName(mode_.hoverCursor) : IDC_ARROW));
        if (mode_.hoverReports) report({0, 0}, entering ? padPhaseEntered : padPhaseLeft, false);
    }

    bool wantsDoubleClickOK() const override { return mode_.doubleClickOK; }

private:
    void track(HWND window, PadPoint s) {
        POINT screen = {s.x, s.y};
        ClientToScreen(window, &screen);
        while (ButtonStillDown()) {
            const PadMotion motion = dragMotion(record_.mode, s, pointerIn(window), drawRect);
            if (motion.dx == 0 && motion.dy == 0) {
                waitForPointer();
                continue;
            }
            report(motion, padPhaseMoved, true);
            blit();
            // The next poll measures from the press point again.
            if (mode_.drag == PadDrag::relative) SetCursorPos(screen.x, screen.y);
        }
    }

    // Hands the bitmap to the client; a fresh background first when the report asks for one.
    void report(PadMotion motion, int32_t phase, bool freshBackground) {
        if (pixels_.empty()) return;
        if (freshBackground) pixels_.fillFrom24(background_);
        if (!padCallback_) return;
        int32_t step = 0;
        auto* top = reinterpret_cast<uint32_t*>(pixels_.topRow(step));
        padCallback_(owner, motion.dx, motion.dy, top, step / 4, drawRect.height, drawRect.width, phase,
                     record_.mode);
    }

    void blit() const {
        WindowDC dc(dialogWindow(*this));
        drawBitmap(pixels_, dc.get(), drawRect.x, drawRect.y, drawRect.width, drawRect.height);
    }

    TrackPadRecord record_;
    TrackPadMode mode_;
    Bitmap pixels_;      // 32-bit, 0x00RRGGBB, what the client paints and the pad shows
    Bitmap background_;  // 24-bit, the pad's size
    PadPicture padCallback_ = nullptr;
    bool refreshed_ = false;
};

}  // namespace

std::unique_ptr<Widget> createTrackPad(const ControlRecord& record, const WidgetHost& host) {
    return std::make_unique<TrackPad>(record, host);
}
