// The renderer's working record for one start selector: the live parameter block and the
// double-precision scene values derived from it. Allocated zero-filled; plain data only.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "base/sky_parameters.h"
#include "render/noise.h"

// One horizontal plane a ray can hit: slot 0 is the ground, slots 1 to 4 the cloud layers.
struct PlaneSlot {
    double hitX, hitY;
    double height;       // -1.0 marks an unused slot
    double hitDistance;  // -1.0 when the current ray misses the plane
    double color[3];
    double thicknessTerm;
    double coverageExponent;
    double contrastFactor;
    double scaleXTerm;
    double scaleYTerm;
    double rot00, rot01, rot10, rot11;
    double driftSpeed;
    double morphSpeed;
    double meanDensity;  // 0.5^coverageExponent: the layer's density towards the horizon
};

constexpr double unusedPlane = -1.0;
constexpr int planeSlotCount = 5;
constexpr int cloudOctaves = 4;

// The preview pane's show service, registered by the dialog: puts the rectangle (x, y, width,
// height) of the pane's bitmap on the screen. The pixel pointer is passed through unread.
using PreviewShowProc = void (*)(void* owner, void* pixels, int32_t x, int32_t y, int32_t width,
                                 int32_t height);
struct PreviewShowService {
    void* owner;
    PreviewShowProc show;  // null until the dialog registers the pane
};

struct RenderContext {
    PreviewShowService previewShow;
    int32_t discEdgeHits;  // rays that passed the rim band of the sun or moon disc
    int32_t width, height;
    int32_t left, top;
    double pixelScale;  // 2 / max(width, height)
    SkyParameters params;
    PlaneSlot planeSlots[planeSlotCount];
    double time;
    double sunDir[3];
    double sunLight[3];
    double sunAuraColor[3];
    double sunAuraFactor;
    double moonDir[3];
    double moonColor[3];
    double moonAuraColor[3];
    double moonAuraFactor;
    double moonPhaseCos, moonPhaseSin;
    double moonTiltCos, moonTiltSin;
    double skyColor[3];
    double rainbowFactor;
    double hazeColor[3];
    double hazeScale;
    double hazeDistanceTerm;
    double hazeAmount;
    double fogColor[3];
    double fogBase;
    double fogThickness;
    double fogDistanceTerm;
    double fogAmount;
    int32_t panoramic;  // 0 = perspective camera, else the full panorama

    // Scratch of the cloud shader: the last lattice cell of each layer and octave, which
    // neighbouring rays nearly always share. Zero-filled is a valid (empty) state.
    NoiseCellCache cloudNoiseCache[planeSlotCount][cloudOctaves];
};

// Derives every scene value from params and resets the plane slots.
void prepareRenderContext(RenderContext& context);

std::ostream& operator<<(std::ostream& out, const PlaneSlot& slot);
