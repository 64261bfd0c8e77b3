// The 536-byte block that holds every setting of one sky. The host keeps it between calls,
// the dialog edits it in place and every preset record begins with it, so its layout is fixed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>

struct ColorParam {
    int32_t colorTag;  // 0 when picked with the colour picker; the renderer never reads it
    float red;
    float green;
    float blue;
    float colorSpare;
};

struct CloudLayerParams {
    ColorParam layerColor;
    float altitude;
    float thickness;
    float coverage;    // percent
    float contrast;    // percent
    float scaleX;      // percent
    float scaleY;      // percent
    float rotation;    // degrees
    float driftSpeed;  // per unit of time
    float morphSpeed;  // per unit of time
};

struct SkyParameters {
    int32_t version;
    int32_t reserved1;
    int32_t reserved2;
    int32_t reserved3;
    int32_t reserved4;
    float skyUnit;
    int32_t seed;
    float time;
    ColorParam sunColor;
    float sunDirection[3];
    float sunAura;
    ColorParam sunAuraColor;
    ColorParam moonColor;
    float moonDirection[3];
    float moonAura;
    ColorParam moonAuraColor;
    float moonPhase;
    float moonTilt;
    ColorParam skyColor;
    ColorParam groundColor;
    ColorParam sunsetColor;
    float rainbowIntensity;
    ColorParam hazeColor;
    float hazeHeight;
    float hazeDistance;
    float hazeIntensity;
    ColorParam fogColor;
    float fogBottom;
    float fogTop;
    float fogDistance;
    float fogIntensity;
    CloudLayerParams layers[4];
    float cameraFocal;
    float cameraPitch;
    int16_t sunEnabled;
    int16_t moonEnabled;
    int16_t rainbowEnabled;
    int16_t hazeEnabled;
    int16_t fogEnabled;
    int16_t layerEnabled[4];
    int16_t dialogMode;
};

static_assert(sizeof(ColorParam) == 20);
static_assert(sizeof(CloudLayerParams) == 56);
static_assert(sizeof(SkyParameters) == 536);
static_assert(offsetof(ColorParam, red) == 4 && offsetof(ColorParam, colorSpare) == 16);
static_assert(offsetof(CloudLayerParams, altitude) == 20);
static_assert(offsetof(CloudLayerParams, thickness) == 24);
static_assert(offsetof(CloudLayerParams, coverage) == 28);
static_assert(offsetof(CloudLayerParams, contrast) == 32);
static_assert(offsetof(CloudLayerParams, scaleX) == 36);
static_assert(offsetof(CloudLayerParams, scaleY) == 40);
static_assert(offsetof(CloudLayerParams, rotation) == 44);
static_assert(offsetof(CloudLayerParams, driftSpeed) == 48);
static_assert(offsetof(CloudLayerParams, morphSpeed) == 52);
static_assert(offsetof(SkyParameters, version) == 0);
static_assert(offsetof(SkyParameters, reserved1) == 4);
static_assert(offsetof(SkyParameters, reserved4) == 16);
static_assert(offsetof(SkyParameters, skyUnit) == 20);
static_assert(offsetof(SkyParameters, seed) == 24);
static_assert(offsetof(SkyParameters, time) == 28);
static_assert(offsetof(SkyParameters, sunColor) == 32);
static_assert(offsetof(SkyParameters, sunDirection) == 52);
static_assert(offsetof(SkyParameters, sunAura) == 64);
static_assert(offsetof(SkyParameters, sunAuraColor) == 68);
static_assert(offsetof(SkyParameters, moonColor) == 88);
static_assert(offsetof(SkyParameters, moonDirection) == 108);
static_assert(offsetof(SkyParameters, moonAura) == 120);
static_assert(offsetof(SkyParameters, moonAuraColor) == 124);
static_assert(offsetof(SkyParameters, moonPhase) == 144);
static_assert(offsetof(SkyParameters, moonTilt) == 148);
static_assert(offsetof(SkyParameters, skyColor) == 152);
static_assert(offsetof(SkyParameters, groundColor) == 172);
static_assert(offsetof(SkyParameters, sunsetColor) == 192);
static_assert(offsetof(SkyParameters, rainbowIntensity) == 212);
static_assert(offsetof(SkyParameters, hazeColor) == 216);
static_assert(offsetof(SkyParameters, hazeHeight) == 236);
static_assert(offsetof(SkyParameters, hazeDistance) == 240);
static_assert(offsetof(SkyParameters, hazeIntensity) == 244);
static_assert(offsetof(SkyParameters, fogColor) == 248);
static_assert(offsetof(SkyParameters, fogBottom) == 268);
static_assert(offsetof(SkyParameters, fogTop) == 272);
static_assert(offsetof(SkyParameters, fogDistance) == 276);
static_assert(offsetof(SkyParameters, fogIntensity) == 280);
static_assert(offsetof(SkyParameters, layers) == 284);
static_assert(offsetof(SkyParameters, layers) + 1 * sizeof(CloudLayerParams) == 340);
static_assert(offsetof(SkyParameters, layers) + 3 * sizeof(CloudLayerParams) == 452);
static_assert(offsetof(SkyParameters, cameraFocal) == 508);
static_assert(offsetof(SkyParameters, cameraPitch) == 512);
static_assert(offsetof(SkyParameters, sunEnabled) == 516);
static_assert(offsetof(SkyParameters, moonEnabled) == 518);
static_assert(offsetof(SkyParameters, rainbowEnabled) == 520);
static_assert(offsetof(SkyParameters, hazeEnabled) == 522);
static_assert(offsetof(SkyParameters, fogEnabled) == 524);
static_assert(offsetof(SkyParameters, layerEnabled) == 526);
static_assert(offsetof(SkyParameters, dialogMode) == 534);

// Writes the factory defaults into a block that the caller has zero-filled.
void fillDefaultParameters(SkyParameters& params);

// A block holding the factory defaults.
SkyParameters defaultParameters();

// Whether the block can be one the plug-in stored: layout version 1 and every float finite.
// Anything else (random bytes, a foreign record) is replaced by the defaults, never rendered.
bool isStoredBlock(const SkyParameters& params);

std::ostream& operator<<(std::ostream& out, const ColorParam& color);
