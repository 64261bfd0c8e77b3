// The sky seen along a ray that leaves the scene: the lit dome, the glows around the sun and
// the moon, the sun's flat disc, the moon's textured and phased disc, and the two rainbows.
#pragma once

#include "render/color.h"
#include "render/render_context.h"

// Cosines of the disc and bow edges.
constexpr double rimBandOuter = 0.999262916411;   // 2.2°
constexpr double rimBandInner = 0.999506560366;   // 1.8°
constexpr double discRadius = 0.999390827;        // 2.0°, the sun's and the moon's
constexpr double primaryOuter = 0.743144825477;   // 42°
constexpr double primaryInner = 0.766044443119;   // 40°
constexpr double secondaryOuter = 0.587785252292; // 54°
constexpr double secondaryInner = 0.62932039105;  // 51°

// Overwrites color with the sky behind everything; counts rim passes in discEdgeHits.
void shadeSky(RenderContext& context, const Ray& ray, Color& color);

// Adds the primary and secondary bows, which lie over clouds and fog.
void addRainbow(const RenderContext& context, const Ray& ray, Color& color);
