#include "resource_arguments.h"

#include "integer_argument.h"

int openResourceArguments(const char* path, const char* idText, ResourceFile& file, int32_t& id,
                          std::string& error) {
    int64_t value = 0;
    if (!parseInteger("the resource id", idText, -32768, 32767, value, error)) return 2;
    id = static_cast<int32_t>(value);
    if (file.openPath(path) == 0) return 0;
    error = file.openError();
    return 1;
}
