// The data file's compiler: turns the dialog layouts, the string lists that belong to no
// control and the version into every resource the plug-in reads. Texts are gathered into the
// shared string lists (help 128, labels 129, tooltips 130) with indices assigned here; pictures
// are painted from their art names and numbered from 1000, except those whose id the program
// fixes. A layout the dialogs could not run is refused with a message naming the control.
#pragma once

#include <string>
#include <vector>

#include "layout.h"
#include "tools/writers/resource_writer.h"

struct DataFileSources {
    std::vector<DialogLayout> dialogs;
    std::vector<std::string> messages;        // string list 131: what the browser could not store
    std::vector<std::string> inputErrors;     // string list 132, entries 1 to 3
    std::vector<std::string> sliderSuffixes;  // string list 133
    std::string shortVersion, longVersion;    // vers 1
    int versionMajor = 1, versionMinor = 0;
};

// Throws LayoutError.
void compileDataFile(const DataFileSources& sources, ResourceWriter& writer);

// The assets folder: dialogs/*.json, strings/input-errors.txt and strings/slider-suffixes.txt
// (one entry a line), strings/version.txt (short version, then long version). Throws LayoutError.
DataFileSources readDataFileSources(const std::string& assetsFolder);
