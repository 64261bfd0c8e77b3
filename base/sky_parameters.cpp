/*
 * Builds the factory sky block and decides whether a block can be one that was stored.
 * fillDefaultParameters needs an already zeroed block, and defaultParameters supplies one by
 * clearing a local block first. isStoredBlock accepts only version 1 with every float field
 * finite, reaching into colours, direction arrays and all four cloud layers through the finite
 * overloads and allFinite. operator<< prints one colour for diagnostics.
 */
#include "base/sky_parameters.h"

#include <cmath>
#include <cstring>
#include <ostream>

namespace {

// The spare channel is always zero; the tag is zero unless a caller passes one.
ColorParam color(float red, float green, float blue, int32_t tag = 0) {
    return ColorParam{tag, red, green, blue, 0.0f};
}

// Normalised in extended precision and stored as singles, which gives the stored defaults.
void setNormalised(float (&direction)[3], long double x, long double y, long double z) {
    // Squares and root are taken in long double, and each component is rounded to float only once,
    // at the end.
    long double length = std::sqrt(x * x + y * y + z * z);
    direction[0] = static_cast<float>(x / length);
    direction[1] = static_cast<float>(y / length);
    direction[2] = static_cast<float>(z / length);
}

}  // namespace

void fillDefaultParameters(SkyParameters& p) {
    p.version = 1;
    p.reserved1 = p.reserved2 = p.reserved3 = p.reserved4 = 0;
    p.skyUnit = 100.0f;
    p.seed = 4567897;
    p.time = 0.0f;
    p.sunColor = color(1, 1, 1);
    // Example: (0, -0.15, 1) has length about 1.0112, which stores roughly (0, -0.1483, 0.9889).
    setNormalised(p.sunDirection, 0.0L, -0.15L, 1.0L);
    p.sunAura = 0.0f;
    p.sunAuraColor = color(1, 1, 1);
    p.moonColor = color(1, 1, 1);
    // Example: (0, -0.8, 1) has length about 1.2806, which stores roughly (0, -0.6247, 0.7809).
    setNormalised(p.moonDirection, 0.0L, -0.8L, 1.0L);
    p.moonAura = 0.0f;
    p.moonAuraColor = color(0.1f, 0.1f, 0.1f);
    p.moonPhase = 0.0f;
    p.moonTilt = 0.0f;
    p.skyColor = color(0.15f, 0.4f, 1.0f);
    p.groundColor = color(0.4f, 0.35f, 0.3f);
    p.sunsetColor = color(1, 1, 1);
    p.rainbowIntensity = 0.0f;
    p.hazeColor = color(1, 1, 1, 10);
    p.hazeHeight = 5.0f;
    p.hazeDistance = 100.0f;
    p.hazeIntensity = 100.0f;
    p.fogColor = color(1, 1, 1);
    p.fogBottom = 0.0f;
    p.fogTop = 30.0f;
    p.fogDistance = 100.0f;
    p.fogIntensity = 100.0f;
    // The four layers get the same defaults except altitude, which is stacked 10 units apart from
    // 40 to 70.
    const float altitudes[4] = {40.0f, 50.0f, 60.0f, 70.0f};
    for (int n = 0; n < 4; ++n) {
        CloudLayerParams& layer = p.layers[n];
        layer.layerColor = color(1, 1, 1);
        layer.altitude = altitudes[n];
        layer.thickness = 30.0f;
        layer.coverage = 50.0f;
        layer.contrast = 100.0f;
        layer.scaleX = 50.0f;
        layer.scaleY = 50.0f;
        layer.rotation = 0.0f;
        layer.driftSpeed = 30.0f;
        layer.morphSpeed = 5.0f;
    }
    p.cameraFocal = 20.0f;
    p.cameraPitch = 0.0f;
    p.sunEnabled = 1;
    p.moonEnabled = 1;
    p.rainbowEnabled = 1;
    p.hazeEnabled = 1;
    p.fogEnabled = 0;
    // Only the first cloud layer starts switched on.
    p.layerEnabled[0] = 1;
    p.layerEnabled[1] = 0;
    p.layerEnabled[2] = 0;
    p.layerEnabled[3] = 0;
    p.dialogMode = 2;
}

SkyParameters defaultParameters() {
    SkyParameters p;
    // Clearing first meets fillDefaultParameters' precondition that the block arrives zero-filled.
    std::memset(&p, 0, sizeof p);
    fillDefaultParameters(p);
    return p;
}

namespace {

// std::isfinite rejects both NaN and the infinities.
bool finite(float value) { return std::isfinite(value); }

bool finite(const ColorParam& c) {
    // colorTag is an integer and is not checked.
    return finite(c.red) && finite(c.green) && finite(c.blue) && finite(c.colorSpare);
}

bool finite(const CloudLayerParams& l) {
    return finite(l.layerColor) && finite(l.altitude) && finite(l.thickness) &&
           finite(l.coverage) && finite(l.contrast) && finite(l.scaleX) && finite(l.scaleY) &&
           finite(l.rotation) && finite(l.driftSpeed) && finite(l.morphSpeed);
}

// Lets one template walk both the float direction arrays and the layer array, dispatching each
// element to the matching finite overload.
template <typename T, size_t N>
bool allFinite(const T (&values)[N]) {
    for (const T& value : values)
        if (!finite(value)) return false;
    return true;
}

}  // namespace

bool isStoredBlock(const SkyParameters& p) {
    // Integer fields (seed, reserved words, enabled flags, dialogMode) pass with any value,
    // because only version is compared.
    return p.version == 1 && finite(p.skyUnit) && finite(p.time) && finite(p.sunColor) &&
           allFinite(p.sunDirection) && finite(p.sunAura) && finite(p.sunAuraColor) &&
           finite(p.moonColor) && allFinite(p.moonDirection) && finite(p.moonAura) &&
           finite(p.moonAuraColor) && finite(p.moonPhase) && finite(p.moonTilt) &&
           finite(p.skyColor) && finite(p.groundColor) && finite(p.sunsetColor) &&
           finite(p.rainbowIntensity) && finite(p.hazeColor) && finite(p.hazeHeight) &&
           finite(p.hazeDistance) && finite(p.hazeIntensity) && finite(p.fogColor) &&
           finite(p.fogBottom) && finite(p.fogTop) && finite(p.fogDistance) &&
           finite(p.fogIntensity) && allFinite(p.layers) && finite(p.cameraFocal) &&
           finite(p.cameraPitch);
}

// Example output: "{tag 0, 1, 1, 1, spare 0}".
std::ostream& operator<<(std::ostream& out, const ColorParam& c) {
    return out << "{tag " << c.colorTag << ", " << c.red << ", " << c.green << ", " << c.blue
               << ", spare " << c.colorSpare << "}";
}
