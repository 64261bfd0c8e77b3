/*
 * Refuses any count × size that would overflow before allocating the whole array.
 */
#include "base/memory.h"

#include <cstdint>

void* allocateArray(size_t count, size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    return allocate(count * size);
}
