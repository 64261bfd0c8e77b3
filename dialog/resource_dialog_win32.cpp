// The dialog window: building it from the data file, the modal loop, the window procedure and
// closing.
//
//   the dialog object ......... ResourceDialog
//   building .................. build and its steps, in the order the window needs them
//   the loop .................. runModal
//   messages .................. onMessage and the onX handlers
//   client services ........... the three DialogServices and RunResourceDialog
#include <windows.h>

#include <memory>
#include <new>
#include <vector>

#include "base/module_instance.h"
#include "data/resource_file.h"
#include "dialog/control_list.h"
#include "dialog/dialog_records.h"
#include "dialog/resource_dialog.h"
#include "draw/palette_setup_win32.h"
#include "widgets/pointer_help_win32.h"
#include "widgets/tooltip_placement.h"
#include "widgets/widget_kinds.h"

namespace {

// result_ stays resultRunning while the loop runs. close sets Ok or Cancel, and runModal turns
// them into 1 or 0.
constexpr int32_t resultRunning = 0, resultOk = 1, resultCancel = -1;
// Native buttons are numbered from 2000 in template order. In onCommand, 2000 means OK and any
// higher id means Cancel.
constexpr int32_t firstNativeButtonId = 2000;
// The same style goes to AdjustWindowRect and CreateWindowExA, so the client area keeps the
// template's size.
constexpr DWORD windowStyle = WS_POPUP | WS_CAPTION | WS_BORDER | WS_SYSMENU;

// What ends a build early: the dialog is torn down and answers Cancel.
struct BuildAbort {};

// One object per RunResourceDialog call: build, then runModal, then the destructor. The window's
// GWLP_USERDATA points back to it, and procedure routes messages through that.
class ResourceDialog {
public:
    // The resource file is captured when the object is made; build aborts if there is none.
    ResourceDialog(int32_t dialogId, const CallbackTable& callbacks, void* client, int32_t modal,
                   DialogChangeCallback changeCallback, int32_t* position, int32_t flags)
        : dialogId_(dialogId), callbacks_(callbacks), client_(client), modal_(modal != 0),
          changeCallback_(changeCallback), position_(position), flags_(flags),
          resources_(currentResourceFile()) {}
    // Also tears down a dialog whose build threw part way.
    ~ResourceDialog() { destroy(); }

    void build();
    int runModal();
    void destroy();

    // The client's services, handed out as member references by the init callback.
    static void selectPage(void* dialog, int32_t groupId, int32_t page);
    static void setControlState(void* dialog, int32_t controlId, int32_t op, int32_t value);
    static void refreshAll(void* dialog);

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT onMessage(UINT message, WPARAM w, LPARAM l);
    void onPaint();
    void onCommand(WPARAM w, LPARAM l);
    void onMouseMove(int32_t x, int32_t y);
    void onButtonDown(int32_t x, int32_t y);
    void click(int32_t x, int32_t y, int32_t modifier);
    void close(int32_t result);
    void drawEverything(bool withItems);
    void giveIdleTime();

    void createWindow(const DialogTemplate& dialogTemplate);
    void buildItems(const DialogTemplate& dialogTemplate);
    void buildControls(const DialogSetup& setup);
    void buildPageGroups(const DialogSetup& setup);
    void buildRules();
    WidgetHost widgetHost() const { return WidgetHost{window_, moduleInstance(), resources_}; }

    int32_t dialogId_;
    CallbackTable callbacks_;
    void* client_;
    bool modal_;
    DialogChangeCallback changeCallback_;
    int32_t* position_;
    int32_t flags_;
    ResourceFile* resources_;

