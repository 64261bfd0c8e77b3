/*
 * Pins the values that defaultParameters returns and where they sit in memory, reading the struct
 * as raw bytes at fixed offsets. Floats, ints, flags and colour tags are each checked at the
 * offset that hosts and preset files use.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "base/sky_parameters.h"

namespace {

// Copies sizeof(T) bytes from a byte offset into the struct, in the machine's byte order. memcpy
// avoids a misaligned or type-punned read.
template <typename T>
T at(const SkyParameters& params, size_t offset) {
    T value;
    std::memcpy(&value, reinterpret_cast<const uint8_t*>(&params) + offset, sizeof value);
    return value;
}

// The stored defaults, by byte offset, as hosts and preset files see them.
struct FloatField {
    size_t offset;
    float value;
};

TEST(DefaultParameters, FloatFieldsHoldTheStoredDefaults) {
    // Blocks at 284, 340, 396 and 452 are 56 bytes apart; each is checked at +20, and only the
    // first at its other offsets.
    const FloatField fields[] = {
        {20, 100.0f}, {28, 0.0f},
        {36, 1.0f}, {40, 1.0f}, {44, 1.0f},                        // sun colour
        {52, 0.0f}, {56, -0.14834045f}, {60, 0.98893636f},         // sun direction
        {108, 0.0f}, {112, -0.62469506f}, {116, 0.78086883f},      // moon direction
        {128, 0.1f}, {132, 0.1f}, {136, 0.1f},                     // moon aura colour
        {156, 0.15f}, {160, 0.4f}, {164, 1.0f},                    // sky
        {176, 0.4f}, {180, 0.35f}, {184, 0.3f},                    // ground
        {212, 0.0f}, {236, 5.0f}, {240, 100.0f}, {244, 100.0f},    // rainbow, haze
        {268, 0.0f}, {272, 30.0f}, {276, 100.0f}, {280, 100.0f},   // fog
        {284 + 20, 40.0f}, {340 + 20, 50.0f}, {396 + 20, 60.0f}, {452 + 20, 70.0f},
        {284 + 24, 30.0f}, {284 + 28, 50.0f}, {284 + 32, 100.0f}, {284 + 36, 50.0f},
        {284 + 40, 50.0f}, {284 + 44, 0.0f}, {284 + 48, 30.0f}, {284 + 52, 5.0f},
        {508, 20.0f}, {512, 0.0f},
    };
    // Floats are compared exactly, so a default computed at run time must round to the same
    // single.
    const SkyParameters params = defaultParameters();
    for (const FloatField& field : fields) {
        EXPECT_EQ(at<float>(params, field.offset), field.value) << "at offset " << field.offset;
    }
}

TEST(DefaultParameters, DirectionsAreNormalisedToTheStoredSingles) {
    const SkyParameters params = defaultParameters();
    // Bit patterns, so a double-rounded or float-computed normalisation cannot pass.
    uint32_t bits[4];
    std::memcpy(&bits[0], &params.sunDirection[1], 4);
    std::memcpy(&bits[1], &params.sunDirection[2], 4);
    std::memcpy(&bits[2], &params.moonDirection[1], 4);
    std::memcpy(&bits[3], &params.moonDirection[2], 4);
    const float expected[4] = {-0.14834045f, 0.98893636f, -0.62469506f, 0.78086883f};
    for (int i = 0; i < 4; ++i) {
        uint32_t want;
        std::memcpy(&want, &expected[i], 4);
        EXPECT_EQ(bits[i], want) << "direction component " << i;
    }
}

TEST(DefaultParameters, IntegersFlagsAndTags) {
    const SkyParameters params = defaultParameters();
    EXPECT_EQ(at<int32_t>(params, 0), 1);
    for (size_t offset : {4u, 8u, 12u, 16u}) EXPECT_EQ(at<int32_t>(params, offset), 0);
    EXPECT_EQ(at<int32_t>(params, 24), 4567897);
    // Ten 16-bit flags, from offset 516 to 534.
    const int16_t flags[10] = {1, 1, 1, 1, 0, 1, 0, 0, 0, 2};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(at<int16_t>(params, 516 + 2 * i), flags[i]) << i;

    // Only the haze colour carries a tag; every spare word stays zero.
    const size_t colours[] = {32, 68, 88, 124, 152, 172, 192, 216, 248, 284, 340, 396, 452};
    for (size_t offset : colours) {
        EXPECT_EQ(at<int32_t>(params, offset), offset == 216 ? 10 : 0) << "tag at " << offset;
        EXPECT_EQ(at<int32_t>(params, offset + 16), 0) << "spare at " << offset;
    }
}

}  // namespace
