/*
 * Renders a sky in double precision as a reference: makeScene turns SkyParameters into a Scene of
 * precomputed colours, factors and five planes (ground plus up to four cloud layers), and
 * makeCamera builds the view. Each pixel's ray is shaded by shadeRay: the sky with sun and moon,
 * then each plane hit from farthest to nearest with haze and fog over the stretch between hits,
 * then the rainbow. Cloud density comes from value noise over the file's global permutation table,
 * which referenceBuildPermutation must fill first; until then every entry is zero, and so is every
 * noise value. Besides full images, it produces cloud noise sample points, a packed thumbnail, and
 * a preview with the image's frame drawn over it.
 */
#include "reference_renderer.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "render/fast_math.h"

namespace {

// Radians per degree.
constexpr double degree = 0.017453292519944444;

// ---- value noise ---------------------------------------------------------------------------

std::vector<uint16_t> permutation(131072);

// Chains twelve lookups, each indexing by the previous result plus one 16-bit half of a
// coordinate, each half used twice. The table holds 65536 entries followed by a copy of them, so
// an index is at most 65535 + 65535 = 131070 and stays inside its 131072 entries; the result is an
// entry, below 65536.
uint32_t cornerHash(uint32_t a, uint32_t b, uint32_t c) {
    const uint16_t* P = permutation.data();
    uint32_t aL = a & 0xFFFF, aH = a >> 16, bL = b & 0xFFFF, bH = b >> 16;
    uint32_t cL = c & 0xFFFF, cH = c >> 16;
    uint32_t h = P[aL];
    h = P[h + aH];
    h = P[h + bL];
    h = P[h + bH];
    h = P[h + cL];
    h = P[h + cH];
    h = P[h + aL];
    h = P[h + aH];
    h = P[h + bL];
    h = P[h + bH];
    h = P[h + cL];
    h = P[h + cH];
    return h;
}

// The offset of 10000 makes the cast to int act as floor for inputs above -10000, so fx, fy and fz
// lie in [0, 1). For x = 0.25, X = 10000.25, ix = 10000 and fx = 0.25.
double valueNoise(double x, double y, double z) {
    double X = x + 10000, Y = y + 10000, Z = z + 10000;
    int32_t ix = static_cast<int32_t>(X), iy = static_cast<int32_t>(Y), iz = static_cast<int32_t>(Z);
    double fx = X - ix, fy = Y - iy, fz = Z - iz;
    uint32_t a0 = uint32_t(ix), a1 = uint32_t(ix + 1);
    uint32_t b0 = uint32_t(iy), b1 = uint32_t(iy + 1);
    uint32_t c0 = uint32_t(iz), c1 = uint32_t(iz + 1);
    // The eight lattice corners around the point, each given a pseudo-random value by cornerHash.
    double v000 = cornerHash(a0, b0, c0), v100 = cornerHash(a1, b0, c0);
    double v010 = cornerHash(a0, b1, c0), v110 = cornerHash(a1, b1, c0);
    double v001 = cornerHash(a0, b0, c1), v101 = cornerHash(a1, b0, c1);
    double v011 = cornerHash(a0, b1, c1), v111 = cornerHash(a1, b1, c1);
    // Plain trilinear interpolation, along x, then y, then z, with no smoothing curve, so the
    // noise is linear between lattice points.
    double x00 = v000 + (v100 - v000) * fx, x10 = v010 + (v110 - v010) * fx;
    double x01 = v001 + (v101 - v001) * fx, x11 = v011 + (v111 - v011) * fx;
    double y0 = x00 + (x10 - x00) * fy, y1 = x01 + (x11 - x01) * fy;
    // Corner values lie below 65536 and the factor is 2^-16, so the result lies in [0, 1); eight
    // corners of 32768 give 0.5.
    return (y0 + (y1 - y0) * fz) * 0.0000152587890625;
}

// ---- scene ---------------------------------------------------------------------------------

struct Plane {
    // Height -1 marks an absent plane, which shadeRay and referenceCloudNoisePoints skip; a layer
    // at altitude exactly -1 counts as absent too.
    double height = -1.0;
    double color[3] = {0, 0, 0};
    double thicknessTerm, coverageExponent, contrastFactor, scaleXTerm, scaleYTerm;
    double rot00, rot01, rot10, rot11, driftSpeed, morphSpeed;
};

// planes[0] is the ground at height 0 and planes[1] to planes[4] the cloud layers. discEdgeHits is
// counted up by shadeSky and reset by referenceRenderImage before each perspective pixel.
struct Scene {
    const ReferenceTables* tables;
    int16_t hazeEnabled, fogEnabled;
    double time;
    double sunDir[3], sunLight[3], sunAuraColor[3], sunAuraFactor;
    double moonDir[3], moonColor[3], moonAuraColor[3], moonAuraFactor;
    double moonPhaseCos, moonPhaseSin, moonTiltCos, moonTiltSin;
    double skyColor[3], rainbowFactor;
    double hazeColor[3], hazeScale, hazeDistanceTerm, hazeAmount;
    double fogColor[3], fogBase, fogThickness, fogDistanceTerm, fogAmount;
    Plane planes[5];
    int discEdgeHits;
};

void copyColor(double* to, const ColorParam& from) {
    to[0] = from.red;
    to[1] = from.green;
    to[2] = from.blue;
}

// Widens each float to double before squaring, so the length is taken in double precision.
void normalised(double* to, const float* from) {
    double length = std::sqrt(double(from[0]) * from[0] + double(from[1]) * from[1] +
                              double(from[2]) * from[2]);
    for (int i = 0; i < 3; ++i) to[i] = from[i] / length;
}

Scene makeScene(const ReferenceTables& tables, const SkyParameters& p) {
    Scene s{};
    s.tables = &tables;
    s.hazeEnabled = p.hazeEnabled;
    s.fogEnabled = p.fogEnabled;
    s.time = p.time;
    normalised(s.sunDir, p.sunDirection);
    copyColor(s.sunLight, p.sunColor);
    // Above the horizon green and blue fall by (1 - z)^8; below it every channel falls by (z +
    // 1)^3, with green and blue cut further. Both sides agree at z = 0 (red × 1, green × 0.2, blue
    // × 0.05), and z = -1 gives black.
    double z = s.sunDir[2];
    if (z > 0) {
        double e = skymath::pow(1 - z, 8);
        s.sunLight[1] *= 1 - 0.8 * e;
        s.sunLight[2] *= 1 - 0.95 * e;
    } else {
        double r = skymath::pow(z + 1, 3);
        s.sunLight[0] *= r;
        s.sunLight[1] *= 0.2 * r;
        s.sunLight[2] *= 0.05 * r;
    }
    copyColor(s.sunAuraColor, p.sunAuraColor);
    s.sunAuraFactor = p.sunAura * 0.01;
    normalised(s.moonDir, p.moonDirection);
    copyColor(s.moonColor, p.moonColor);
    copyColor(s.moonAuraColor, p.moonAuraColor);
    s.moonAuraFactor = p.moonAura * 0.01;
    // The phase and tilt become cosine and sine pairs once here, so moonDisc rotates and lights
    // each disc pixel without further trigonometry.
    double phase = (p.moonPhase + 90.0) * degree;
    s.moonPhaseCos = skymath::cos(phase);
    s.moonPhaseSin = skymath::sin(phase);
    double tilt = -(p.moonTilt + 180.0) * degree;
    s.moonTiltCos = skymath::cos(tilt);
    s.moonTiltSin = skymath::sin(tilt);
    copyColor(s.skyColor, p.skyColor);
    s.rainbowFactor = p.rainbowIntensity * 0.01;
    copyColor(s.hazeColor, p.hazeColor);
    // Used as the divisor that turns heights along a ray into attenuate's arguments for haze.
    s.hazeScale = p.hazeHeight + 1.0;
    s.hazeDistanceTerm = 1.0 + 10.0 * p.hazeDistance;
    s.hazeAmount = p.hazeIntensity * 0.01;
    copyColor(s.fogColor, p.fogColor);
    s.fogBase = p.fogBottom + 1.0;
    // When the top is not above the bottom this is not positive, and applyFog then adds no fog.
    s.fogThickness = (p.fogTop + 1.0) - s.fogBase;
    s.fogDistanceTerm = 1.0 + 10.0 * p.fogDistance;
    s.fogAmount = p.fogIntensity * 0.01;

    // The sun's height is taken as at least 0.02, so the ground keeps its 0.1 ambient share plus a
    // little sunlight even with the sun below the horizon.
    double d = s.sunDir[2] < 0.02 ? 0.02 : s.sunDir[2];
    s.planes[0].height = 0;
    double ground[3];
    copyColor(ground, p.groundColor);
    for (int c = 0; c < 3; ++c) s.planes[0].color[c] = ground[c] * (0.1 + 0.7 * d * s.sunLight[c]);
    for (int n = 1; n <= 4; ++n) {
        Plane& plane = s.planes[n];
        // Reset first, so a disabled layer stays absent even though the loop skips the rest.
        plane.height = -1.0;
        if (!p.layerEnabled[n - 1]) continue;
        const CloudLayerParams& layer = p.layers[n - 1];
        plane.height = layer.altitude;
        copyColor(plane.color, layer.layerColor);
        plane.thicknessTerm = (layer.thickness + 1.0) * 0.025;
        // Coverage 100 gives exponent 1, 0 gives 6, and 50 gives 3.5; higher exponents push the
        // noise toward zero density.
        plane.coverageExponent = 1.0 + 5.0 * (1.0 - layer.coverage * 0.01);
        plane.contrastFactor = layer.contrast * 0.01;
        // A scale of 100 makes this term zero, so that noise axis no longer varies with position.
        plane.scaleXTerm = (100.0 - layer.scaleX) * 10.0;
        plane.scaleYTerm = (100.0 - layer.scaleY) * 10.0;
        // The rows (cos r, sin r) and (sin r, -cos r) map hit positions to noise axes in
        // shadeCloudLayer.
        double r = layer.rotation * degree;
        plane.rot00 = skymath::cos(r);
        plane.rot01 = skymath::sin(r);
        plane.rot10 = skymath::sin(r);
        plane.rot11 = -skymath::cos(r);
        plane.driftSpeed = layer.driftSpeed;
        plane.morphSpeed = layer.morphSpeed;
    }
    return s;
}

double dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// ---- sky -----------------------------------------------------------------------------------

void moonDisc(Scene& s, const double* b, double* colour) {
    // Expresses the ray b in a frame around the moon direction: Q along the moon, P sideways and R
    // across both, renormalised. With the moon nearly straight up or down, h is tiny and b is used
    // unchanged.
    const double* m = s.moonDir;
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
    } else {
        P = b[0];
        R = b[1];
        Q = b[2];
    }
    // Degrees per radian, so A and B are half the ray's angular offsets from the moon in degrees,
    // which the tilt then rotates into disc coordinates E and F.
    double A = -0.5 * skymath::atan2(P, Q) * 57.29577951307855;
    double B = 0.5 * (90 - skymath::acos(R) * 57.29577951307855);
    double E = A * s.moonTiltCos + B * s.moonTiltSin;
    double F = A * s.moonTiltSin - B * s.moonTiltCos;
    double H = E * E + F * F;
    // Outside the unit disc: the colour is left as shadeSky made it.
    if (H >= 1) return;
    double J = std::sqrt(1 - H);
    // J is the height of a unit sphere over (E, F); L is the lit share for the moon's phase, never
    // negative.
    double L = E * s.moonPhaseCos + J * s.moonPhaseSin;
    if (L < 0) L = 0;
    // Maps E and F from [-1, 1) onto the 300 × 300 moon image; E = 0 lands on column 150.
    int column = static_cast<int>((E + 1) * 150), row = static_cast<int>((F + 1) * 150);
    if (column < 0 || column >= 300 || row < 0 || row >= 300) return;
    double g = s.tables->moonImage[row * 300 + column];
    for (int c = 0; c < 3; ++c) colour[c] += s.moonColor[c] * L * g / 255;
}

