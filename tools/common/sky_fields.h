// Every setting of a sky by a dotted name, with the range the command line lets a user set it
// to: "seed", "layers.2.coverage", "skyColor" (a whole colour), "skyColor.red", "sunDirection.z".
// Layers and their switches are numbered 1 to 4, as the dialog numbers them.
//
// The ranges are those of the dialog's controls where it has one, and otherwise what keeps the
// renderer's arithmetic sound (no zero direction, no division by a vanished thickness). They
// bound what is set here only: a block read from a file is used as it is, like the plug-in does.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "base/sky_parameters.h"

enum class SkyFieldType { real, int32, int16, colour, direction };

struct SkyField {
    std::string name;
    SkyFieldType type;
    size_t offset;    // into SkyParameters
    double min, max;  // of the value, or of each part of a colour or direction
    std::string unit;
    std::string meaning;
};

// In the block's order.
const std::vector<SkyField>& skyFields();

// Applies one "name=value" to params. A real takes a decimal number; an integer or a switch a
// whole number; a colour "#RRGGBB" or three numbers from 0 to 1; a direction three numbers from
// -1 to 1, not all zero. A colour's parts are NAME.red, .green, .blue, .colorTag and .colorSpare,
// a direction's NAME.x, .y and .z. False with a reason naming the field and its range otherwise;
// params is then unchanged.
bool assignSkyField(SkyParameters& params, const std::string& assignment, std::string& error);

// Every field by name, one per line: "sunDirection.y -0.14834045", "layers.1.altitude 40",
// "skyColor tag 0 rgb 0.15 0.4 1 spare 0".
void printSkyFields(std::ostream& out, const SkyParameters& params);

// The shortest text that reads back as the same float: "40", "0.15", "-0.14834045".
std::string floatText(float value);

// The table for a help page: name, unit and range of every field, one per line.
std::string skyFieldReference();
