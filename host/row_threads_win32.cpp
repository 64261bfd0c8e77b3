#include "host/row_threads.h"

#include <windows.h>

#include <new>

namespace {

// A condition that Windows XP has too: an auto-reset event for each waiter, set by wakeAll for
// the waiters registered under the lock. A wake given before its waiter reaches the event stays
// set for that waiter alone; with one semaphore for all, a thread that began to wait later could
// take it and leave the one it was meant for asleep.
struct Signal {
    CRITICAL_SECTION section;
    HANDLE events[RowSignal::maxWaiters];
    bool waiting[RowSignal::maxWaiters];
};

Signal& signalOf(unsigned char* storage) { return *reinterpret_cast<Signal*>(storage); }

DWORD WINAPI runHelper(void* argument) {
    const auto& launch = *static_cast<const HelperThreads::Launch*>(argument);
    applyFloatingPointControl(launch.control);
    launch.work(launch.owner, launch.index);
    return 0;
}

}  // namespace

RowSignal::RowSignal() {
    static_assert(sizeof(Signal) <= sizeof(storage_), "RowSignal's storage is too small");
    Signal& s = *new (storage_) Signal;
    InitializeCriticalSection(&s.section);
    for (unsigned i = 0; i < maxWaiters; ++i) {
        s.events[i] = CreateEventA(nullptr, FALSE, FALSE, nullptr);
        s.waiting[i] = false;
    }
}

RowSignal::~RowSignal() {
    Signal& s = signalOf(storage_);
    for (HANDLE event : s.events)
        if (event) CloseHandle(event);
    DeleteCriticalSection(&s.section);
}

void RowSignal::lock() { EnterCriticalSection(&signalOf(storage_).section); }
void RowSignal::unlock() { LeaveCriticalSection(&signalOf(storage_).section); }

void RowSignal::wait(unsigned waiter) {
    Signal& s = signalOf(storage_);
    s.waiting[waiter] = true;
    LeaveCriticalSection(&s.section);
    // Without its event the waiter only yields: the callers check their condition again anyway.
    if (s.events[waiter]) WaitForSingleObject(s.events[waiter], INFINITE);
    else Sleep(0);
    EnterCriticalSection(&s.section);
}

void RowSignal::wakeAll() {
    Signal& s = signalOf(storage_);
    for (unsigned i = 0; i < maxWaiters; ++i) {
        if (!s.waiting[i]) continue;
        s.waiting[i] = false;
        if (s.events[i]) SetEvent(s.events[i]);
    }
}

unsigned processorCount() {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    return system.dwNumberOfProcessors ? system.dwNumberOfProcessors : 1;
}

unsigned HelperThreads::start(unsigned count, Work work, void* owner) {
    const FloatingPointControl control = currentFloatingPointControl();
    while (started_ < count && started_ < maxThreads) {
        Launch& launch = launches_[started_];
        launch = Launch{work, owner, started_, control};
        HANDLE thread = CreateThread(nullptr, 0, runHelper, &launch, 0, nullptr);
        if (!thread) break;
        threads_[started_++] = thread;
    }
    return started_;
}

void HelperThreads::joinAll() {
    for (unsigned i = 0; i < started_; ++i) {
        WaitForSingleObject(threads_[i], INFINITE);
        CloseHandle(threads_[i]);
    }
    started_ = 0;
}
