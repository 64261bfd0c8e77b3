// aurelind params default | show | set | convert: skies as files, in either form.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "commands.h"
#include "sky_file.h"
#include "sky_fields.h"
#include "terminal_text.h"

namespace {

// One options object serves every params subcommand. Only the chosen subcommand's callback runs,
// so it reads just the fields its own options filled.
struct ParamsOptions {
    std::string path, outputPath;
    bool json = false;
    std::vector<std::string> assignments;
};

// --json picks the output form for default and the printed form for show; set and convert take the
// form from the file instead.
SkyForm formOf(const ParamsOptions& options) { return options.json ? SkyForm::json : SkyForm::block; }

int writeDefaults(const ParamsOptions& options) {
    SkyFile sky;
    // Only the parameters are set; every other part of the SkyFile keeps its initial value.
    sky.record.parameters = defaultParameters();
    std::string error;
    return writeSkyFile(options.outputPath, sky, formOf(options), error) ? 0 : failure(error);
}

// flush returns the stream, whose state turns false if this flush or any earlier write failed, for
// example when standard output is a closed pipe.
int flushed() { return std::cout.flush() ? 0 : failure("cannot write to standard output"); }

int show(const ParamsOptions& options) {
    SkyFile sky;
    std::string error;
    if (!readSkyFile(options.path, sky, error)) return failure(error);
    // --json prints skyJsonText of the whole SkyFile, while the plain listing takes only its
    // parameters.
    if (options.json) std::cout << skyJsonText(sky);
    else printSkyFields(std::cout, sky.record.parameters);
    return flushed();
}

// Every assignment is checked before the file is touched, and the file is replaced whole.
int set(const ParamsOptions& options) {
    SkyFile sky;
    std::string error;
    if (!readSkyFile(options.path, sky, error)) return failure(error);
    for (const std::string& assignment : options.assignments) {
        // Assignments apply in command-line order, so a later one to the same field wins. The
        // first bad one stops with exit code 2, apart from the code used for read and write
        // failures.
        if (!assignSkyField(sky.record.parameters, assignment, error))
            return failure(error + "; nothing was written", 2);
    }
    // A thumbnail drawn from the old settings would show another sky; without one, bank import
    // draws it anew.
    sky.thumbnail.clear();
    // Writing in sky.form keeps a JSON file JSON and a block a block, as the set help page
    // promises.
    return writeSkyFile(options.path, sky, sky.form, error) ? 0 : failure(error);
}

int convert(const ParamsOptions& options) {
    SkyFile sky;
    std::string error;
    if (!readSkyFile(options.path, sky, error)) return failure(error);
    // Always the form the input is not in: a block becomes JSON and JSON becomes a block.
    const SkyForm other = sky.form == SkyForm::block ? SkyForm::json : SkyForm::block;
    return writeSkyFile(options.outputPath, sky, other, error) ? 0 : failure(error);
}

CLI::Option* addSkyFile(CLI::App& command, const std::string& name, std::string& path,
                        const std::string& description) {
    // A required positional whose type name is blanked, so help shows only the name given here.
    return command.add_option(name, path, description)->required()->type_name("");
}

}  // namespace

void addParamsCommands(CommandLine& line) {
    // The subcommands' callback lambdas share this pointer and keep it alive after this function
    // returns; the options bind to its fields by reference.
    auto options = std::make_shared<ParamsOptions>();
    CLI::App* params = addCommand(line, line.app, "params",
                                  "Write, show, change and convert sky files (a parameter block or JSON)",
                                  "aurelind params set sky.json layers.1.coverage=70");

    params->footer("A sky file is either the 536-byte parameter block the host keeps or the same sky in\n"
                   "JSON, as 'bank export' writes it; what a file holds decides which, not its name.\n\n"
                   "Example:\n  aurelind params set sky.json layers.1.coverage=70");

    CLI::App* defaults = addCommand(line, *params, "default", "Write the default sky",
                                    "aurelind params default --json -o sky.json",
                                    [options] { return writeDefaults(*options); });
    defaults->add_option("-o,--output", options->outputPath, "The file to write")->required()->type_name("FILE");
    defaults->add_flag("--json", options->json, "Write JSON instead of the parameter block");

    CLI::App* showCommand = addCommand(line, *params, "show", "Print every field of a sky file",
                                       "aurelind params show sky.bin --json", [options] { return show(*options); });
    // show and set bind FILE to the same path field; only one subcommand parses in a run.
    addSkyFile(*showCommand, "FILE", options->path, "A parameter block or a sky in JSON");
    showCommand->add_flag("--json", options->json, "Print the sky as JSON instead of one field per line");

    CLI::App* setCommand =
        addCommand(line, *params, "set", "Change fields of a sky file, in its own form",
                   "aurelind params set sky.json seed=1201 skyColor=#1a3d8f 'sunDirection=0 -1 0.2'",
                   [options] { return set(*options); });
    addSkyFile(*setCommand, "FILE", options->path, "A parameter block or a sky in JSON; rewritten only when every "
                                           "assignment is good");
    setCommand->add_option("FIELD=VALUE", options->assignments, "Assignments, applied in order")
        ->required()
        ->type_name("");
    // The field table takes longer to format than the rest of the command line to build, and only
    // this help page shows it. CLI11 puts a line break between the callback's text and the string.
    setCommand->footer([] {
        return "Fields (layers and their switches are numbered 1 to 4):\n" + skyFieldReference() +
               "A colour's parts are NAME.red, .green, .blue, .colorTag and .colorSpare; a direction's\n"
               "NAME.x, .y and .z. A JSON file's thumbnail is dropped: bank import draws it anew.";
    });
    // The leading line break, together with the break CLI11 adds, leaves one blank line between
    // the field notes and the example.
    setCommand->footer("\nExample:\n  aurelind params set sky.json seed=1201 skyColor=#1a3d8f 'sunDirection=0 -1 0.2'");

    CLI::App* convertCommand = addCommand(line, *params, "convert",
                                          "Write a parameter block as JSON, or a sky in JSON as a parameter block",
                                          "aurelind params convert sky.json sky.bin",
                                          [options] { return convert(*options); });
    addSkyFile(*convertCommand, "IN", options->path, "The sky to convert");
    convertCommand->add_option("OUT", options->outputPath, "The file to write, in the other form")
        ->required()
        ->type_name("");
}
