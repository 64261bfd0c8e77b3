/*
 * Polls the top-level windows on a second thread for a visible dialog-class window of this
 * process. It records the window's text, caption, owner and icon, saves the first one as a picture
 * when asked, and posts OK to close it. The thread starts in the constructor and runs until finish
 * sets stop_ and joins it. boxes_ is shared between the two threads under mutex_.
 */
#include "message_box_watcher.h"

#include "module_fixture.h"

namespace {

struct Search {
    DWORD process;
    HWND found;
};

// Returning FALSE stops EnumWindows at the first match; other processes' windows and hidden ones
// are passed over.
BOOL CALLBACK findBox(HWND window, LPARAM l) {
    auto* search = reinterpret_cast<Search*>(l);
    char className[16] = {};
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == search->process && IsWindowVisible(window) &&
        GetClassNameA(window, className, sizeof className) && std::string(className) == "#32770") {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND visibleBoxOfThisProcess() {
    Search search = {GetCurrentProcessId(), nullptr};
    EnumWindows(findBox, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool showsWarningIcon(HWND box) {
    const HICON warning = LoadIcon(nullptr, IDI_WARNING);
    for (int id : {0x0440, 0x0014}) {  // the icon's control id differs between systems
        if (HWND icon = GetDlgItem(box, id))
            return reinterpret_cast<HICON>(SendMessageA(icon, STM_GETICON, 0, 0)) == warning;
    }
    return false;
}

}  // namespace

MessageBoxWatcher::MessageBoxWatcher(const std::string& picture) {
    thread_ = std::thread([this, picture] { watch(picture); });
}

void MessageBoxWatcher::watch(const std::string& picture) {
    while (!stop_) {
        HWND box = visibleBoxOfThisProcess();
        if (!box) {
            Sleep(50);
            continue;
        }
        Sleep(300);  // let it paint before the picture
        Box seen;
        char buffer[512] = {};
        GetDlgItemTextA(box, 0xFFFF, buffer, sizeof buffer);
        seen.text = buffer;
        GetWindowTextA(box, buffer, sizeof buffer);
        seen.caption = buffer;
        seen.owner = GetWindow(box, GW_OWNER);
        seen.warningIcon = showsWarningIcon(box);
        // saved_ becomes true only on a successful save, so a failed save is tried again on the
        // next box.
        if (!picture.empty() && !saved_) saved_ = saveWindowPicture(box, picture);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            boxes_.push_back(seen);
        }
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        // Under a loaded machine Wine can take seconds to take a box down; count it once.
        for (DWORD start = GetTickCount(); IsWindow(box) && GetTickCount() - start < 30000;) Sleep(20);
    }
}

std::vector<MessageBoxWatcher::Box> MessageBoxWatcher::finish() {
    stop_ = true;
    // The destructor calls finish again, so the join is skipped once the thread has already been
    // joined.
    if (thread_.joinable()) thread_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    return boxes_;
}