void shadeSky(Scene& s, const double* d, double* colour) {
    // Lowers the direction near the horizon: at d[2] = 0 the height becomes -0.08, while the high
    // powers leave directions well above the horizon nearly unchanged.
    double z = d[2] - 0.03 * skymath::pow(1 - d[2], 20) - 0.05 * skymath::pow(1 - d[2], 200);
    double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + z * z);
    double b[3] = {d[0] / length, d[1] / length, z / length};
    for (int c = 0; c < 3; ++c) colour[c] = s.skyColor[c] * (0.3 + 0.7 * s.sunLight[c]);
    double cs = dot(s.sunDir, b);
    if (cs > 0) {
        double t = s.sunAuraFactor * skymath::pow(cs, 20) + 0.3 * cs;
        for (int c = 0; c < 3; ++c) colour[c] += s.sunAuraColor[c] * t * s.sunLight[c];
    }
    double cm = dot(s.moonDir, b);
    if (cm > 0) {
        double t = s.moonAuraFactor * skymath::pow(cm, 20) + 0.3 * cm;
        for (int c = 0; c < 3; ++c) colour[c] += s.moonAuraColor[c] * t;
    }
    // These bands bracket the disc threshold below, so a ray close to either disc's edge is
    // counted, and referenceRenderImage supersamples that pixel.
    if (0.999262916411 < cm && cm < 0.999506560366) ++s.discEdgeHits;
    if (0.999262916411 < cs && cs < 0.999506560366) ++s.discEdgeHits;
    // When the sun and moon discs overlap, the moon is drawn and the sun's disc is not.
    if (cm > 0.999390827) {
        moonDisc(s, b, colour);
    } else if (cs > 0.999390827) {
        for (int c = 0; c < 3; ++c) colour[c] += s.sunLight[c];
    }
}

