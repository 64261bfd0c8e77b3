/*
 * Turns the scene parameters into a camera basis and casts rays from the eye at height eyeHeight.
 * makeCamera rotates the view about the x axis by 180° − pitch and scales cameraFocal into a
 * screen distance. cameraRay adds the screen point along right and down to both the origin and the
 * direction, then normalises the direction. panoramaRay casts from the eye along angles on the
 * unit sphere, and its sine-and-cosine overload lets a row reuse its colatitude.
 */
#include "render/camera.h"

#include <cmath>
#include <ostream>

#include "render/fast_math.h"

namespace {

constexpr double degreesToRadians = 0.017453292519944444;

void normalise(double x, double y, double z, Ray& ray) {
    double length = std::sqrt(x * x + y * y + z * z);
    ray.dx = x / length;
    ray.dy = y / length;
    ray.dz = z / length;
}

}  // namespace

Camera makeCamera(const SkyParameters& params) {
    // Turned by 180° − pitch so that pitch 0 looks along −y with +z up on the image.
    const double angle = (180.0 - params.cameraPitch) * degreesToRadians;
    double s, c;
    skymath::sincos(angle, s, c);
    // The norm is 1 up to rounding, since s and c are a sine and cosine.
    const double norm = std::sqrt(c * c + s * s);
    return Camera{{-1.0, 0.0, 0.0},
                  {0.0 / norm, -s / norm, c / norm},
                  {0.0, c, s},
                  params.cameraFocal * 0.01 * 10.0};
}

Ray cameraRay(const Camera& camera, double u, double v, double du, double dv) {
    const double* r = camera.right;
    const double* s = camera.down;
    const double* f = camera.forward;
    Ray ray;
    // The origin is offset by the screen point, so neighbouring rays start apart as well as
    // diverge.
    ray.ox = 0.0 + u * r[0] + v * s[0];
    ray.oy = 0.0 + u * r[1] + v * s[1];
    ray.oz = eyeHeight + u * r[2] + v * s[2];
    double x = u * r[0] + v * s[0] + camera.focal * f[0];
    double y = u * r[1] + v * s[1] + camera.focal * f[1];
    double z = u * r[2] + v * s[2] + camera.focal * f[2];
    // The offset touches only the direction; the origin above stays at (u, v).
    if (du != 0.0 || dv != 0.0) {
        x = x + (du * r[0] + dv * s[0]);
        y = y + (du * r[1] + dv * s[1]);
        z = z + (du * r[2] + dv * s[2]);
    }
    normalise(x, y, z, ray);
    return ray;
}

Ray panoramaRay(double theta, double phi) {
    double sinTheta, cosTheta;
    skymath::sincos(theta, sinTheta, cosTheta);
    return panoramaRay(sinTheta, cosTheta, phi);
}

Ray panoramaRay(double sinTheta, double cosTheta, double phi) {
    Ray ray;
    ray.ox = 0.0;
    ray.oy = 0.0;
    ray.oz = eyeHeight;
    double sinPhi, cosPhi;
    skymath::sincos(phi, sinPhi, cosPhi);
    // theta 0 gives (0, 0, 1), the zenith. theta π/2 with phi 0 gives +x.
    normalise(sinTheta * cosPhi, sinTheta * sinPhi, cosTheta, ray);
    return ray;
}

std::ostream& operator<<(std::ostream& out, const Camera& camera) {
    return out << "Camera{r (" << camera.right[0] << ", " << camera.right[1] << ", "
               << camera.right[2] << "), s (" << camera.down[0] << ", " << camera.down[1] << ", "
               << camera.down[2] << "), f (" << camera.forward[0] << ", " << camera.forward[1]
               << ", " << camera.forward[2] << "), Fd " << camera.focal << "}";
}
