// The slider without a window: its SLID record, the mapping between values and thumb positions,
// the jump and drag of the thumb, and the text of the value box. slider_win32 paints it.
//
//   record ........................ SliderRecord, readSliderRecord
//   values and thumb .............. SliderModel
//   dragging ...................... SliderDrag
//   value text .................... formatSliderValue
#pragma once

#include <cstddef>
#include <cstdint>

#include "widgets/control_record.h"

constexpr size_t sliderRecordBytes = 52;

enum : int32_t { sliderInteger = 0, sliderQuotient = 1, sliderPowerOfTen = 2 };

struct SliderRecord {
    int32_t value;
    int32_t minimum, maximum;
    int32_t thumbPicture;
    int32_t trackPicture;  // drawn into drawRect
    int16_t trackOriginX, trackOriginY;  // from drawRect's top-left
    int16_t trackLength;
    WidgetRect textRect;  // the value box, dialog coordinates
    int32_t format;
    int32_t divisor;      // formats 1 and 2
    int32_t suffixIndex;  // string list 133; 0 or less: none
};

// Every field zero when the bytes are fewer than a whole record.
SliderRecord readSliderRecord(const uint8_t* bytes, size_t length);

// Value, range and thumb. Arithmetic runs in 64 bits so no range the record can give overflows,
// and an empty range or a track no longer than the thumb maps everything to the minimum and
// the thumb to the track's left end instead of dividing by zero.
class SliderModel {
public:
    SliderModel() = default;
    SliderModel(const SliderRecord& record, WidgetRect drawRect, int32_t thumbWidth, int32_t thumbHeight);

    // Command 1 and the value getter: a value inside the range is taken and its text forced;
    // false (nothing changed) otherwise.
    bool accept(int32_t v);
    bool thumbContains(int32_t px, int32_t py) const;
    bool trackContains(int32_t px) const;
    // Centres the thumb on px, clamped to the track, and takes the value there.
    void jump(int32_t px);

    // The value box shows lastShown; a value that differs from it must be drawn.
    bool textStale() const { return lastShown != value; }
    void textShown() { lastShown = value; }
    void forceText() { lastShown = int64_t(value) - 1; }
    // Makes the next drag step report, whatever the value.
    void forgetShown() { lastShown = int64_t(minimum) - 1; }

    int32_t value = 0;
    int64_t lastShown = -1;  // 64 bits: one below the minimum always differs from any value
    int32_t minimum = 0, maximum = 0;
    int32_t trackX = 0, trackY = 0, trackLength = 0;
    int32_t thumbX = 0, thumbY = 0, thumbWidth = 0, thumbHeight = 0;

private:
    friend class SliderDrag;
    void place();
    // minimum + offset × range ÷ span, truncated toward zero; the minimum when span ≤ 0.
    int32_t valueAt(int32_t offset, int32_t span) const;
};

// The thumb following the pointer from where it was grabbed, pinned at the track's ends.
class SliderDrag {
public:
    SliderDrag(const SliderModel& slider, int32_t px, int32_t py);
    // One pointer reading q; true when the value now differs from the one on screen (the caller
    // repaints, which marks it shown, and reports it).
    bool follow(SliderModel& slider, int32_t qx, int32_t qy);

private:
    int32_t half_, low_, high_, span_;
    int32_t rx_, ry_;  // the pointer position the thumb's position answers to
};

// The value box's text as a counted string (length first, at most 255 characters): the number
// in the format, then the counted suffix when one is given (null or empty: none). A divisor of
// 0, an unknown format, or a power of ten beyond the double range give no number.
void formatSliderValue(int32_t value, int32_t format, int32_t divisor, const uint8_t* suffix,
                       uint8_t text[256]);
