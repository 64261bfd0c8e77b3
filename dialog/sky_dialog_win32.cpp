/*
 * Runs the main settings dialog over a render context. It snapshots the parameter block, refuses
 * to start unless the data folder and its data file exist, and makes that file the current
 * resource file while the dialog runs. A fresh client pointing at the context owns every callback.
 */
#include "dialog/sky_dialog.h"

#include <windows.h>

#include <cstring>

#include "base/data_folder.h"
#include "data/resource_file.h"
#include "dialog/bank_callback_table.h"
#include "dialog/main_callback_table.h"
#include "dialog/resource_dialog.h"
#include "dialog/sky_dialog_client.h"
#include "dialog/sky_settings.h"

namespace {

constexpr int32_t mainDialogId = 134;

bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void showError(const char* text) { MessageBoxA(nullptr, text, "Error", MB_OK); }

}  // namespace

int RunSkyDialog(RenderContext& context) {
    SkyParameters entry;
    // Setters write into context.params while the dialog is open, so this byte copy is the only
    // record of the block as it was on entry.
    std::memcpy(&entry, &context.params, sizeof entry);
    if (!exists(dataFolderPath())) {
        showError("Missing ZK Folder. Installation problem. Please ReInstall Aurelind");
        return 0;
    }
    if (!exists(dataFilePath("ZKX.dta"))) {
        showError("Missing file: ZKX.dta. Installation problem. Please ReInstall Aurelind");
        return 0;
    }
    int answer = 0;
    {
        ResourceFile dataFile;
        dataFile.open("ZKX.DTA");
        // Cleared again before dataFile leaves its scope, so the current pointer never outlives
        // the file.
        setCurrentResourceFile(&dataFile);
        SkyDialogClient client;
        client.context = &context;
        presetBrowser = RunPresetBrowserWindow;
        answer = RunResourceDialog(mainDialogId, MainCallbackTable, &client, 1, nullptr, nullptr, 0);
        setCurrentResourceFile(nullptr);
    }
    // The pane that showed the preview is gone with the dialog.
    context.previewShow = PreviewShowService{};
    // A cancelled dialog gets its snapshot back byte for byte, which undoes every live edit.
    if (!answer) std::memcpy(&context.params, &entry, sizeof entry);
    return answer;
}