// g = |2f - 1|^4, so the weight is w0 at the centre of the band (f = 0.5) and falls to zero at its
// edges; f = 0.25 gives g = 0.0625 and a weight of 0.9375 w0.
double bowWeight(double f, double w0) {
    double g = skymath::pow(std::fabs(2 * f - 1), 4);
    if (1 - g < 0) return 0;
    if (1 - g >= 1) return w0;
    return (1 - g) * w0;
}

// Truncates f × 255 and clamps it into the 256 entries of the spectrum.
int spectrumIndex(double f) {
    int i = static_cast<int>(f * 255);
    return i < 0 ? 0 : i > 255 ? 255 : i;
}

void addRainbow(const Scene& s, const double* d, double* colour) {
    // c is the cosine between the view and the direction opposite the sun; w0 fades bows near the
    // horizon, so at d[2] = 0.025 they have half weight.
    if (s.rainbowFactor == 0 || s.sunDir[2] <= 0) return;
    double c = -dot(s.sunDir, d);
    double w0 = d[2] >= 0.05 ? 1 : 20 * d[2];
    const uint8_t(*spectrum)[3] = s.tables->rainbowSpectrum;
    if (0.743144825477 < c && c < 0.766044443119) {
        // The factor is the reciprocal of the band's width, so f runs from 0 to 1 across it; the
        // second band does the same with its own width, reads the spectrum in reverse and has a
        // fifth of the weight.
        double f = (c - 0.743144825477) * 43.668851403261364;
        double w = bowWeight(f, w0);
        int i = spectrumIndex(f);
        for (int k = 0; k < 3; ++k)
            colour[k] += 0.5 * w * s.rainbowFactor * spectrum[i][k] / 255 * s.sunLight[k];
    }
    if (0.587785252292 < c && c < 0.62932039105) {
        double f = (c - 0.587785252292) * 24.075999982241303;
        double w = bowWeight(f, w0);
        int i = spectrumIndex(f);
        for (int k = 0; k < 3; ++k)
            colour[k] += 0.1 * w * s.rainbowFactor * spectrum[255 - i][k] / 255 * s.sunLight[k];
    }
}

