/*
 * Runs widgets in a real popup window and feeds them real input. The constructor registers the
 * class once and stores this object in the window's user data, so the shared procedure routes
 * messages to onMessage. onMessage paints every widget, gives a left press to the last added
 * enabled widget under it, and passes edit and button notifications to onCommand. play sends
 * scripted input from a second thread through SendInput while the calling thread keeps pumping
 * messages, so a widget's tracking loop, running inside the press handler, sees a real button and
 * pointer. click, drag and type build step lists for play, and pixel and saveScreenshot read back
 * what the window shows.
 */
#include "widget_test_window.h"

#include <atomic>
#include <thread>

#include "module_fixture.h"

namespace {

// Posted by a stall step. Its wParam is how long the window's thread sleeps inside the handler, so
// input sent meanwhile waits in the queue.
constexpr UINT stallMessage = WM_APP + 7;

const char className[] = "AurelindWidgetTest";

void registerClass() {
    // Only the first call registers; every later window reuses the class.
    static bool registered = false;
    if (registered) return;
    WNDCLASSA c = {};
    c.style = CS_OWNDC;
    c.lpfnWndProc = &WidgetTestWindow::procedure;
    c.hInstance = GetModuleHandleA(nullptr);
    c.hCursor = LoadCursor(nullptr, IDC_ARROW);
    c.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    c.lpszClassName = className;
    RegisterClassA(&c);
    registered = true;
}

void sendPointer(DWORD flags, int screenX, int screenY) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    // SendInput's absolute coordinates run from 0 to 65535 across the screen, and this maps a
    // pixel onto that range with rounding. For example, on a 1920-wide screen x = 140 gives (140 *
    // 65535 + 960) / 1919 = 4781.
    input.mi.dx = (screenX * 65535 + width / 2) / (width - 1);
    input.mi.dy = (screenY * 65535 + height / 2) / (height - 1);
    // MOVE is always set, so a press or release also lands on the point of the last move step.
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    SendInput(1, &input, sizeof input);
}

// The key that types c (with Shift when the layout needs it), or the character itself as a
// Unicode keystroke when no key of the layout types it.
void sendKey(char c) {
    INPUT keys[4] = {};
    int count = 0;
    auto add = [&](WORD vk, WORD scan, DWORD flags) {
        keys[count].type = INPUT_KEYBOARD;
        keys[count].ki.wVk = vk;
        keys[count].ki.wScan = scan;
        keys[count].ki.dwFlags = flags;
        ++count;
    };
    // The low byte is the virtual key and bit 0 of the high byte is Shift. -1 means no key of the
    // layout types c.
    const SHORT mapped = VkKeyScanA(c);
    if (mapped == -1) {
        // The char's byte value, read as unsigned, is sent as the UTF-16 code unit.
        add(0, static_cast<unsigned char>(c), KEYEVENTF_UNICODE);
        add(0, static_cast<unsigned char>(c), KEYEVENTF_UNICODE | KEYEVENTF_KEYUP);
    } else {
        const bool shift = (mapped >> 8) & 1;
        const WORD vk = LOBYTE(mapped);
        // Shift goes down before the key and up after it, so the layout produces the shifted
        // character.
        if (shift) add(VK_SHIFT, 0, 0);
        add(vk, 0, 0);
        add(vk, 0, KEYEVENTF_KEYUP);
        if (shift) add(VK_SHIFT, 0, KEYEVENTF_KEYUP);
    }
    // All events go in one SendInput call, so no other input is interleaved between them.
    SendInput(count, keys, sizeof keys[0]);
}

}  // namespace

WidgetTestWindow::WidgetTestWindow(int width, int height, int left, int top) : left_(left), top_(top) {
    registerClass();
    RECT r = {left, top, left + width, top + height};
    // Grows the rect by any frame the style adds, so the client area is width by height at (left,
    // top).
    AdjustWindowRect(&r, WS_POPUP, FALSE);
    window_ = CreateWindowExA(0, className, "widget test", WS_POPUP, r.left, r.top, r.right - r.left,
                              r.bottom - r.top, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    // procedure finds this object through this pointer. Messages sent during CreateWindowExA,
    // before this line, get default handling.
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    UpdateWindow(window_);
    // Lets the first activation and paint messages be handled before the test draws or clicks.
    pump(50);
}

WidgetTestWindow::~WidgetTestWindow() {
    focusWidget = nullptr;  // destroying a focused edit reports a focus loss
    // Widgets are released while the window still exists. DestroyWindow and the final pump then
    // handle the messages that destruction sends.
    widgets_.clear();
    DestroyWindow(window_);
    pump(10);
}

WidgetHost WidgetTestWindow::host(ResourceFile* resources) const {
    WidgetHost h;
    h.window = window_;
    h.instance = GetModuleHandleA(nullptr);
    h.resources = resources;
    return h;
}

// Later widgets are drawn over earlier ones and win presses, because onMessage searches from the
// back.
Widget& WidgetTestWindow::add(std::unique_ptr<Widget> widget) {
    widgets_.push_back(std::move(widget));
    return *widgets_.back();
}

void WidgetTestWindow::paint() {
    // Flushes so the drawing is finished before pixel or a screenshot reads the window.
    for (auto& w : widgets_) w->draw();
    GdiFlush();
}

LRESULT CALLBACK WidgetTestWindow::procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    auto* self = reinterpret_cast<WidgetTestWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // No user data (messages during creation) or a window that is not this object's gets default
    // handling.
    if (!self || self->window_ != window) return DefWindowProcA(window, message, w, l);
    return self->onMessage(message, w, l);
}

