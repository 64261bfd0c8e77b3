#include "dialog/track_pad_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "dialog/pad_pictures.h"

namespace {

constexpr double pi = 3.14159265358979323846;

// One report of a pad: who asked, how far the pointer moved, and where to paint.
class PadReport {
public:
    PadReport(void* owner, int32_t dx, int32_t dy, uint32_t* pixels, int32_t rowLength, int32_t height,
              int32_t width, int32_t phase)
        : client_(*static_cast<SkyDialogClient*>(owner)),
          dx(dx),
          dy(dy),
          canvas{pixels, rowLength, width, height},
          dragging(phase == padPhaseDrag) {}

    SkyParameters& params() const { return client_.context->params; }

    // The field as a whole number moved by delta and held to [low, high]; stored back only
    // while dragging.
    int32_t step(float& field, int64_t delta, int32_t low, int32_t high) const {
        if (!dragging) delta = 0;
        const int32_t v = static_cast<int32_t>(std::clamp<int64_t>(truncatedValue(field) + delta, low, high));
        if (dragging) field = static_cast<float>(v);
        return v;
    }

    // An angle in whole degrees moved by delta, wrapped into 0..359.
    int32_t turn(float& field, int64_t delta) const {
        if (!dragging) delta = 0;
        const int32_t v = static_cast<int32_t>(((truncatedValue(field) + delta) % 360 + 360) % 360);
        if (dragging) field = static_cast<float>(v);
        return v;
    }

    // Shows the value while dragging, then restarts the preview in any case.
    template <typename... Args>
    void finish(const char* format, Args... args) const {
        if (dragging) {
            char text[64];
            std::snprintf(text, sizeof text, format, args...);
            setStatusText(client_, text);
        }
        refreshPreview(client_);
    }

private:
    SkyDialogClient& client_;

public:
    const int32_t dx, dy;
    const PadCanvas canvas;
    const bool dragging;
};

#define PAD_ARGUMENTS                                                                            \
    void *owner, int32_t dx, int32_t dy, uint32_t *pixels, int32_t rowLength, int32_t height, \
        int32_t width, int32_t phase, int32_t

// NaN and values beyond the limits held to them.
double held(double v, double low, double high) { return v >= high ? high : v > low ? v : low; }

// v in whole tenths, truncated toward zero. The tolerance keeps a float just below its
// decimal (0.9 is stored as 0.89999998) from reading a tenth too low.
int32_t tenthsOf(double v) { return truncatedValue(v * 10.0 + (v < 0.0 ? -1e-3 : 1e-3)); }

// "%d.%d", with the sign written out for values between -1 and 0, whose whole part has none.
void finishTenths(const PadReport& report, double v) {
    const int32_t tenths = tenthsOf(v);
    const int32_t whole = tenths / 10, digit = tenths < 0 ? -(tenths % 10) : tenths % 10;
    report.finish(tenths < 0 && tenths > -10 ? "-%d.%d" : "%d.%d", whole, digit);
}

// A pad of one value within 0..100: the value moved by delta, its picture and its text.
void oneValuePad(const PadReport& report, float& field, int64_t delta, void (*paint)(const PadCanvas&, int32_t),
                 const char* format) {
    const int32_t v = report.step(field, delta, 0, 100);
    paint(report.canvas, v);
    report.finish(format, v);
}

// Contrast, thickness and coverage: percent, dragged sideways.
template <int layer, float CloudLayerParams::*field, void (*paint)(const PadCanvas&, int32_t)>
void percentPad(PAD_ARGUMENTS) {
    PadReport report(owner, dx, dy, pixels, rowLength, height, width, phase);
    oneValuePad(report, report.params().layers[layer].*field, dx, paint, "%d%%");
}

template <int layer>
constexpr PadPicture contrastPad = percentPad<layer, &CloudLayerParams::contrast, paintContrast>;
template <int layer>
constexpr PadPicture thicknessPad = percentPad<layer, &CloudLayerParams::thickness, paintThickness>;
template <int layer>
constexpr PadPicture coveragePad = percentPad<layer, &CloudLayerParams::coverage, paintCoverage>;

// Dragging up raises the layer.
template <int layer>
void altitudePad(PAD_ARGUMENTS) {
    PadReport report(owner, dx, dy, pixels, rowLength, height, width, phase);
    oneValuePad(report, report.params().layers[layer].altitude, -int64_t(dy), paintAltitude, "%d");
}

template <int layer>
void rotationPad(PAD_ARGUMENTS) {
    PadReport report(owner, dx, dy, pixels, rowLength, height, width, phase);
    const int32_t v = report.turn(report.params().layers[layer].rotation, 2 * int64_t(dx));
    paintRotation(report.canvas, v);
    report.finish("%d\xB0", v);
}

template <int layer>
void scalePad(PAD_ARGUMENTS) {
    PadReport report(owner, dx, dy, pixels, rowLength, height, width, phase);
    CloudLayerParams& l = report.params().layers[layer];
    const int32_t x = report.step(l.scaleX, dx, 0, 100);
    const int32_t y = report.step(l.scaleY, dy, 0, 100);
    paintScale(report.canvas, x, y);
    report.finish("%d,%d", x, y);
}

void auraPad(PAD_ARGUMENTS, float SkyParameters::*aura) {
    PadReport report(owner, dx, dy, pixels, rowLength, height, width, phase);
    oneValuePad(report, report.params().*aura, dx, paintAura, "%d%%");
}

// The clock of the position pads: noon at the zenith, 6:00 on the horizon of the negative-y
// side and 18:00 on the positive side; then the sideways offset in percent.
void finishPosition(const PadReport& report, const float (&d)[3]) {
    const double z = held(d[2], -1.0, 1.0);
    const double h = std::acos(z) * 12.0 / pi;
    const double hours = d[1] > 0.0f ? 12.0 + h : 12.0 - h;
    const int32_t whole = truncatedValue(hours);
    const int32_t minutes = truncatedValue((hours - whole) * 60.0);
    report.finish(minutes < 10 ? "%d:0%d,%d" : "%d:%d,%d", whole, minutes, truncatedValue(-100.0 * d[0]));
}

void positionPad(PAD_ARGUMENTS, float (&direction)[3], void (*paint)(const PadCanvas&, const float (&)[3])) {
    PadReport report(owner, dx, dy, pixels, rowLength, height, width, phase);
    if (report.dragging) moveOnDome(direction, dx, dy);
    paint(report.canvas, direction);
    finishPosition(report, direction);
}

}  // namespace

