// The number edit's record, value format and validator outcomes, without a window.
#include <gtest/gtest.h>

#include "tools/writers/label_records.h"
#include "widgets/number_edit_logic.h"

namespace {

TEST(NumberEditRecord, RoundTripsThroughTheWriter) {
    NumberEditRecord r;
    // 31 characters is the longest text kept; its length byte sits at offset 0.
    r.initialText = std::string(31, '7');
    // These read back as 65535 in colourA and -256 in colourB, so each colour word keeps the sign
    // its field holds.
    r.colourA[0] = 65535;
    r.colourA[2] = 257;
    r.colourB[1] = -256;
    r.validatorIndex = 12;
    r.validatorArg1 = -5;
    r.validatorArg2 = 300;
    const std::vector<uint8_t> bytes = encodeNumberEditRecord(r);
    ASSERT_EQ(bytes.size(), numberEditRecordBytes);
    EXPECT_EQ(bytes[0], 31);
    // validatorIndex is a big-endian word at offset 72, so its low byte 12 lands at 75.
    EXPECT_EQ(bytes[72 + 3], 12) << "validatorIndex is the big-endian word at 72";

    NumberEditRecord back;
    ASSERT_TRUE(readNumberEditRecord(bytes.data(), bytes.size(), back));
    EXPECT_EQ(back.initialText, r.initialText);
    EXPECT_EQ(back.colourA[0], 65535);
    EXPECT_EQ(back.colourA[2], 257);
    EXPECT_EQ(back.colourB[1], -256);
    EXPECT_EQ(back.validatorIndex, 12);
    EXPECT_EQ(back.validatorArg1, -5);
    EXPECT_EQ(back.validatorArg2, 300);
}

TEST(NumberEditRecord, TextIsTakenOnlyWhenItsLengthByteIsBelow32) {
    NumberEditRecord r;
    r.initialText = std::string(31, 'x');
    std::vector<uint8_t> bytes = encodeNumberEditRecord(r);
    const struct {
        uint8_t lengthByte;
        size_t expectedLength;
    } cases[] = {{0, 0}, {3, 3}, {31, 31}, {32, 0}, {200, 0}, {255, 0}};
    for (const auto& c : cases) {
        bytes[0] = c.lengthByte;
        NumberEditRecord back;
        // Prefilled so the check shows the reader replaces the text instead of leaving it.
        back.initialText = "stale";
        ASSERT_TRUE(readNumberEditRecord(bytes.data(), bytes.size(), back));
        EXPECT_EQ(back.initialText.size(), c.expectedLength) << "length byte " << int(c.lengthByte);
    }
}

TEST(NumberEditRecord, AShortRecordIsRefusedAndBindsNoValidator) {
    const std::vector<uint8_t> bytes = encodeNumberEditRecord(NumberEditRecord{});
    NumberEditRecord back;
    // One byte short and a null pointer are both refused; afterwards back must still hold
    // validatorIndex -1 and empty text.
    EXPECT_FALSE(readNumberEditRecord(bytes.data(), bytes.size() - 1, back));
    EXPECT_FALSE(readNumberEditRecord(nullptr, bytes.size(), back));
    EXPECT_EQ(back.validatorIndex, -1) << "a missing record must not name row 0 of the client's table";
    EXPECT_TRUE(back.initialText.empty());
}

TEST(NumberEditFormat, ShowsTenToTheHundredthOfTheFixedPointValue) {
    const struct {
        int32_t value;
        const char* text;
    } cases[] = {
        {0, "1.000"},          {6553600, "10.000"},   {-6553600, "0.100"}, {13107200, "100.000"},
        {3276800, "3.162"},    {65536, "1.023"},      {-65536, "0.977"},   {INT32_MIN, "0.000"},
    };
    // The shown text is 10 raised to value / 6553600, with three decimals: 6553600 gives 10,
    // 3276800 gives 10^0.5 = 3.162, 65536 gives 10^0.01 = 1.023, and INT32_MIN rounds to 0.000.
    for (const auto& c : cases) EXPECT_EQ(formatEditValue(c.value), c.text) << "v = " << c.value;
}

TEST(NumberEditFormat, HugeValuesKeepEveryDigit) {
    // 300 * 6553600 = 1966080000 still fits in int32_t; 10^300 prints 301 digits plus ".000", 305
    // characters.
    const std::string text = formatEditValue(300 * 6553600);  // 10^300
    EXPECT_EQ(text.size(), 305u);
    EXPECT_EQ(text.substr(0, 10), "1000000000");
    EXPECT_EQ(text.substr(text.size() - 4), ".000");
}

TEST(NumberEditValidation, EachCodeLeadsToItsMessage) {
    const struct {
        int32_t code;
        ValidationOutcome typing, leaving;
    } cases[] = {
        {0, {true, 0}, {true, 0}},   {1, {false, 0}, {false, 2}}, {2, {false, 1}, {false, 1}},
        {3, {false, 3}, {false, 3}}, {4, {false, 0}, {false, 0}}, {-1, {false, 0}, {false, 0}},
    };
    // Only code 1 differs between the two moments, giving message 0 while typing and 2 at focus
    // loss; codes 4 and -1 both fall back to {false, 0}.
    for (const auto& c : cases) {
        EXPECT_EQ(outcomeWhileTyping(c.code), c.typing) << "code " << c.code << " while typing";
        EXPECT_EQ(outcomeAtFocusLoss(c.code), c.leaving) << "code " << c.code << " at focus loss";
    }
}

}  // namespace