LRESULT WidgetTestWindow::onMessage(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint validate the update region so WM_PAINT stops repeating. The
        // widgets then draw through their own device contexts.
        BeginPaint(window_, &ps);
        EndPaint(window_, &ps);
        paint();
        return 0;
    }
    case WM_LBUTTONDOWN: {
        // Capture keeps the button-up message coming to this window even if the pointer leaves it.
        SetCapture(window_);
        const int x = short(LOWORD(l)), y = short(HIWORD(l));
        // At most one widget gets the press. Its click runs inside this handler and may loop until
        // the button is up, which is why play sends input from another thread.
        for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it) {
            Widget& widget = **it;
            if (widget.enabled == 1 && widget.hitRect.contains(x, y)) {
                ++clicksDispatched;
                widget.pressX = x;
                widget.pressY = y;
                widget.click();
                break;
            }
        }
        return 0;
    }
    case WM_LBUTTONUP:
        ReleaseCapture();
        return 0;
    case stallMessage:
        // Blocks this thread inside the handler, so the input sent meanwhile waits in the queue.
        Sleep(DWORD(w));
        return 0;
    case WM_COMMAND:
        onCommand(LOWORD(w), HIWORD(w), reinterpret_cast<HWND>(l));
        return 0;
    default:
        return DefWindowProcA(window_, message, w, l);
    }
}

void WidgetTestWindow::onCommand(int id, int code, HWND control) {
    switch (code) {
    case EN_CHANGE:
        // A change that validateChange does not answer with 1 puts the focus back on the edit that
        // sent it.
        if (focusWidget && focusWidget->validateChange() != 1) SetFocus(control);
        break;
    case EN_KILLFOCUS:
        if (focusWidget) focusWidget->loseFocus();
        break;
    case BN_CLICKED:
        buttonClicks.push_back(id);
        break;
    }
}

void WidgetTestWindow::pump(int milliseconds) {
    // Drains the queue at least once, even for 0 ms.
    const DWORD end = GetTickCount() + DWORD(milliseconds);
    do {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        Sleep(1);
    } while (GetTickCount() < end);
}

void WidgetTestWindow::play(const std::vector<Step>& steps) {
    SetForegroundWindow(window_);
    // Atomic because the player thread sets it while this thread reads it.
    std::atomic<bool> done{false};
    const int left = left_, top = top_;
    std::thread player([&] {
        // The pointer position carries over between steps. Before any move step, a press or
        // release goes to screen (0, 0).
        int x = 0, y = 0;
        for (const Step& step : steps) {
            switch (step.kind) {
            case Step::move:
                x = left + step.x;
                y = top + step.y;
                sendPointer(0, x, y);
                break;
            case Step::press: sendPointer(MOUSEEVENTF_LEFTDOWN, x, y); break;
            case Step::release: sendPointer(MOUSEEVENTF_LEFTUP, x, y); break;
            case Step::wait: Sleep(step.milliseconds); break;
            case Step::key: sendKey(step.character); break;
            // Posted rather than sent, so it queues behind the earlier input. No 30 ms pause
            // follows it.
            case Step::stall: PostMessageA(window_, stallMessage, WPARAM(step.milliseconds), 0); break;
            }
            if (step.kind != Step::stall) Sleep(30);  // let each event reach the window before the next
        }
        done = true;
    });
    while (!done) pump(5);
    player.join();
    // Another 100 ms after the last step handles whatever the final events caused.
    pump(100);
}

void WidgetTestWindow::click(int x, int y) {
    play({moveTo(x, y), pressButton(), releaseButton()});
}

void WidgetTestWindow::type(const std::string& text) {
    // One key per play: a key that raises a message box must not leave the next one to the box.
    for (char c : text) play({keyPress(c)});
}

void WidgetTestWindow::drag(const std::vector<POINT>& path) {
    if (path.empty()) return;
    // The press is at the first point, each later point is a move, and the release is at the last
    // point. A one-point path is a click there.
    std::vector<Step> steps = {moveTo(path.front().x, path.front().y), pressButton()};
    for (size_t i = 1; i < path.size(); ++i) steps.push_back(moveTo(path[i].x, path[i].y));
    steps.push_back(releaseButton());
    play(steps);
}

bool WidgetTestWindow::saveScreenshot(const std::string& name) const {
    return saveWindowPicture(window_, artifactPath(name));
}

// GetPixel returns CLR_INVALID for a pixel outside the window's clipping region.
COLORREF WidgetTestWindow::pixel(int x, int y) const {
    HDC dc = GetDC(window_);
    COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window_, dc);
    return colour;
}
