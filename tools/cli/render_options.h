// The options of render, which animate takes as well: where the sky comes from, the picture's
// size and projection, and the form of the output.
#pragma once

#include <cstdint>
#include <string>

#include "command_line.h"
#include "parallel_render.h"
#include "sky_output.h"

struct RenderOptions {
    std::string paramsPath;  // empty: the factory defaults
    std::string presetBank;  // or a preset of this bank file
    int64_t presetIndex = 0;
    std::string outputPath;
    RenderRequest request;
    OutputOptions output;
};

// Adds every render option to command; output names what -o takes there.
void addRenderOptions(CLI::App& command, RenderOptions& options, const std::string& outputHelp,
                      const std::string& outputType);

// The sky the options name: the defaults, a sky file or a bank's preset.
bool loadParameters(const RenderOptions& options, SkyParameters& params, std::string& error);
