// A zero-filled render context over the default sky, as the render driver makes one.
#pragma once

#include <cmath>
#include <memory>

#include "base/sky_parameters.h"
#include "render/color.h"
#include "render/render_context.h"

inline std::unique_ptr<RenderContext> defaultContext() {
    auto context = std::make_unique<RenderContext>();
    context->params = defaultParameters();
    prepareRenderContext(*context);
    return context;
}

// A ray from the camera point in the given direction, normalised.
inline Ray rayTowards(double x, double y, double z, double originHeight = 10.0) {
    double length = std::sqrt(x * x + y * y + z * z);
    return Ray{0.0, 0.0, originHeight, x / length, y / length, z / length};
}

// The unit vector angleDegrees away from (0, y, z) towards the zenith side, turned in the
// y-z plane, so it stays exactly that far from a direction with x = 0.
inline Ray rayTurnedFrom(const double (&direction)[3], double angleDegrees) {
    double a = angleDegrees * 0.017453292519943295;
    double y = direction[1] * std::cos(a) - direction[2] * std::sin(a);
    double z = direction[1] * std::sin(a) + direction[2] * std::cos(a);
    return rayTowards(direction[0], y, z);
}
