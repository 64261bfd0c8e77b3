// zkbuild OUT: writes the plug-in's resource data file. It holds the version resource and the
// string lists the program asks for by id; dialogs, controls and pictures join it as they are
// authored.
#include <cstdio>
#include <string>

#include "data/preset_format.h"  // fourCharCode
#include "tools/writers/resource_writer.h"

namespace {

void addStrings(ResourceWriter& writer, int16_t id, const std::vector<std::string>& entries) {
    writer.add(fourCharCode("STR#"), id, encodeStringList(entries));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: zkbuild OUT.DTA\n", stderr);
        return 2;
    }
    ResourceWriter writer;
    writer.add(fourCharCode("vers"), 1, encodeVersion(1, 0x00, "1.0", "Aurelind 1.0, Lumbrane"));
    addStrings(writer, 128, {"Drag to move the sun.", "Drag to move the moon.", "Opens the help page.",
                             "Stores and recalls presets."});  // help line
    addStrings(writer, 129, {"Sun", "Moon", "Sky", "Ground", "Haze", "Fog", "Clouds"});  // labels
    addStrings(writer, 130, {"Sun position", "Moon position", "Help", "Presets"});          // tooltips
    // Input errors of number fields: 1 not a number, 2 out of range, 3 too long.
    addStrings(writer, 132, {"Please enter a number.", "The value is outside the allowed range.",
                             "The text is too long for this field."});
    addStrings(writer, 133, {"%", "\xA1", " px"});  // slider suffixes; \xA1 is the degree sign
    std::string error;
    if (!writer.writeFile(argv[1], error)) {
        std::fprintf(stderr, "zkbuild: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
