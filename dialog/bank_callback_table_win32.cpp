/*
 * Builds the preset browser's callback table and runs the browser as a resource dialog. Each row
 * pairs a callback kind with a function, through small helpers. Rows 8–23 are sixteen cell
 * painters generated at compile time from cellPicture<0> onward, so browserCellCount must be at
 * least sixteen. RunPresetBrowserWindow hands runPresetBrowser two functions: one opens the
 * browser dialog and the other shows a warning taken from the messages string list.
 */
#include "dialog/bank_callback_table.h"

#include <windows.h>

#include <array>
#include <string>
#include <utility>

#include "data/resource_file.h"
#include "dialog/label_painters_win32.h"
#include "dialog/preset_browser.h"
#include "dialog/resource_dialog.h"
#include "dialog/sky_dialog_client.h"
#include "dialog/sky_settings.h"
#include "widgets/control_record.h"

namespace {

CallbackEntry change(ChangeCallback f) { return callbackRow(callbackChange, f); }
CallbackEntry pad(PadPicture f) { return callbackRow(callbackPadPicture, f); }

// The pack expansion yields pad(&cellPicture<0>), pad(&cellPicture<1>), and so on: one painter row
// for each index.
template <int... cells>
constexpr auto cellRows(std::integer_sequence<int, cells...>) {
    return std::array<CallbackEntry, sizeof...(cells)>{pad(&cellPicture<cells>)...};
}

// Holds browserCellCount rows; only the first sixteen go into the table.
const auto cells = cellRows(std::make_integer_sequence<int, browserCellCount>());

const CallbackEntry bankRows[bankCallbackRowCount] = {
    change(switchTooltips),                                 // 0
    callbackRow(callbackDialogInit, registerBrowserDialog),  // 1
    callbackRow(callbackLabelPainter, boxedLabel),           // 2
    callbackRow(callbackValueGetter, getBrowserValue),       // 3
    callbackRow(callbackLabelPainter, embossedLabel),        // 4
    callbackRow(callbackTextRegistration, registerCaption),  // 5
    change(noBrowserOperation),                             // 6
    callbackRow(callbackLabelPainter, raisedPlainLabel),     // 7
    cells[0], cells[1], cells[2], cells[3], cells[4], cells[5], cells[6], cells[7],
    cells[8], cells[9], cells[10], cells[11], cells[12], cells[13], cells[14], cells[15],  // 8-23
    change(selectBank),                                     // 24
    change(rowUp),                                          // 25
    change(rowDown),                                        // 26
    change(addPreset),                                      // 27
    change(deleteSelected),                                 // 28
    pad(drawCurrentPreset),                                 // 29
};

int runBrowserDialog(SkyDialogClient& client) {
    // The browser dialog runs with double clicks enabled, and its result is returned unchanged.
    return RunResourceDialog(browserDialogId, BankCallbackTable, &client, 1, nullptr, nullptr,
                             dialogFlagDoubleClicks);
}

// Over the browser, which is the active window of this thread while it runs.
void tellUser(int32_t entry) {
    ResourceFile* resources = currentResourceFile();
    uint8_t counted[256] = {};
    std::string text;
    // getIndexedString fills counted only on success; an index outside the list gives an empty
    // string, and that also falls back to the fixed text below.
    if (resources && resources->getIndexedString(stringListMessages, entry, counted))
        text.assign(reinterpret_cast<const char*>(counted + 1), counted[0]);
    // Without its text the warning still must not be lost.
    if (text.empty()) text = "Aurelind could not store this change to My presets.";
    // Owning the box by the active window keeps it modal over the browser.
    MessageBoxA(GetActiveWindow(), text.c_str(), "Aurelind", MB_OK | MB_ICONWARNING);
}

}  // namespace

const CallbackTable BankCallbackTable = {bankRows, bankCallbackRowCount};

int32_t RunPresetBrowserWindow(SkyDialogClient& client) {
    return runPresetBrowser(client, runBrowserDialog, tellUser);
}
