/*
 * Makes text safe to print by escaping control bytes, and prefixes error messages with the command
 * name that setCommandName stores for the whole process.
 */
#include "terminal_text.h"

#include <cstdio>

std::string printableText(const std::string& utf8) {
    static const char hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // C0 controls and DEL become \x with two lowercase hex digits; ESC (0x1B) prints as \x1b.
        if (c < 0x20 || c == 0x7F) {
            text += "\\x";
            text += hex[c >> 4];
            text += hex[c & 15];
        } else if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) < 0xA0 &&
                   static_cast<unsigned char>(utf8[i + 1]) >= 0x80) {
            const auto code = static_cast<unsigned char>(utf8[++i]);
            text += "\\u00";
            text += hex[code >> 4];
            text += hex[code & 15];
        } else {
            text += char(c);
        }
    }
    return text;
}

namespace {
std::string commandName;
}

void setCommandName(const std::string& name) { commandName = name; }

int failure(const std::string& message, int status) {
    const std::string source = commandName.empty() ? "aurelind" : "aurelind " + commandName;
    // The command name is escaped too, since it comes from the user's command line.
    std::fprintf(stderr, "%s: %s\n", printableText(source).c_str(), printableText(message).c_str());
    return status;
}
