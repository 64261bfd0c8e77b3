#include <gtest/gtest.h>

#include <string>

#include "terminal_text.h"

TEST(TerminalText, ControlCharactersAreEscapedAndTextIsKept) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {"Evening sky", "Evening sky"},
        {"Cr\xC3\xA8me \xC2\xB0", "Cr\xC3\xA8me \xC2\xB0"},  // Latin-1 letters and signs stay
        {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
        {"a\nb\tc\r", "a\\x0ab\\x09c\\x0d"},
        {std::string("x\0y", 3), "x\\x00y"},
        {"\x7f", "\\x7f"},
        {"\xC2\x9B" "31m", "\\u009b31m"},  // the one-character CSI of C1
        {"\xC2\x80\xC2\x9F\xC2\xA0", "\\u0080\\u009f\xC2\xA0"},
        {"\xC2", "\xC2"},  // a cut sequence is not a control character
    };
    for (const auto& c : cases) EXPECT_EQ(printableText(c.text), c.shown);
}
