// The forms a rendered sky can be written in: PNG of 8 bits (the plug-in's pixels, or dithered,
// or antialiased) or 16 bits, and OpenEXR or Radiance pictures of the radiance before the clamp.
// render and animate share the options and the one function that renders into a staged file.
#pragma once

#include <cstdint>
#include <string>

#include "base/sky_parameters.h"
#include "dither.h"
#include "parallel_render.h"
#include "staged_file.h"

enum class OutputFormat { png, exr, hdr };

struct OutputOptions {
    OutputFormat format = OutputFormat::png;
    bool formatGiven = false;  // otherwise the output's extension decides
    int depth = 0;             // bits per channel; 0 for the format's own default
    DitherKind dither = DitherKind::none;
    int64_t samples = 1;       // rays per pixel
};

bool parseOutputFormat(const std::string& text, OutputFormat& format, std::string& error);
bool parseDepth(const std::string& text, int& depth, std::string& error);

// Takes the format from outputPath's extension when none was given, sets the default depth, and
// refuses the combinations no file can hold, with the reason in error.
bool settleOutput(OutputOptions& output, const std::string& outputPath, std::string& error);

// Renders the sky as output asks and writes it into the open file (not committed). False, with
// a reason in error, when it cannot.
bool renderIntoFile(const SkyParameters& params, const RenderRequest& request, const OutputOptions& output,
                    StagedFile& file, const RenderProgress& progress, std::string& error);
