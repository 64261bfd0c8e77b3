// The SLID, TOGG, PUSH and RADI records: where each field sits, the writers and readers agreeing,
// and short or lying records read safely.
#include <gtest/gtest.h>

#include <vector>

#include "tools/writers/button_records.h"

namespace {

// Reads a big-endian 32-bit value at the offset, the byte order the encoders are expected to
// write.
int32_t at32(const std::vector<uint8_t>& b, size_t offset) {
    return int32_t(uint32_t(b[offset]) << 24 | uint32_t(b[offset + 1]) << 16 | uint32_t(b[offset + 2]) << 8 |
                   b[offset + 3]);
}
// The big-endian 16-bit counterpart, sign-extended through int16_t so -3 reads back as -3.
int16_t at16(const std::vector<uint8_t>& b, size_t offset) { return int16_t(b[offset] << 8 | b[offset + 1]); }

TEST(ButtonRecords, SliderFieldsSitWhereTheFormatPutsThem) {
    SliderRecord r{};
    r.value = -5;
    r.minimum = -100;
    r.maximum = 300;
    r.thumbPicture = 7001;
    r.trackPicture = 7002;
    r.trackOriginX = 12;
    r.trackOriginY = -3;
    r.trackLength = 180;
    r.textRect = {200, 14, 40, 12};
    r.format = sliderPowerOfTen;
    r.divisor = 100;
    r.suffixIndex = 4;
    const std::vector<uint8_t> bytes = encodeSliderRecord(r);
    // Offsets checked: value 0, maximum 8, thumb picture 12, track picture 20, track origin 24 and
    // 26, track length 28, text rectangle from 32, format 40, suffix index 48.
    ASSERT_EQ(bytes.size(), sliderRecordBytes);
    EXPECT_EQ(at32(bytes, 0), -5);
    EXPECT_EQ(at32(bytes, 8), 300);
    EXPECT_EQ(at32(bytes, 12), 7001);
    EXPECT_EQ(at32(bytes, 20), 7002);
    EXPECT_EQ(at16(bytes, 24), 12);
    EXPECT_EQ(at16(bytes, 26), -3);
    EXPECT_EQ(at16(bytes, 28), 180);
    EXPECT_EQ(at16(bytes, 32), 200);
    // The text rectangle's fourth field, 12, sits at 38, so its four 16-bit fields fill bytes 32
    // to 39.
    EXPECT_EQ(at16(bytes, 38), 12);
    EXPECT_EQ(at32(bytes, 40), 2);
    EXPECT_EQ(at32(bytes, 48), 4);

    const SliderRecord back = readSliderRecord(bytes.data(), bytes.size());
    EXPECT_EQ(back.minimum, -100);
    EXPECT_EQ(back.trackPicture, 7002);
    EXPECT_EQ(back.trackOriginY, -3);
    EXPECT_EQ(back.textRect, r.textRect);
    EXPECT_EQ(back.divisor, 100);
    EXPECT_EQ(back.suffixIndex, 4);

    // One byte short is all or nothing: no field is taken from a partial record.
    const SliderRecord shortened = readSliderRecord(bytes.data(), bytes.size() - 1);
    EXPECT_EQ(shortened.value, 0) << "a short record leaves every field zero";
    EXPECT_EQ(shortened.maximum, 0);
    // A null buffer reads as the all-zero record too.
    EXPECT_EQ(readSliderRecord(nullptr, 52).thumbPicture, 0);
}

TEST(ButtonRecords, ToggleAndPushFieldsInOrder) {
    const std::vector<uint8_t> toggle = encodeToggleRecord({501, 502, 1});
    ASSERT_EQ(toggle.size(), toggleRecordBytes);
    EXPECT_EQ(at32(toggle, 0), 501);
    EXPECT_EQ(at32(toggle, 8), 1);
    const ToggleRecord t = readToggleRecord(toggle.data(), toggle.size());
    EXPECT_EQ(t.offPicture, 502);
    EXPECT_EQ(t.state, 1);
    // The state ends at byte 12, so 11 bytes read as the empty record.
    EXPECT_EQ(readToggleRecord(toggle.data(), 11).onPicture, 0);

    const std::vector<uint8_t> push = encodePushRecord({601, 602});
    ASSERT_EQ(push.size(), pushRecordBytes);
    EXPECT_EQ(at32(push, 0), 601);
    const PushRecord p = readPushRecord(push.data(), push.size());
    EXPECT_EQ(p.pressedPicture, 601);
    EXPECT_EQ(p.normalPicture, 602);
    // The second picture ends at byte 8, so seven bytes read as no record.
    EXPECT_EQ(readPushRecord(push.data(), 7).normalPicture, 0);
}

// Two items with different tooltips, help values, rectangles and states, so a shifted or swapped
// field shows up on reading back.
RadioRecord twoItems() {
    RadioRecord r;
    r.onPicture = 801;
    r.offPicture = 802;
    r.items = {
        {3, -1, 9, {1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, 1},
        {4, 5, -1, {0, 0, 0, 0}, {25, 6, 7, 8}, {29, 10, 11, 12}, -1},
    };
    return r;
}

// The header holds the on and off pictures and the item count at 8. Items follow from byte 12,
// with item 1 starting at 12 + 44.
TEST(ButtonRecords, RadioHeaderThenFortyFourBytesAnItem) {
    const std::vector<uint8_t> bytes = encodeRadioRecord(twoItems());
    ASSERT_EQ(bytes.size(), radioHeaderBytes + 2 * radioItemBytes);
    EXPECT_EQ(at32(bytes, 8), 2);
    EXPECT_EQ(at32(bytes, 12 + 8), 9);          // item 0's tooltip
    EXPECT_EQ(at16(bytes, 12 + 12), 1);         // its label rectangle
    EXPECT_EQ(at16(bytes, 12 + 28), 9);         // its hit rectangle
    EXPECT_EQ(at32(bytes, 12 + 36), 1);         // its state
    EXPECT_EQ(at16(bytes, 12 + 44 + 20), 25);   // item 1's picture rectangle

    const RadioRecord back = readRadioRecord(bytes.data(), bytes.size());
    EXPECT_EQ(back.onPicture, 801);
    EXPECT_EQ(back.offPicture, 802);
    ASSERT_EQ(back.items.size(), 2u);
    EXPECT_EQ(back.items[0].labelRect, (WidgetRect{1, 2, 3, 4}));
    EXPECT_EQ(back.items[0].hitRect, (WidgetRect{9, 10, 11, 12}));
    EXPECT_EQ(back.items[1].help, 5);
    EXPECT_EQ(back.items[1].state, -1);
}

TEST(ButtonRecords, RadioCountsThatLieReadOnlyTheWholeItemsPresent) {
    const std::vector<uint8_t> good = encodeRadioRecord(twoItems());
    // The count written into the header, the length given to the reader and the items expected
    // back. Items read are the smaller of the non-negative count and the whole items present: a
    // record one byte short keeps one item, and a header alone keeps none.
    const struct {
        int32_t count;
        size_t length;
        size_t items;
    } cases[] = {
        {2, good.size(), 2},
        {2, good.size() - 1, 1},       // the second item is cut short
        {1000000000, good.size(), 2},  // a count far past the bytes
        {-3, good.size(), 0},
        {1, good.size(), 1},
        {2, radioHeaderBytes, 0},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = good;
        // Writes the case's count big-endian over bytes 8 to 11, the header's item count.
        for (int i = 0; i < 4; ++i) bytes[8 + i] = uint8_t(uint32_t(c.count) >> (24 - 8 * i));
        const RadioRecord r = readRadioRecord(bytes.data(), c.length);
        EXPECT_EQ(r.items.size(), c.items) << "count " << c.count << " in " << c.length << " bytes";
        // The header is read whatever the count says.
        EXPECT_EQ(r.onPicture, 801);
    }
    const RadioRecord none = readRadioRecord(good.data(), radioHeaderBytes - 1);
    EXPECT_EQ(none.onPicture, 0) << "a short header reads as no record";
    EXPECT_TRUE(none.items.empty());
}

}  // namespace
