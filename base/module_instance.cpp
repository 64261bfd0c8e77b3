/*
 * Holds the instance handle set at load time for later callers.
 */
#include "base/module_instance.h"

namespace {
void* instance = nullptr;
}

void* moduleInstance() { return instance; }
void setModuleInstance(void* value) { instance = value; }
