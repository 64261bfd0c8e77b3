// The preset browser's callback table, and the browser run the way the plug-in runs it: in
// its own window over the data file, telling the user in a message box what it could not store.
#pragma once

#include <cstdint>

#include "widgets/callback_table.h"

struct SkyDialogClient;

constexpr int32_t bankCallbackRowCount = 30;

extern const CallbackTable BankCallbackTable;

// The main dialog's preset button lands here: 1 when the user took a preset.
int32_t RunPresetBrowserWindow(SkyDialogClient& client);
