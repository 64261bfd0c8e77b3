#include "widgets/slider_logic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "data/big_endian_reader.h"
#include "render/fast_math.h"

SliderRecord readSliderRecord(const uint8_t* bytes, size_t length) {
    SliderRecord r{};
    if (!bytes || length < sliderRecordBytes) return r;
    BigEndianReader in(bytes, sliderRecordBytes);
    r.value = in.s32();
    r.minimum = in.s32();
    r.maximum = in.s32();
    r.thumbPicture = in.s32();
    in.skip(4);
    r.trackPicture = in.s32();
    r.trackOriginX = in.s16();
    r.trackOriginY = in.s16();
    r.trackLength = in.s16();
    in.skip(2);
    r.textRect.x = in.s16();
    r.textRect.y = in.s16();
    r.textRect.width = in.s16();
    r.textRect.height = in.s16();
    r.format = in.s32();
    r.divisor = in.s32();
    r.suffixIndex = in.s32();
    return r;
}

SliderModel::SliderModel(const SliderRecord& r, WidgetRect drawRect, int32_t width, int32_t height)
    : value(r.value), lastShown(int64_t(r.minimum) - 1), minimum(r.minimum), maximum(r.maximum),
      trackX(drawRect.x + r.trackOriginX), trackY(drawRect.y + r.trackOriginY), trackLength(r.trackLength),
      thumbWidth(width), thumbHeight(height) {
    place();
}

void SliderModel::place() {
    const int64_t range = int64_t(maximum) - minimum;
    const int64_t room = int64_t(trackLength) - thumbWidth;
    int64_t offset = range == 0 ? 0 : room * (int64_t(value) - minimum) / range;
    // Only a record's initial value can lie outside the range: keep its thumb on the track.
    offset = std::max<int64_t>(0, std::min(offset, room));
    thumbX = int32_t(trackX + offset);
    thumbY = trackY;
}

int32_t SliderModel::valueAt(int32_t offset, int32_t span) const {
    if (span <= 0) return minimum;
    return int32_t(minimum + int64_t(offset) * (int64_t(maximum) - minimum) / span);
}

bool SliderModel::accept(int32_t v) {
    if (v < minimum || v > maximum) return false;
    value = v;
    place();
    forceText();
    return true;
}

bool SliderModel::thumbContains(int32_t px, int32_t py) const {
    return thumbX <= px && px <= thumbX + thumbWidth && thumbY <= py && py <= thumbY + thumbHeight;
}

bool SliderModel::trackContains(int32_t px) const { return trackX <= px && px <= trackX + trackLength; }

void SliderModel::jump(int32_t px) {
    const int32_t room = trackLength - thumbWidth;
    thumbX = std::max(trackX, std::min(px - thumbWidth / 2, trackX + room));
    value = valueAt(thumbX - trackX, room);
}

SliderDrag::SliderDrag(const SliderModel& s, int32_t px, int32_t py)
    : half_(s.thumbWidth / 2), low_(s.trackX + half_), high_(s.trackX + s.trackLength - half_),
      span_(high_ - low_), rx_(px), ry_(py) {}

bool SliderDrag::follow(SliderModel& s, int32_t qx, int32_t qy) {
    if (qx == rx_ && qy == ry_) return false;
    const int32_t wanted = s.thumbX + (qx - rx_);
    int32_t reached = wanted;
    if (wanted + s.thumbWidth > high_ + half_) reached = high_ - half_;
    // Checked second, so a track shorter than its thumb keeps the thumb at its left end.
    if (reached < low_ - half_) reached = low_ - half_;
    // The reference follows the thumb's actual travel, not the pointer's: while the thumb is
    // pinned the pointer's overshoot stays outstanding, so the thumb starts back only once the
    // pointer returns to where it reached the end and then sits under the pointer where it
    // was grabbed. (Keeping the last free point instead loses the overshoot of a fast move.)
    rx_ += reached - s.thumbX;
    ry_ = qy;
    s.thumbX = reached;
    s.value = s.valueAt(s.thumbX + half_ - low_, span_);
    return s.textStale();
}

namespace {

// Appends what fits of count bytes to the counted string.
void append(uint8_t text[256], const char* bytes, size_t count) {
    const size_t room = 255 - text[0];
    count = std::min(count, room);
    std::memcpy(text + 1 + text[0], bytes, count);
    text[0] = uint8_t(text[0] + count);
}

// "%d.%.2d " below 10, "%d.%.1d " below 100, the whole number and a space above.
int powerOfTenText(int32_t value, int32_t divisor, char* out, size_t size) {
    const double x = skymath::pow(10.0, double(value) / double(divisor));
    if (!std::isfinite(x)) return 0;
    const double n = std::floor(x);
    const int hundredths = int((x - n) * 100.0);
    if (n < 10) return std::snprintf(out, size, "%d.%.2d ", int(n), hundredths);
    if (n < 100) return std::snprintf(out, size, "%d.%.1d ", int(n), hundredths / 10);
    // %.0f prints an integral double exactly, also past the int range where %d cannot.
    return std::snprintf(out, size, "%.0f ", n);
}

}  // namespace

void formatSliderValue(int32_t value, int32_t format, int32_t divisor, const uint8_t* suffix,
                       uint8_t text[256]) {
    char number[400];  // the longest is a power of ten near the double limit: 309 digits
    int length = 0;
    if (format == sliderInteger) length = std::snprintf(number, sizeof number, "%d", value);
    else if (format == sliderQuotient && divisor != 0)
        length = std::snprintf(number, sizeof number, "%.3g", double(value) / double(divisor));
    else if (format == sliderPowerOfTen && divisor != 0)
        length = powerOfTenText(value, divisor, number, sizeof number);
    text[0] = 0;
    append(text, number, size_t(std::max(length, 0)));
    if (suffix) append(text, reinterpret_cast<const char*>(suffix + 1), suffix[0]);
}
