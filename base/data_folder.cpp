/*
 * Keeps the data folder, which is derived once from the module's path, and joins file names onto
 * it.
 */
#include "base/data_folder.h"

namespace {
std::string folder;
}

const std::string& dataFolderPath() { return folder; }

void setDataFolderFromModulePath(const std::string& modulePath) {
    size_t slash = modulePath.find_last_of("\\/");
    std::string directory = slash == std::string::npos ? std::string() : modulePath.substr(0, slash + 1);
    // With no slash in the path the folder is the relative "ZK\"; otherwise the path's own
    // separator is reused.
    char separator = slash == std::string::npos ? '\\' : modulePath[slash];
    folder = directory + "ZK" + separator;
}

std::string dataFilePath(const char* name) { return folder + name; }
