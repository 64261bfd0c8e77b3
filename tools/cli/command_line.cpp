/*
 * Builds the aurelind command tree on CLI11 and runs it. addCommand registers each command: a
 * command with an action stores that action in CommandLine::chosen from its parse callback, and a
 * command without one needs one of its own sub-commands. runCommandLine parses argv and turns a
 * parse failure into one usage line with exit status 2, naming the deepest command reached. Only
 * after a successful parse does it run chosen, and a standard exception that escapes it becomes a
 * plain failure. addArgument and addInteger pass values through a reader whose false result
 * becomes a CLI11 validation error, and so a usage error.
 */
#include "command_line.h"

#include <cctype>
#include <exception>

#include "integer_argument.h"
#include "terminal_text.h"

#ifndef AURELIND_VERSION
#error "the build passes the version from assets/strings/version.txt"
#endif

namespace {

// The deepest command parsed, and its name as the user gave it: "bank export".
const CLI::App* parsedCommand(const CLI::App& app, std::string& path) {
    // Walks down through the parsed sub-commands and appends each one's name to path; if more than
    // one at a level were parsed, the last one listed wins.
    const CLI::App* at = &app;
    for (;;) {
        const CLI::App* next = nullptr;
        for (const CLI::App* sub : at->get_subcommands([](const CLI::App*) { return true; }))
            if (sub->parsed()) next = sub;
        if (!next) return at;
        path += (path.empty() ? "" : " ") + next->get_name();
        at = next;
    }
}

std::string commandPath(const CLI::App& app) {
    std::string path;
    parsedCommand(app, path);
    return path;
}

std::string lowerFirst(std::string text) {
    // "The following …" but not "B is required", which names an argument.
    if (text.size() > 1 && std::isupper(static_cast<unsigned char>(text[0])) &&
        std::islower(static_cast<unsigned char>(text[1])))
        text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

// CLI11's reason, or, where it would only miss a sub-command, the word that is none.
std::string usageError(const CLI::App& app, const CLI::ParseError& error) {
    std::string path;
    const CLI::App* command = parsedCommand(app, path);
    // Only a missing required sub-command is reworded; any other error keeps CLI11's text, with
    // its first letter lowered.
    const bool missesCommand =
        dynamic_cast<const CLI::RequiredError*>(&error) && command->get_require_subcommand_min() > 0;
    if (!missesCommand) return lowerFirst(error.what());
    // A leftover word is something the user typed that is no sub-command: '-x' is reported as an
    // unknown option and 'frob' as an unknown command.
    if (!command->remaining().empty()) {
        const std::string word = command->remaining().front();
        return (word[0] == '-' ? "unknown option '" : "unknown command '") + word + "'";
    }
    std::string names;
    for (const CLI::App* sub : command->get_subcommands([](const CLI::App*) { return true; }))
        names += (names.empty() ? "" : ", ") + sub->get_name();
    // Nothing followed the group, so its sub-commands are listed, e.g. 'a command is required: one
    // of list, export, …' for bank.
    return "a command is required: one of " + names;
}

}  // namespace

CommandLine::CommandLine() : app("Renders Aurelind skies and reads and edits the plug-in's data files.", "aurelind") {
    app.set_version_flag("--version", "aurelind " AURELIND_VERSION, "Print the version and exit");
    app.require_subcommand(1);
    app.get_formatter()->column_width(34);
    app.get_formatter()->label("Subcommands", "Commands");
    app.get_formatter()->label("SUBCOMMAND", "COMMAND");
    app.footer("Examples:\n"
               "  aurelind params default --json -o sky.json\n"
               "  aurelind params set sky.json layers.1.coverage=70\n"
               "  aurelind render --params sky.json --size 800x600 -o sky.png\n\n"
               "Run 'aurelind COMMAND --help' for a command's options and an example.\n"
               "Exit status: 0 done, 1 failed, 2 a command line the CLI cannot take.");
}

CLI::App* addCommand(CommandLine& line, CLI::App& parent, const std::string& name, const std::string& description,
                     const std::string& example, CommandAction action) {
    CLI::App* command = parent.add_subcommand(name, description);
    command->group("Commands");
    command->footer("Example:\n  " + example);
    // The callback only records the action, which runs after the whole command line has parsed;
    // line is captured by reference and must outlive parsing.
    if (action) command->callback([&line, action] { line.chosen = action; });
    else command->require_subcommand(1);
    return command;
}

CLI::Option* addArgument(CLI::App& command, const std::string& name, const std::string& description,
                         ArgumentReader parse) {
    return command.add_option_function<std::string>(
        name,
        [parse](const std::string& text) {
            std::string error;
            // A reader's false result is thrown as a validation error, which reaches
            // runCommandLine's ParseError handler and so exits with status 2.
            if (!parse(text, error)) throw CLI::ValidationError(error);
        },
        description);
}

CLI::Option* addInteger(CLI::App& command, const std::string& name, const std::string& what, int64_t min,
                        int64_t max, int64_t& target, const std::string& description) {
    return addArgument(command, name, description,
                       [what, min, max, &target](const std::string& text, std::string& error) {
                           return parseInteger(what, text, min, max, target, error);
                       })
        ->type_name("N");
}

int runCommandLine(CommandLine& line, int argc, char** argv) {
    try {
        line.app.parse(argc, argv);
    } catch (const CLI::Success& done) {  // --help or --version
        return line.app.exit(done);
    } catch (const CLI::ParseError& error) {
        const std::string command = commandPath(line.app);
        // The command name is set before failure is called, so it is in place when the error is
        // reported.
        setCommandName(command);
        return failure(usageError(line.app, error) + "; see 'aurelind " + (command.empty() ? "" : command + " ") +
                           "--help'",
                       2);
    }
    setCommandName(commandPath(line.app));
    // What the commands do not expect (memory running out, above all) still ends in one line and
    // a plain failure, not an abort.
    try {
        return line.chosen();
    } catch (const std::exception& exception) {
        return failure(exception.what());
    }
}
