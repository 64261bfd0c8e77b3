/*
 * Native allocation on calloc, which zero-fills; a zero-byte request allocates one byte.
 */
#include "host/memory.h"

#include <cstdlib>

void* allocate(size_t bytes) { return std::calloc(bytes ? bytes : 1, 1); }

void* allocateHandleBlock(size_t bytes) { return allocate(bytes); }

void release(void* address) { std::free(address); }
