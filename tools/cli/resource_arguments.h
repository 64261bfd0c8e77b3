// The FILE ID arguments that the res commands share.
#pragma once

#include <cstdint>
#include <string>

#include "data/resource_file.h"

// Reads the resource id and opens the file. 0 when both worked; otherwise the exit status, with
// a reason in error: 2 for an id that is not one, 1 for a file that cannot be opened.
int openResourceArguments(const char* path, const char* idText, ResourceFile& file, int32_t& id,
                          std::string& error);
