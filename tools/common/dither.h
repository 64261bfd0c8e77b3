// Dither for 8-bit output: a threshold per pixel position, added to the value in level units
// before it is truncated, so that a gradient finer than one level shows as a mix of the two
// levels around it instead of a band. The thresholds are fixed per position, so the frames of an
// animation share one pattern and a still region does not flicker.
#pragma once

#include <cstdint>
#include <string>

enum class DitherKind {
    none,       // plain truncation, as the plug-in writes
    ordered,    // the 8 × 8 Bayer matrix: cheap, a visible cross-hatch
    blueNoise,  // a 64 × 64 void-and-cluster pattern: no structure the eye picks out
};

// "ordered" or "blue-noise"; false for anything else.
bool parseDitherKind(const std::string& name, DitherKind& kind);

// The threshold at image position (x, y), from 0 up to but not including 1; 0 for none. Over
// each tile of the pattern the thresholds are (rank + 0.5) / cells for every rank once.
double ditherThreshold(DitherKind kind, int32_t x, int32_t y);

// A channel (nominally 0 to 1) as 8 bits: value × 255 plus threshold, truncated. At or below 0
// (or NaN) 0, at or above 1 255; with threshold 0 the plug-in's own channel byte.
inline uint8_t ditheredByte(double value, double threshold) {
    if (!(value > 0.0)) return 0;
    if (value >= 1.0) return 255;
    const double level = value * 255.0 + threshold;
    return level >= 255.0 ? 255 : static_cast<uint8_t>(level);
}
