#include "render/sky.h"

#include <cmath>
#include <ostream>

#include "render/fast_math.h"
#include "render/tables.h"

namespace {

constexpr double radiansToDegrees = 57.29577951307855;

// The moon's face seen along the bent direction b. Adds nothing when b misses the disc.
void addMoonDisc(const RenderContext& context, const double (&b)[3], Color& color) {
    const double* m = context.moonDir;
    double P, R, Q;
    double h = std::sqrt(m[0] * m[0] + m[1] * m[1]);
    if (h > 1e-10) {
        P = (b[0] * m[1] - b[1] * m[0]) / h;
        R = (b[0] * m[0] + b[1] * m[1]) * m[2] / h - h * b[2];
        Q = b[0] * m[0] + b[1] * m[1] + b[2] * m[2];
        double length = std::sqrt(P * P + R * R + Q * Q);
        P /= length;
        R /= length;
        Q /= length;
    } else {  // moon at the zenith or the nadir: its frame degenerates, use the world's
        P = b[0];
        R = b[1];
        Q = b[2];
    }
    // Offsets from the disc centre in half-degrees, turned by the tilt.
    double A = -0.5 * skymath::atan2(P, Q) * radiansToDegrees;
    double B = 0.5 * (90.0 - skymath::acos(R) * radiansToDegrees);
    double E = A * context.moonTiltCos + B * context.moonTiltSin;
    double F = A * context.moonTiltSin - B * context.moonTiltCos;
    double H = E * E + F * F;
    if (H >= 1.0) return;

    double J = std::sqrt(1.0 - H);
    double L = E * context.moonPhaseCos + J * context.moonPhaseSin;
    if (L < 0.0) L = 0.0;
    // Tested before the truncation so that NaN and huge offsets are refused safely; a value in
    // (-1, 0) truncates to 0 and is inside.
    double column = (E + 1.0) * 150.0;
    double row = (F + 1.0) * 150.0;
    if (!(column > -1.0 && column < 300.0 && row > -1.0 && row < 300.0)) return;
    double g = moonImage()[static_cast<int>(row) * moonImageSize + static_cast<int>(column)];
    for (int k = 0; k < 3; ++k) color[k] += context.moonColor[k] * L * g / 255.0;
}

// One bow's colour band: f runs from 0 at the outer edge to 1 at the inner edge.
void addBow(const RenderContext& context, double f, double strength, bool reversed,
            double horizonFade, Color& color) {
    double g = skymath::pow(skymath::fabs(2.0 * f - 1.0), 4.0);
    double w = 1.0 - g < 0.0 ? 0.0 : 1.0 - g >= 1.0 ? horizonFade : (1.0 - g) * horizonFade;
    double scaled = f * 255.0;
    int i = !(scaled > 0.0) ? 0 : scaled >= 255.0 ? 255 : static_cast<int>(scaled);
    const uint8_t* hue = rainbowSpectrum[reversed ? 255 - i : i];
    for (int k = 0; k < 3; ++k)
        color[k] += strength * w * context.rainbowFactor * hue[k] / 255.0 * context.sunLight[k];
}

}  // namespace

void shadeSky(RenderContext& context, const Ray& ray, Color& color) {
    // Bend the direction down near the horizon, which sinks the glows of a low sun and moon.
    // Above about 17° the second term is below 1e-31 against a z of at least 0.29, far under
    // half a unit in the last place, so leaving it out changes no bit.
    const double rise = 1.0 - ray.dz;
    const double rise20 = skymath::pow(rise, 20.0);
    double bentZ = ray.dz - 0.03 * rise20;
    if (!(rise20 < 1e-3)) bentZ = bentZ - 0.05 * skymath::pow(rise, 200.0);
    const double length = std::sqrt(ray.dx * ray.dx + ray.dy * ray.dy + bentZ * bentZ);
    const double b[3] = {ray.dx / length, ray.dy / length, bentZ / length};

    for (int k = 0; k < 3; ++k) color[k] = context.skyColor[k] * (0.3 + 0.7 * context.sunLight[k]);

    const double* s = context.sunDir;
    const double cs = s[0] * b[0] + s[1] * b[1] + s[2] * b[2];
    if (cs > 0.0) {
        // With no aura the power only ever meets a zero factor; skipping it changes no bit.
        double aura = context.sunAuraFactor == 0.0 ? 0.0 : context.sunAuraFactor * skymath::pow(cs, 20.0);
        double t = aura + 0.3 * cs;
        for (int k = 0; k < 3; ++k) color[k] += context.sunAuraColor[k] * t * context.sunLight[k];
    }
    const double* m = context.moonDir;
    const double cm = m[0] * b[0] + m[1] * b[1] + m[2] * b[2];
    if (cm > 0.0) {
        double aura = context.moonAuraFactor == 0.0 ? 0.0 : context.moonAuraFactor * skymath::pow(cm, 20.0);
        double t = aura + 0.3 * cm;
        for (int k = 0; k < 3; ++k) color[k] += context.moonAuraColor[k] * t;
    }

    if (cm > rimBandOuter && cm < rimBandInner) ++context.discEdgeHits;
    if (cs > rimBandOuter && cs < rimBandInner) ++context.discEdgeHits;

    // The moon passes in front of the sun.
    if (cm > discRadius) {
        addMoonDisc(context, b, color);
    } else if (cs > discRadius) {
        for (int k = 0; k < 3; ++k) color[k] += context.sunLight[k];
    }
}

void addRainbow(const RenderContext& context, const Ray& ray, Color& color) {
    const double* s = context.sunDir;
    if (context.rainbowFactor == 0.0 || s[2] <= 0.0) return;
    const double c = -(s[0] * ray.dx + s[1] * ray.dy + s[2] * ray.dz);
    const double horizonFade = ray.dz >= 0.05 ? 1.0 : 20.0 * ray.dz;
    if (c > primaryOuter && c < primaryInner)
        addBow(context, (c - primaryOuter) * 43.668851403261364, 0.5, false, horizonFade, color);
    if (c > secondaryOuter && c < secondaryInner)
        addBow(context, (c - secondaryOuter) * 24.075999982241303, 0.1, true, horizonFade, color);
}

std::ostream& operator<<(std::ostream& out, const Color& color) {
    return out << "(" << color[0] << ", " << color[1] << ", " << color[2] << ")";
}

std::ostream& operator<<(std::ostream& out, const Ray& ray) {
    return out << "Ray{from (" << ray.ox << ", " << ray.oy << ", " << ray.oz << ") towards ("
               << ray.dx << ", " << ray.dy << ", " << ray.dz << ")}";
}
