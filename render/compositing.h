// The colour seen along one ray: the sky, the ground and cloud planes laid over it from the
// farthest to the nearest with haze and fog in every stretch between them, the rainbow on top,
// and the clamp to 1.
#pragma once

#include "render/color.h"
#include "render/render_context.h"

constexpr double unlimitedRay = 1e20;  // the limit every caller passes: a ray into the sky
constexpr double skyRayLength = 10000.0;
constexpr double parallelSlope = 1e-5;  // |dz| at or below this never meets a plane

// Writes color. Uses the plane slots as scratch, so one context shades one ray at a time.
void shadeRay(RenderContext& context, const Ray& ray, double limit, Color& color);
// The same before the clamp: the radiance along the ray, which may exceed 1.
void shadeRayUnclamped(RenderContext& context, const Ray& ray, double limit, Color& color);

// The inner steps, each on its own: lay one cloud slot (with hitX, hitY set) over color, and
// attenuate color by the haze or the fog between the ray distances near and far.
void shadeCloudLayer(RenderContext& context, int slot, const Ray& ray, Color& color);
void applyHaze(const RenderContext& context, const Ray& ray, double near, double far, Color& color);
void applyFog(const RenderContext& context, const Ray& ray, double near, double far, Color& color);
