/*
 * Turns the parameter block into the doubles the shaders read. That means unit sun and moon
 * directions, and sunlight tinted by the sun's elevation. Percentages become fractions and angles
 * become sines and cosines. It also fills the ground and cloud plane slots. prepareRenderContext
 * runs before a preview or thumbnail shades any ray.
 */
#include "render/render_context.h"

#include <cmath>
#include <ostream>

#include "render/fast_math.h"

namespace {

constexpr double degreesToRadians = 0.017453292519944444;

void copyColor(const ColorParam& from, double (&to)[3]) {
    to[0] = from.red;
    to[1] = from.green;
    to[2] = from.blue;
}

// Scales the single-precision input, widened to double, to unit length by dividing by its length.
void normalise(const float (&from)[3], double (&to)[3]) {
    double x = from[0], y = from[1], z = from[2];
    double length = std::sqrt(x * x + y * y + z * z);
    to[0] = x / length;
    to[1] = y / length;
    to[2] = z / length;
}

// The sun's colour through the atmosphere: a low sun loses blue and green, one below the
// horizon fades out entirely at z = -1.
void reddenSunlight(double z, double (&light)[3]) {
    // Both branches agree at z = 0: red unchanged, green × 0.2, blue × 0.05. At z = 0.5, e = 1/256
    // and the tint is slight.
    if (z > 0.0) {
        double e = skymath::pow(1.0 - z, 8.0);
        light[1] *= 1.0 - 0.8 * e;
        light[2] *= 1.0 - 0.95 * e;
    } else {
        double r = skymath::pow(z + 1.0, 3.0);
        light[0] *= r;
        light[1] *= 0.2 * r;
        light[2] *= 0.05 * r;
    }
}

void fillCloudSlot(const CloudLayerParams& layer, PlaneSlot& slot) {
    slot.height = layer.altitude;
    copyColor(layer.layerColor, slot.color);
    slot.thicknessTerm = (layer.thickness + 1.0) * 0.025;
    // Coverage 100 gives exponent 1 and mean density 0.5. Coverage 0 gives exponent 6 and mean
    // density 1/64.
    slot.coverageExponent = 1.0 + 5.0 * (1.0 - layer.coverage * 0.01);
    slot.contrastFactor = layer.contrast * 0.01;
    slot.scaleXTerm = (100.0 - layer.scaleX) * 10.0;
    slot.scaleYTerm = (100.0 - layer.scaleY) * 10.0;
    double r = layer.rotation * degreesToRadians;
    double s, c;
    skymath::sincos(r, s, c);
    slot.rot00 = c;
    slot.rot01 = s;
    slot.rot10 = s;
    slot.rot11 = -c;
    slot.driftSpeed = layer.driftSpeed;
    slot.morphSpeed = layer.morphSpeed;
    slot.meanDensity = skymath::pow(0.5, slot.coverageExponent);
}

}  // namespace

void prepareRenderContext(RenderContext& context) {
    const SkyParameters& p = context.params;
    context.time = p.time;

    normalise(p.sunDirection, context.sunDir);
    copyColor(p.sunColor, context.sunLight);
    // Reads the normalised elevation, so it must follow normalise.
    reddenSunlight(context.sunDir[2], context.sunLight);
    copyColor(p.sunAuraColor, context.sunAuraColor);
    context.sunAuraFactor = p.sunAura * 0.01;

    normalise(p.moonDirection, context.moonDir);
    copyColor(p.moonColor, context.moonColor);
    copyColor(p.moonAuraColor, context.moonAuraColor);
    context.moonAuraFactor = p.moonAura * 0.01;
    // Phase and tilt are stored as sines and cosines, so addMoonDisc needs no trigonometry per
    // ray.
    double phase = (p.moonPhase + 90.0) * degreesToRadians;
    skymath::sincos(phase, context.moonPhaseSin, context.moonPhaseCos);
    double tilt = -(p.moonTilt + 180.0) * degreesToRadians;
    skymath::sincos(tilt, context.moonTiltSin, context.moonTiltCos);

    copyColor(p.skyColor, context.skyColor);
    context.rainbowFactor = p.rainbowIntensity * 0.01;

    copyColor(p.hazeColor, context.hazeColor);
    context.hazeScale = p.hazeHeight + 1.0;
    context.hazeDistanceTerm = 1.0 + 10.0 * p.hazeDistance;
    context.hazeAmount = p.hazeIntensity * 0.01;
    copyColor(p.fogColor, context.fogColor);
    context.fogBase = p.fogBottom + 1.0;
    // The two +1 offsets cancel, so this is fogTop − fogBottom.
    context.fogThickness = (p.fogTop + 1.0) - context.fogBase;
    context.fogDistanceTerm = 1.0 + 10.0 * p.fogDistance;
    context.fogAmount = p.fogIntensity * 0.01;

    // The ground is lit as if the sun stood at least a little above the horizon.
    PlaneSlot& ground = context.planeSlots[0];
    ground.height = 0.0;
    // Below 0.02, for example a sun at z = −0.3, the factor is 0.1 + 0.014 × the already reddened
    // sunLight. The ground then keeps about its 0.1 ambient share.
    double d = context.sunDir[2] < 0.02 ? 0.02 : context.sunDir[2];
    double groundColor[3];
    copyColor(p.groundColor, groundColor);
    for (int k = 0; k < 3; ++k)
        ground.color[k] = groundColor[k] * (0.1 + 0.7 * d * context.sunLight[k]);

    // Every cloud slot is first marked unused, so a disabled layer keeps height −1. Layer n − 1
    // fills slot n.
    for (int n = 1; n < planeSlotCount; ++n) {
        context.planeSlots[n].height = unusedPlane;
        if (p.layerEnabled[n - 1]) fillCloudSlot(p.layers[n - 1], context.planeSlots[n]);
    }
}

std::ostream& operator<<(std::ostream& out, const PlaneSlot& slot) {
    return out << "PlaneSlot{height " << slot.height << ", hit " << slot.hitDistance << " at ("
               << slot.hitX << ", " << slot.hitY << "), color (" << slot.color[0] << ", "
               << slot.color[1] << ", " << slot.color[2] << ")}";
}
