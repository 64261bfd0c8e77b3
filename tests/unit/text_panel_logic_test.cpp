// The text panel's record and the text it keeps, without a window.
#include <gtest/gtest.h>

#include "tools/writers/label_records.h"
#include "widgets/text_panel_logic.h"

namespace {

TEST(TextPanelRecord, RoundTripsThroughTheWriter) {
    TextPanelRecord r;
    r.registerIndex = 66;
    r.textPainterIndex = 67;
    r.text = "Sun height";
    const std::vector<uint8_t> bytes = encodeTextPanelRecord(r);
    ASSERT_EQ(bytes.size(), textPanelRecordBytes);
    TextPanelRecord back;
    ASSERT_TRUE(readTextPanelRecord(bytes.data(), bytes.size(), true, back));
    EXPECT_EQ(back.registerIndex, 66);
    EXPECT_EQ(back.textPainterIndex, 67);
    EXPECT_EQ(back.text, "Sun height");
}

// Byte 8 of the encoded record is overwritten as the text's length byte. Lengths 0 and 127 are
// taken as given, and 128, 200 and 255 all give empty text. The "stale" text never survives, so
// the reader always replaces the output text.
TEST(TextPanelRecord, TextIsTakenOnlyWhenItsLengthByteIsBelow128) {
    TextPanelRecord r;
    r.text = std::string(255, 'a');
    std::vector<uint8_t> bytes = encodeTextPanelRecord(r);
    const struct {
        uint8_t lengthByte;
        size_t expectedLength;
    } cases[] = {{0, 0}, {127, 127}, {128, 0}, {200, 0}, {255, 0}};
    for (const auto& c : cases) {
        bytes[8] = c.lengthByte;
        TextPanelRecord back;
        back.text = "stale";
        ASSERT_TRUE(readTextPanelRecord(bytes.data(), bytes.size(), true, back));
        EXPECT_EQ(back.text.size(), c.expectedLength) << "length byte " << int(c.lengthByte);
    }
}

// The third argument picks whether the text is converted from Mac OS Roman (true) or kept byte for
// byte (false). Both reads use the same bytes.
TEST(TextPanelRecord, MacRomanTextIsConvertedUnlessShownAsItIs) {
    TextPanelRecord r;
    r.text = "caf\x8E";  // Mac OS Roman e-acute
    const std::vector<uint8_t> bytes = encodeTextPanelRecord(r);
    TextPanelRecord converted, kept;
    ASSERT_TRUE(readTextPanelRecord(bytes.data(), bytes.size(), true, converted));
    ASSERT_TRUE(readTextPanelRecord(bytes.data(), bytes.size(), false, kept));
    EXPECT_EQ(converted.text, "caf\xE9");
    EXPECT_EQ(kept.text, "caf\x8E");
}

// One byte short of a full record makes the reader return false. It also leaves the
// default-constructed indices at -1.
TEST(TextPanelRecord, AShortRecordIsRefusedAndRegistersNothing) {
    const std::vector<uint8_t> bytes = encodeTextPanelRecord(TextPanelRecord{});
    TextPanelRecord back;
    EXPECT_FALSE(readTextPanelRecord(bytes.data(), bytes.size() - 1, true, back));
    EXPECT_EQ(back.registerIndex, -1);
    EXPECT_EQ(back.textPainterIndex, -1);
}

// panelText cuts at 255 characters and gives empty text for null. toCountedString writes a length
// byte and then the characters into a 256-byte buffer. So 300 characters give a count of 255, with
// the last character kept at index 255.
TEST(PanelText, KeepsAtMost255Characters) {
    const std::string longText(300, 'q');
    EXPECT_EQ(panelText(longText.c_str()), std::string(255, 'q'));
    EXPECT_EQ(panelText("Haze 40%"), "Haze 40%");
    EXPECT_EQ(panelText(""), "");
    EXPECT_EQ(panelText(nullptr), "");

    uint8_t counted[256] = {};
    toCountedString(longText, counted);
    EXPECT_EQ(counted[0], 255);
    EXPECT_EQ(counted[255], 'q');
    toCountedString("ab", counted);
    EXPECT_EQ(counted[0], 2);
    EXPECT_EQ(counted[1], 'a');
}

}  // namespace
