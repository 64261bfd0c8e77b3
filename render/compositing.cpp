#include "render/compositing.h"

#include <cmath>

#include "render/fast_math.h"
#include "render/noise.h"
#include "render/sky.h"

// Every pixel passes through here, so the per-ray work is hoisted: terms that depend only on
// the ray's direction are computed once per ray rather than once per layer, and the arctangent
// at the end of one stretch of haze or fog is reused as the start of the next. Each hoisted
// value is produced by the same double operations as the plain formulas, so the pixels are
// bit for bit those of the formulas as written.

namespace {

constexpr double noiseUnits = 0.0001;  // world units to noise units for cloud hit points
constexpr double sunBlendHalfWidth = 0.03;

// What the cloud shader needs of the ray, the same for every layer it crosses.
struct CloudRayTerms {
    double horizonBlend;  // (1 − dz)^10
    double forwardLobe;   // ((s + 1) / 2)^60, s the cosine between the ray and the sun
    double E, D;          // slant of the ray and the sun's height, seen from the lit side
    double inverseE, inverseD;
};

CloudRayTerms cloudRayTerms(const RenderContext& context, const Ray& ray) {
    CloudRayTerms terms;
    const double* sun = context.sunDir;
    terms.horizonBlend = skymath::pow(1.0 - ray.dz, 10.0);
    double s = sun[0] * ray.dx + sun[1] * ray.dy + sun[2] * ray.dz;
    terms.forwardLobe = skymath::pow((s + 1.0) / 2.0, 60.0);
    terms.E = ray.dz;
    terms.D = -sun[2];
    if (ray.dz < 0.0) {
        terms.E = -ray.dz;
        terms.D = sun[2];
    }
    terms.inverseE = 1.0 / terms.E;
    terms.inverseD = 1.0 / terms.D;
    return terms;
}

void layCloud(RenderContext& context, int slotIndex, const CloudRayTerms& ray, Color& color) {
    const PlaneSlot& slot = context.planeSlots[slotIndex];
    const double time = context.time;
    const double x = slot.hitX * noiseUnits, y = slot.hitY * noiseUnits;
    const double nx = (slot.rot00 * x + slot.rot01 * y) * slot.scaleXTerm + slot.driftSpeed * time;
    const double ny = (slot.rot10 * x + slot.rot11 * y) * slot.scaleYTerm;
    const double nz = 0.1 * slot.morphSpeed * time;
    const double n = cachedFractalNoise(nx, ny, nz, cloudOctaves, context.cloudNoiseCache[slotIndex]);

    // Density, fading towards the layer's mean near the horizon where the noise would shrink
    // below a pixel.
    const double density = skymath::pow((n - 0.5) * slot.contrastFactor + 0.5, slot.coverageExponent);
    const double hz = ray.horizonBlend;
    double w = hz * slot.meanDensity + (1.0 - hz) * density;
    if (w < 0.0) w = 0.0;
    if (w > 1.0) w = 1.0;

    const double F = 1.0 + ray.forwardLobe / slot.thicknessTerm;
    const double E = ray.E, D = ray.D;
    const double tau = w * slot.thicknessTerm;
    const double T = skymath::exp(-tau / E);

    // Light scattered towards the eye: a sun on the lit side, behind the layer, or in the band
    // around the layer's plane where the two formulas are blended.
    double L;
    const double S = E + D;
    if (skymath::fabs(S) <= 1e-5) {
        L = tau * T / E * F;
    } else if (D > sunBlendHalfWidth) {
        L = D * (1.0 - skymath::exp(-0.1 * tau * (ray.inverseD + ray.inverseE))) / S * F;
    } else if (D >= -sunBlendHalfWidth) {
        double Z = (sunBlendHalfWidth - D) * 16.666666666666668;
        double Lp = sunBlendHalfWidth *
                    (1.0 - skymath::exp(-0.1 * tau * (33.333333333333336 + ray.inverseE))) /
                    (E + sunBlendHalfWidth);
        // At E = 0.03 the quotient is 0/0; its limit there is tau/0.03 exp(-tau/0.03).
        double Lm = E == sunBlendHalfWidth
                        ? tau * 33.333333333333336 * T
                        : -sunBlendHalfWidth * (skymath::exp(-tau / sunBlendHalfWidth) - T) /
                              (E - sunBlendHalfWidth);
        L = (Lp * (1.0 - Z) + Lm * Z) * F;
    } else {
        L = D * (skymath::exp(tau / D) - T) / S * F;
    }

    for (int k = 0; k < 3; ++k) color[k] = color[k] * T + context.sunLight[k] * slot.color[k] * L;
}

// Haze and fog are one kind of medium with a density 1 / (1 + h²) over a scaled height h.
struct Medium {
    double base, scale, distanceTerm, amount;
    const double* color;
};

Medium haze(const RenderContext& context) {
    // A base of 0 changes no bit: x − 0 is x for every double.
    return Medium{0.0, context.hazeScale, context.hazeDistanceTerm, context.hazeAmount,
                  context.hazeColor};
}

Medium fog(const RenderContext& context) {
    return Medium{context.fogBase, context.fogThickness, context.fogDistanceTerm,
                  context.fogAmount, context.fogColor};
}

// The arctangent of the last scaled height computed, handed from one stretch to the next.
struct ArctanMemo {
    double height = NAN;  // never equal to anything until set
    double value = 0.0;
    double of(double h) {
        if (h != height) {
            height = h;
            value = skymath::atan(h);
        }
        return value;
    }
};

void attenuate(const RenderContext& context, const Medium& medium, const Ray& ray, double near,
               double far, ArctanMemo& memo, Color& color) {
    const double a = (near * ray.dz + ray.oz - medium.base) / medium.scale;
    const double b = (far * ray.dz + ray.oz - medium.base) / medium.scale;
    double k;
    if (skymath::fabs(a - b) > 0.0001) {
        double atanB = memo.of(b);
        double atanA = memo.of(a);  // left in the memo: the next stretch ends here
        k = (atanA - atanB) / (a - b);
    } else {
        k = 1.0 / (b * b + 1.0);
    }
    const double T = skymath::exp(-k * (far - near) / medium.distanceTerm);
    const double keep = 1.0 - medium.amount;
    for (int c = 0; c < 3; ++c)
        color[c] = keep * color[c] +
                   medium.amount * (T * color[c] + (1.0 - T) * context.sunLight[c] * medium.color[c]);
}

bool hazeOn(const RenderContext& context) { return context.params.hazeEnabled != 0; }
bool fogOn(const RenderContext& context) {
    return context.params.fogEnabled != 0 && context.fogThickness > 0.0;
}

}  // namespace

