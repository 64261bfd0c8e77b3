/*
 * Converts UTF-8 text to Mac Roman one code point at a time, using a lookup table that is built
 * once on first use and shared by every call. Each decoded code point is looked up in that table
 * and replaced by its Mac byte. Conversion stops at the first code point the table lacks. A
 * malformed sequence counts as such a code point, because 0xFFFFFFFF is never a key in the table.
 */
#include "mac_text.h"

#include <map>

#include "data/mac_roman.h"

namespace {

// Latin-1 code points the plug-in's table produces, by the Mac Roman byte that produces them.
const std::map<uint32_t, char>& writable() {
    static const std::map<uint32_t, char> table = [] {
        std::map<uint32_t, char> t;
        // Only printable ASCII maps to itself, so tab, newline and other control characters are
        // rejected.
        for (uint32_t c = 0x20; c < 0x7F; ++c) t[c] = char(c);
        for (int mac = 0x80; mac <= 0xFF; ++mac) {
            const uint8_t windows = windowsCharacter(uint8_t(mac));
            // Windows results below 0xA0 are left out. When two Mac bytes give the same Windows
            // byte, emplace keeps the lower Mac byte.
            if (windows >= 0xA0) t.emplace(windows, char(mac));
        }
        return t;
    }();
    return table;
}

// The next code point of utf8 at i, advancing i; 0xFFFFFFFF for a malformed sequence.
uint32_t nextCodePoint(const std::string& utf8, size_t& i) {
    // Reading past the end yields 0, which fails the continuation test below, so a truncated
    // sequence counts as malformed.
    const auto byte = [&](size_t k) { return k < utf8.size() ? uint8_t(utf8[k]) : 0; };
    const uint8_t first = byte(i);
    int extra = first < 0x80             ? 0
                : (first & 0xE0) == 0xC0 ? 1
                : (first & 0xF0) == 0xE0 ? 2
                : (first & 0xF8) == 0xF0 ? 3
                                         : -1;
    if (extra < 0) {
        ++i;
        return 0xFFFFFFFF;
    }
    // The mask keeps the lead byte's payload bits. For example, é is C3 A9: C3 & 0x1F = 3, then 3
    // << 6 | 0x29 = 0xE9.
    uint32_t code = extra == 0 ? first : first & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const uint8_t next = byte(i + k);
        if ((next & 0xC0) != 0x80) {
            // This skips the lead byte and the valid continuation bytes, so bad later holds them
            // without the offending byte, which starts the next read.
            i += k;
            return 0xFFFFFFFF;
        }
        code = code << 6 | (next & 0x3F);
    }
    i += size_t(extra) + 1;
    return code;
}

}  // namespace

bool toMacRoman(const std::string& utf8, std::string& out, std::string& bad) {
    out.clear();
    for (size_t i = 0; i < utf8.size();) {
        const size_t start = i;
        const uint32_t code = nextCodePoint(utf8, i);
        auto found = writable().find(code);
        if (found == writable().end()) {
            // On failure, out keeps the characters converted before the rejected one.
            bad = utf8.substr(start, i - start);
            return false;
        }
        out += found->second;
    }
    return true;
}
