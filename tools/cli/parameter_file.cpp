/*
 * Moves a SkyParameters block between memory and disk byte for byte, and prints it as text.
 * readParameterFile accepts a file only when it holds exactly sizeof(SkyParameters) bytes.
 * writeParameterFile goes through a StagedFile, whose commit runs only after every byte has gone
 * out. printParameters walks each field through FieldPrinter, which writes floats as the shortest
 * text that reads back to the same value.
 */
#include "parameter_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <vector>

#include "staged_file.h"

// The block is little-endian by definition; the CLI keeps it byte for byte as in memory.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "parameter files need a little-endian host");

// Reads at most one byte past a block, so an empty file, a short one and a long one each get their
// own message; params is left untouched on every failure.
bool readParameterFile(const std::string& path, SkyParameters& params, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    // One byte more than a block tells a longer file from an exact one without seeking.
    unsigned char bytes[sizeof(SkyParameters) + 1];
    size_t count = std::fread(bytes, 1, sizeof bytes, file);
    // The error flag is taken before fclose, while the stream can still be asked.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        error = "cannot read " + path;
        return false;
    }
    if (count > sizeof(SkyParameters)) {
        error = path + " is not a parameter block: longer than " + std::to_string(sizeof(SkyParameters)) + " bytes";
        return false;
    }
    if (count < sizeof(SkyParameters)) {
        error = path + " is not a parameter block: " + std::to_string(count) + " bytes instead of " +
                std::to_string(sizeof(SkyParameters));
        return false;
    }
    std::memcpy(&params, bytes, sizeof params);
    return true;
}

bool writeParameterFile(const std::string& path, const SkyParameters& params, std::string& error) {
    StagedFile file(path);
    // The chain short-circuits: nothing is written if open fails, and commit runs only after
    // writeAll has put out all sizeof params bytes.
    return file.open(error) && file.writeAll(&params, sizeof params, error) && file.commit(error);
}

namespace {

// The shortest text that reads back as the same float: "40", "0.15", "-0.14834045".
std::string floatText(float value) {
    // For example, 0.15f already reads back at 6 digits as "0.15", while longer values need more
    // digits. Nine digits always read a float back, so the loop ends there at the latest. A NaN
    // never compares equal, so it is printed with 9.
    char text[32];
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}

// Writes one name-value line per field to out_. A direction becomes three lines; a colour becomes
// one line holding its tag, its three channels and its spare.
class FieldPrinter {
public:
    explicit FieldPrinter(std::ostream& out) : out_(out) {}

    // Taking long makes any narrower integer field, even a char-sized one, print as a number
    // rather than as a character.
    void integer(const std::string& name, long value) { out_ << name << ' ' << value << '\n'; }
    void real(const std::string& name, float value) {
        out_ << name << ' ' << floatText(value) << '\n';
    }
    void direction(const std::string& name, const float (&v)[3]) {
        real(name + ".x", v[0]);
        real(name + ".y", v[1]);
        real(name + ".z", v[2]);
    }
    void color(const std::string& name, const ColorParam& c) {
        out_ << name << " tag " << c.colorTag << " rgb " << floatText(c.red) << ' '
             << floatText(c.green) << ' ' << floatText(c.blue) << " spare "
             << floatText(c.colorSpare) << '\n';
    }

private:
    std::ostream& out_;
};

}  // namespace

// Prints the fields in one fixed order on every call, so two dumps can be compared line by line.
// Both four-entry loops print indices 1 to 4 for array slots 0 to 3.
void printParameters(std::ostream& out, const SkyParameters& p) {
    FieldPrinter f(out);
    f.integer("version", p.version);
    f.integer("reserved1", p.reserved1);
    f.integer("reserved2", p.reserved2);
    f.integer("reserved3", p.reserved3);
    f.integer("reserved4", p.reserved4);
    f.real("skyUnit", p.skyUnit);
    f.integer("seed", p.seed);
    f.real("time", p.time);
    f.color("sunColor", p.sunColor);
    f.direction("sunDirection", p.sunDirection);
    f.real("sunAura", p.sunAura);
    f.color("sunAuraColor", p.sunAuraColor);
    f.color("moonColor", p.moonColor);
    f.direction("moonDirection", p.moonDirection);
    f.real("moonAura", p.moonAura);
    f.color("moonAuraColor", p.moonAuraColor);
    f.real("moonPhase", p.moonPhase);
    f.real("moonTilt", p.moonTilt);
    f.color("skyColor", p.skyColor);
    f.color("groundColor", p.groundColor);
    f.color("sunsetColor", p.sunsetColor);
    f.real("rainbowIntensity", p.rainbowIntensity);
    f.color("hazeColor", p.hazeColor);
    f.real("hazeHeight", p.hazeHeight);
    f.real("hazeDistance", p.hazeDistance);
    f.real("hazeIntensity", p.hazeIntensity);
    f.color("fogColor", p.fogColor);
    f.real("fogBottom", p.fogBottom);
    f.real("fogTop", p.fogTop);
    f.real("fogDistance", p.fogDistance);
    f.real("fogIntensity", p.fogIntensity);
    for (int n = 0; n < 4; ++n) {
        const CloudLayerParams& layer = p.layers[n];
        // For example, slot 0's altitude prints as "layers[1].altitude".
        const std::string prefix = "layers[" + std::to_string(n + 1) + "].";
        f.color(prefix + "layerColor", layer.layerColor);
        f.real(prefix + "altitude", layer.altitude);
        f.real(prefix + "thickness", layer.thickness);
        f.real(prefix + "coverage", layer.coverage);
        f.real(prefix + "contrast", layer.contrast);
        f.real(prefix + "scaleX", layer.scaleX);
        f.real(prefix + "scaleY", layer.scaleY);
        f.real(prefix + "rotation", layer.rotation);
        f.real(prefix + "driftSpeed", layer.driftSpeed);
        f.real(prefix + "morphSpeed", layer.morphSpeed);
    }
    f.real("cameraFocal", p.cameraFocal);
    f.real("cameraPitch", p.cameraPitch);
    f.integer("sunEnabled", p.sunEnabled);
    f.integer("moonEnabled", p.moonEnabled);
    f.integer("rainbowEnabled", p.rainbowEnabled);
    f.integer("hazeEnabled", p.hazeEnabled);
    f.integer("fogEnabled", p.fogEnabled);
    for (int n = 0; n < 4; ++n)
        f.integer("layerEnabled[" + std::to_string(n + 1) + "]", p.layerEnabled[n]);
    f.integer("dialogMode", p.dialogMode);
}
