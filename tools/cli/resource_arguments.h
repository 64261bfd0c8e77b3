// The FILE ID arguments that the res commands share.
#pragma once

#include <cstdint>
#include <string>

#include "data/resource_file.h"

// Reads the resource id and opens the file; false with a reason that names what was wrong.
bool openResourceArguments(const char* path, const char* idText, ResourceFile& file, int32_t& id,
                           std::string& error);
