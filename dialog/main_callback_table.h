// The main dialog's callback table: the program functions that the main dialog's resources
// name by row.
#pragma once

#include <cstdint>

#include "widgets/callback_table.h"

constexpr int32_t mainCallbackRowCount = 83;

extern const CallbackTable MainCallbackTable;