    // Null before creation and after close; procedure uses this to ignore late messages.
    HWND window_ = nullptr;
    HWND owner_ = nullptr;
    int32_t result_ = resultRunning;
    // Keeps the idle callback from running until build has finished its setup.
    bool ready_ = false;
    DialogIdleCallback idleCallback_ = nullptr;
    int32_t nextIdleTick_ = 0;
    ControlList controls_;
    // Template buttons and pictures, kept in reverse template order.
    std::vector<std::unique_ptr<Widget>> items_;  // template items: buttons and pictures
    std::unique_ptr<HelpLine> helpLine_;
    std::unique_ptr<TooltipManager> tooltips_;
};

// ---- Building --------------------------------------------------------------------------------

void ResourceDialog::build() {
    if (!resources_) throw BuildAbort{};
    owner_ = GetActiveWindow();
    // Disables the owner while a modal dialog runs. Both close and destroy enable it again.
    if (modal_ && owner_) EnableWindow(owner_, FALSE);

    const DialogTemplate dialogTemplate = resources_->getDialogTemplate(dialogId_);
    // Without a window nothing could end the loop: a dialog the file lacks is cancelled.
    if (dialogTemplate.width <= 0 || dialogTemplate.height <= 0) throw BuildAbort{};
    const std::vector<uint8_t> setupBytes = resources_->resourceBytes(resourceTypeDialogSetup, dialogId_);
    DialogSetup setup;
    if (!readDialogSetup(setupBytes.data(), setupBytes.size(), setup)) throw BuildAbort{};

    // The window and template items are shown before controls and page groups are built.
    createWindow(dialogTemplate);
    buildItems(dialogTemplate);
    idleCallback_ = callbacks_.resolve<DialogIdleCallback>(setup.idleCallbackIndex);
    // The first idle call comes no sooner than 60 ticks, about 1020 ms, after this point.
    nextIdleTick_ = DialogTick() + idleFirstDelayTicks;
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);

    buildControls(setup);
    buildPageGroups(setup);
    // The init callback receives the three services; the browser's registerBrowserDialog is one
    // such row.
    if (auto init = callbacks_.resolve<DialogInit>(setup.initCallbackIndex)) {
        init(client_, this, memberReference(&ResourceDialog::selectPage),
             memberReference(&ResourceDialog::setControlState), memberReference(&ResourceDialog::refreshAll));
    }
    const std::vector<uint8_t> lineBytes = resources_->resourceBytes(resourceTypeHelpLine, dialogId_);
    const WidgetRect line = readHelpLineRect(lineBytes.data(), lineBytes.size());
    // The help line is created only when the file gives it a non-empty rectangle.
    if (line.width != 0 && line.height != 0) helpLine_ = std::make_unique<HelpLine>(line, widgetHost());
    tooltips_ = std::make_unique<TooltipManager>(widgetHost());
    // From here the idle callback may run. Rules are built and evaluated next, with no redraw,
    // because drawEverything below paints everything once.
    ready_ = true;

    buildRules();
    controls_.refreshValues();
    controls_.evaluateAllRules(redrawNone);
    for (Widget* w : controls_.controls())
        if (w->idleQuery2() != -1) w->idleAction2();

