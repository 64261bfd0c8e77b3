// The main dialog's track-pad rows: each turns a drag on its pad into a new value of the live
// block, paints the pad's picture of that value, shows the value in the status panel while the
// user drags, and restarts the preview. The owner is a SkyDialogClient.
//
// A report in phase 0 is a drag step (dx, dy since the last one). Any other phase is a redraw:
// it paints the stored value (held to the pad's limits for the picture) and writes nothing, so
// opening the dialog or switching a side never changes a setting by itself.
#pragma once

#include <cstdint>

#include "dialog/sky_settings.h"
#include "widgets/callback_table.h"

enum : int32_t { padPhaseDrag = 0, padPhaseRedraw = 1 };

// Per cloud layer, index 0 for layer 1.
extern const PadPicture layerContrastPad[cloudLayerCount];
extern const PadPicture layerThicknessPad[cloudLayerCount];
extern const PadPicture layerCoveragePad[cloudLayerCount];
extern const PadPicture layerRotationPad[cloudLayerCount];
extern const PadPicture layerScalePad[cloudLayerCount];
extern const PadPicture layerAltitudePad[cloudLayerCount];

void sunPositionPad(void* owner, int32_t dx, int32_t dy, uint32_t* pixels, int32_t rowLength,
                    int32_t height, int32_t width, int32_t phase, int32_t padMode);
void moonPositionPad(void* owner, int32_t dx, int32_t dy, uint32_t* pixels, int32_t rowLength,
                     int32_t height, int32_t width, int32_t phase, int32_t padMode);
void sunAuraPad(void* owner, int32_t dx, int32_t dy, uint32_t* pixels, int32_t rowLength,
                int32_t height, int32_t width, int32_t phase, int32_t padMode);
void moonAuraPad(void* owner, int32_t dx, int32_t dy, uint32_t* pixels, int32_t rowLength,
                 int32_t height, int32_t width, int32_t phase, int32_t padMode);
void moonTiltPhasePad(void* owner, int32_t dx, int32_t dy, uint32_t* pixels, int32_t rowLength,
                      int32_t height, int32_t width, int32_t phase, int32_t padMode);
void cameraFocalPad(void* owner, int32_t dx, int32_t dy, uint32_t* pixels, int32_t rowLength,
                    int32_t height, int32_t width, int32_t phase, int32_t padMode);
void cameraPitchPad(void* owner, int32_t dx, int32_t dy, uint32_t* pixels, int32_t rowLength,
                    int32_t height, int32_t width, int32_t phase, int32_t padMode);

// A sun or moon direction after a drag of (dx, dy) on its position pad: horizontal movement
// changes x, vertical movement the height z; y follows on the body's side of the sky and is
// never closer to 0 than 0.001.
void moveOnDome(float (&direction)[3], int32_t dx, int32_t dy);
