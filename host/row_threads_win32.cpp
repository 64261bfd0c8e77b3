#include "host/row_threads.h"

#include <windows.h>

#include <new>

namespace {

// A condition for Windows XP and later: the waiters count themselves under the lock, and
// wakeAll releases the semaphore once for each, so a wake given before a waiter reaches the
// semaphore is kept for it.
struct Signal {
    CRITICAL_SECTION section;
    HANDLE semaphore;
    LONG waiting;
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
    s.semaphore = CreateSemaphoreA(nullptr, 0, 0x7FFFFFFF, nullptr);
    s.waiting = 0;
}

RowSignal::~RowSignal() {
    Signal& s = signalOf(storage_);
    if (s.semaphore) CloseHandle(s.semaphore);
    DeleteCriticalSection(&s.section);
}

void RowSignal::lock() { EnterCriticalSection(&signalOf(storage_).section); }
void RowSignal::unlock() { LeaveCriticalSection(&signalOf(storage_).section); }

void RowSignal::wait() {
    Signal& s = signalOf(storage_);
    ++s.waiting;
    LeaveCriticalSection(&s.section);
    WaitForSingleObject(s.semaphore, INFINITE);
    EnterCriticalSection(&s.section);
}

void RowSignal::wakeAll() {
    Signal& s = signalOf(storage_);
    if (s.waiting == 0) return;
    ReleaseSemaphore(s.semaphore, s.waiting, nullptr);
    s.waiting = 0;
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
