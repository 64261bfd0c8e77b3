// Threads that render beside the host's thread during one start selector, and the one lock with
// a condition they share. Created in the call and joined before it returns, never at load time.
// The plug-in uses plain Win32 threads and kernel objects, so nothing depends on a threading
// runtime inside a module the host may unload; the native build uses the standard library's.
#pragma once

#include <cstdint>

// The floating-point control state a host may have set: the SSE control and status register
// (rounding, flush-to-zero, denormals-are-zero) and the x87 control word. A new Windows thread
// starts with the defaults, so every helper takes the caller's before it renders.
struct FloatingPointControl {
    uint32_t mxcsr;
    uint16_t x87;
};
FloatingPointControl currentFloatingPointControl();
void applyFloatingPointControl(const FloatingPointControl& control);

// The processors the system reports, at least 1.
unsigned processorCount();

// A lock and one condition over it, for the host's thread (0) and up to maxThreads helpers (1
// on): each waits under its own number, so a wake meant for one thread is never taken by another.
class RowSignal {
public:
    static constexpr unsigned maxWaiters = 16;

    RowSignal();
    ~RowSignal();
    RowSignal(const RowSignal&) = delete;
    RowSignal& operator=(const RowSignal&) = delete;

    void lock();
    void unlock();
    void wait(unsigned waiter);  // lock held: sleeps until woken (or spuriously), then holds it again
    void wakeAll();              // lock held: wakes every thread waiting now

private:
    alignas(16) unsigned char storage_[192];
};

class HelperThreads {
public:
    static constexpr unsigned maxThreads = RowSignal::maxWaiters - 1;
    using Work = void (*)(void* owner, unsigned index);

    HelperThreads() = default;
    ~HelperThreads() { joinAll(); }
    HelperThreads(const HelperThreads&) = delete;
    HelperThreads& operator=(const HelperThreads&) = delete;

    // Starts up to count threads (at most maxThreads), thread i running work(owner, i) in the
    // calling thread's floating-point control state. Answers how many started.
    unsigned start(unsigned count, Work work, void* owner);
    void joinAll();

    struct Launch {
        Work work;
        void* owner;
        unsigned index;
        FloatingPointControl control;
    };

private:
    Launch launches_[maxThreads] = {};
    void* threads_[maxThreads] = {};
    unsigned started_ = 0;
};