// ---- along the ray -------------------------------------------------------------------------

void attenuate(double a, double b, double near, double far, double distanceTerm, double amount,
               const double* sunLight, const double* mediumColor, double* colour) {
    // k is the mean of 1/(1 + h^2) over scaled heights b to a, from the arctangent's difference
    // quotient; when the ends are closer than 0.0001 the integrand at b stands in. T is the
    // transmittance over the stretch; amount 0 leaves the colour unchanged, amount 1 applies full
    // attenuation with in-scattered sunlight tinted by the medium.
    double k = std::fabs(a - b) > 0.0001 ? (skymath::atan(a) - skymath::atan(b)) / (a - b) : 1 / (b * b + 1);
    double T = skymath::exp(-k * (far - near) / distanceTerm);
    for (int c = 0; c < 3; ++c)
        colour[c] = (1 - amount) * colour[c] +
                    amount * (T * colour[c] + (1 - T) * sunLight[c] * mediumColor[c]);
}

void applyHaze(const Scene& s, const double* o, const double* d, double near, double far,
               double* colour) {
    if (!s.hazeEnabled) return;
    // Heights at the near and far ends of the stretch, divided by the haze scale.
    double a = (near * d[2] + o[2]) / s.hazeScale, b = (far * d[2] + o[2]) / s.hazeScale;
    attenuate(a, b, near, far, s.hazeDistanceTerm, s.hazeAmount, s.sunLight, s.hazeColor, colour);
}

