// Memory services for every layer: zero-filled fixed blocks, null on failure. In the module
// they sit on the Global* functions, natively on the C heap.
#pragma once

#include <cstddef>

void* allocate(size_t bytes);
void* allocateArray(size_t count, size_t size);  // null when count × size overflows
void release(void* address);                     // null is ignored

// A zero-filled block that stays locked for its whole life and is never freed: the memory
// behind the handles given to the host.
void* allocateHandleBlock(size_t bytes);
// The size of the allocator's block that starts at address, handle blocks included; 0 when
// the allocator knows no block there. Safe to ask for any address.
size_t handleBlockSize(const void* address);
