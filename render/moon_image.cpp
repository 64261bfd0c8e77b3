#include <cmath>
#include <cstdint>
#include <vector>

#include "render/tables.h"

// The full moon is painted from a fixed recipe rather than shipped as data: a bright, finely
// mottled highland crust, the dark maria of the near side where they really lie, a scatter of
// craters, and the bright young craters with their ray systems. Features are placed on the
// sphere (longitude east positive, latitude north positive) and seen in orthographic
// projection, so they foreshorten towards the limb like the real thing. Everything random comes
// from a small generator of our own with fixed seeds: the picture never changes, and it does
// not depend on the sky's noise table, which follows the user's seed. The recipe uses only
// + − × ÷ and square roots, which IEEE arithmetic rounds the same everywhere, and its own sine
// series instead of the C library's, so the plug-in and the native tools paint the same bytes.
//
// Sections: generator and texture noise; the sphere under each pixel; maria; craters; rays;
// assembly.

namespace {

constexpr int size = moonImageSize;
constexpr double radius = size / 2.0;
constexpr double degree = 0.017453292519943295;

// Sine and cosine of an angle in degrees by their power series after reducing the angle to
// [-180, 180]; a few units in the last place are plenty here and the result is the same on
// every platform.
void sinCos(double degrees, double& sine, double& cosine) {
    degrees -= 360.0 * std::floor((degrees + 180.0) / 360.0);
    double x = degrees * degree, x2 = x * x;
    double sTerm = x, cTerm = 1.0;
    sine = x;
    cosine = 1.0;
    for (int n = 1; n < 14; ++n) {
        sTerm *= -x2 / ((2.0 * n) * (2.0 * n + 1.0));
        cTerm *= -x2 / ((2.0 * n - 1.0) * (2.0 * n));
        sine += sTerm;
        cosine += cTerm;
    }
}

// A smooth bump: 1 at 0, falling to 0 at |x| = 3, shaped much like exp(-x²).
double bump(double x) {
    double t = 1.0 - x * x / 9.0;
    if (t <= 0.0) return 0.0;
    t *= t;
    return t * t;
}

// ---- Generator and texture noise -------------------------------------------------------------

struct Random {
    uint32_t state;
    uint32_t next() {
        state = state * 1664525u + 1013904223u;
        uint32_t x = state ^ (state >> 15);
        return x * 0x2C1B3C6Du ^ (x >> 12);
    }
    double uniform() { return (next() >> 8) * (1.0 / 16777216.0); }  // [0, 1)
    double between(double lo, double hi) { return lo + (hi - lo) * uniform(); }
};

uint32_t hash2(int32_t x, int32_t y, uint32_t salt) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^
                 salt * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    return h ^ (h >> 15);
}

double latticeValue(int32_t x, int32_t y, uint32_t salt) {
    return (hash2(x, y, salt) & 0xFFFF) * (1.0 / 65535.0);
}

// Smooth value noise in [0, 1] over the picture plane.
double planeNoise(double x, double y, uint32_t salt) {
    double fx = std::floor(x), fy = std::floor(y);
    int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
    double tx = x - fx, ty = y - fy;
    tx = tx * tx * (3.0 - 2.0 * tx);
    ty = ty * ty * (3.0 - 2.0 * ty);
    double top = latticeValue(ix, iy, salt) +
                 tx * (latticeValue(ix + 1, iy, salt) - latticeValue(ix, iy, salt));
    double bottom = latticeValue(ix, iy + 1, salt) +
                    tx * (latticeValue(ix + 1, iy + 1, salt) - latticeValue(ix, iy + 1, salt));
    return top + ty * (bottom - top);
}

double fractalPlaneNoise(double x, double y, int octaves, uint32_t salt) {
    double sum = 0.0, weight = 0.0, amplitude = 1.0;
    for (int k = 0; k < octaves; ++k) {
        sum += amplitude * planeNoise(x, y, salt + k);
        weight += amplitude;
        amplitude *= 0.5;
        x *= 2.0;
        y *= 2.0;
    }
    return sum / weight;
}

// ---- The sphere under each pixel -----------------------------------------------------------

struct Vec {
    double x, y, z;  // x east (right), y north (up), z towards the viewer
};

double dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec fromLonLat(double lonDegrees, double latDegrees) {
    double sinLon, cosLon, sinLat, cosLat;
    sinCos(lonDegrees, sinLon, cosLon);
    sinCos(latDegrees, sinLat, cosLat);
    return Vec{cosLat * sinLon, sinLat, cosLat * cosLon};
}