void applyFog(const Scene& s, const double* o, const double* d, double near, double far,
              double* colour) {
    // The negated test also skips fog when the thickness is NaN.
    if (!s.fogEnabled || !(s.fogThickness > 0)) return;
    double a = (near * d[2] + o[2] - s.fogBase) / s.fogThickness;
    double b = (far * d[2] + o[2] - s.fogBase) / s.fogThickness;
    attenuate(a, b, near, far, s.fogDistanceTerm, s.fogAmount, s.sunLight, s.fogColor, colour);
}

void shadeCloudLayer(const Scene& s, const Plane& p, double hitX, double hitY, const double* d,
                     double* colour) {
    // Hit positions are scaled down, rotated, scaled per axis and drifted over time before
    // sampling; referenceCloudNoisePoints repeats exactly these steps.
    double x = hitX * 0.0001, y = hitY * 0.0001;
    double NX = (p.rot00 * x + p.rot01 * y) * p.scaleXTerm + p.driftSpeed * s.time;
    double NY = (p.rot10 * x + p.rot11 * y) * p.scaleYTerm;
    double NZ = 0.1 * p.morphSpeed * s.time;
    double n = referenceFractalNoise(NX, NY, NZ, 4);
    double dens = skymath::pow((n - 0.5) * p.contrastFactor + 0.5, p.coverageExponent);
    // hz is 1 looking along the horizon and 0 straight up, so density blends toward the layer's
    // mean, 0.5^exponent, near the horizon.
    double hz = skymath::pow(1 - d[2], 10);
    double mean = skymath::pow(0.5, p.coverageExponent);
    double w = hz * mean + (1 - hz) * dens;
    if (w < 0) w = 0;
    if (w > 1) w = 1;
    double sd = dot(s.sunDir, d);
    // Brightens the layer looking toward the sun: ((sd + 1) / 2)^60 is 1 facing the sun and almost
    // 0 elsewhere, divided by the layer's thickness term.
    double F = 1 + skymath::pow((sd + 1) / 2, 60) / p.thicknessTerm;
    double E = d[2], D = -s.sunDir[2];
    // E is always |d[2]|; D is the sun's height with its sign flipped when looking up at the layer
    // from below.
    if (d[2] < 0) {
        E = -d[2];
        D = s.sunDir[2];
    }
    double tau = w * p.thicknessTerm;
    double T = skymath::exp(-tau / E);
    double S = E + D;
    double L;
    // With E + D near zero the general formulas divide by almost nothing, so their limit, tau·T/E,
    // is used.
    if (std::fabs(S) <= 1e-5) {
        L = tau * T / E * F;
    } else if (D > 0.03) {
        L = D * (1 - skymath::exp(-0.1 * tau * (1 / D + 1 / E))) / S * F;
    } else if (D >= -0.03) {
        double Z = (0.03 - D) * 16.666666666666668;
        double Lp = 0.03 * (1 - skymath::exp(-0.1 * tau * (33.333333333333336 + 1 / E))) / (E + 0.03);
        double Lm = -0.03 * (skymath::exp(-tau / 0.03) - T) / (E - 0.03);
        L = (Lp * (1 - Z) + Lm * Z) * F;
    } else {
        L = D * (skymath::exp(tau / D) - T) / S * F;
    }
    // The layer dims what lies behind it by T and adds its own sunlit colour.
    for (int c = 0; c < 3; ++c) colour[c] = colour[c] * T + s.sunLight[c] * p.color[c] * L;
}

