// The aurelind command line, read by CLI11: every command and sub-command with its help page and
// an example, --version, one style of usage error, and whole numbers through the CLI's one
// range-checked reader instead of CLI11's own conversions (which would take "+3" or "1e3").
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <CLI/CLI.hpp>

// What a command does once its whole command line has been read: returns the exit status.
using CommandAction = std::function<int()>;

// The program with its sub-commands: each family adds its own through the functions of
// commands.h, and the one the user names leaves its action in chosen.
struct CommandLine {
    CLI::App app;
    CommandAction chosen;
    CommandLine();
};

// A command under parent (a sub-command of a group, or a group itself when action is empty, which
// then needs one of its own sub-commands). example ends the help page.
CLI::App* addCommand(CommandLine& line, CLI::App& parent, const std::string& name, const std::string& description,
                     const std::string& example, CommandAction action = nullptr);

// An option or, without leading dashes, a positional argument that parse reads: parse returns
// false with the reason, which is then the usage error.
using ArgumentReader = std::function<bool(const std::string& text, std::string& error)>;
CLI::Option* addArgument(CLI::App& command, const std::string& name, const std::string& description,
                         ArgumentReader parse);

// A whole number from min to max, as parseInteger reads it; what names it in messages.
CLI::Option* addInteger(CLI::App& command, const std::string& name, const std::string& what, int64_t min,
                        int64_t max, int64_t& target, const std::string& description);

// Reads argv and runs the chosen command. 0 after a help page or the version; 2, with one line on
// stderr, for a command line the CLI cannot take; otherwise the command's own status.
int runCommandLine(CommandLine& line, int argc, char** argv);
