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

// A press: the button looks pressed while the pointer stays over it and acts only when the
// button is released there, so a user who slides off a press takes it back.
class PushPress {
public:
    // Where the pointer is now; true when the look must change.
    bool follow(bool over) {
        const bool changed = over != over_;
        over_ = over;
        return changed;
    }
    bool over() const { return over_; }

private:
    bool over_ = true;  // the press starts on the button
};
