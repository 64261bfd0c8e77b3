// The draw pad without a window: its record, the client's callbacks and services, bitmap
// coordinates, the rubber-band circle and the drag's tracking rules.
//
//   record and callbacks ... DrawPadRecord, DrawPadPress, DrawPadRelease, DrawPadRegistration
//   services for clients ... drawPadPixels, repaintDrawPad
//   coordinates ............ drawPadBitmapPoint
//   feedback ............... FeedbackCircle, feedbackCircle
//   tracking ............... DrawPadDrag
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "widgets/control_record.h"
#include "widgets/member_reference.h"
#include "widgets/pad_logic.h"

constexpr size_t drawPadRecordBytes = 28;

struct DrawPadRecord {
    int32_t bitmapWidth, bitmapHeight;
    int32_t unused;
    int32_t pressIndex;     // onPress
    int32_t spareIndex;     // never called
    int32_t releaseIndex;   // onRelease
    int32_t registerIndex;  // registration hook, called once from Bind
};
DrawPadRecord readDrawPadRecord(const std::vector<uint8_t>& bytes);

// How the drag after a press is tracked (the client's answer to onPress).
enum : int32_t { drawPadNoDrag = 0, drawPadEveryMove = 1, drawPadReleaseOnly = 2 };
// Which rubber-band circle is shown during it.
enum : int32_t {
    feedbackNone = 0,
    feedbackThroughPointer = 1,  // centred on the press point, through the pointer
    feedbackAroundPointer = 2,   // circleSize across, centred on the pointer
    feedbackAroundPress = 3,     // circleSize across, centred on the press point; cursor hidden
};

// pixels is the top row of the 8-bit bitmap; rowBytes is negative (rows are stored bottom-up);
// x, y the press point in bitmap coordinates. The client fills the four answers.
using DrawPadPress = void (*)(void* owner, int32_t* dragMode, int32_t* feedback, int32_t* threshold,
                              int32_t* circleSize, uint8_t* pixels, int32_t width, int32_t height,
                              int32_t rowBytes, int32_t x, int32_t y);
using DrawPadRelease = void (*)(void* owner, uint8_t* pixels, int32_t width, int32_t height, int32_t rowBytes);
// Hands the client the pad and two of its services: pixels (see drawPadPixels) and repaint.
using DrawPadRegistration = void (*)(void* owner, void* pad, MemberReference pixels, MemberReference repaint);

// What the pixels service is: the top row, with the negative row length in bytes and the size.
using DrawPadPixelsService = uint8_t* (*)(void* pad, int32_t* rowBytes, int32_t* width, int32_t* height);

// For clients: the services as the registration handed them over.
inline uint8_t* drawPadPixels(void* pad, const MemberReference& service, int32_t& rowBytes, int32_t& width,
                              int32_t& height) {
    if (!pad || !service.function) return nullptr;
    return reinterpret_cast<DrawPadPixelsService>(service.function)(memberTarget(pad, service), &rowBytes,
                                                                    &width, &height);
}
inline void repaintDrawPad(void* pad, const MemberReference& service) { callMember(pad, service); }

// A client point in bitmap coordinates, truncated; points off the pad map off the bitmap.
// An axis of zero width or height maps to 0.
PadPoint drawPadBitmapPoint(PadPoint client, WidgetRect drawRect, int32_t bitmapWidth, int32_t bitmapHeight);

// A circle in client pixels; radius 0 when there is none to show.
struct FeedbackCircle {
    int32_t x, y, radius;
};
inline bool operator==(FeedbackCircle a, FeedbackCircle b) {
    return a.x == b.x && a.y == b.y && a.radius == b.radius;
}
std::ostream& operator<<(std::ostream& out, FeedbackCircle c);
// The circle is drawn on the dialog where the pointer is; circleSize is in bitmap pixels (the
// client knows no other), so it is scaled to the pad's size on screen.
FeedbackCircle feedbackCircle(int32_t feedback, PadPoint press, PadPoint pointer, int32_t circleSize,
                              WidgetRect drawRect, int32_t bitmapWidth);

// The polls of one drag. A poll counts as a move when the pointer left the last move's point
// by more than the threshold on either axis.
class DrawPadDrag {
public:
    DrawPadDrag(int32_t dragMode, int32_t threshold, PadPoint press)
        : dragMode_(dragMode), threshold_(threshold), last_(press), polled_(press) {}

    struct Poll {
        bool moved;   // the pad repaints (which wipes the circle)
        bool report;  // onChange with this point
    };
    Poll poll(PadPoint q);
    // After the release: whether onChange gets the last polled point.
    bool reportsRelease() const { return dragMode_ == drawPadReleaseOnly; }
    PadPoint lastPolled() const { return polled_; }

private:
    int32_t dragMode_, threshold_;
    PadPoint last_, polled_;
};
