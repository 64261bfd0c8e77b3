#include "dialog/sky_dialog.h"

// Until the resource-driven dialog exists the user confirms the settings as they stand.
int RunSkyDialog(RenderContext&) { return 1; }
