/*
 * Implements RowSignal and HelperThreads with the standard library. RowSignal's storage holds a
 * mutex, a condition variable and a counter that every wakeAll raises. wait ignores the waiter
 * number: it spins up to spinTime watching the counter and sleeps on the condition only if no wake
 * came. HelperThreads keeps one heap std::thread per started helper. Each helper first applies the
 * caller's floating-point control, then runs its work. joinAll joins and deletes them all.
 */
#include "host/row_threads.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <exception>
#include <thread>

namespace {

// A waiter spins first, as on Windows: most waits last a row or one host call.
struct Signal {
    std::mutex mutex;
    std::condition_variable condition;
    std::atomic<unsigned> wakes{0};
};

constexpr auto spinTime = std::chrono::microseconds(100);

Signal& signalOf(unsigned char* storage) { return *reinterpret_cast<Signal*>(storage); }

}  // namespace

RowSignal::RowSignal() {
    static_assert(sizeof(Signal) <= sizeof(storage_), "RowSignal's storage is too small");
    new (storage_) Signal;
}

RowSignal::~RowSignal() { signalOf(storage_).~Signal(); }

void RowSignal::lock() { signalOf(storage_).mutex.lock(); }
void RowSignal::unlock() { signalOf(storage_).mutex.unlock(); }

void RowSignal::wait(unsigned) {
    Signal& s = signalOf(storage_);
    // The counter is read while the lock is still held. wakeAll runs under the lock, so a wake
    // given after this point always changes the count that the locked check below compares.
    const unsigned seen = s.wakes.load();
    s.mutex.unlock();
    const auto end = std::chrono::steady_clock::now() + spinTime;
    bool woken = false;
    while (!(woken = s.wakes.load() != seen) && std::chrono::steady_clock::now() < end) std::this_thread::yield();
    std::unique_lock<std::mutex> held(s.mutex);
    if (!woken && s.wakes.load() == seen) s.condition.wait(held);
    // The unique_lock gives up ownership without unlocking, so the caller holds the mutex on
    // return, as lock() left it.
    held.release();
}

void RowSignal::wakeAll() {
    Signal& s = signalOf(storage_);
    ++s.wakes;
    s.condition.notify_all();
}

unsigned processorCount() {
    const unsigned count = std::thread::hardware_concurrency();
    return count ? count : 1;
}

unsigned HelperThreads::start(unsigned count, Work work, void* owner) {
    const FloatingPointControl control = currentFloatingPointControl();
    while (started_ < count && started_ < maxThreads) {
        Launch& launch = launches_[started_];
        // The launch lives in the member array, so the lambda's reference stays valid until
        // joinAll.
        launch = Launch{work, owner, started_, control};
        try {
            threads_[started_] = new std::thread([&launch] {
                applyFloatingPointControl(launch.control);
                launch.work(launch.owner, launch.index);
            });
        } catch (const std::exception&) {
            // A failed thread or allocation stops further starts; the caller gets only the count
            // that did start.
            break;
        }
        ++started_;
    }
    return started_;
}

void HelperThreads::joinAll() {
    for (unsigned i = 0; i < started_; ++i) {
        auto* thread = static_cast<std::thread*>(threads_[i]);
        thread->join();
        delete thread;
    }
    started_ = 0;
}
