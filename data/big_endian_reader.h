// Bounded big-endian reads over a byte range. A read past the end returns 0, sets the overrun
// flag and leaves the position at the end, so a parser can read a whole record and check once.
#pragma once

#include <cstddef>
#include <cstdint>

class BigEndianReader {
public:
    BigEndianReader(const uint8_t* data, size_t length) : data_(data), length_(data ? length : 0) {}

    uint8_t u8() { return fits(1) ? data_[position_++] : 0; }
    uint16_t u16() {
        if (!fits(2)) return 0;
        uint16_t value = uint16_t(data_[position_] << 8 | data_[position_ + 1]);
        position_ += 2;
        return value;
    }
    int16_t s16() { return int16_t(u16()); }
    uint32_t u24() {
        if (!fits(3)) return 0;
        uint32_t value = uint32_t(data_[position_]) << 16 | uint32_t(data_[position_ + 1]) << 8 |
                         data_[position_ + 2];
        position_ += 3;
        return value;
    }
    uint32_t u32() {
        if (!fits(4)) return 0;
        uint32_t value = uint32_t(data_[position_]) << 24 | uint32_t(data_[position_ + 1]) << 16 |
                         uint32_t(data_[position_ + 2]) << 8 | data_[position_ + 3];
        position_ += 4;
        return value;
    }
    int32_t s32() { return int32_t(u32()); }

    // The next count bytes, or null (and the overrun flag) when fewer remain.
    const uint8_t* bytes(size_t count) {
        if (!fits(count)) return nullptr;
        const uint8_t* start = data_ + position_;
        position_ += count;
        return start;
    }
    void skip(size_t count) { bytes(count); }
    bool seek(size_t position) {
        if (position > length_) {
            fail();
            return false;
        }
        position_ = position;
        return true;
    }

    size_t position() const { return position_; }
    size_t length() const { return length_; }
    size_t remaining() const { return length_ - position_; }
    bool overrun() const { return overrun_; }

private:
    // Written so that it cannot overflow: count is compared with what is left.
    bool fits(size_t count) {
        if (count > length_ - position_) {
            fail();
            return false;
        }
        return true;
    }
    void fail() {
        overrun_ = true;
        position_ = length_;
    }

    const uint8_t* data_;
    size_t length_;
    size_t position_ = 0;
    bool overrun_ = false;
};