void shadeRay(Scene& s, const double* o, const double* d, double* colour) {
    shadeSky(s, d, colour);
    const double far = 10000;
    double hitX[5], hitY[5], hitDistance[5];
    int hits = 0;
    for (int k = 0; k < 5; ++k) hitDistance[k] = -1.0;
    // Rays within 1e-5 of horizontal hit no plane.
    if (std::fabs(d[2]) > 1e-5) {
        for (int k = 0; k < 5; ++k) {
            if (s.planes[k].height == -1.0) continue;
            double t = (s.planes[k].height - o[2]) / d[2];
            if (t >= 0 && t < far) {
                hitX[k] = o[0] + t * d[0];
                hitY[k] = o[1] + t * d[1];
                hitDistance[k] = t;
                ++hits;
            }
        }
    }
    double previous = far;
    // Each pass takes the largest remaining distance and marks it used, so planes are composited
    // farthest first, with haze and fog over the stretch back to the previous hit. The ground
    // replaces the colour outright, so stretches beyond it leave no trace.
    for (int i = 0; i < hits; ++i) {
        int farthest = -1;
        double best = -1.0;
        for (int k = 0; k < 5; ++k) {
            if (hitDistance[k] > best) {
                best = hitDistance[k];
                farthest = k;
            }
        }
        hitDistance[farthest] = -1.0;
        applyHaze(s, o, d, best, previous, colour);
        applyFog(s, o, d, best, previous, colour);
        if (farthest == 0) {
            for (int c = 0; c < 3; ++c) colour[c] = s.planes[0].color[c];
        } else {
            shadeCloudLayer(s, s.planes[farthest], hitX[farthest], hitY[farthest], d, colour);
        }
        previous = best;
    }
    applyHaze(s, o, d, 0, previous, colour);
    applyFog(s, o, d, 0, previous, colour);
    if (d[2] > 1e-5) addRainbow(s, d, colour);
    // Only the top is clamped here.
    for (int c = 0; c < 3; ++c)
        if (colour[c] > 1.0) colour[c] = 1.0;
}

// ---- camera --------------------------------------------------------------------------------

struct Camera {
    // r, s and f are the camera's right, up and forward axes; Fd is the distance along f to the
    // image plane.
    double r[3], s[3], f[3], Fd;
};

// Pitch 0 looks along -y; pitch 20 gives f = (0, cos 160°, sin 160°), about 0.34 upward. s is f
// turned a quarter turn in the y-z plane, so the camera has no roll.
Camera makeCamera(const SkyParameters& p) {
    Camera c;
    c.Fd = p.cameraFocal * 0.01 * 10;
    double A = (180 - p.cameraPitch) * degree;
    double norm = std::sqrt(skymath::cos(A) * skymath::cos(A) + skymath::sin(A) * skymath::sin(A));
    c.f[0] = 0;
    c.f[1] = skymath::cos(A);
    c.f[2] = skymath::sin(A);
    c.s[0] = 0 / norm;
    c.s[1] = -skymath::sin(A) / norm;
    c.s[2] = skymath::cos(A) / norm;
    c.r[0] = -1;
    c.r[1] = 0;
    c.r[2] = 0;
    return c;
}

void normalise(double* v) {
    double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    for (int i = 0; i < 3; ++i) v[i] /= length;
}

void perspectiveRay(const Camera& cam, double u, double v, const double* delta, double* origin,
                    double* direction) {
    for (int i = 0; i < 3; ++i) {
        // Origins spread over the image plane around (0, 0, 10) rather than meeting at one point;
        // delta only nudges the direction.
        origin[i] = (i == 2 ? 10.0 : 0.0) + u * cam.r[i] + v * cam.s[i];
        direction[i] = u * cam.r[i] + v * cam.s[i] + cam.Fd * cam.f[i];
        if (delta) direction[i] += delta[i];
    }
    normalise(direction);
}

void perspectivePixel(Scene& s, const Camera& cam, double u, double v, double* colour) {
    double origin[3], direction[3];
    perspectiveRay(cam, u, v, nullptr, origin, direction);
    shadeRay(s, origin, direction, colour);
}

// Truncates each channel to 0..255 and packs red into bits 16-23, green 8-15 and blue 0-7.
uint32_t xrgb(const double* c) {
    return uint32_t(int(c[0] * 255)) << 16 | uint32_t(int(c[1] * 255)) << 8 | uint32_t(int(c[2] * 255));
}

}  // namespace

