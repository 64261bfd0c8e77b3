/*
 * A single shared ResourceFile pointer, null until set, never owned here.
 */
#include "dialog/resource_dialog.h"

namespace {
ResourceFile* current = nullptr;
}

ResourceFile* currentResourceFile() { return current; }
void setCurrentResourceFile(ResourceFile* resources) { current = resources; }
