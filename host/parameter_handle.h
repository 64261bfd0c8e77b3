// The parameter block behind the host's handle, as far as the module may trust it. The module
// reads only what the host gave and writes only into handles of its own.
#pragma once

#include "base/sky_parameters.h"
#include "host/plugin_interface.h"

// Leaves record.parameters holding a handle of the module's own with a stored block:
// - none yet: a new one with the defaults;
// - the module's own: kept as it is, or reset to the defaults when it holds no stored block;
// - the host's own: its block is copied into a new handle of the module's own when the host
//   can tell that it is at least a whole block long and it is a stored block; otherwise the
//   new handle holds the defaults. The host's handle itself is neither read past its size nor
//   written.
// False when a handle cannot be allocated; record.parameters is then unchanged.
bool adoptParameters(FilterRecord& record);

// The block behind a handle that adoptParameters left.
SkyParameters& parameterBlock(const FilterRecord& record);
