// OpenEXR files read back through the OpenEXR library, for the tests and the picture measures:
// the established reader is the judge of what the CLI's own writer produces. The CLI itself
// does not link it.
#pragma once

#include <string>

#include "float_image_file.h"

// Every channel of the file's R, G, B (or Y) as float; false with a reason otherwise.
bool readExr(const std::string& path, FloatImage& image, std::string& error);
