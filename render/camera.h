// The two projections: a perspective camera at eye height 10 pitched up by cameraPitch, and
// the full 360° × 180° panorama.
#pragma once

#include "render/color.h"
#include "base/sky_parameters.h"

constexpr double eyeHeight = 10.0;

struct Camera {
    double right[3];    // screen right, r
    double down[3];     // screen down, s
    double forward[3];  // view direction, f
    double focal;       // distance of the screen from the eye, Fd
};

Camera makeCamera(const SkyParameters& params);

// The ray through the screen point (u, v), units of the longer image side; (0, 0) is the
// centre. The offset (du along r, dv along s) tilts the direction only, for extra rim rays.
Ray cameraRay(const Camera& camera, double u, double v, double du = 0.0, double dv = 0.0);

// The panorama's ray towards longitude phi from +x towards +y and colatitude theta from the
// zenith, radians.
Ray panoramaRay(double theta, double phi);
// The same with the colatitude's sine and cosine given, which a whole row shares.
Ray panoramaRay(double sinTheta, double cosTheta, double phi);

std::ostream& operator<<(std::ostream& out, const Camera& camera);
