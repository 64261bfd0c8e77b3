/*
 * Shows the about box as a popup centred on the screen and sized from a dialog record. It draws
 * the first item's picture and, when the record has exactly four items, the version string at the
 * fourth item. ShowAboutBox sets up the palette, reads the template and runs the box's own message
 * loop. A click or a close command destroys the window, and the quit message posted on destruction
 * ends that loop. The window procedure finds its AboutBox through the pointer passed at creation
 * and kept in the window's user data. A file-level flag keeps a second box from opening while one
 * is shown.
 */
#include "dialog/about_box_win32.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>

#include "base/module_instance.h"
#include "data/resource_file.h"
#include "data/shared_palette.h"
#include "dialog/resource_dialog.h"
#include "draw/bitmap_drawing_win32.h"
#include "draw/gdi_scope_win32.h"
#include "draw/palette_setup_win32.h"
#include "widgets/widget_picture.h"
#include "widgets/widget_text_win32.h"

namespace {

const char className[] = "SplashClass";
constexpr DWORD windowStyle = WS_POPUP | WS_DLGFRAME;

// The short version string: the counted string 6 bytes into vers 1; empty without one.
std::string versionText(ResourceFile& resources) {
    std::string text;
    if (ResourceRef* ref = resources.getResource(resourceTypeVersion, 1)) {
        if (ref->length > 6) {
            // Byte 6 is the string's length and the text starts at byte 7; the length is clamped
            // to the bytes present, so a resource of length 10 claiming 20 characters yields 3.
            const uint32_t length = std::min<uint32_t>(ref->data[6], ref->length - 7);
            text.assign(reinterpret_cast<const char*>(ref->data + 7), length);
        }
        resources.releaseResource(ref);
    }
    return text;
}

// The palette for the box's picture; inside a dialog the dialog's stays (the calls nest).
class PaletteScope {
public:
    PaletteScope() { setUpPalette(); }
    ~PaletteScope() { releasePalette(); }
};

class AboutBox {
public:
    AboutBox(ResourceFile& resources, DialogTemplate record) : resources_(resources), record_(std::move(record)) {}

    int32_t run();
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l);

private:
    LRESULT onMessage(UINT message, WPARAM w, LPARAM l);
    void onActivate(bool active);
    void onPaint();
    void close();

    ResourceFile& resources_;
    DialogTemplate record_;
    std::unique_ptr<Bitmap> picture_;
    std::string version_;
    HWND window_ = nullptr;
};

void registerClass() {
    WNDCLASSA c = {};
    c.lpfnWndProc = &AboutBox::procedure;
    c.hInstance = static_cast<HINSTANCE>(moduleInstance());
    c.hCursor = LoadCursor(nullptr, IDC_ARROW);
    c.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    c.lpszClassName = className;
    // Registration is attempted on every run and its result is ignored.
    RegisterClassA(&c);  // already registered by an earlier box: that class serves as well
}

int32_t AboutBox::run() {
    HWND owner = GetActiveWindow();
    registerClass();
    RECT r;
    // Centres the client area: on a 1024-pixel screen a 400-wide record gives left 312.
    // AdjustWindowRect then grows the rectangle by the frame, so the client area keeps the
    // record's size.
    r.left = (GetSystemMetrics(SM_CXSCREEN) - record_.width) / 2;
    r.top = (GetSystemMetrics(SM_CYSCREEN) - record_.height) / 2;
    r.right = r.left + record_.width;
    r.bottom = r.top + record_.height;
    AdjustWindowRect(&r, windowStyle, FALSE);
    version_ = versionText(resources_);
    // Only the first item's picture id is used; an id of 0 or below, or no items, means no
    // picture.
    const int32_t pictureId = record_.items.empty() ? 0 : record_.items[0].pictureId;
    if (pictureId > 0) picture_ = loadWidgetPicture(&resources_, pictureId);
    // Passing this as the creation parameter lets the procedure bind the window to this object at
    // WM_NCCREATE.
    window_ = CreateWindowExA(0, className, record_.title, windowStyle, r.left, r.top, r.right - r.left,
                              r.bottom - r.top, owner, nullptr, static_cast<HINSTANCE>(moduleInstance()), this);
    // When creation fails, the call returns at once without entering the loop.
    if (!window_) return 0;
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
    MSG message;
    // The loop ends on the WM_QUIT posted at WM_DESTROY, or when GetMessageA reports an error with
    // -1.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}

LRESULT CALLBACK AboutBox::procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    // WM_NCCREATE carries the creation parameters. Setting window_ here lets onMessage use it for
    // messages sent before CreateWindowExA returns.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(l);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        static_cast<AboutBox*>(create->lpCreateParams)->window_ = window;
    }
    auto* self = reinterpret_cast<AboutBox*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Messages arriving before WM_NCCREATE, or after WM_DESTROY has cleared the pointer, get
    // default handling.
    if (!self) return DefWindowProcA(window, message, w, l);
    return self->onMessage(message, w, l);
}

