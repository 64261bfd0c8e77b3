/*
 * Parses decimal text as a signed 64-bit integer within [min, max]. It builds an unsigned
 * magnitude, refusing each digit that would pass the limit, and applies the sign only at the end.
 */
#include "integer_argument.h"

bool parseInteger(const std::string& what, const std::string& text, int64_t min, int64_t max,
                  int64_t& value, std::string& error) {
    size_t at = 0;
    const bool negative = min < 0 && !text.empty() && text[0] == '-';
    if (negative) at = 1;
    // Accumulated as a magnitude so that nothing past the range can overflow on the way.
    const uint64_t limit = negative ? uint64_t(-(min + 1)) + 1 : max < 0 ? 0 : uint64_t(max);
    uint64_t magnitude = 0;
    // Empty text or a lone '-' fails here.
    bool ok = at < text.size();
    for (; ok && at < text.size(); ++at) {
        const char c = text[at];
        if (c < '0' || c > '9') ok = false;
        else if (magnitude > limit / 10 || magnitude * 10 + uint64_t(c - '0') > limit) ok = false;
        else magnitude = magnitude * 10 + uint64_t(c - '0');
    }
    if (ok) {
        // 0 - magnitude wraps in unsigned arithmetic, so a magnitude of 2^63 becomes INT64_MIN.
        value = negative ? int64_t(0 - magnitude) : int64_t(magnitude);
        ok = value >= min && value <= max;
    }
    if (!ok)
        error = what + " must be a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                ", not '" + text + "'";
    return ok;
}
