/*
 * Checks the preset file codec: computeLayout turns the field table into byte offsets and a record
 * size, encodeRecord writes an in-memory PresetRecord into those bytes, and decodeRecord turns
 * such bytes back in place. The expected bytes show the file's rules. Numbers are written most
 * significant byte first, floats are scaled by 65536 and stored as IEEE singles, and colour tags
 * stay little-endian. Every encode builds its layout afresh from presetFieldTable.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "data/preset_format.h"

namespace {

std::vector<uint8_t> encoded(const PresetRecord& record) {
    std::vector<uint8_t> bytes(presetRecordSize);
    encodeRecord(computeLayout(presetFieldTable, presetFieldCount), &record, bytes.data());
    return bytes;
}

// Copies count bytes from offset; callers keep offset + count inside the record, for example 536 +
// 4 × 1935 + 4 = 8280, where the thumbnail ends.
std::vector<uint8_t> bytesAt(const std::vector<uint8_t>& bytes, size_t offset, size_t count) {
    return std::vector<uint8_t>(bytes.begin() + long(offset), bytes.begin() + long(offset + count));
}

// Default parameters with a negative time and one rotated layer, a thumbnail from i times a fixed
// constant masked to 24 bits, and a name shorter than its field, so a round trip that lost any of
// them would show.
PresetRecord sampleRecord() {
    PresetRecord record{};
    record.parameters = defaultParameters();
    record.parameters.time = -2.75f;
    record.parameters.layers[3].rotation = 123.5f;
    for (int i = 0; i < thumbnailSize * thumbnailSize; ++i) record.thumbnail[i] = uint32_t(i * 2654435761u) & 0xFFFFFF;
    std::strcpy(record.name, "Evening over the bay");
    return record;
}

}  // namespace

TEST(PresetFormat, LayoutPlacesEachFieldAtItsRecordOffset) {
    PresetLayout layout = computeLayout(presetFieldTable, presetFieldCount);
    // 8344 is the NAME offset 8280 plus its 64 bytes; the thumbnail between 536 and 8280 holds
    // 1936 four-byte pixels.
    ASSERT_EQ(layout.recordSize, 8344);
    struct Case {
        int index;
        const char tag[5];
        int32_t offset;
    };
    const Case cases[] = {
        {0, "VERS", 0},   {7, "TIME", 28},   {8, "SUNC", 32},    {13, "SUAC", 68},
        {26, "HAZC", 216}, {34, "FOGI", 280}, {35, "L1CR", 284},  {45, "L2CR", 340},
        {74, "L4TS", 504}, {75, "CFOC", 508}, {77, "SUNF", 516},  {86, "MENU", 534},
        {87, "PIXM", 536}, {88, "NAME", 8280},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(presetFieldTable[c.index].tag, fourCharCode(c.tag)) << "entry " << c.index;
        EXPECT_EQ(layout.offsets[size_t(c.index)], c.offset) << presetFieldTable[c.index];
    }
}

TEST(PresetFormat, FloatIsStoredAsValueTimes65536) {
    struct Case {
        float value;
        std::vector<uint8_t> bytes;
    };
    // Offsets 20 and 512 are skyUnit and cameraPitch. 1.0 becomes 65536, whose single pattern
    // 0x47800000 is written high byte first; 0.5 gives 32768, and -1.0 differs from 1.0 only in
    // the sign bit.
    const Case cases[] = {
        {1.0f, {0x47, 0x80, 0x00, 0x00}},
        {0.5f, {0x47, 0x00, 0x00, 0x00}},
        {-1.0f, {0xC7, 0x80, 0x00, 0x00}},
        {0.0f, {0x00, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        PresetRecord record{};
        record.parameters.skyUnit = c.value;
        record.parameters.cameraPitch = c.value;
        std::vector<uint8_t> file = encoded(record);
        EXPECT_EQ(bytesAt(file, 20, 4), c.bytes) << c.value;
        EXPECT_EQ(bytesAt(file, 512, 4), c.bytes) << c.value;
    }
}

TEST(PresetFormat, ColourTagStaysLittleEndianAndChannelsAreScaled) {
    PresetRecord record{};
    record.parameters = defaultParameters();  // the haze colour carries tag 10
    std::vector<uint8_t> file = encoded(record);
    // The first four bytes are the tag 10, low byte first. Three channels of 1.0 follow as scaled
    // floats, then a fourth float of zero, 20 bytes in all.
    EXPECT_EQ(bytesAt(file, 216, 20), (std::vector<uint8_t>{0x0A, 0, 0, 0, 0x47, 0x80, 0, 0, 0x47, 0x80, 0, 0,
                                                           0x47, 0x80, 0, 0, 0, 0, 0, 0}));
}

TEST(PresetFormat, IntegersThumbnailAndNameBytes) {
    PresetRecord record{};
    record.parameters.seed = 4567897;  // 0x0045B359
    record.parameters.hazeEnabled = 1;
    record.parameters.dialogMode = -2;
    record.thumbnail[0] = 0x00FF8040;
    record.thumbnail[1935] = 0x00010203;
    std::strcpy(record.name, "Sky");
    std::vector<uint8_t> file = encoded(record);
    // Seed 0x0045B359 sits at 24 high byte first. The 16-bit hazeEnabled is at 522 and dialogMode
    // -2 at 534 as 0xFFFE. Thumbnail pixel 1935, the last one, lands at 536 + 4 × 1935.
    EXPECT_EQ(bytesAt(file, 24, 4), (std::vector<uint8_t>{0x00, 0x45, 0xB3, 0x59}));
    EXPECT_EQ(bytesAt(file, 522, 2), (std::vector<uint8_t>{0x00, 0x01}));
    EXPECT_EQ(bytesAt(file, 534, 2), (std::vector<uint8_t>{0xFF, 0xFE}));
    EXPECT_EQ(bytesAt(file, 536, 4), (std::vector<uint8_t>{0x00, 0xFF, 0x80, 0x40}));
    EXPECT_EQ(bytesAt(file, 536 + 4 * 1935, 4), (std::vector<uint8_t>{0x00, 0x01, 0x02, 0x03}));
    EXPECT_EQ(bytesAt(file, 8280, 4), (std::vector<uint8_t>{'S', 'k', 'y', 0}));
}

TEST(PresetFormat, EncodeLeavesSourceAndRoundTripIsBitExact) {
    const PresetRecord original = sampleRecord();
    PresetRecord source = original;
    std::vector<uint8_t> file = encoded(source);
    EXPECT_EQ(std::memcmp(&source, &original, sizeof source), 0) << "encode changed its source";

    PresetLayout layout = computeLayout(presetFieldTable, presetFieldCount);
    std::vector<uint8_t> decoded = file;
    // Decoding works in place, turning the file bytes into the record's in-memory bytes. That lets
    // the buffer be compared with the original byte for byte, then encoded again to give the same
    // file.
    decodeRecord(layout, decoded.data());
    EXPECT_EQ(std::memcmp(decoded.data(), &original, sizeof original), 0);
    std::vector<uint8_t> again(presetRecordSize);
    encodeRecord(layout, decoded.data(), again.data());
    EXPECT_EQ(again, file);
}

TEST(PresetFormat, UnknownFieldTypeGivesNoLayout) {
    // Type 9 is none of the known field types and -4 is a negative size; either makes
    // computeLayout give up with a record size of 0.
    const FieldDescriptor table[] = {{FieldInt32, fourCharCode("VERS"), 0}, {9, fourCharCode("XXXX"), 0}};
    EXPECT_EQ(computeLayout(table, 2).recordSize, 0);
    const FieldDescriptor negative[] = {{FieldByteArray, fourCharCode("NAME"), -4}};
    EXPECT_EQ(computeLayout(negative, 1).recordSize, 0);
}

TEST(PresetFormat, NameStopsAtZeroOrFieldEnd) {
    PresetRecord record{};
    std::strcpy(record.name, "Dawn");
    EXPECT_EQ(presetName(record), "Dawn");
    std::memset(record.name, 'x', sizeof record.name);
    EXPECT_EQ(presetName(record), std::string(64, 'x'));
}