// Straight-line distance between two points of the unit sphere: the measure of every round
// feature below, close to the arc for the small sizes used.
double chord(const Vec& a, const Vec& b) {
    double x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return std::sqrt(x * x + y * y + z * z);
}

// A feature's own east and north directions, for measuring shapes in its tangent plane.
struct Frame {
    Vec centre, east, north;
};

Frame frameAt(double lonDegrees, double latDegrees) {
    double sinLon, cosLon, sinLat, cosLat;
    sinCos(lonDegrees, sinLon, cosLon);
    sinCos(latDegrees, sinLat, cosLat);
    return Frame{fromLonLat(lonDegrees, latDegrees), Vec{cosLon, 0.0, -sinLon},
                 Vec{-sinLat * sinLon, cosLat, -sinLat * cosLon}};
}

struct Pixel {
    Vec normal;  // the point of the unit sphere seen in this pixel
    bool inside;
};

// ---- Maria -----------------------------------------------------------------------------------

struct Mare {
    double lon, lat;         // centre, degrees
    double halfWidth;        // east-west half extent, degrees
    double halfHeight;       // north-south half extent, degrees
    double tilt;             // turn of the ellipse in its tangent plane, degrees
    double darkness;         // 0..1: how far it goes towards the darkest basalt
};

// The near side's seas, each an ellipse whose ragged edge comes from the texture noise.
constexpr Mare maria[] = {
    {-50, 10, 24, 32, 20, 0.80},   // Oceanus Procellarum
    {-58, 34, 15, 13, 0, 0.78},    // Procellarum, northern part
    {-40, -8, 14, 12, 0, 0.70},    // Procellarum, southern part
    {-68, 6, 9, 16, 0, 0.72},      // Procellarum, western shore
    {-17, 34, 21, 16, 10, 0.92},   // Imbrium
    {-2, 30, 8, 8, 0, 0.70},       // Imbrium's eastern bay, towards Serenitatis
    {18, 28, 12, 11, 0, 0.92},     // Serenitatis
    {31, 8, 15, 12, -20, 0.88},    // Tranquillitatis
    {22, 18, 8, 6, 30, 0.80},      // the strait between Serenitatis and Tranquillitatis
    {59, 17, 8, 6.5, 0, 1.00},     // Crisium
    {52, -6, 8, 12, 15, 0.78},     // Fecunditatis
    {35, -15, 6, 6, 0, 0.82},      // Nectaris
    {-16, -20, 13, 10, 0, 0.76},   // Nubium
    {-23, -9, 7, 6, 0, 0.70},      // Cognitum
    {-39, -24, 6.5, 6.5, 0, 0.88}, // Humorum
    {-31, 8, 9, 7, 0, 0.70},       // Insularum
    {4, 13, 6, 4.5, 0, 0.80},      // Vaporum
    {-20, 56, 24, 5, 8, 0.50},     // Frigoris, western arm
    {18, 57, 20, 4.5, -6, 0.45},   // Frigoris, eastern arm
    {-2, 2, 5, 4, 0, 0.55},        // Sinus Medii
    {30, 36, 6, 4, 0, 0.65},       // Lacus Somniorum
    {86, 1, 5, 8, 0, 0.75},        // Smythii, on the eastern limb
};

// A mare's ellipse in its tangent plane, worked out once.
struct MareShape {
    Frame frame;
    double sinTilt, cosTilt, width, height, darkness;
    double reach;  // squared distance in the tangent plane beyond which no shore can reach
};

MareShape shapeOf(const Mare& mare) {
    MareShape shape{frameAt(mare.lon, mare.lat), 0, 0, 0, 0, mare.darkness, 0};
    double unused;
    sinCos(mare.tilt, shape.sinTilt, shape.cosTilt);
    sinCos(mare.halfWidth, shape.width, unused);
    sinCos(mare.halfHeight, shape.height, unused);
    // The ragged shore reaches at most 1.275 semi-axes out.
    double axis = 1.3 * (shape.width > shape.height ? shape.width : shape.height);
    shape.reach = axis * axis;
    return shape;
}

