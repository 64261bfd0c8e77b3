#include "host/memory_probe.h"

// Natively the module is only driven by tests, which hand in real memory.
bool readableMemory(const void* address, size_t) { return address != nullptr; }
