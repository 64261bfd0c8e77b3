// The main dialog's settings rows: the value getter every control asks for its first value, the
// setters that write a control's new value into the live block and restart the preview, the
// switches and page selectors, and the registrations through which the dialog, the text panel
// and the preview pane hand their services to the client. The owner of every function here is
// a SkyDialogClient.
//
//   conversions ............... colorFromPixel, colorToPixel, truncatedValue
//   value getter .............. getMainValue
//   setters ................... setSkyColor … setLayerMorphSpeed
//   switches and pages ........ switchTooltips, switchSunSide … switchPanorama, openPresetBrowser
//   registrations ............. registerDialog, registerStatusText, registerPreview, renderPreview
#pragma once

#include <cstdint>

#include "base/sky_parameters.h"
#include "dialog/sky_dialog_client.h"
#include "widgets/callback_table.h"
#include "widgets/member_reference.h"

constexpr int cloudLayerCount = 4;

// Ids the settings rows name in the dialog's data.
enum : int32_t {
    sunPositionPadId = 193,
    moonPositionPadId = 194,
    helpButtonId = 202,
    presetBrowserButtonId = 204,
    settingsPageGroupId = 134,
    projectionPageGroupId = 135,
};

// SetControlState operation that lets a push button spring back.
constexpr int32_t releaseButtonState = 2;

// Colours travel between controls and the block as 0x00RRGGBB.
ColorParam colorFromPixel(int32_t pixel);
int32_t colorToPixel(const ColorParam& color);

// x truncated toward zero, held to the int32 range (NaN gives 0): the block is never validated,
// and a converted float out of range must not be undefined behaviour.
int32_t truncatedValue(double x);

// Row 3: the value of a control's key; 0 for a key the main dialog does not know.
void getMainValue(void* owner, int32_t valueKey, int32_t* value);

// Setters (owner, a, b): the new value is b. Each ends by restarting the preview.
void setSkyColor(void* owner, int32_t a, int32_t b);
void setRainbowIntensity(void* owner, int32_t a, int32_t b);
void setSunColor(void* owner, int32_t a, int32_t b);
void setMoonColor(void* owner, int32_t a, int32_t b);
void setSunAuraColor(void* owner, int32_t a, int32_t b);
void setMoonAuraColor(void* owner, int32_t a, int32_t b);
void setHazeEnabled(void* owner, int32_t a, int32_t b);
void setFogEnabled(void* owner, int32_t a, int32_t b);
void setFogColor(void* owner, int32_t a, int32_t b);
void setFogIntensity(void* owner, int32_t a, int32_t b);
void setFogBottom(void* owner, int32_t a, int32_t b);
void setFogTop(void* owner, int32_t a, int32_t b);
void setFogDistance(void* owner, int32_t a, int32_t b);
void setHazeColor(void* owner, int32_t a, int32_t b);
void setHazeIntensity(void* owner, int32_t a, int32_t b);
void setHazeHeight(void* owner, int32_t a, int32_t b);
void setHazeDistance(void* owner, int32_t a, int32_t b);
void setGroundColor(void* owner, int32_t a, int32_t b);
// Per cloud layer, index 0 for layer 1.
extern const ChangeCallback setLayerEnabled[cloudLayerCount];
extern const ChangeCallback setLayerColor[cloudLayerCount];
extern const ChangeCallback setLayerDriftSpeed[cloudLayerCount];
extern const ChangeCallback setLayerMorphSpeed[cloudLayerCount];

// Row 0: flips the process-wide tooltips switch; answers the new state.
int32_t flipTooltips();
void switchTooltips(void* owner, int32_t a, int32_t b);

// Rows 11 and 12: b not 0 puts the body on the positive-y side, 0 on the negative side; y never
// stays 0. The position pad then redraws, which restarts the preview.
void switchSunSide(void* owner, int32_t a, int32_t b);
void switchMoonSide(void* owner, int32_t a, int32_t b);

// Row 19: shows page a (the radio item) of the settings page group.
void selectSettingsPage(void* owner, int32_t a, int32_t b);
// Row 20: restarts the preview.
void restartPreview(void* owner, int32_t a, int32_t b);
// Row 68: a pad was released: blanks the status text and restarts the preview.
void clearStatusText(void* owner, int32_t a, int32_t b);
// Row 82: panorama projection on (b not 0) or off, with its page.
void switchPanorama(void* owner, int32_t a, int32_t b);

// The preset browser behind the bank button: 1 when the user took a preset. The plug-in's
// dialog sets it to the browser window (the settings rows live below the Win32 layer); while it
// is null the button only springs back.
using PresetBrowserProc = int32_t (*)(SkyDialogClient& client);
extern PresetBrowserProc presetBrowser;
// Row 79.
void openPresetBrowser(void* owner, int32_t a, int32_t b);

// Row 1: keeps the dialog's SelectPage, SetControlState and RefreshAll.
void registerDialog(void* owner, void* dialog, MemberReference selectPage,
                    MemberReference setControlState, MemberReference refreshAll);
// Row 66: keeps the status panel's services.
void registerStatusText(void* owner, void* panel, MemberReference setTextFromList,
                        MemberReference setText);
// Row 74: keeps the preview pane's services and routes the renderer's shown rows to the pane.
void registerPreview(void* owner, void* pane, MemberReference showPreviewRect,
                     MemberReference refreshPreview, int32_t width, int32_t height);
// Row 75: the next preview row of the live block.
int32_t renderPreview(void* owner, int32_t state, uint32_t* pixels, int32_t width, int32_t height,
                      int32_t rowLength);
