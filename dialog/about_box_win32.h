// The about box: a borderless picture window with the version text, shown until a click
// anywhere or a close command. The host's About command and the main dialog's about button
// both open it.
#pragma once

#include <cstdint>

class ResourceFile;

constexpr int32_t aboutDialogId = 200;

// Shows dialog record dialogId of the resource file and returns once the box is closed: 0,
// also when there is nothing to show (no such record, an empty one, no resource file, or a box
// already open).
int32_t ShowAboutBox(ResourceFile& resources, int32_t dialogId);
// The same from the dialogs' current resource file.
int32_t ShowAboutBox(int32_t dialogId);
