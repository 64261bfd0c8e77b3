// The pads' and swatches' own records: what the writers store is what the widgets read, and a
// record cut short is not half-read.
#include <gtest/gtest.h>

#include "tools/writers/pad_records.h"

namespace {

TEST(PadRecords, RoundTripAndShortRecordsReadAsZero) {
    const TrackPadRecord trak{42, 6001, {7, 8}, 3};
    const DrawPadRecord draw{200, -25, 9, 11, 12, -1, 13};
    const PaletteSwatchRecord copp{5001, -2};
    const ClientColorSwatchRecord ccpp{5002, 17};

    auto trakBytes = encodeTrackPadRecord(trak);
    auto drawBytes = encodeDrawPadRecord(draw);
    auto coppBytes = encodePaletteSwatchRecord(copp);
    auto ccppBytes = encodeClientColorSwatchRecord(ccpp);
    ASSERT_EQ(trakBytes.size(), trackPadRecordBytes);
    ASSERT_EQ(drawBytes.size(), drawPadRecordBytes);
    ASSERT_EQ(coppBytes.size(), paletteSwatchRecordBytes);
    ASSERT_EQ(ccppBytes.size(), clientColorSwatchRecordBytes);
    EXPECT_EQ(trakBytes[3], 42) << "fields are big-endian";

    const TrackPadRecord t = readTrackPadRecord(trakBytes);
    EXPECT_EQ(t.padCallbackIndex, 42);
    EXPECT_EQ(t.backgroundPicture, 6001);
    EXPECT_EQ(t.mode, 3);
    const DrawPadRecord d = readDrawPadRecord(drawBytes);
    EXPECT_EQ(d.bitmapWidth, 200);
    EXPECT_EQ(d.bitmapHeight, -25);
    EXPECT_EQ(d.pressIndex, 11);
    EXPECT_EQ(d.releaseIndex, -1);
    EXPECT_EQ(d.registerIndex, 13);
    EXPECT_EQ(readPaletteSwatchRecord(coppBytes).framePicture, -2);
    EXPECT_EQ(readClientColorSwatchRecord(ccppBytes).askIndex, 17);

    // One byte short: nothing of it is trusted, every field reads 0 as for a missing record.
    trakBytes.pop_back();
    drawBytes.pop_back();
    coppBytes.pop_back();
    ccppBytes.pop_back();
    EXPECT_EQ(readTrackPadRecord(trakBytes).padCallbackIndex, 0);
    EXPECT_EQ(readTrackPadRecord(trakBytes).backgroundPicture, 0);
    EXPECT_EQ(readDrawPadRecord(drawBytes).bitmapWidth, 0);
    EXPECT_EQ(readDrawPadRecord(drawBytes).pressIndex, 0);
    EXPECT_EQ(readPaletteSwatchRecord(coppBytes).palettePicture, 0);
    EXPECT_EQ(readClientColorSwatchRecord(ccppBytes).framePicture, 0);
    EXPECT_EQ(readTrackPadRecord({}).mode, 0);
}

}  // namespace
