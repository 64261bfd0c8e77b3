/*
 * Tests parseInteger, which reads a command-line text as a plain decimal within an inclusive
 * range. On success it stores the value and leaves error empty; on refusal it returns false with a
 * message naming the argument, the range and the text. One table covers signs, leading zeros,
 * stray characters, other notations and overflow at the 32- and 64-bit limits. A second test pins
 * the exact wording of the message.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "integer_argument.h"

namespace {

struct IntegerCase {
    const char* text;
    int64_t min, max;
    bool accepted;
    int64_t value;  // when accepted
};

}  // namespace

TEST(IntegerArgument, AcceptsPlainDecimalsInRangeOnly) {
    // "-0" is accepted when the minimum is negative but refused when it is 0, and a leading "+" is
    // never accepted. "18446744073709551615" overflows int64 itself, so it is refused rather than
    // wrapping into the int32 range.
    const IntegerCase cases[] = {
        {"0", 0, 10, true, 0},
        {"10", 0, 10, true, 10},
        {"007", 0, 10, true, 7},
        {"-5", -5, 5, true, -5},
        {"-0", -5, 5, true, 0},
        {"9223372036854775807", INT64_MIN, INT64_MAX, true, INT64_MAX},
        {"-9223372036854775808", INT64_MIN, INT64_MAX, true, INT64_MIN},
        {"11", 0, 10, false, 0},
        {"-6", -5, 5, false, 0},
        {"-0", 0, 10, false, 0},  // a sign where no number may be negative
        {"-1", 0, 10, false, 0},
        {"+3", 0, 10, false, 0},
        {"+3", -5, 5, false, 0},
        {"", 0, 10, false, 0},
        {"-", -5, 5, false, 0},
        {" 7", 0, 10, false, 0},
        {"7 ", 0, 10, false, 0},
        {"7x", 0, 10, false, 0},
        {"1e1", 0, 100, false, 0},
        {"0x10", 0, 100, false, 0},
        {"3.0", 0, 10, false, 0},
        {"18446744073709551615", INT32_MIN, INT32_MAX, false, 0},
        {"18446744073709551616", 0, INT64_MAX, false, 0},
        {"9223372036854775808", INT64_MIN, INT64_MAX, false, 0},
        {"-9223372036854775809", INT64_MIN, INT64_MAX, false, 0},
        {"2147483648", INT32_MIN, INT32_MAX, false, 0},
        {"-2147483649", INT32_MIN, INT32_MAX, false, 0},
    };
    for (const IntegerCase& c : cases) {
        // The value is seeded with -99, so an accepted case that never stores a value shows up as
        // a mismatch.
        int64_t value = -99;
        std::string error;
        const bool accepted = parseInteger("n", c.text, c.min, c.max, value, error);
        EXPECT_EQ(accepted, c.accepted) << "'" << c.text << "' in [" << c.min << ", " << c.max << "]: " << error;
        // The value is compared only when both sides agree the text was accepted; whatever a
        // refusal leaves in value is not checked.
        if (accepted && c.accepted) {
            EXPECT_EQ(value, c.value) << c.text;
        }
        // error must be empty exactly when the text is accepted: every refusal carries a reason,
        // and no success leaves one behind.
        EXPECT_EQ(error.empty(), accepted) << c.text;
    }
}

TEST(IntegerArgument, RefusalNamesTheArgumentItsRangeAndTheText) {
    int64_t value = 0;
    std::string error;
    ASSERT_FALSE(parseInteger("--threads", "0", 1, 1024, value, error));
    EXPECT_EQ(error, "--threads must be a whole number from 1 to 1024, not '0'");
}
