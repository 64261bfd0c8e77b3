#include "host/row_threads.h"

#include <xmmintrin.h>

FloatingPointControl currentFloatingPointControl() {
    FloatingPointControl control;
    control.mxcsr = _mm_getcsr();
    __asm__ __volatile__("fnstcw %0" : "=m"(control.x87));
    return control;
}

void applyFloatingPointControl(const FloatingPointControl& control) {
    // The status flags of the caller are its own; only the controls are taken.
    _mm_setcsr(control.mxcsr & ~0x3Fu);
    __asm__ __volatile__("fldcw %0" : : "m"(control.x87));
}
