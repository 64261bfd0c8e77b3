// Whether memory the host points at can be read without a fault. Hostile or broken hosts hand
// in garbage handles and short blocks fenced by no-access pages; the module asks first.
#pragma once

#include <cstddef>

bool readableMemory(const void* address, size_t bytes);