void shadeCloudLayer(RenderContext& context, int slot, const Ray& ray, Color& color) {
    layCloud(context, slot, cloudRayTerms(context, ray), color);
}

void applyHaze(const RenderContext& context, const Ray& ray, double near, double far, Color& color) {
    ArctanMemo memo;
    if (hazeOn(context)) attenuate(context, haze(context), ray, near, far, memo, color);
}

void applyFog(const RenderContext& context, const Ray& ray, double near, double far, Color& color) {
    ArctanMemo memo;
    if (fogOn(context)) attenuate(context, fog(context), ray, near, far, memo, color);
}

namespace {

// Whether a ray that goes down to the ground can skip the sky behind it: the ground covers the
// sky's colour, and with the sun and the moon more than the rim band (2.2°) above the horizon
// a downward direction cannot pass a disc rim either, so shading the sky would change nothing.
bool groundHidesSky(const RenderContext& context, const Ray& ray) {
    constexpr double clearOfRimBand = 0.04;  // sin 2.29°
    return ray.dz < 0.0 && context.sunDir[2] >= clearOfRimBand &&
           context.moonDir[2] >= clearOfRimBand;
}

}  // namespace

void shadeRayUnclamped(RenderContext& context, const Ray& ray, double limit, Color& color) {
    const bool skyRay = limit == unlimitedRay;
    const double far = skyRay ? skyRayLength : limit;

    // Only the slots hit by this ray take part, in slot order, so that of equal distances the
    // lower slot is laid first.
    int hit[planeSlotCount];
    int hits = 0;
    if (skymath::fabs(ray.dz) > parallelSlope) {
        for (int k = 0; k < planeSlotCount; ++k) {
            PlaneSlot& slot = context.planeSlots[k];
            if (slot.height == unusedPlane) continue;
            double t = (slot.height - ray.oz) / ray.dz;
            if (t >= 0.0 && t < far) {
                slot.hitX = ray.ox + t * ray.dx;
                slot.hitY = ray.oy + t * ray.dy;
                slot.hitDistance = t;
                hit[hits++] = k;
            } else {
                slot.hitDistance = unusedPlane;
            }
        }
    }

    // Everything behind the ground is covered by it; when the sky need not be shaded either,
    // the layers and stretches behind the ground are skipped until the ground is laid.
    bool behindGround = hits > 0 && hit[0] == 0 && skyRay && groundHidesSky(context, ray);
    if (skyRay && !behindGround) shadeSky(context, ray, color);

    const bool withHaze = hazeOn(context), withFog = fogOn(context);
    const Medium hazeMedium = haze(context), fogMedium = fog(context);
    ArctanMemo hazeMemo, fogMemo;
    CloudRayTerms cloudTerms;
    bool haveCloudTerms = false;

    double previous = far;
    for (int n = 0; n < hits; ++n) {
        int farthest = -1;
        double distance = -1.0;
        for (int i = 0; i < hits; ++i) {
            double t = context.planeSlots[hit[i]].hitDistance;
            if (t > distance) {
                distance = t;
                farthest = hit[i];
            }
        }
        context.planeSlots[farthest].hitDistance = unusedPlane;

        if (!behindGround) {
            if (withHaze) attenuate(context, hazeMedium, ray, distance, previous, hazeMemo, color);
            if (withFog) attenuate(context, fogMedium, ray, distance, previous, fogMemo, color);
        }
        if (farthest == 0) {
            const double* ground = context.planeSlots[0].color;
            for (int k = 0; k < 3; ++k) color[k] = ground[k];
            behindGround = false;
        } else if (!behindGround) {
            if (!haveCloudTerms) {
                cloudTerms = cloudRayTerms(context, ray);
                haveCloudTerms = true;
            }
            layCloud(context, farthest, cloudTerms, color);
        }
        previous = distance;
    }
    if (withHaze) attenuate(context, hazeMedium, ray, 0.0, previous, hazeMemo, color);
    if (withFog) attenuate(context, fogMedium, ray, 0.0, previous, fogMemo, color);

    if (skyRay && ray.dz > parallelSlope) addRainbow(context, ray, color);
}

void shadeRay(RenderContext& context, const Ray& ray, double limit, Color& color) {
    shadeRayUnclamped(context, ray, limit, color);
    for (int k = 0; k < 3; ++k)
        if (color[k] > 1.0) color[k] = 1.0;
}
