// The module's load-time entry and the exported ENTRYPOINT with its installation check.
#include <windows.h>

#include <cstring>

#include "host/data_folder.h"
#include "host/memory.h"
#include "host/plugin_globals.h"
#include "host/selectors.h"

namespace {

HINSTANCE moduleInstance = nullptr;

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

void runAbout() {
    // The about box arrives with the dialog; until then the selector answers quietly.
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD, LPVOID) {
    moduleInstance = instance;
    char path[1025] = {};
    GetModuleFileNameA(instance, path, 1024);
    setDataFolderFromModulePath(path);
    return TRUE;
}

extern "C" __declspec(dllexport) void ENTRYPOINT(int16_t selector, FilterRecord* filterRecord,
                                                 intptr_t* data, int16_t* result) {
    if (*data == 0) {
        int16_t installation = checkInstallation();
        if (installation != noErr) {
            *result = installation;
            return;
        }
        Handle globalsHandle = newHandle(sizeof(PluginGlobals));
        if (!globalsHandle) {
            *result = memFullErr;
            return;
        }
        *data = reinterpret_cast<intptr_t>(globalsHandle);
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
            runSelector(selector, globals);
        }
    } catch (...) {
        globals.result = memFullErr;
    }

    *result = static_cast<int16_t>(globals.result);
    std::memcpy(stored, &globals, sizeof globals);
}