    SetFocus(window_);
    SetActiveWindow(window_);
    InvalidateRect(window_, nullptr, FALSE);
    UpdateWindow(window_);
    drawEverything(true);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

void ResourceDialog::createWindow(const DialogTemplate& t) {
    // Class styles are fixed at registration. A separate class name is used so that double clicks
    // reach WM_LBUTTONDBLCLK only when requested.
    const bool doubleClicks = flags_ & dialogFlagDoubleClicks;
    const char* className = doubleClicks ? "MainWndClass2C" : "MainWndClass";
    WNDCLASSA c = {};
    c.style = CS_OWNDC | (doubleClicks ? CS_DBLCLKS : 0);
    c.lpfnWndProc = &ResourceDialog::procedure;
    c.cbWndExtra = 4;
    c.hInstance = static_cast<HINSTANCE>(moduleInstance());
    c.hCursor = LoadCursor(nullptr, IDC_ARROW);
    c.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    c.lpszClassName = className;
    // Registering a name that already exists fails; the earlier class with the same settings is
    // then used.
    RegisterClassA(&c);  // a class left from an earlier run is reused

    HDC screen = GetDC(nullptr);
    const int screenWidth = GetDeviceCaps(screen, HORZRES), screenHeight = GetDeviceCaps(screen, VERTRES);
    ReleaseDC(nullptr, screen);
    RECT r;
    // (-1, -1) or a null position centres the dialog. Example: a screen 1920 wide and a template
    // 600 wide give left = 660.
    if (position_ && !(position_[0] == -1 && position_[1] == -1)) {
        r.left = position_[0];
        r.top = position_[1];
    } else {
        r.left = (screenWidth - t.width) / 2;
        r.top = (screenHeight - t.height) / 2;
    }
    r.right = r.left + t.width;
    r.bottom = r.top + t.height;
    // Grows the rectangle outward by the caption and border, so the client origin stays at r's
    // left and top.
    AdjustWindowRect(&r, windowStyle, FALSE);
    window_ = CreateWindowExA(0, className, t.title, windowStyle, r.left, r.top, r.right - r.left,
                              r.bottom - r.top, owner_, nullptr, static_cast<HINSTANCE>(moduleInstance()), nullptr);
    if (!window_) throw BuildAbort{};
    // Until this point procedure finds no dialog and passes messages to DefWindowProcA.
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void ResourceDialog::buildItems(const DialogTemplate& t) {
    int32_t nextButtonId = firstNativeButtonId;
    for (const DialogItem& item : t.items) {
        std::unique_ptr<Widget> widget;
        if (item.kind == dialogItemButton) widget = createNativeButton(item, nextButtonId++, widgetHost());
        else if (item.kind == dialogItemPicture) widget = createDialogPicture(item, widgetHost());
        // Inserting at the front reverses the order. drawEverything therefore draws earlier
        // template items last, on top.
        if (widget) items_.insert(items_.begin(), std::move(widget));
    }
}

void ResourceDialog::buildControls(const DialogSetup& setup) {
    for (int32_t id = setup.firstControlId; id < setup.firstControlId + setup.controlCount; ++id) {
        const std::vector<uint8_t> bytes = resources_->resourceBytes(resourceTypeControl, id);
        ControlRecord record;
        // A control whose record is missing or unreadable is skipped; the ids after it are still
        // built.
        if (!readControlRecord(bytes.data(), bytes.size(), record)) continue;
        std::unique_ptr<Widget> widget;
        try {
            widget = createWidget(record, widgetHost());
        } catch (const std::bad_alloc&) {
            continue;  // a control that cannot be allocated is not built; the others are
        }
        if (!widget) continue;
        widget->bind(callbacks_, record, client_);
        widget->id = id;
        // If there are several number edits, the last one built holds the first focus.
        if (record.kind == kindNumberEdit) controls_.focus = widget.get();
        controls_.add(std::move(widget));
    }
}

void ResourceDialog::buildPageGroups(const DialogSetup& setup) {
    PageGroups& groups = controls_.groups();
    groups.firstId = setup.firstGroupId;
    for (int32_t k = 0; k < setup.groupCount; ++k) {
        // Group ids run consecutively from firstGroupId.
        const std::vector<uint8_t> bytes = resources_->resourceBytes(resourceTypePageGroup, setup.firstGroupId + k);
        PageGroupRecord record{};
        // A group the file lacks has no pages: its widgets are never shown.
        if (!readPageGroupRecord(bytes.data(), bytes.size(), record)) record = PageGroupRecord{};
        groups.groups.push_back(std::make_unique<PageGroup>(setup.firstGroupId + k, record, widgetHost()));
        // Runs after the window has been shown and updated, before any control is drawn.
        groups.groups.back()->captureBackground();
    }
    // Runs only after every group exists, so each control can be filed into its group.
    controls_.fileIntoPages();
}

void ResourceDialog::buildRules() {
    for (Widget* w : controls_.controls()) {
        // Rules are looked up under each control's id.
        const std::vector<uint8_t> bytes = resources_->resourceBytes(resourceTypeRules, w->id);
        const std::vector<StoredRule> rules = readRules(bytes.data(), bytes.size());
        if (!rules.empty()) controls_.setRules(*w, rules);
    }
}

// Can run after close: window_ is then null, and enabling the owner a second time does no harm.
void ResourceDialog::destroy() {
    if (window_) {
        DestroyWindow(window_);
        window_ = nullptr;
    }
    if (modal_ && owner_) EnableWindow(owner_, TRUE);
    owner_ = nullptr;
    items_.clear();
    controls_.clear();
    helpLine_.reset();
    tooltips_.reset();
}

// ---- The loop --------------------------------------------------------------------------------

void ResourceDialog::giveIdleTime() {
    // Each live control that wants idle time steps once per pass of the loop.
    for (Widget* w : controls_.controls())
        if (controls_.live(*w) && w->idleWanted() != -1) w->idleStep();
}

int ResourceDialog::runModal() {
    while (result_ == resultRunning) {
        giveIdleTime();
        bool idleWork = false;
        for (Widget* w : controls_.controls())
            idleWork = idleWork || (controls_.live(*w) && w->idleWanted() != -1);
        MSG message;
        // With nothing to render, sleep until input arrives instead of spinning a core; the
        // idle callback runs on arriving messages only, so a timeout of one interval keeps its
        // rhythm.
        if (!idleWork && !PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE))
            MsgWaitForMultipleObjects(0, nullptr, FALSE, idleIntervalTicks * 17, QS_ALLINPUT);
        // Drains every queued message. A close during dispatch sets result_, which ends the outer
        // loop once the queue is empty.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            const int32_t now = DialogTick();
            if (ready_ && now >= nextIdleTick_) {
                if (idleCallback_) idleCallback_(client_);
                nextIdleTick_ = now + idleIntervalTicks;
            }
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    // Cancel, like any result other than Ok, answers 0.
    return result_ == resultOk ? 1 : 0;
}

// ---- Messages --------------------------------------------------------------------------------

LRESULT CALLBACK ResourceDialog::procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    auto* dialog = reinterpret_cast<ResourceDialog*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Ignores messages arriving before SetWindowLongPtrA and after close has nulled window_.
    if (!dialog || dialog->window_ != window) return DefWindowProcA(window, message, w, l);
    try {
        return dialog->onMessage(message, w, l);
    } catch (...) {
        // Nothing thrown may cross into the system: a failing control ends the dialog.
        dialog->close(resultCancel);
        return 0;
    }
}

LRESULT ResourceDialog::onMessage(UINT message, WPARAM w, LPARAM l) {
    // Signed, so positions left of or above the client area (under capture) come out negative.
    const int32_t x = short(LOWORD(l)), y = short(HIWORD(l));
    switch (message) {
    case WM_PAINT: onPaint(); return 0;
    case WM_CLOSE: close(resultCancel); return 0;
    case WM_CHAR:
        // Enter means OK and Escape means Cancel. Other characters go to DefWindowProcA.
        if (w == VK_RETURN) close(resultOk);
        else if (w == VK_ESCAPE) close(resultCancel);
        else break;
        return 0;
    case WM_COMMAND: onCommand(w, l); return 0;
    // Nothing posts a quit here; only result_ ends the loop.
    case WM_DESTROY: return 0;
    case WM_SETCURSOR:
        // Over the client area the controls choose the cursor (pads hide it or show their own).
        if (LOWORD(l) == HTCLIENT) return TRUE;
        break;
    // After the controls see it, the move still goes to DefWindowProcA.
    case WM_MOUSEMOVE: onMouseMove(x, y); break;
    case WM_LBUTTONDOWN: onButtonDown(x, y); return 0;
    // Pairs with SetCapture in onButtonDown, so a drag that leaves the window still reports to it.
    case WM_LBUTTONUP: ReleaseCapture(); return 0;
    case WM_LBUTTONDBLCLK:
        // Arrives only with the double-click class; a control that accepts it closes the dialog
        // with OK.
        if (controls_.doubleClickAccepts(x, y)) close(resultOk);
        return 0;
    default: break;
    }
    return DefWindowProcA(window_, message, w, l);
}

void ResourceDialog::onPaint() {
    PAINTSTRUCT ps;
    BeginPaint(window_, &ps);
    // Any non-empty update region repaints the whole dialog, template items included.
    if (!IsRectEmpty(&ps.rcPaint)) drawEverything(true);
    EndPaint(window_, &ps);
}

void ResourceDialog::onCommand(WPARAM w, LPARAM l) {
    const int id = LOWORD(w), code = HIWORD(w);
    HWND child = reinterpret_cast<HWND>(l);
    if (code == EN_KILLFOCUS) {
        if (controls_.focus) controls_.focus->loseFocus();
    } else if (code == EN_CHANGE) {
        // A change the focused edit rejects puts the focus back into that edit.
        if (controls_.focus && controls_.focus->validateChange() != 1) SetFocus(child);
    } else if (code == 0 && child) {
        if (id == firstNativeButtonId) close(resultOk);
        else if (id > firstNativeButtonId) close(resultCancel);
        else SetFocus(child);
    }
}

void ResourceDialog::onMouseMove(int32_t x, int32_t y) {
    Widget* under = controls_.hoverTarget(x, y);
    if (helpLine_) helpLine_->update(under);
    if (tooltips_) {
        POINT pointer;
        RECT frame;
        GetCursorPos(&pointer);
        GetWindowRect(window_, &frame);
        tooltips_->update(under, PtInRect(&frame, pointer) != 0);
    }
    controls_.trackHover(under);
}

void ResourceDialog::onButtonDown(int32_t x, int32_t y) {
    SetCapture(window_);
    // When Ctrl and Shift are both held, Ctrl wins.
    const int32_t modifier = GetKeyState(VK_CONTROL) < 0 ? modifierCtrl
                             : GetKeyState(VK_SHIFT) < 0 ? modifierShift
                                                         : modifierNone;
    click(x, y, modifier);
}

void ResourceDialog::click(int32_t x, int32_t y, int32_t modifier) {
    Widget* target = controls_.clickTarget(x, y);
    if (!target) return;
    // Moves the focus only to a control that wants it and does not already have it; the old holder
    // is told first.
    if (target->wantsFocus() && target != controls_.focus) {
        if (controls_.focus) controls_.focus->loseFocus();
        controls_.focus = target;
        target->gainFocus();
    }
    // The modifier is in effect only for the duration of this click.
    if (modifier != modifierNone) target->setModifier(modifier);
    target->pressX = x;
    target->pressY = y;
    target->click();
    if (modifier != modifierNone) target->clearModifier();
    if (changeCallback_) changeCallback_(client_);
    // After the change callback, only the rules that name this control are evaluated, and they
    // repaint.
    controls_.evaluateRulesNaming(*target, redrawPaint);
}

void ResourceDialog::close(int32_t result) {
    // A second close, for example WM_CLOSE after Enter, does nothing.
    if (!window_) return;
    result_ = result;
    items_.clear();
    // Enabling the owner before destroying the window lets activation go back to the owner.
    if (modal_ && owner_) EnableWindow(owner_, TRUE);
    POINT origin = {0, 0};
    ClientToScreen(window_, &origin);
    // Stores the client origin, so a later run given this position opens in the same place.
    if (position_) {
        position_[0] = origin.x;
        position_[1] = origin.y;
    }
    if (tooltips_) tooltips_->hide();
    HWND window = window_;
    // window_ is nulled before DestroyWindow, so messages sent during destruction fall through to
    // DefWindowProcA.
    window_ = nullptr;
    DestroyWindow(window);
}

void ResourceDialog::drawEverything(bool withItems) {
    // Order matters: template items first, then page groups, then controls outside any group
    // (pageGroup -1) on top.
    if (withItems)
        for (auto& item : items_) item->draw();
    for (auto& group : controls_.groups().groups) group->repaint();
    for (Widget* w : controls_.controls())
        if (w->pageGroup == -1) w->draw();
}

// ---- Client services -------------------------------------------------------------------------

void ResourceDialog::selectPage(void* dialog, int32_t groupId, int32_t page) {
    static_cast<ResourceDialog*>(dialog)->controls_.selectPage(groupId, page);
}

void ResourceDialog::setControlState(void* dialog, int32_t controlId, int32_t op, int32_t value) {
    static_cast<ResourceDialog*>(dialog)->controls_.setControlState(controlId, op, value);
}

void ResourceDialog::refreshAll(void* dialog) {
    auto* self = static_cast<ResourceDialog*>(dialog);
    self->controls_.refreshValues();
    // New values can turn a switch on or off: what follows it by its rules follows it now,
    // before anything is drawn.
    self->controls_.evaluateAllRules(redrawNone);
    // After close only the values and rules are updated; nothing is drawn.
    if (self->window_) self->drawEverything(false);
}

}  // namespace

// One tick is 17 ms of GetTickCount.
int32_t DialogTick() { return int32_t(GetTickCount() / 17); }

int RunResourceDialog(int32_t dialogId, const CallbackTable& callbacks, void* client, int32_t modal,
                      DialogChangeCallback changeCallback, int32_t* position, int32_t flags) {
    // The palette is released on every path, since every failure below is caught.
    setUpPalette();
    setTooltipsOn(false);
    int answer = 0;
    try {
        ResourceDialog dialog(dialogId, callbacks, client, modal, changeCallback, position, flags);
        // A build failure or out-of-memory answers 0. The object's destructor then tears down
        // whatever part was built.
        try {
            dialog.build();
            answer = dialog.runModal();
        } catch (const BuildAbort&) {
        } catch (const WidgetBuildError&) {
        } catch (const std::bad_alloc&) {
        }
    } catch (...) {
        // Anything else thrown, including from construction or destruction, also answers 0.
        answer = 0;
    }
    releasePalette();
    return answer;
}
