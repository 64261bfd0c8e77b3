// Parameter blocks on disk: exactly the 536 bytes the host keeps, in the block's own layout.
#pragma once

#include <iosfwd>
#include <string>

#include "base/sky_parameters.h"

// False, with a reason in error, unless the file holds exactly one block.
bool readParameterFile(const std::string& path, SkyParameters& params, std::string& error);
bool writeParameterFile(const std::string& path, const SkyParameters& params, std::string& error);

// Every field by name, one per line: "sunDirection.y -0.14834045", "layers[1].altitude 40".
// Layers and their flags are numbered 1 to 4, as the dialog and the preset tags number them.
void printParameters(std::ostream& out, const SkyParameters& params);