// Starts from the identity, swaps each entry with one picked by the low 16 bits of a linear
// congruential sequence, then copies the result into the upper half for cornerHash. The same seed
// always gives the same table.
void referenceBuildPermutation(int32_t seed) {
    for (uint32_t i = 0; i < 65536; ++i) permutation[i] = uint16_t(i);
    uint32_t s = uint32_t(seed);
    for (uint32_t i = 0; i < 65536; ++i) {
        s = s * 1103515245u + 12345u;
        uint32_t j = s & 0xFFFF;
        uint16_t t = permutation[i];
        permutation[i] = permutation[j];
        permutation[j] = t;
    }
    for (uint32_t i = 0; i < 65536; ++i) permutation[65536 + i] = permutation[i];
}

// Each octave doubles the frequency and halves the weight, and the sum is divided by the total
// weight, so the result stays in [0, 1); four octaves weigh 1 + 0.5 + 0.25 + 0.125 = 1.875.
double referenceFractalNoise(double x, double y, double z, int octaves) {
    double sum = 0, total = 0, amplitude = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * valueNoise(x, y, z);
        total += amplitude;
        amplitude *= 0.5;
        x *= 2;
        y *= 2;
        z *= 2;
    }
    return sum / total;
}

void referenceRenderImage(const ReferenceTables& tables, const SkyParameters& params,
                          int32_t width, int32_t height, int planes, bool panoramic,
                          uint8_t* pixels) {
    Scene scene = makeScene(tables, params);
    Camera cam = makeCamera(params);
    // e works out to 1 / the longer side, so the longer axis spans -0.5 to just under 0.5; at 320
    // × 240, v runs from -0.375.
    const double e = 2.0 / (width > height ? width : height) * 0.5;
    const double C[3] = {0, 0, 10};
    for (int32_t Y = 0; Y < height; ++Y) {
        for (int32_t X = 0; X < width; ++X) {
            double colour[3];
            // phi sweeps once around across the width; theta runs from straight up at the top row
            // toward straight down. Panoramic pixels are never supersampled.
            if (panoramic) {
                double phi = X * 6.28318530718 / width, theta = Y * 3.14159265359 / height;
                double d[3] = {skymath::sin(theta) * skymath::cos(phi), skymath::sin(theta) * skymath::sin(phi),
                               skymath::cos(theta)};
                normalise(d);
                shadeRay(scene, C, d, colour);
            } else {
                double u = (X - width * 0.5) * e, v = (Y - height * 0.5) * e;
                // Reset per pixel; if the centre ray crossed a disc edge band, four more rays
                // offset by half a pixel along ±r and ±s are shaded and all five averaged.
                scene.discEdgeHits = 0;
                perspectivePixel(scene, cam, u, v, colour);
                if (scene.discEdgeHits != 0) {
                    double sum[3] = {colour[0], colour[1], colour[2]};
                    for (int k = 0; k < 4; ++k) {
                        const double* axis = k < 2 ? cam.r : cam.s;
                        double sign = k % 2 == 0 ? 1 : -1;
                        double delta[3];
                        for (int i = 0; i < 3; ++i) delta[i] = sign * e / 2 * axis[i];
                        double origin[3], direction[3], extra[3];
                        perspectiveRay(cam, u, v, delta, origin, direction);
                        shadeRay(scene, origin, direction, extra);
                        for (int i = 0; i < 3; ++i) sum[i] += extra[i];
                    }
                    for (int i = 0; i < 3; ++i) colour[i] = 0.2 * sum[i];
                }
            }
            // Three planes store RGB bytes; otherwise one grey byte is made from the standard luma
            // weights and capped at 255.
            uint8_t* out = pixels + (size_t(Y) * width + X) * planes;
            if (planes == 3) {
                for (int i = 0; i < 3; ++i) out[i] = uint8_t(int(colour[i] * 255));
            } else {
                int gray = int((0.299 * colour[0] + 0.587 * colour[1] + 0.114 * colour[2]) * 255);
                out[0] = uint8_t(gray > 255 ? 255 : gray);
            }
        }
    }
}

