// Answers the message boxes this process shows, from a second thread: while the tested code
// waits in its box, the watcher finds the box, reads it, keeps a picture of the first one when
// asked to, and closes it with OK.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class MessageBoxWatcher {
public:
    struct Box {
        std::string text, caption;
        HWND owner;
        bool warningIcon;  // shows the system's warning icon
    };

    // picture: where to save the first box's picture ("" for none).
    explicit MessageBoxWatcher(const std::string& picture = "");
    ~MessageBoxWatcher() { finish(); }
    MessageBoxWatcher(const MessageBoxWatcher&) = delete;
    MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;

    // Stops watching; the boxes seen so far, in the order they appeared.
    std::vector<Box> finish();
    bool pictureSaved() const { return saved_; }

private:
    void watch(const std::string& picture);

    std::atomic<bool> stop_{false};
    std::atomic<bool> saved_{false};
    std::mutex mutex_;
    std::vector<Box> boxes_;
    std::thread thread_;
};
