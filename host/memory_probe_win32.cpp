/*
 * Checks a byte range region by region with VirtualQuery: every region it touches must be
 * committed and carry a readable protection without the guard flag.
 */
#include "host/memory_probe.h"

#include <windows.h>

#include <cstdint>

namespace {

bool readableProtection(DWORD protect) {
    if (protect & (PAGE_GUARD | PAGE_NOACCESS)) return false;
    return protect & (PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                      PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY);
}

}  // namespace

bool readableMemory(const void* address, size_t bytes) {
    auto at = reinterpret_cast<uintptr_t>(address);
    // Ranges that would wrap past the top of the address space are refused, so end never
    // overflows.
    if (!address || bytes > UINTPTR_MAX - at) return false;
    const uintptr_t end = at + bytes;
    while (at < end) {
        MEMORY_BASIC_INFORMATION region;
        if (VirtualQuery(reinterpret_cast<const void*>(at), &region, sizeof region) == 0) return false;
        if (region.State != MEM_COMMIT || !readableProtection(region.Protect)) return false;
        // Jumps to the end of the whole region holding at, e.g. a 4096-byte region based at 0x1000
        // moves at from 0x1800 to 0x2000.
        at = reinterpret_cast<uintptr_t>(region.BaseAddress) + region.RegionSize;
    }
    return true;
}