// Produces the noise coordinates shadeCloudLayer would sample for every pixel's hit on each
// enabled cloud layer, in pixel order and then layer order, with the layer index; the ground is
// skipped. The empty tables only fill makeScene's argument.
std::vector<NoisePoint> referenceCloudNoisePoints(const SkyParameters& params, int32_t width,
                                                  int32_t height) {
    static const uint8_t noMoon[300 * 300] = {};
    static const uint8_t noSpectrum[256][3] = {};
    const ReferenceTables tables{noMoon, noSpectrum};
    Scene scene = makeScene(tables, params);
    Camera cam = makeCamera(params);
    const double e = 1.0 / (width > height ? width : height);
    std::vector<NoisePoint> points;
    for (int32_t Y = 0; Y < height; ++Y) {
        for (int32_t X = 0; X < width; ++X) {
            double o[3], d[3];
            perspectiveRay(cam, (X - width * 0.5) * e, (Y - height * 0.5) * e, nullptr, o, d);
            // The same horizontal and distance tests as shadeRay, so only hits shadeRay would
            // shade become points.
            if (!(std::fabs(d[2]) > 1e-5)) continue;
            for (int k = 1; k < 5; ++k) {
                const Plane& p = scene.planes[k];
                if (p.height == -1.0) continue;
                double t = (p.height - o[2]) / d[2];
                if (!(t >= 0 && t < 10000)) continue;
                double x = (o[0] + t * d[0]) * 0.0001, y = (o[1] + t * d[1]) * 0.0001;
                points.push_back({(p.rot00 * x + p.rot01 * y) * p.scaleXTerm + p.driftSpeed * scene.time,
                                  (p.rot10 * x + p.rot11 * y) * p.scaleYTerm,
                                  0.1 * p.morphSpeed * scene.time, k});
            }
        }
    }
    return points;
}

// u and v both span -0.5 to just under 0.5 whatever the image's shape; no edge supersampling is
// done here.
void referenceRenderThumbnail(const ReferenceTables& tables, const SkyParameters& params,
                              uint32_t* pixels, int columns, int rows) {
    Scene scene = makeScene(tables, params);
    Camera cam = makeCamera(params);
    for (int k = 0; k < rows; ++k) {
        for (int c = 0; c < columns; ++c) {
            double colour[3];
            perspectivePixel(scene, cam, double(c) / columns - 0.5, double(k) / rows - 0.5, colour);
            pixels[size_t(k) * columns + c] = xrgb(colour);
        }
    }
}

// The frame's edges come in on the shorter side: for 320 × 240, M = 320 gives columns 0 to 131
// (132 clamped) and rows 16 to 115.
void referenceRenderPreview(const ReferenceTables& tables, const SkyParameters& params,
                            int32_t imageWidth, int32_t imageHeight, uint32_t* pixels) {
    referenceRenderThumbnail(tables, params, pixels, 132, 132);
    double M = imageWidth > imageHeight ? imageWidth : imageHeight;
    auto low = [&](int32_t side) {
        int v = int((0.5 - side / (2 * M)) * 132);
        return v < 0 ? 0 : v;
    };
    auto high = [&](int32_t side) {
        int v = int(132 - (0.5 - side / (2 * M)) * 132);
        return v > 131 ? 131 : v;
    };
    int x0 = low(imageWidth), x1 = high(imageWidth), y0 = low(imageHeight), y1 = high(imageHeight);
    for (int row = 0; row < 132; ++row) {
        uint32_t* line = pixels + row * 132;
        for (int x = 0; x < 132; ++x) {
            // Top and bottom rows draw from x0 to x1; the rows between draw only the two side
            // columns.
            bool frame = (row == y0 || row == y1) ? (x >= x0 && x <= x1)
                                                   : (row > y0 && row < y1 && (x == x0 || x == x1));
            if (!frame) continue;
            // Alternates over 4 × 4 cells: even cells halve each channel and add 0x80, odd cells
            // only halve it, so 0x40 becomes 0xA0 or 0x20. The mask keeps bits from crossing into
            // the next channel.
            int k = (x >> 2) + (row >> 2);
            line[x] = k % 2 == 0 ? ((line[x] >> 1) & 0x7F7F7F) + 0x808080 : (line[x] >> 1) & 0x7F7F7F;
        }
    }
}
