#include "dialog/help_command_line.h"

// Programs split their command line by the C runtime's rules: 2n backslashes before a quote
// stand for n backslashes and end or start quoting, 2n + 1 for n backslashes and a quote, and
// backslashes anywhere else stand for themselves.
std::string quotedArgument(const std::string& text) {
    std::string out = "\"";
    size_t backslashes = 0;
    for (char c : text) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') backslashes = 2 * backslashes + 1;
        out.append(backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    out.append(2 * backslashes, '\\');  // before the closing quote
    return out + "\"";
}

std::string helpCommandLine(const std::string& program, const std::string& page) {
    return quotedArgument(program) + " " + quotedArgument(page);
}
