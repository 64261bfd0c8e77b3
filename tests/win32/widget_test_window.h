// A real window for widget tests: it paints its widgets and hands them clicks the way the
// dialog does (the last added widget under the pointer that is enabled wins), and it plays real
// pointer and keyboard input through SendInput on a second thread while this one pumps
// messages, so the widgets' own tracking loops see a real button and a real pointer. Like the
// dialog, it hands a native edit child's change and focus-loss notifications to the focus widget.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "widgets/widget.h"

class WidgetTestWindow {
public:
    // A popup whose client area of the given size starts at screen (left, top).
    WidgetTestWindow(int width, int height, int left = 120, int top = 120);
    ~WidgetTestWindow();
    WidgetTestWindow(const WidgetTestWindow&) = delete;
    WidgetTestWindow& operator=(const WidgetTestWindow&) = delete;

    HWND window() const { return window_; }
    WidgetHost host(ResourceFile* resources) const;
    // The window keeps the widget and paints and clicks it from now on.
    Widget& add(std::unique_ptr<Widget> widget);
    void paint();

    // One step of scripted input in client coordinates.
    struct Step {
        enum Kind { move, press, release, wait, key, stall } kind;
        int x = 0, y = 0;  // move
        int milliseconds = 0;  // wait; stall: how long the window's thread stops handling messages
        char character = 0;  // key: pressed and released on the keyboard
    };
    // Plays the steps with real input while this thread dispatches messages; returns once the
    // steps are played and the queue is drained.
    void play(const std::vector<Step>& steps);
    void click(int x, int y);
    void drag(const std::vector<POINT>& path);  // press at the first point, release at the last
    void pump(int milliseconds);
    // Types the text on the keyboard into whatever has the focus, one key at a time.
    void type(const std::string& text);

    // What the window shows, as a BMP file among the test artifacts.
    bool saveScreenshot(const std::string& name) const;
    // The colour of one client pixel, read from the window.
    COLORREF pixel(int x, int y) const;

    int clicksDispatched = 0;
    // Gets ValidateChange on every edit change (the focus goes back to the edit when it does
    // not answer 1) and LoseFocus when the edit loses the focus.
    Widget* focusWidget = nullptr;
    std::vector<int> buttonClicks;  // ids of the native buttons clicked

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l);

private:
    LRESULT onMessage(UINT message, WPARAM w, LPARAM l);
    void onCommand(int id, int code, HWND control);

    HWND window_ = nullptr;
    int left_, top_;
    std::vector<std::unique_ptr<Widget>> widgets_;
};

// Steps, for readability at the call site.
inline WidgetTestWindow::Step moveTo(int x, int y) { return {WidgetTestWindow::Step::move, x, y, 0}; }
inline WidgetTestWindow::Step pressButton() { return {WidgetTestWindow::Step::press, 0, 0, 0}; }
inline WidgetTestWindow::Step releaseButton() { return {WidgetTestWindow::Step::release, 0, 0, 0}; }
inline WidgetTestWindow::Step pause(int ms) { return {WidgetTestWindow::Step::wait, 0, 0, ms}; }
// The window's thread is busy for a while (a preview step, say): the next steps queue up.
inline WidgetTestWindow::Step stall(int ms) { return {WidgetTestWindow::Step::stall, 0, 0, ms}; }
inline WidgetTestWindow::Step keyPress(char c) { return {WidgetTestWindow::Step::key, 0, 0, 0, c}; }
