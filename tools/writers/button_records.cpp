/*
 * Encodes each button record as a flat run of big-endian words in field order, with zero words
 * filling the reserved slots. The four encoders share put32, put16 and putRect, and each returns a
 * new byte vector.
 */
#include "tools/writers/button_records.h"

#include "tools/writers/resource_writer.h"

namespace {

void put32(std::vector<uint8_t>& out, int32_t value) { appendBigEndian32(out, uint32_t(value)); }
void put16(std::vector<uint8_t>& out, int16_t value) { appendBigEndian16(out, uint16_t(value)); }

void putRect(std::vector<uint8_t>& out, WidgetRect r) {
    // A rectangle is four 16-bit words, 8 bytes.
    for (int16_t v : {r.x, r.y, r.width, r.height}) put16(out, v);
}

}  // namespace

std::vector<uint8_t> encodeSliderRecord(const SliderRecord& r) {
    std::vector<uint8_t> out;
    // The fifth word is always written as zero, between the thumb and track pictures.
    for (int32_t v : {r.value, r.minimum, r.maximum, r.thumbPicture, 0, r.trackPicture}) put32(out, v);
    put16(out, r.trackOriginX);
    put16(out, r.trackOriginY);
    put16(out, r.trackLength);
    // A zero 16-bit word after the track length; the slider record totals 24+8+8+12 = 52 bytes.
    put16(out, 0);
    putRect(out, r.textRect);
    for (int32_t v : {r.format, r.divisor, r.suffixIndex}) put32(out, v);
    return out;
}

std::vector<uint8_t> encodeToggleRecord(const ToggleRecord& r) {
    std::vector<uint8_t> out;
    for (int32_t v : {r.onPicture, r.offPicture, r.state}) put32(out, v);
    return out;
}

std::vector<uint8_t> encodePushRecord(const PushRecord& r) {
    std::vector<uint8_t> out;
    for (int32_t v : {r.pressedPicture, r.normalPicture}) put32(out, v);
    return out;
}

std::vector<uint8_t> encodeRadioRecord(const RadioRecord& r) {
    std::vector<uint8_t> out;
    // The count comes from items.size(), and each item adds 44 bytes, so three items give a
    // 144-byte record.
    for (int32_t v : {r.onPicture, r.offPicture, int32_t(r.items.size())}) put32(out, v);
    for (const RadioItem& item : r.items) {
        for (int32_t v : {item.label, item.help, item.tooltip}) put32(out, v);
        for (WidgetRect rect : {item.labelRect, item.pictureRect, item.hitRect}) putRect(out, rect);
        put32(out, item.state);
        put32(out, 0);
    }
    return out;
}
