/*
 * Tests sky_fields, which sets one SkyParameters field from a FIELD=VALUE text and prints every
 * field as lines. Fields are named by dotted paths: layers are numbered from 1, colour components
 * go by name and direction components by x, y and z. Whole colours take #RRGGBB or three numbers,
 * and whole directions take three numbers. A refused assignment must name the field, its range and
 * the text, and must leave the block byte-for-byte unchanged. The last test feeds printSkyFields
 * output back through assignSkyField to show the two agree.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include "sky_fields.h"

namespace {

struct AssignmentCase {
    const char* assignment;
    const char* error;  // a piece of the reason, or nullptr when it is taken
};

// memcmp covers the whole struct, so any stray write, even to a field the test never names, fails
// the check.
bool sameBytes(const SkyParameters& a, const SkyParameters& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST(SkyFields, AssignmentsLandInTheirOwnField) {
    SkyParameters p = defaultParameters();
    std::string error;
    for (const char* assignment :
         {"seed=-5", "time=2.5", "layers.2.coverage=40", "layerEnabled.3=1", "skyColor=#ff8000",
          "groundColor=0.1,0.2 0.3", "layers.4.layerColor.blue=0.25", "hazeColor.colorTag=7",
          "sunDirection=0 -1 0.2", "moonDirection.z=-1", "cameraPitch=-90", "dialogMode=-32768"})
        ASSERT_TRUE(assignSkyField(p, assignment, error)) << assignment << ": " << error;
    EXPECT_EQ(p.seed, -5);
    EXPECT_EQ(p.time, 2.5f);
    // "layers.2" is the second layer, index 1; the first layer keeps its default coverage of 50.
    EXPECT_EQ(p.layers[1].coverage, 40.0f);
    EXPECT_EQ(p.layers[0].coverage, 50.0f);
    EXPECT_EQ(p.layerEnabled[2], 1);
    EXPECT_EQ(p.skyColor.red, 1.0f);
    // Hex bytes are divided by 255: 0x80 is 128, so green becomes 128/255 stored as a float, while
    // ff gives 1 and 00 gives 0.
    EXPECT_EQ(p.skyColor.green, float(128 / 255.0));
    EXPECT_EQ(p.skyColor.blue, 0.0f);
    EXPECT_EQ(p.skyColor.colorTag, 0);
    // "0.1,0.2 0.3" shows that commas and spaces both separate the three numbers.
    EXPECT_EQ(p.groundColor.red, 0.1f);
    EXPECT_EQ(p.groundColor.blue, 0.3f);
    EXPECT_EQ(p.layers[3].layerColor.blue, 0.25f);
    // Setting one component of a colour leaves the others at their defaults.
    EXPECT_EQ(p.layers[3].layerColor.red, 1.0f);
    EXPECT_EQ(p.hazeColor.colorTag, 7);
    EXPECT_EQ(p.hazeColor.red, 1.0f);
    EXPECT_EQ(p.sunDirection[1], -1.0f);
    EXPECT_EQ(p.sunDirection[2], 0.2f);
    EXPECT_EQ(p.moonDirection[2], -1.0f);
    // Setting moonDirection.z changes only z; the other components keep their defaults.
    EXPECT_EQ(p.moonDirection[1], defaultParameters().moonDirection[1]);
    EXPECT_EQ(p.cameraPitch, -90.0f);
    EXPECT_EQ(p.dialogMode, -32768);
}

TEST(SkyFields, RefusalsNameTheFieldAndItsRangeAndChangeNothing) {
    // Numbers must be plain decimals within range, so "nan", "inf", "0x10" and a leading space are
    // all refused as out of range. An empty value is quoted as '' in the message.
    const AssignmentCase cases[] = {
        {"layers.2.coverage=140", "layers.2.coverage must be a number from 0 to 100 (percent), not '140'"},
        {"layers.2.coverage=-0.5", "from 0 to 100"},
        {"layers.0.coverage=40", "unknown field 'layers.0.coverage'"},
        {"layers.5.coverage=40", "unknown field"},
        {"layers.2=40", "unknown field"},
        {"coverage=40", "unknown field"},
        {"skyColor.alpha=1", "unknown field 'skyColor.alpha'"},
        {"sunDirection.w=1", "unknown field"},
        {"seed", "expected FIELD=VALUE"},
        {"seed=", "seed must be a whole number from -2147483648 to 2147483647, not ''"},
        {"seed=1.5", "whole number"},
        {"seed=2147483648", "whole number"},
        {"layerEnabled.1=2", "from 0 to 1"},
        {"dialogMode=32768", "from -32768 to 32767"},
        {"time=nan", "time must be a number from -10000 to 10000"},
        {"time=inf", "from -10000"},
        {"time=0x10", "from -10000"},
        {"time= 1", "from -10000"},
        {"time=1e5", "from -10000"},
        {"skyUnit=1e39", "skyUnit must be a number any number"},
        {"cameraFocal=0.5", "from 1 to 100"},
        {"skyColor=#12345", "skyColor must be #RRGGBB or three numbers from 0 to 1"},
        {"skyColor=#12345g", "#RRGGBB"},
        {"skyColor=0.1 0.2", "#RRGGBB"},
        {"skyColor=0.1 0.2 0.3 0.4", "#RRGGBB"},
        {"skyColor=0.1 0.2 1.5", "#RRGGBB"},
        {"sunDirection=#ffffff", "sunDirection must be three numbers from -1 to 1"},
        {"sunDirection=0 0 0", "sunDirection cannot be 0 0 0"},
        {"moonDirection=0 2 0", "from -1 to 1"},
    };
    for (const AssignmentCase& c : cases) {
        SkyParameters p = defaultParameters();
        std::string error;
        EXPECT_FALSE(assignSkyField(p, c.assignment, error)) << c.assignment;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.assignment << ": " << error;
        // Each case starts from the defaults and must leave them untouched, so no refusal is
        // half-applied. For example, a colour with four numbers must not set the first three.
        EXPECT_TRUE(sameBytes(p, defaultParameters())) << c.assignment << " changed the block";
    }
}

// A direction is zeroed one component at a time only up to its last one.
TEST(SkyFields, TheLastComponentOfADirectionCannotBeZeroed) {
    SkyParameters p = defaultParameters();
    std::string error;
    ASSERT_TRUE(assignSkyField(p, "sunDirection.y=0", error)) << error;
    const SkyParameters before = p;
    // The check applies to the direction as it would be after the change, so one component on its
    // own can be zeroed but the last one cannot.
    EXPECT_FALSE(assignSkyField(p, "sunDirection.z=0", error));
    EXPECT_NE(error.find("cannot be 0 0 0"), std::string::npos) << error;
    EXPECT_TRUE(sameBytes(p, before));
}

// Every field show prints can be set by the name it prints, and setting it to what it shows
// gives back the same bytes: show and set agree on names and on the text of numbers.
TEST(SkyFields, WhatShowPrintsSetsBackTheSameBlock) {
    SkyParameters p = defaultParameters();
    std::string error;
    // A value with many digits makes the round trip depend on show printing enough digits to read
    // back the same float.
    ASSERT_TRUE(assignSkyField(p, "layers.3.scaleX=12.345678", error)) << error;
    std::ostringstream shown;
    printSkyFields(shown, p);
    std::istringstream lines(shown.str());
    std::string line;
    // back starts zeroed, so the final comparison passes only if printed lines reach every field
    // of the block.
    SkyParameters back{};
    for (int i = 0; i < 3; ++i) back.sunDirection[i] = back.moonDirection[i] = 1;  // never through 0 0 0
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        std::istringstream words(line);
        std::string name, word;
        words >> name;
        // A colour line is recognised by " tag " after the name. Its words are read as name, a
        // word, the tag, a word, three components, a word and the spare, then split into three
        // assignments: tag, components and colorSpare.
        if (words.peek() == ' ' && line.find(" tag ") != std::string::npos) {
            std::string tag, r, g, b, spare;
            words >> word >> tag >> word >> r >> g >> b >> word >> spare;
            for (const std::string& a : {name + ".colorTag=" + tag, name + "=" + r + " " + g + " " + b,
                                         name + ".colorSpare=" + spare})
                ASSERT_TRUE(assignSkyField(back, a, error)) << a << ": " << error;
        } else {
            words >> word;
            // Every other line is a name followed by a single value.
            ASSERT_TRUE(assignSkyField(back, name + "=" + word, error)) << line << ": " << error;
        }
    }
    // The number of printed lines must be exactly 35 + 40 + 12 = 87.
    EXPECT_EQ(count, 35 + 40 + 12);
    EXPECT_TRUE(sameBytes(p, back));
}
