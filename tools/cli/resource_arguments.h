// The FILE and ID arguments that the res commands share.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "command_line.h"
#include "data/resource_file.h"

struct ResourceArguments {
    std::string path;
    int64_t id = 0;  // -32768 to 32767, checked as it is read
    std::string outputPath;
};

void addResourceFile(CLI::App& command, ResourceArguments& arguments);
void addResourceId(CLI::App& command, ResourceArguments& arguments);

// False, with the reader's reason, when the file cannot be opened.
bool openResourceFile(const ResourceArguments& arguments, ResourceFile& file, std::string& error);

// res pict, which has a file of its own.
void addResPictCommand(CommandLine& line, CLI::App& res, const std::shared_ptr<ResourceArguments>& arguments);