// How much of the sea covers the point: full inside, fading over a ragged shore.
double mareCover(const Vec& p, const MareShape& shape, double wobble) {
    double towards = dot(p, shape.frame.centre);
    if (towards <= 0.0 || (1.0 - towards) * (1.0 + towards) > shape.reach) return 0.0;
    double u = dot(p, shape.frame.east), v = dot(p, shape.frame.north);
    double a = (shape.cosTilt * u + shape.sinTilt * v) / shape.width;
    double b = (-shape.sinTilt * u + shape.cosTilt * v) / shape.height;
    double q = std::sqrt(a * a + b * b) + wobble;
    if (q >= 1.0) return 0.0;
    if (q <= 0.7) return shape.darkness;
    double t = (1.0 - q) / 0.3;
    return shape.darkness * t * t * (3.0 - 2.0 * t);
}

// ---- Craters ---------------------------------------------------------------------------------

struct Crater {
    Vec centre;
    double angularRadius;  // radians, measured as a chord
    double floorShade;     // multiplies the floor's albedo
    double rimLight;       // added along the rim
    double halo;           // bright ejecta blanket of young craters
};

// Adds a crater's albedo pattern to the pixels it covers.
void paintCrater(const Crater& crater, const std::vector<Pixel>& pixels, std::vector<double>& albedo) {
    double reach = crater.angularRadius * (crater.halo > 0.0 ? 3.5 : 1.4);
    int cx = static_cast<int>(radius + crater.centre.x * radius);
    int cy = static_cast<int>(radius - crater.centre.y * radius);
    int box = static_cast<int>(reach * radius) + 2;
    for (int y = cy - box; y <= cy + box; ++y) {
        if (y < 0 || y >= size) continue;
        for (int x = cx - box; x <= cx + box; ++x) {
            if (x < 0 || x >= size) continue;
            const Pixel& pixel = pixels[y * size + x];
            if (!pixel.inside) continue;
            double distance = chord(pixel.normal, crater.centre);
            if (distance > reach) continue;
            double d = distance / crater.angularRadius;  // 1 at the rim
            double& a = albedo[y * size + x];
            if (d < 0.85) a *= crater.floorShade;
            if (d < 0.2 && crater.angularRadius > 0.012) a += 0.05;  // central peak
            a += crater.rimLight * bump((d - 1.0) / 0.18);
            if (crater.halo > 0.0 && d > 0.9) a += crater.halo * bump((d - 0.9) * 1.1);
        }
    }
}

// ---- Rays ------------------------------------------------------------------------------------

struct RaySystem {
    double lon, lat;
    int rays;
    double length;     // longest ray, as a chord
    double strength;
    uint32_t seed;
};

constexpr RaySystem raySystems[] = {
    {-11.4, -43.3, 30, 1.10, 0.12, 11},  // Tycho
    {-20.1, 9.6, 22, 0.45, 0.08, 12},    // Copernicus
    {-38.0, 8.1, 16, 0.30, 0.07, 13},    // Kepler
    {-47.5, 23.7, 10, 0.22, 0.06, 14},   // Aristarchus
    {46.8, 16.1, 9, 0.28, 0.06, 15},     // Proclus
    {-77.0, 26.0, 8, 0.30, 0.05, 16},    // Olbers A, on the western limb
};

// Streaks along great circles out of the crater, each with its own direction, reach and width,
// fading with distance.
void paintRays(const RaySystem& system, const std::vector<Pixel>& pixels, std::vector<double>& albedo) {
    Frame f = frameAt(system.lon, system.lat);
    Random random{system.seed};
    struct Streak {
        double east, north;  // unit direction in the crater's tangent plane
        double length, width, strength;
    };
    std::vector<Streak> streaks(system.rays);
    for (Streak& s : streaks) {
        sinCos(random.between(0.0, 360.0), s.north, s.east);
        s.length = system.length * random.between(0.35, 1.0);
        s.width = random.between(0.006, 0.016);
        s.strength = system.strength * random.between(0.5, 1.0);
    }
    for (int i = 0; i < size * size; ++i) {
        const Pixel& pixel = pixels[i];
        if (!pixel.inside || dot(pixel.normal, f.centre) <= 0.0) continue;
        double distance = chord(pixel.normal, f.centre);
        if (distance > system.length || distance < 0.02) continue;
        double u = dot(pixel.normal, f.east), v = dot(pixel.normal, f.north);
        for (const Streak& s : streaks) {
            if (distance > s.length || u * s.east + v * s.north <= 0.0) continue;
            double across = (u * s.north - v * s.east) / (s.width * (1.0 + 2.0 * distance));
            // Faint by the crater, where its halo already shines, strongest a little way
            // out, fading to nothing at the ray's end.
            double along = 1.0 - distance / s.length;
            double rise = distance < 0.12 ? (distance - 0.02) / 0.1 : 1.0;
            albedo[i] += s.strength * along * rise * bump(across);
        }
    }
}

