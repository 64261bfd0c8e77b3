/*
 * Tests that helpCommandLine wraps the program path and the help page each in double quotes, one
 * space apart, and that quotedArgument escapes quotes and the backslashes before them so spaces
 * and backslashes survive.
 */
#include "dialog/help_command_line.h"

#include <gtest/gtest.h>

TEST(HelpCommandLine, QuotesTheProgramAndThePageSoSpacesStayInside) {
    const struct {
        const char* program;
        const char* page;
        const char* command;
    } cases[] = {
        {"C:\\Browser\\browse.exe", "C:\\Plugins\\ZK\\Lumbrane.htm", "\"C:\\Browser\\browse.exe\" \"C:\\Plugins\\ZK\\Lumbrane.htm\""},
        {"C:\\Program Files\\Web Viewer\\view.exe", "C:\\Photo Filters\\Sky Plug-ins\\ZK\\Lumbrane.htm",
         "\"C:\\Program Files\\Web Viewer\\view.exe\" \"C:\\Photo Filters\\Sky Plug-ins\\ZK\\Lumbrane.htm\""},
        {"\\\\server\\share\\view.exe", "\\\\server\\plug ins\\ZK\\Lumbrane.htm",
         "\"\\\\server\\share\\view.exe\" \"\\\\server\\plug ins\\ZK\\Lumbrane.htm\""},
    };
    for (const auto& c : cases) EXPECT_EQ(helpCommandLine(c.program, c.page), c.command);
}

// A run of backslashes is doubled only when a quote follows it, whether that quote is inside the
// text or the closing one quotedArgument adds; each inner quote then gets one escaping backslash.
TEST(HelpCommandLine, EscapesQuotesAndTheBackslashesBeforeThem) {
    const struct {
        const char* text;
        const char* quoted;
    } cases[] = {
        {"", "\"\""},
        {"plain", "\"plain\""},
        {"a\"b", "\"a\\\"b\""},            // a quote inside
        {"a\\\"b", "\"a\\\\\\\"b\""},      // a backslash before a quote doubles, then escapes it
        {"C:\\ZK\\", "\"C:\\ZK\\\\\""},    // a closing backslash doubles so the quote still closes
        {"a\\b\\\\c", "\"a\\b\\\\c\""},    // backslashes elsewhere stand for themselves
    };
    for (const auto& c : cases) EXPECT_EQ(quotedArgument(c.text), c.quoted) << c.text;
}
