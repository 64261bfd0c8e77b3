// The resource-driven dialog: a popup window whose title, size, buttons, pictures, controls,
// page groups and rules all come from the data file, and whose behaviour comes from the
// client's callback table. Two dialogs are built with it: the main sky dialog and the preset
// browser.
#pragma once

#include <cstdint>

#include "widgets/callback_table.h"

class ResourceFile;

// The resource file the dialogs read, open while a dialog of the plug-in runs.
ResourceFile* currentResourceFile();
void setCurrentResourceFile(ResourceFile* resources);

using DialogChangeCallback = void (*)(void* owner);
using DialogIdleCallback = void (*)(void* owner);

enum : int32_t { dialogFlagDoubleClicks = 1 };

// Builds dialog dialogId from the current resource file and runs it modally on this thread.
// position: in, the client area's screen origin (null or (-1, -1) centres); out, where it was
// when the window closed. 1 for OK; 0 for Cancel, or when the dialog cannot be built (its
// template, its setup record or memory missing).
int RunResourceDialog(int32_t dialogId, const CallbackTable& callbacks, void* client, int32_t modal,
                      DialogChangeCallback changeCallback, int32_t* position, int32_t flags);

// Dialog ticks: milliseconds of the system clock divided by 17. The idle callback runs at the
// earliest 60 ticks after the window is built, then at most every 20.
constexpr int32_t idleFirstDelayTicks = 60;
constexpr int32_t idleIntervalTicks = 20;
int32_t DialogTick();
