/*
 * Describes every field of the sky parameter block by name, type, byte offset, range, unit and
 * meaning, and uses that one table to set, print and document fields from text. skyFields builds
 * the table once; assignSkyField resolves a "FIELD=VALUE" name through findTarget (a whole field
 * or one part of a colour or direction), parses the value by type, checks the range, and writes
 * into a copy that replaces the caller's block only on success. printSkyFields and
 * skyFieldReference walk the same table in the same order, so listings and help follow the block's
 * layout.
 */
#include "sky_fields.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <sstream>

#include "integer_argument.h"

namespace {

// Used as the bound of fields that take any finite float; rangeText and skyFieldReference test min
// <= -anyFloat to print "any number" instead of the two ends.
constexpr double anyFloat = FLT_MAX;

// Table order is output order for printSkyFields and skyFieldReference. Offsets come from
// offsetof, so the table follows the struct's layout. The helper lambdas fix the usual ranges:
// colour 0 to 1, percent 0 to 100, switch 0 or 1 as int16.
std::vector<SkyField> buildFields() {
    using T = SkyFieldType;
    std::vector<SkyField> f;
    auto add = [&f](std::string name, T type, size_t offset, double min, double max, std::string unit,
                    std::string meaning) {
        f.push_back({std::move(name), type, offset, min, max, std::move(unit), std::move(meaning)});
    };
    auto colour = [&add](std::string name, size_t offset, std::string meaning) {
        add(std::move(name), T::colour, offset, 0, 1, "colour", std::move(meaning));
    };
    auto percent = [&add](std::string name, size_t offset, std::string meaning) {
        add(std::move(name), T::real, offset, 0, 100, "percent", std::move(meaning));
    };
    auto flag = [&add](std::string name, size_t offset, std::string meaning) {
        add(std::move(name), T::int16, offset, 0, 1, "switch", std::move(meaning));
    };
#define AT(field) offsetof(SkyParameters, field)
    add("version", T::int32, AT(version), INT32_MIN, INT32_MAX, "", "layout version, 1; kept, not read");
    add("reserved1", T::int32, AT(reserved1), INT32_MIN, INT32_MAX, "", "kept, not read");
    add("reserved2", T::int32, AT(reserved2), INT32_MIN, INT32_MAX, "", "kept, not read");
    add("reserved3", T::int32, AT(reserved3), INT32_MIN, INT32_MAX, "", "kept, not read");
    add("reserved4", T::int32, AT(reserved4), INT32_MIN, INT32_MAX, "", "kept, not read");
    add("skyUnit", T::real, AT(skyUnit), -anyFloat, anyFloat, "", "kept, not read");
    add("seed", T::int32, AT(seed), INT32_MIN, INT32_MAX, "", "seeds the cloud noise");
    add("time", T::real, AT(time), -10000, 10000, "", "animation time: moves and reshapes the clouds");
    colour("sunColor", AT(sunColor), "sunlight before the air reddens it");
    add("sunDirection", T::direction, AT(sunDirection), -1, 1, "direction", "towards the sun; z is up");
    percent("sunAura", AT(sunAura), "glow around the sun");
    colour("sunAuraColor", AT(sunAuraColor), "colour of that glow");
    colour("moonColor", AT(moonColor), "the lit moon disc");
    add("moonDirection", T::direction, AT(moonDirection), -1, 1, "direction", "towards the moon; z is up");
    percent("moonAura", AT(moonAura), "glow around the moon");
    colour("moonAuraColor", AT(moonAuraColor), "colour of that glow");
    add("moonPhase", T::real, AT(moonPhase), 0, 360, "degrees", "where the light falls on the moon; 0 is full");
    add("moonTilt", T::real, AT(moonTilt), 0, 360, "degrees", "turns the moon's face");
    colour("skyColor", AT(skyColor), "the clear sky");
    colour("groundColor", AT(groundColor), "the ground");
    colour("sunsetColor", AT(sunsetColor), "kept, not read");
    percent("rainbowIntensity", AT(rainbowIntensity), "the rainbow; 0 draws none");
    colour("hazeColor", AT(hazeColor), "the haze");
    add("hazeHeight", T::real, AT(hazeHeight), 0, 100, "world units", "how high the haze reaches");
    add("hazeDistance", T::real, AT(hazeDistance), 0, 500, "", "visibility through the haze; larger is clearer");
    percent("hazeIntensity", AT(hazeIntensity), "how much haze is applied");
    colour("fogColor", AT(fogColor), "the fog");
    add("fogBottom", T::real, AT(fogBottom), 0, 100, "world units", "lower height of the fog");
    add("fogTop", T::real, AT(fogTop), 0, 100, "world units", "upper height of the fog");
    add("fogDistance", T::real, AT(fogDistance), 0, 500, "", "visibility through the fog; larger is clearer");
    percent("fogIntensity", AT(fogIntensity), "how much fog is applied");
    for (int n = 0; n < 4; ++n) {
        const std::string layer = "layers." + std::to_string(n + 1) + ".";
        // The four layers sit back to back, so layer n starts n strides of
        // sizeof(CloudLayerParams) past the array; its fields are then offset within that layer.
        const size_t at = AT(layers) + size_t(n) * sizeof(CloudLayerParams);
#define IN_LAYER(field) (at + offsetof(CloudLayerParams, field))
        colour(layer + "layerColor", IN_LAYER(layerColor), "light the clouds scatter");
        add(layer + "altitude", T::real, IN_LAYER(altitude), 0, 100, "world units", "height of the layer");
        percent(layer + "thickness", IN_LAYER(thickness), "optical thickness");
        percent(layer + "coverage", IN_LAYER(coverage), "how much sky the clouds cover");
        percent(layer + "contrast", IN_LAYER(contrast), "how sharply clouds stand out");
        percent(layer + "scaleX", IN_LAYER(scaleX), "size of the pattern along its x");
        percent(layer + "scaleY", IN_LAYER(scaleY), "size of the pattern along its y");
        add(layer + "rotation", T::real, IN_LAYER(rotation), 0, 360, "degrees", "turns the pattern");
        add(layer + "driftSpeed", T::real, IN_LAYER(driftSpeed), 0, 100, "per time", "how fast clouds move");
        add(layer + "morphSpeed", T::real, IN_LAYER(morphSpeed), 0, 100, "per time", "how fast clouds change");
#undef IN_LAYER
    }
    add("cameraFocal", T::real, AT(cameraFocal), 1, 100, "", "focal length; larger narrows the view");
    add("cameraPitch", T::real, AT(cameraPitch), -90, 90, "degrees", "view above the horizon; 90 looks up");
    flag("sunEnabled", AT(sunEnabled), "kept, not read: the sun is always drawn");
    flag("moonEnabled", AT(moonEnabled), "kept, not read: the moon is always drawn");
    flag("rainbowEnabled", AT(rainbowEnabled), "kept, not read");
    flag("hazeEnabled", AT(hazeEnabled), "haze on or off");
    flag("fogEnabled", AT(fogEnabled), "fog on or off");
    // The switches are consecutive int16 values, so switch n is n * 2 bytes past layerEnabled;
    // names run 1 to 4 while n runs 0 to 3.
    for (int n = 0; n < 4; ++n)
        flag("layerEnabled." + std::to_string(n + 1), AT(layerEnabled) + size_t(n) * sizeof(int16_t),
             "cloud layer " + std::to_string(n + 1) + " on or off");
    add("dialogMode", T::int16, AT(dialogMode), INT16_MIN, INT16_MAX, "", "kept, not read");
#undef AT
    return f;
}

const char* const colourParts[] = {"red", "green", "blue"};
const char* const directionParts[] = {"x", "y", "z"};

// A part of a composite field: "skyColor.red" is the float at the colour's offset + 4.
struct Target {
    // The table entry named, which supplies the unit suffix and the direction check in
    // assignSkyField; type, offset and range may be narrowed to one part.
    const SkyField* field = nullptr;
    std::string name;
    SkyFieldType type = SkyFieldType::real;
    size_t offset = 0;
    double min = 0, max = 0;
    // True when the name is a colour or direction itself, so the value must be three numbers (or
    // #RRGGBB for a colour).
    bool whole = false;  // a whole colour or direction
};

bool findTarget(const std::string& name, Target& target) {
    for (const SkyField& field : skyFields()) {
        // Reset from each field before it is tested, so a part starts with the field's offset and
        // range; red, green, blue keep 0 to 1 and x, y, z keep -1 to 1.
        target = Target{&field, name, field.type, field.offset, field.min, field.max, false};
        if (name == field.name) {
            target.whole = field.type == SkyFieldType::colour || field.type == SkyFieldType::direction;
            return true;
        }
        // Only "name." followed by a part can match here, e.g. "sunDirection.y" against
        // sunDirection gives part "y"; field names that themselves hold dots, such as
        // "layers.2.altitude", match exactly above instead.
        if (name.compare(0, field.name.size() + 1, field.name + ".") != 0) continue;
        const std::string part = name.substr(field.name.size() + 1);
        if (field.type == SkyFieldType::colour) {
            // The tag keeps the colour's own offset and takes any int32.
            if (part == "colorTag") {
                target.type = SkyFieldType::int32;
                target.min = INT32_MIN, target.max = INT32_MAX;
                return true;
            }
            if (part == "colorSpare") {
                target.type = SkyFieldType::real;
                target.offset += offsetof(ColorParam, colorSpare);
                target.min = -anyFloat, target.max = anyFloat;
                return true;
            }
            for (int i = 0; i < 3; ++i) {
                if (part != colourParts[i]) continue;
                target.type = SkyFieldType::real;
                // Red, green and blue are consecutive floats, so "skyColor.blue" lands 2 * 4 bytes
                // past red.
                target.offset += offsetof(ColorParam, red) + size_t(i) * sizeof(float);
                return true;
            }
        } else if (field.type == SkyFieldType::direction) {
            for (int i = 0; i < 3; ++i) {
                if (part != directionParts[i]) continue;
                target.type = SkyFieldType::real;
                // A direction is three floats from its start: z is offset + 8.
                target.offset += size_t(i) * sizeof(float);
                return true;
            }
        }
    }
    return false;
}

// A decimal number, all of the text, within the float range: "0.5", "-3", "1e2".
bool parseReal(const std::string& text, double& value) {
    // An empty word or one with leading blanks is refused outright, as strtod would skip such
    // blanks.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    // Only what a decimal may hold: no "inf", "nan" or hexadecimal floats.
    if (text.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    // end must reach the terminator, so "1e" or "0.5x" fail; errno catches overflow; the FLT_MAX
    // bound keeps the later float conversion defined.
    return *end == '\0' && errno == 0 && std::fabs(value) <= FLT_MAX;
}

// Range ends are whole numbers, some past float's exact integers (the int32 fields).
std::string numberText(double value) {
    char text[32];
    // Ten significant digits print every int32 end exactly: 2147483647 stays whole, where %g would
    // give 2.14748e+09.
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

std::string rangeText(double min, double max) {
    if (min <= -anyFloat) return "any number";
    return "from " + numberText(min) + " to " + numberText(max);
}

std::string unitSuffix(const SkyField& field) {
    // Colours and directions get no suffix, as their message already says three numbers.
    return field.unit.empty() || field.unit == "colour" || field.unit == "direction" ? "" : " (" + field.unit + ")";
}

// "#RRGGBB", or three numbers split by blanks or commas.
bool splitThree(const std::string& text, SkyFieldType type, double (&values)[3]) {
    if (type == SkyFieldType::colour && text.size() == 7 && text[0] == '#' &&
        text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
        // Each pair is one byte scaled to 0 to 1: "#FF8000" gives 1, 128/255 ≈ 0.502 and 0.
        for (int i = 0; i < 3; ++i) values[i] = std::strtol(text.substr(1 + 2 * i, 2).c_str(), nullptr, 16) / 255.0;
        return true;
    }
    std::string spaced = text;
    // Commas become blanks, so "1,0.5,0" and "1 0.5 0" read alike; a fourth word fails at once,
    // and fewer than three fail after the loop.
    for (char& c : spaced)
        if (c == ',') c = ' ';
    std::istringstream in(spaced);
    std::string word;
    int count = 0;
    while (in >> word) {
        if (count == 3 || !parseReal(word, values[count])) return false;
        ++count;
    }
    return count == 3;
}

float* floatAt(SkyParameters& params, size_t offset) {
    return reinterpret_cast<float*>(reinterpret_cast<unsigned char*>(&params) + offset);
}

bool directionIsZero(SkyParameters& params, size_t offset) {
    const float* v = floatAt(params, offset);
    // Exact comparison: only three true zeros count, so a tiny but nonzero direction is kept.
    return v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f;
}

}  // namespace

std::string floatText(float value) {
    char text[32];
    // Tries 6 to 9 significant digits and keeps the first that strtof reads back as the same
    // value; 0.1f stops at "0.1". Nine digits always suffice for a float, and a NaN, equal to
    // nothing, runs all four tries and keeps the last text.
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}

const std::vector<SkyField>& skyFields() {
    // Built on first call and shared afterwards; a function-local static is initialised once even
    // under concurrent first calls.
    static const std::vector<SkyField> fields = buildFields();
    return fields;
}

bool assignSkyField(SkyParameters& params, const std::string& assignment, std::string& error) {
    // Splits at the first '=', so a value may itself hold '='; an empty name finds no field.
    const size_t equals = assignment.find('=');
    if (equals == std::string::npos) {
        error = "expected FIELD=VALUE, not '" + assignment + "'";
        return false;
    }
    const std::string name = assignment.substr(0, equals), text = assignment.substr(equals + 1);
    Target target;
    if (!findTarget(name, target)) {
        error = "unknown field '" + name + "' (the fields are listed by 'aurelind params set --help')";
        return false;
    }
    const std::string range = rangeText(target.min, target.max) + unitSuffix(*target.field);
    // All writes go into this copy, so any refusal below leaves params as it was.
    SkyParameters changed = params;
    auto* bytes = reinterpret_cast<unsigned char*>(&changed);
    if (target.whole) {
        double values[3];
        const bool colour = target.type == SkyFieldType::colour;
        if (!splitThree(text, target.type, values) || values[0] < target.min || values[0] > target.max ||
            values[1] < target.min || values[1] > target.max || values[2] < target.min || values[2] > target.max) {
            error = name + " must be " + (colour ? "#RRGGBB or " : "") + "three numbers " + range + ", not '" +
                    text + "'";
            return false;
        }
        // A colour's three numbers start at its red part; a direction's at its own start.
        float* parts = floatAt(changed, target.offset + (colour ? offsetof(ColorParam, red) : 0));
        for (int i = 0; i < 3; ++i) parts[i] = float(values[i]);
    } else if (target.type == SkyFieldType::real) {
        double value = 0;
        if (!parseReal(text, value) || value < target.min || value > target.max) {
            error = name + " must be a number " + range + ", not '" + text + "'";
            return false;
        }
        *floatAt(changed, target.offset) = float(value);
    } else {
        int64_t value = 0;
        // The table's double bounds convert exactly to int64 for the int32 and int16 ranges;
        // parseInteger writes the message, and the unit is appended, e.g. " (switch)" for a flag.
        if (!parseInteger(name, text, int64_t(target.min), int64_t(target.max), value, error)) {
            error += unitSuffix(*target.field);
            return false;
        }
        if (target.type == SkyFieldType::int16) {
            // The range check above makes the narrowing exact.
            const int16_t word = int16_t(value);
            std::memcpy(bytes + target.offset, &word, sizeof word);
        } else {
            const int32_t word = int32_t(value);
            std::memcpy(bytes + target.offset, &word, sizeof word);
        }
    }
    // The renderer divides a direction by its length.
    if (target.field->type == SkyFieldType::direction && directionIsZero(changed, target.field->offset)) {
        error = target.field->name + " cannot be 0 0 0: a direction needs a length";
        return false;
    }
    params = changed;
    return true;
}

// Prints one line per table entry, except a direction, which prints one line per component; floats
// use floatText's shortest reading.
void printSkyFields(std::ostream& out, const SkyParameters& params) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&params);
    for (const SkyField& field : skyFields()) {
        const unsigned char* at = bytes + field.offset;
        switch (field.type) {
            case SkyFieldType::real: {
                float value;
                std::memcpy(&value, at, sizeof value);
                out << field.name << ' ' << floatText(value) << '\n';
                break;
            }
            case SkyFieldType::int32: {
                int32_t value;
                std::memcpy(&value, at, sizeof value);
                out << field.name << ' ' << value << '\n';
                break;
            }
            case SkyFieldType::int16: {
                int16_t value;
                std::memcpy(&value, at, sizeof value);
                out << field.name << ' ' << value << '\n';
                break;
            }
            case SkyFieldType::colour: {
                ColorParam c;
                std::memcpy(&c, at, sizeof c);
                // The whole colour on one line, tag and spare included, unlike the three numbers
                // assignSkyField takes for it.
                out << field.name << " tag " << c.colorTag << " rgb " << floatText(c.red) << ' '
                    << floatText(c.green) << ' ' << floatText(c.blue) << " spare " << floatText(c.colorSpare)
                    << '\n';
                break;
            }
            case SkyFieldType::direction: {
                float v[3];
                std::memcpy(v, at, sizeof v);
                for (int i = 0; i < 3; ++i)
                    out << field.name << '.' << directionParts[i] << ' ' << floatText(v[i]) << '\n';
                break;
            }
        }
    }
}

// One padded line per field for help text, in table order: name in 24 columns, range in 34, then
// the meaning.
std::string skyFieldReference() {
    std::string text;
    for (const SkyField& field : skyFields()) {
        std::string range;
        switch (field.type) {
            case SkyFieldType::colour: range = "#RRGGBB or R G B, each 0 to 1"; break;
            case SkyFieldType::direction: range = "X Y Z, each -1 to 1, not all 0"; break;
            default:
                // Here the unit follows the range bare, without the parentheses unitSuffix adds in
                // error messages.
                range = field.min <= -anyFloat ? "any number" : numberText(field.min) + " to " + numberText(field.max);
                if (!field.unit.empty()) range += " " + field.unit;
        }
        char line[160];
        std::snprintf(line, sizeof line, "  %-24s %-34s %s\n", field.name.c_str(), range.c_str(),
                      field.meaning.c_str());
        text += line;
    }
    return text;
}
