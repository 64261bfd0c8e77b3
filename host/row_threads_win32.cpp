#include "host/row_threads.h"

#include <windows.h>

#include <new>

namespace {

// A condition that Windows XP has too: an auto-reset event for each waiter, set by wakeAll for
// the waiters asleep under the lock. A wake given before its waiter reaches the event stays set
// for that waiter alone; with one semaphore for all, a thread that began to wait later could
// take it and leave the one it was meant for asleep.
//
// A waiter spins first: most waits last a row or one host call, and under Wine every event call
// is a round trip to its server process, which also takes a processor from the render.
struct Signal {
    CRITICAL_SECTION section;
    HANDLE events[RowSignal::maxWaiters];
    bool sleeping[RowSignal::maxWaiters];
    volatile LONG wakes;  // counts wakeAll calls; spinning waiters watch it without the lock
};

constexpr double spinSeconds = 100e-6;

double secondsNow() {
    static const double tick = [] {
        LARGE_INTEGER frequency;
        return QueryPerformanceFrequency(&frequency) && frequency.QuadPart ? 1.0 / double(frequency.QuadPart) : 0.0;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart) * tick;
}

// Waits while no wake came after `seen`, for at most spinSeconds; answers whether one came. It
// offers its processor between short spins, so that on a busy machine the thread it waits for
// can run instead.
bool spinForWake(const Signal& s, LONG seen) {
    const double end = secondsNow() + spinSeconds;
    for (;;) {
        for (int i = 0; i < 64; ++i) {
            if (s.wakes != seen) return true;
            YieldProcessor();
        }
        if (secondsNow() > end) return s.wakes != seen;
        SwitchToThread();
    }
}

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
    InitializeCriticalSectionAndSpinCount(&s.section, 4000);
    for (unsigned i = 0; i < maxWaiters; ++i) {
        s.events[i] = CreateEventA(nullptr, FALSE, FALSE, nullptr);
        s.sleeping[i] = false;
    }
    s.wakes = 0;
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
    const LONG seen = s.wakes;
    LeaveCriticalSection(&s.section);
    const bool woken = spinForWake(s, seen);
    EnterCriticalSection(&s.section);
    // Without its event the waiter only spins: the callers check their condition again anyway.
    if (woken || s.wakes != seen || !s.events[waiter]) return;
    s.sleeping[waiter] = true;
    LeaveCriticalSection(&s.section);
    WaitForSingleObject(s.events[waiter], INFINITE);
    EnterCriticalSection(&s.section);
}

void RowSignal::wakeAll() {
    Signal& s = signalOf(storage_);
    InterlockedIncrement(&s.wakes);
    for (unsigned i = 0; i < maxWaiters; ++i) {
        if (!s.sleeping[i]) continue;
        s.sleeping[i] = false;
        SetEvent(s.events[i]);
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