LRESULT AboutBox::onMessage(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_DESTROY:
        // Clearing the pointer keeps the messages that follow destruction away from the object.
        SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
        PostQuitMessage(0);
        return 0;
    case WM_ACTIVATE: onActivate(LOWORD(w) != WA_INACTIVE); break;
    // Being shown takes the focus and the capture as activation does; being hidden releases the
    // capture.
    case WM_SHOWWINDOW: onActivate(w != 0); break;
    case WM_SETFOCUS: return 1;
    case WM_PAINT: onPaint(); return 0;
    // The box holds the mouse, so a click anywhere on the screen lands here.
    case WM_CLOSE:
    case WM_LBUTTONDOWN: close(); return 0;
    }
    return DefWindowProcA(window_, message, w, l);
}

void AboutBox::onActivate(bool active) {
    if (active) {
        SetFocus(window_);
        SetCapture(window_);
    } else if (GetCapture() == window_) {
        ReleaseCapture();
    }
}

void AboutBox::onPaint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    // Painting is skipped when the update rectangle is empty; BeginPaint and EndPaint still pair
    // up.
    if (!IsRectEmpty(&paint.rcPaint)) {
        if (picture_ && !record_.items.empty()) {
            const DialogItem& first = record_.items[0];
            drawBitmap(*picture_, dc, first.x, first.y, first.width, first.height);
        }
        // The version text is drawn only for a four-item record. Its zero-size rectangle at item
        // 3's corner, together with DT_NOCLIP, draws the single line starting at that point.
        if (record_.items.size() == 4) {
            GdiObject<HFONT> font(CreateWidgetFont(fontNormal, 0));
            // The previous font is restored only when a new one was selected, because creating the
            // font can fail.
            const HGDIOBJ oldFont = font.get() ? SelectObject(dc, font.get()) : nullptr;
            const int oldMode = SetBkMode(dc, TRANSPARENT);
            const COLORREF oldColour = SetTextColor(dc, paletteWhite);
            RECT at = {record_.items[3].x, record_.items[3].y, record_.items[3].x, record_.items[3].y};
            DrawTextA(dc, version_.c_str(), static_cast<int>(version_.size()), &at,
                      DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
            SetTextColor(dc, oldColour);
            SetBkMode(dc, oldMode);
            if (oldFont) SelectObject(dc, oldFont);
        }
    }
    EndPaint(window_, &paint);
}

// DestroyWindow leads to WM_DESTROY, which posts the quit message that ends run's loop.
void AboutBox::close() {
    picture_.reset();
    if (GetCapture() == window_) ReleaseCapture();
    DestroyWindow(window_);
}

bool showing = false;

}  // namespace

int32_t ShowAboutBox(ResourceFile& resources, int32_t dialogId) {
    // A nested call while a box is open returns 0 and shows nothing.
    if (showing) return 0;
    // PaletteScope releases the palette on every return, the early ones included.
    PaletteScope palette;
    DialogTemplate record = resources.getDialogTemplate(dialogId);
    // A record with no size shows nothing; a missing DITL, for example, gives a zero rectangle.
    if (record.width <= 0 || record.height <= 0) return 0;
    showing = true;
    AboutBox box(resources, std::move(record));
    // run always returns 0, so the box's answer is 0 in every case.
    const int32_t answer = box.run();
    showing = false;
    return answer;
}

int32_t ShowAboutBox(int32_t dialogId) {
    ResourceFile* resources = currentResourceFile();
    // Without a current resource file nothing is shown and the result is 0.
    return resources ? ShowAboutBox(*resources, dialogId) : 0;
}
