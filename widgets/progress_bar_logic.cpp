/*
 * Reads the 4-byte PROG record and keeps the bar's fill as a float that grows by width/count on
 * each step.
 */
#include "widgets/progress_bar_logic.h"

#include "data/big_endian_reader.h"

bool readProgressBarRecord(const uint8_t* bytes, size_t length, ProgressBarRecord& record) {
    if (!bytes || length < progressBarRecordBytes) return false;
    BigEndianReader in(bytes, progressBarRecordBytes);
    record.registerIndex = in.s32();
    return true;
}

void ProgressSteps::start(int32_t count, int32_t width) {
    total = float(count);
    // Example: 10 steps over 150 pixels gives 15 per step. Kept as a float, steps such as 150/7
    // add up without dropping the remainder.
    step = count > 0 ? float(width) / float(count) : 0.0f;
    progress = 0;
}

int32_t ProgressSteps::filledWidth(int32_t width) const {
    if (width <= 0 || !(progress > 0)) return 0;  // also a NaN progress
    if (progress >= float(width)) return width;
    return int32_t(progress);
}
