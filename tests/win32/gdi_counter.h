// Counts the GDI objects and device contexts this test program creates and releases, by
// routing its own imports of the creating and releasing functions through counting wrappers.
// Wine answers no system-wide GDI count, so a test asks this instead: what a dialog run leaves
// alive that it did not have before.
#pragma once

#include <cstddef>

class GdiCounter {
public:
    GdiCounter();   // starts counting (installs the wrappers the first time)
    ~GdiCounter();  // stops counting
    // Objects and DCs created since construction and not yet deleted or released.
    size_t alive() const;
};