// ---- Assembly --------------------------------------------------------------------------------

std::vector<uint8_t> paintMoon() {
    std::vector<Pixel> pixels(size * size);
    std::vector<double> albedo(size * size, 0.0);
    std::vector<MareShape> seas;
    for (const Mare& mare : maria) seas.push_back(shapeOf(mare));

    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double px = (x + 0.5 - radius) / radius, py = (radius - y - 0.5) / radius;
            double rr = px * px + py * py;
            Pixel& pixel = pixels[y * size + x];
            pixel.inside = rr < 1.0;
            if (!pixel.inside) continue;
            pixel.normal = Vec{px, py, std::sqrt(1.0 - rr)};

            // Highland crust, mottled at several scales, then the seas laid into it.
            double mottle = fractalPlaneNoise(x / 23.0, y / 23.0, 4, 1);
            double grain = planeNoise(x / 2.3, y / 2.3, 9);
            double crust = 0.74 + 0.18 * (mottle - 0.5) + 0.06 * (grain - 0.5);
            double wobble = 0.55 * (fractalPlaneNoise(x / 16.0, y / 16.0, 4, 5) - 0.5);
            double sea = 0.0;
            for (const MareShape& shape : seas) {
                double cover = mareCover(pixel.normal, shape, wobble);
                if (cover > sea) sea = cover;
            }
            double basalt = 0.38 + 0.16 * (fractalPlaneNoise(x / 11.0, y / 11.0, 4, 7) - 0.5);
            albedo[y * size + x] = crust + (basalt - crust) * sea;
        }
    }

    // A scatter of craters, smaller ones far more common, fewer on the seas' younger floors.
    Random random{0x4D4F4F4Eu};
    for (int n = 0; n < 420; ++n) {
        double lon = random.between(-88.0, 88.0);
        double lat = random.between(-80.0, 80.0);
        double size01 = random.uniform();
        double angular = 0.004 + 0.03 * size01 * size01 * size01;
        double young = random.uniform();
        Crater crater{fromLonLat(lon, lat), angular, random.between(0.92, 1.02),
                      random.between(0.01, 0.05), young > 0.85 ? random.between(0.04, 0.1) : 0.0};
        if (crater.centre.z <= 0.05) continue;
        paintCrater(crater, pixels, albedo);
    }

    // Named craters: dark-floored old ones and bright young ones with haloes.
    const Crater named[] = {
        {fromLonLat(-9.4, 51.6), 0.028, 0.62, 0.05, 0.0},    // Plato
        {fromLonLat(-68.0, -5.0), 0.05, 0.65, 0.03, 0.0},    // Grimaldi
        {fromLonLat(-14.0, -58.0), 0.065, 0.95, 0.06, 0.0},  // Clavius
        {fromLonLat(-11.4, -43.3), 0.024, 1.10, 0.16, 0.14}, // Tycho
        {fromLonLat(-20.1, 9.6), 0.027, 1.05, 0.12, 0.10},   // Copernicus
        {fromLonLat(-38.0, 8.1), 0.009, 1.10, 0.12, 0.10},   // Kepler
        {fromLonLat(-47.5, 23.7), 0.012, 1.25, 0.25, 0.18},  // Aristarchus
        {fromLonLat(46.8, 16.1), 0.008, 1.10, 0.12, 0.10},   // Proclus
        {fromLonLat(-1.9, -9.2), 0.045, 0.92, 0.05, 0.0},    // Ptolemaeus
        {fromLonLat(9.6, 29.0), 0.018, 0.95, 0.06, 0.0},     // Posidonius' neighbour
        {fromLonLat(61.0, -16.0), 0.04, 0.93, 0.05, 0.0},    // Langrenus region
    };
    for (const Crater& crater : named) paintCrater(crater, pixels, albedo);
    for (const RaySystem& system : raySystems) paintRays(system, pixels, albedo);

    std::vector<uint8_t> image(size * size, 0);
    for (int i = 0; i < size * size; ++i) {
        if (!pixels[i].inside) continue;
        double level = std::floor(albedo[i] * 253.0 + 0.5);
        image[i] = static_cast<uint8_t>(level < 1.0 ? 1.0 : level > 253.0 ? 253.0 : level);
    }
    return image;
}

}  // namespace

const uint8_t* moonImage() {
    static const std::vector<uint8_t> image = paintMoon();
    return image.data();
}
