// Helper threads: each runs once with its own index, in the starting thread's floating-point
// control state (new Windows threads start with the defaults instead).
#include "host/row_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include <xmmintrin.h>

namespace {

struct Seen {
    std::atomic<int> runs[HelperThreads::maxThreads];
    FloatingPointControl control[HelperThreads::maxThreads];
};

void record(void* owner, unsigned index) {
    auto& seen = *static_cast<Seen*>(owner);
    seen.control[index] = currentFloatingPointControl();
    ++seen.runs[index];
}

}  // namespace

TEST(HelperThreads, EachRunsOnceInTheCallersFloatingPointControl) {
    // Rounding down, flush-to-zero and denormals-are-zero; the x87 unit at double precision,
    // rounding up.
    const FloatingPointControl host{0x1F80 | 0x2000 | 0x8000 | 0x0040, 0x0A7F};
    const FloatingPointControl saved = currentFloatingPointControl();
    applyFloatingPointControl(host);
    Seen seen{};
    unsigned started;
    {
        HelperThreads helpers;
        started = helpers.start(5, record, &seen);
        helpers.joinAll();
    }
    applyFloatingPointControl(saved);

    ASSERT_EQ(started, 5u);
    for (unsigned i = 0; i < HelperThreads::maxThreads; ++i) {
        EXPECT_EQ(seen.runs[i].load(), i < started ? 1 : 0) << "thread " << i;
        if (i >= started) continue;
        EXPECT_EQ(seen.control[i].mxcsr & ~0x3Fu, host.mxcsr) << "thread " << i;
        EXPECT_EQ(seen.control[i].x87 & 0x1F3F, host.x87 & 0x1F3F) << "thread " << i;
    }
}
