// Compiled against one layer only, to see whether a header of another layer is reachable.
#include PROBE_HEADER
