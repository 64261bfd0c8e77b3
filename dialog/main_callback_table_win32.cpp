/*
 * Builds the main dialog's callback table as a fixed array of rows, each pairing a callback kind
 * with a function, and exposes the array with its row count. The resources refer to these
 * functions by row index, so each row's position is its identity. Inserting, removing or
 * reordering a row shifts every later index and points the resources at different functions. The
 * about and help handlers are defined here; the other functions come from the included dialog
 * headers.
 */
#include "dialog/main_callback_table.h"

#include <windows.h>

#include "dialog/about_box_win32.h"
#include "dialog/help_page_win32.h"
#include "dialog/label_painters_win32.h"
#include "dialog/sky_settings.h"
#include "dialog/track_pad_settings.h"

namespace {

// Row 80's change handler; it ignores the owner and both int arguments.
void showAbout(void*, int32_t, int32_t) { ShowAboutBox(aboutDialogId); }

// Row 81. The owner passed to this change callback is cast to a SkyDialogClient. After the help
// page is launched, the help button is set back to its released state so it does not stay pressed.
void openHelp(void* owner, int32_t, int32_t) {
    openHelpPage();
    setControlState(*static_cast<SkyDialogClient*>(owner), helpButtonId, releaseButtonState, 0);
}

// Shorthands for the two row kinds that fill most of the table, so that each line stays short.
CallbackEntry change(ChangeCallback f) { return callbackRow(callbackChange, f); }
CallbackEntry pad(PadPicture f) { return callbackRow(callbackPadPicture, f); }

// The array is sized by mainCallbackRowCount, and the list is exactly 83 rows, numbered 0 to 82 in
// the trailing comments. A longer list would not compile. The per-layer groups run layer 0 to 3 in
// order, so layer k of a group sits at the group's first row plus k: the contrast pad for layer 2
// is row 42 + 2 = 44.
const CallbackEntry mainRows[mainCallbackRowCount] = {
    change(switchTooltips),                          // 0
    callbackRow(callbackDialogInit, registerDialog),  // 1
    callbackRow(callbackLabelPainter, boxedLabel),    // 2
    callbackRow(callbackValueGetter, getMainValue),   // 3
    callbackRow(callbackLabelPainter, embossedLabel),  // 4
    change(setSkyColor),                             // 5
    change(setRainbowIntensity),                     // 6
    change(setSunColor),                             // 7
    change(setMoonColor),                            // 8
    change(setSunAuraColor),                         // 9
    change(setMoonAuraColor),                        // 10
    change(switchSunSide),                           // 11
    change(switchMoonSide),                          // 12
    change(setHazeEnabled),                          // 13
    change(setFogEnabled),                           // 14
    change(setLayerEnabled[0]), change(setLayerEnabled[1]), change(setLayerEnabled[2]),
    change(setLayerEnabled[3]),                      // 15-18
    change(selectSettingsPage),                      // 19
    change(restartPreview),                          // 20
    change(setFogColor),                             // 21
    change(setFogIntensity),                         // 22
    change(setFogBottom),                            // 23
    change(setFogTop),                               // 24
    change(setFogDistance),                          // 25
    change(setHazeColor),                            // 26
    change(setHazeIntensity),                        // 27
    change(setHazeHeight),                           // 28
    change(setHazeDistance),                         // 29
    change(setLayerColor[0]), change(setLayerColor[1]), change(setLayerColor[2]),
    change(setLayerColor[3]),                        // 30-33
    change(setLayerDriftSpeed[0]), change(setLayerDriftSpeed[1]), change(setLayerDriftSpeed[2]),
    change(setLayerDriftSpeed[3]),                   // 34-37
    change(setLayerMorphSpeed[0]), change(setLayerMorphSpeed[1]), change(setLayerMorphSpeed[2]),
    change(setLayerMorphSpeed[3]),                   // 38-41
    pad(layerContrastPad[0]), pad(layerContrastPad[1]), pad(layerContrastPad[2]),
    pad(layerContrastPad[3]),                        // 42-45
    pad(layerThicknessPad[0]), pad(layerThicknessPad[1]), pad(layerThicknessPad[2]),
    pad(layerThicknessPad[3]),                       // 46-49
    pad(layerCoveragePad[0]), pad(layerCoveragePad[1]), pad(layerCoveragePad[2]),
    pad(layerCoveragePad[3]),                        // 50-53
    pad(layerRotationPad[0]), pad(layerRotationPad[1]), pad(layerRotationPad[2]),
    pad(layerRotationPad[3]),                        // 54-57
    pad(layerScalePad[0]), pad(layerScalePad[1]), pad(layerScalePad[2]),
    pad(layerScalePad[3]),                           // 58-61
    pad(layerAltitudePad[0]), pad(layerAltitudePad[1]), pad(layerAltitudePad[2]),
    pad(layerAltitudePad[3]),                        // 62-65
    callbackRow(callbackTextRegistration, registerStatusText),  // 66
    callbackRow(callbackLabelPainter, plainLabel),   // 67
    change(clearStatusText),                         // 68
    pad(sunPositionPad),                             // 69
    pad(moonPositionPad),                            // 70
    pad(sunAuraPad),                                 // 71
    pad(moonAuraPad),                                // 72
    pad(moonTiltPhasePad),                           // 73
    callbackRow(callbackPreviewRegistration, registerPreview),  // 74
    callbackRow(callbackPreviewRender, renderPreview),  // 75
    change(setGroundColor),                          // 76
    pad(cameraFocalPad),                             // 77
    pad(cameraPitchPad),                             // 78
    change(openPresetBrowser),                       // 79
    change(showAbout),                               // 80
    change(openHelp),                                // 81
    change(switchPanorama),                          // 82
};

}  // namespace

// The table pairs the rows with the same constant that sizes the array, so its count cannot
// disagree with the array's length.
const CallbackTable MainCallbackTable = {mainRows, mainCallbackRowCount};