const PadPicture layerContrastPad[cloudLayerCount] = {contrastPad<0>, contrastPad<1>, contrastPad<2>, contrastPad<3>};
const PadPicture layerThicknessPad[cloudLayerCount] = {thicknessPad<0>, thicknessPad<1>, thicknessPad<2>,
                                                       thicknessPad<3>};
const PadPicture layerCoveragePad[cloudLayerCount] = {coveragePad<0>, coveragePad<1>, coveragePad<2>, coveragePad<3>};
const PadPicture layerRotationPad[cloudLayerCount] = {rotationPad<0>, rotationPad<1>, rotationPad<2>, rotationPad<3>};
const PadPicture layerScalePad[cloudLayerCount] = {scalePad<0>, scalePad<1>, scalePad<2>, scalePad<3>};
const PadPicture layerAltitudePad[cloudLayerCount] = {altitudePad<0>, altitudePad<1>, altitudePad<2>, altitudePad<3>};

void moveOnDome(float (&direction)[3], int32_t dx, int32_t dy) {
    double x = direction[0] - dx * 0.005, z = direction[2] - dy * 0.005;
    const double r = std::sqrt(x * x + z * z);
    const bool positive = direction[1] > 0.0f;
    double y;
    if (r > 1.0) {  // dragged off the dome: onto its rim, just on the body's side
        x /= r;
        z /= r;
        y = positive ? 0.001 : -0.001;
    } else {
        // The dome is the unit sphere: y completes (x, z) to a unit vector.
        y = std::max(std::sqrt(1.0 - r * r), 0.001);
        if (!positive) y = -y;
    }
    direction[0] = static_cast<float>(x);
    direction[1] = static_cast<float>(y);
    direction[2] = static_cast<float>(z);
}

void sunPositionPad(PAD_ARGUMENTS) {
    SkyParameters& p = static_cast<SkyDialogClient*>(owner)->context->params;
    positionPad(owner, dx, dy, pixels, rowLength, height, width, phase, 0, p.sunDirection, paintSunPosition);
}

void moonPositionPad(PAD_ARGUMENTS) {
    SkyParameters& p = static_cast<SkyDialogClient*>(owner)->context->params;
    positionPad(owner, dx, dy, pixels, rowLength, height, width, phase, 0, p.moonDirection, paintMoonPosition);
}

void sunAuraPad(PAD_ARGUMENTS) {
    auraPad(owner, dx, dy, pixels, rowLength, height, width, phase, 0, &SkyParameters::sunAura);
}

void moonAuraPad(PAD_ARGUMENTS) {
    auraPad(owner, dx, dy, pixels, rowLength, height, width, phase, 0, &SkyParameters::moonAura);
}

void moonTiltPhasePad(PAD_ARGUMENTS) {
    PadReport report(owner, dx, dy, pixels, rowLength, height, width, phase);
    SkyParameters& p = report.params();
    const int32_t tilt = report.turn(p.moonTilt, 2 * int64_t(dx));
    const int32_t moonPhase = report.turn(p.moonPhase, 2 * int64_t(dy));
    paintMoonTiltPhase(report.canvas, tilt, moonPhase);
    report.finish("%d\xB0,%d\xB0", tilt, moonPhase);
}

// Dragging moves along the square root of the focal length, so short lengths move finer.
void cameraFocalPad(PAD_ARGUMENTS) {
    PadReport report(owner, dx, dy, pixels, rowLength, height, width, phase);
    float& focal = report.params().cameraFocal;
    double f = held(focal, 1.0, 100.0);
    if (report.dragging) {
        const double s = std::max(std::sqrt(focal > 0.0f ? focal * 0.01 : 0.0) * 100.0 + dx, 0.0);
        f = held(s * 0.01 * (s * 0.01) * 100.0, 1.0, 100.0);
        focal = static_cast<float>(f);
        f = focal;
    }
    paintCameraFocal(report.canvas, f);
    finishTenths(report, f);
}

// The step grows with the square of the movement: slow drags aim, fast ones sweep.
void cameraPitchPad(PAD_ARGUMENTS) {
    PadReport report(owner, dx, dy, pixels, rowLength, height, width, phase);
    float& pitch = report.params().cameraPitch;
    double a = held(pitch, -90.0, 90.0);
    if (report.dragging) {
        const double step = double(dx) * dx * 0.1;
        pitch = static_cast<float>(held(dx > 0 ? pitch + step : pitch - step, -90.0, 90.0));
        a = pitch;
    }
    paintCameraPitch(report.canvas, a);
    finishTenths(report, a);
}
