// The progress bar without its window: the PROG record and the bar's fill as the client drives it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/preset_format.h"  // fourCharCode

constexpr uint32_t resourceTypeProgressBar = fourCharCode("PROG");
constexpr size_t progressBarRecordBytes = 4;

struct ProgressBarRecord {
    int32_t registerIndex = -1;
};

// False, and the record left as it was, when fewer than 4 bytes are given.
bool readProgressBarRecord(const uint8_t* bytes, size_t length, ProgressBarRecord& record);

// The bar's fill in single precision, as the client drives it with start and step.
struct ProgressSteps {
    float total = 0;     // steps announced by start
    float progress = 0;  // filled width in pixels
    float step = 0;      // pixels per step

    // A count of 0 or less gives steps of no width: the bar stays empty.
    void start(int32_t count, int32_t width);
    void advance() { progress += step; }
    // Pixels of the bar: progress truncated, held within 0..width so that steps beyond the
    // announced count never paint past the bar's own rectangle.
    int32_t filledWidth(int32_t width) const;
};
