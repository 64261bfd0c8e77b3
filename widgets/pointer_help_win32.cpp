/*
 * Shows pointer help two ways: a popup tooltip window and a help line drawn into a rectangle of
 * the dialog. TooltipManager registers the tip's window class, whose procedure sizes the window to
 * its text and paints it; update creates or destroys the tip as the widget under the pointer
 * changes. HelpLine saves the pixels under its rectangle when built and draws them back before
 * each text and when the pointer leaves every widget.
 */
#include "widgets/pointer_help_win32.h"

#include "draw/bitmap_drawing_win32.h"
#include "draw/gdi_scope_win32.h"
#include "widgets/control_record.h"
#include "widgets/tooltip_placement.h"
#include "widgets/widget_text_win32.h"

const char tooltipWindowClass[] = "VXToolTips";

namespace {

constexpr DWORD tipStyle = WS_POPUP | WS_BORDER;
constexpr int tipInset = 3;

// Sizes itself to its text when the text is set, and paints it on pale yellow.
LRESULT CALLBACK tipProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    // The user data holds the manager only after show stores it, so messages before that get
    // default handling.
    const bool ours = GetWindowLongPtrA(window, GWLP_USERDATA) != 0;
    if (ours && message == WM_SETTEXT) {
        const char* text = reinterpret_cast<const char*>(l);
        // The text wraps at 150 pixels and DT_CALCRECT extends the bottom to fit the lines.
        RECT r = {0, 0, 150, 50};
        {
            // Measured with the paint font on the screen DC; the block releases both before the
            // window is resized.
            WindowDC screen(nullptr);
            GdiObject<HFONT> font(CreateWidgetFont(fontSmall, 0));
            Selection selected(screen.get(), font.get());
            DrawTextA(screen.get(), text, -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        }
        AdjustWindowRectEx(&r, tipStyle, FALSE, 0);
        // The border is added to the text size, then 3 pixels on each side: text 100 wide gives
        // the border plus 106, matching the inset WM_PAINT removes.
        InflateRect(&r, tipInset, tipInset);
        SetWindowPos(window, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (ours && message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        RECT client;
        GetClientRect(window, &client);
        GdiObject<HBRUSH> yellow(CreateSolidBrush(RGB(255, 255, 128)));
        FillRect(dc, &client, yellow.get());
        char text[256] = {};
        GetWindowTextA(window, text, sizeof text);
        GdiObject<HFONT> font(CreateWidgetFont(fontSmall, 0));
        Selection selected(dc, font.get());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        InflateRect(&client, -tipInset, -tipInset);
        DrawTextA(dc, text, -1, &client, DT_WORDBREAK | DT_NOPREFIX);
        EndPaint(window, &ps);
        return 1;
    }
    return DefWindowProcA(window, message, w, l);
}

}  // namespace

TooltipManager::TooltipManager(const WidgetHost& host) : host_(host) {
    WNDCLASSA c = {};
    c.style = CS_HREDRAW | CS_SAVEBITS;
    c.lpfnWndProc = tipProcedure;
    c.cbWndExtra = 4;
    c.hInstance = static_cast<HINSTANCE>(host.instance);
    c.hCursor = LoadCursor(nullptr, IDC_ARROW);
    c.lpszClassName = tooltipWindowClass;
    RegisterClassA(&c);  // a class left from an earlier dialog is reused
}

TooltipManager::~TooltipManager() { hide(); }

void TooltipManager::hide() {
    if (tip_) DestroyWindow(tip_);
    tip_ = nullptr;
}

void TooltipManager::update(Widget* under, bool pointerInDialog) {
    if (!tooltipsOn()) {
        hide();
        return;
    }
    Widget* w = pointerInDialog ? under : nullptr;
    // A positive index shows at tooltipRect and stays current, so lingering on the widget keeps
    // one tip; a negative one shows at the anchor after tooltipRect is called, and again only when
    // the code changes.
    if (w && w != current_) {
        const int32_t code = w->tooltipIndex();
        if (code > 0) {
            const WidgetRect r = w->tooltipRect();
            show(r.x, r.y, w->loadString(stringListTooltips, code));
            current_ = w;
        } else if (code < 0 && code != lastNegative_) {
            w->tooltipRect();
            show(w->anchorX(), w->anchorY(), w->loadString(stringListTooltips, -code));
            current_ = nullptr;
            lastNegative_ = code;
        }
    } else if (!w && current_) {
        current_ = nullptr;
        hide();
    }
}

void TooltipManager::show(int32_t x, int32_t y, const std::string& text) {
    // One tip at a time: each show destroys the previous window.
    hide();
    HWND dialog = static_cast<HWND>(host_.window);
    tip_ = CreateWindowExA(0, tooltipWindowClass, "", tipStyle, 0, 0, 0, 0, dialog, nullptr,
                           static_cast<HINSTANCE>(host_.instance), nullptr);
    if (!tip_ || text.empty()) return;
    // Must come before SetWindowTextA, or the procedure would not size the window to the text.
    SetWindowLongPtrA(tip_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowTextA(tip_, text.c_str());
    RECT tip, owner;
    GetWindowRect(tip_, &tip);
    GetWindowRect(dialog, &owner);
    TooltipScreen screen;
    screen.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    screen.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    screen.dialogLeft = owner.left;
    screen.dialogTop = owner.top;
    screen.captionHeight = GetSystemMetrics(SM_CYCAPTION);
    screen.cursorHeight = GetSystemMetrics(SM_CYCURSOR);
    screen.tipWidth = tip.right - tip.left;
    screen.tipHeight = tip.bottom - tip.top;
    const TooltipPosition p = placeTooltip(x, y, screen);
    // Shown without activation, so the dialog keeps the focus.
    SetWindowPos(tip_, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateWindow(tip_);
}

HelpLine::HelpLine(WidgetRect rect, const WidgetHost& host) : host_(host), rect_(rect) {
    WindowDC dc(static_cast<HWND>(host.window));
    captureBitmap(savedBackground_, dc.get(), rect.x, rect.y, rect.width, rect.height);
    // The text gets one pixel less; restoreBackground adds it back, so a 200-wide line writes in
    // 199 and restores all 200.
    rect_.width = int16_t(rect_.width - 1);
}

void HelpLine::update(Widget* w) {
    if (w && w != current_) {
        std::string text;
        const int32_t code = w->helpText(text);
        // 0 or more is a fixed text, shown once per widget; below -1, a text shown again only when
        // the code changes; -1 shows nothing.
        if (code >= 0) {
            drawText(text);
            current_ = w;
            lastCode_ = 0;
        } else if (code < -1 && code != lastCode_) {
            drawText(text);
            current_ = nullptr;
            lastCode_ = code;
        }
    } else if (!w && (current_ || lastCode_ != 0)) {
        // Leaving every control clears the line, also after a position-dependent text, so
        // coming back to the same item shows its text again.
        restoreBackground();
        current_ = nullptr;
        lastCode_ = 0;
    }
}

void HelpLine::restoreBackground() {
    WindowDC dc(static_cast<HWND>(host_.window));
    drawBitmap(savedBackground_, dc.get(), rect_.x, rect_.y, rect_.width + 1, rect_.height);
}

void HelpLine::drawText(const std::string& text) {
    // Clears the previous text first, since the new one is drawn transparent.
    restoreBackground();
    WindowDC dc(static_cast<HWND>(host_.window));
    GdiObject<HFONT> font(CreateWidgetFont(0, 1));
    Selection selected(dc.get(), font.get());
    SetBkMode(dc.get(), TRANSPARENT);
    SetTextColor(dc.get(), RGB(0, 0, 0));
    RECT r = {rect_.x, rect_.y, rect_.x + rect_.width, rect_.y + rect_.height};
    DrawTextA(dc.get(), text.data(), int(text.size()), &r, DT_SINGLELINE | DT_NOPREFIX);
}
