// Where the plug-in's data lives: the folder "ZK" beside the module.
#pragma once

#include <string>

// The module's folder with its trailing backslash, followed by "ZK\". Set at load time.
const std::string& dataFolderPath();
void setDataFolderFromModulePath(const std::string& modulePath);

// A file in the data folder.
std::string dataFilePath(const char* name);
