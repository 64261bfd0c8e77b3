#include "resource_arguments.h"

#include <cerrno>
#include <cstdlib>

bool openResourceArguments(const char* path, const char* idText, ResourceFile& file, int32_t& id,
                           std::string& error) {
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(idText, &end, 10);
    if (errno != 0 || end == idText || *end != '\0' || value < -32768 || value > 32767) {
        error = std::string("'") + idText + "' is not a resource id (-32768 to 32767)";
        return false;
    }
    id = static_cast<int32_t>(value);
    if (file.openPath(path) == 0) return true;
    error = file.openError();
    return false;
}
