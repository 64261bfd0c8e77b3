// The module's load-time entry and the exported ENTRYPOINT with its installation check.
#include <windows.h>

#include <cstring>

#include "base/data_folder.h"
#include "base/module_instance.h"
#include "data/resource_file.h"
#include "dialog/about_box_win32.h"
#include "dialog/resource_dialog.h"
#include "dialog/sky_dialog.h"
#include "host/plugin_globals.h"
#include "host/plugin_handle.h"
#include "host/selectors.h"

namespace {

void showInstallationError(const char* text) {
    MessageBoxA(nullptr, text, "Error", MB_OK);
}

bool pathExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// First call since load: refuse to run without the data folder and data file.
int16_t checkInstallation() {
    if (!pathExists(dataFolderPath())) {
        showInstallationError("Missing ZK Folder. Installation problem. Please ReInstall Aurelind");
        return installationIncomplete;
    }
    if (!pathExists(dataFilePath("ZKX.dta"))) {
        showInstallationError("Missing file: ZK\\ZKX.dta. Installation problem. Please ReInstall Aurelind");
        return installationIncomplete;
    }
    return noErr;
}

const char dataFileName[] = "ZKX.DTA";

constexpr int32_t aboutDialogId = 200;

// The about box reads its resources from the data file, open only while it shows.
void runAbout() {
    ResourceFile dataFile;
    if (dataFile.open(dataFileName) != 0) return;
    setCurrentResourceFile(&dataFile);
    ShowAboutBox(aboutDialogId);
    setCurrentResourceFile(nullptr);
}

}  // namespace

// Only the attach matters: thread notifications and the detach must not redo the path.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    setModuleInstance(instance);
    char path[1025] = {};
    GetModuleFileNameA(instance, path, 1024);
    setDataFolderFromModulePath(path);
    return TRUE;
}

// First call since load: the installation check, then the globals record in the data slot.
static int16_t createGlobals(intptr_t* data) {
    int16_t installation = checkInstallation();
    if (installation != noErr) return installation;
    {
        // Opened once and closed at once; a damaged file is reported only by the dialogs.
        ResourceFile dataFile;
        dataFile.open(dataFileName);
    }
    Handle globalsHandle = newHandle(sizeof(PluginGlobals));
    if (!globalsHandle) return memFullErr;
    *data = reinterpret_cast<intptr_t>(globalsHandle);
    return noErr;
}

extern "C" __declspec(dllexport) void ENTRYPOINT(int16_t selector, FilterRecord* filterRecord,
                                                 intptr_t* data, int16_t* result) {
    if (*data == 0) {
        int16_t created = memFullErr;
        try {
            created = createGlobals(data);
        } catch (...) {
        }
        if (created != noErr) {
            *result = created;
            return;
        }
    }

    // Work on a local copy and write all of it back, so the host's record is always whole.
    auto* stored = reinterpret_cast<PluginGlobals*>(*reinterpret_cast<Handle>(*data));
    PluginGlobals globals;
    std::memcpy(&globals, stored, sizeof globals);
    globals.result = noErr;
    globals.filterRecord = filterRecord;

    // Nothing thrown may reach the host; the only thing the core can throw is bad_alloc.
    try {
        if (selector == filterSelectorAbout) {
            runAbout();
        } else {
            runSelector(selector, globals, RunSkyDialog);
        }
    } catch (...) {
        globals.result = memFullErr;
    }

    *result = static_cast<int16_t>(globals.result);
    std::memcpy(stored, &globals, sizeof globals);
}
