// The push button without a window: its PUSH record and the press it follows.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t pushRecordBytes = 8;

struct PushRecord {
    int32_t pressedPicture, normalPicture;
};

// Both fields zero when the bytes are fewer than a whole record.
PushRecord readPushRecord(const uint8_t* bytes, size_t length);

