/*
 * Adds the required FILE and ID arguments of a res command into a shared ResourceArguments. It
 * also opens the named file, passing the reader's reason back to the caller when the open fails.
 */
#include "resource_arguments.h"

void addResourceFile(CLI::App& command, ResourceArguments& arguments) {
    command.add_option("FILE", arguments.path, "The data file")->required()->type_name("");
}

void addResourceId(CLI::App& command, ResourceArguments& arguments) {
    addInteger(command, "ID", "the resource id", -32768, 32767, arguments.id, "The resource id, -32768 to 32767")
        ->required()
        ->type_name("");
}

bool openResourceFile(const ResourceArguments& arguments, ResourceFile& file, std::string& error) {
    if (file.openPath(arguments.path.c_str()) == 0) return true;
    error = file.openError();
    return false;
}
