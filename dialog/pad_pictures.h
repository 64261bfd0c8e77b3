// The pictures the track pads show, painted into a pad's 32-bit pixels (0x00RRGGBB) over the
// background the pad has just copied in. Each picture has a fixed size from the pad's top-left
// corner; whatever falls outside the pad's own width and height is not painted, so a pad laid
// out smaller than its picture gets a cut picture rather than a write outside its bitmap.
// Channels saturate: glows stop at white and shadows at black.
//
//   the canvas .................. PadCanvas
//   sun, moon and camera ........ paintSunPosition … paintCameraPitch
//   cloud layers ................ paintContrast … paintAltitude
#pragma once

#include <cstddef>
#include <cstdint>

struct PadCanvas {
    uint32_t* pixels = nullptr;  // the top row
    int32_t rowLength = 0;       // pixels from one row to the next lower one; negative bottom-up
    int32_t width = 0, height = 0;

    // The pixel at (x, y), or null outside the pad.
    uint32_t* at(int32_t x, int32_t y) const {
        if (!pixels || x < 0 || y < 0 || x >= width || y >= height) return nullptr;
        return pixels + static_cast<ptrdiff_t>(y) * rowLength + x;
    }
};

// 76 × 76: the sky dome seen from the viewer's side with the body at direction (x, y, z); the
// upper half is sky, the lower half ground. The direction need not be normalised.
void paintSunPosition(const PadCanvas& canvas, const float (&direction)[3]);
void paintMoonPosition(const PadCanvas& canvas, const float (&direction)[3]);
// 35 × 35: a round glow that grows with the aura (percent).
void paintAura(const PadCanvas& canvas, int32_t aura);
// 35 × 35: the moon's face in grey, lit from the phase angle and turned by the tilt (degrees).
void paintMoonTiltPhase(const PadCanvas& canvas, int32_t tilt, int32_t phase);
// Columns 25 to 40: a red wedge, narrower for longer focal lengths.
void paintCameraFocal(const PadCanvas& canvas, double focal);
// 24 × 24: the camera glyph turned up by the pitch (degrees) on a dark square.
void paintCameraPitch(const PadCanvas& canvas, double pitch);

// 48 × 48 cloud pictures of one layer's settings (percent, rotation in degrees).
void paintContrast(const PadCanvas& canvas, int32_t contrast);
void paintThickness(const PadCanvas& canvas, int32_t thickness);
void paintCoverage(const PadCanvas& canvas, int32_t coverage);
void paintRotation(const PadCanvas& canvas, int32_t rotation);
void paintScale(const PadCanvas& canvas, int32_t scaleX, int32_t scaleY);
// 48 rows: a red height scale with the small cloud at the altitude's height (100 at the top).
void paintAltitude(const PadCanvas& canvas, int32_t altitude);
