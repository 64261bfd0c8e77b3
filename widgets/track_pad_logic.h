// The track pad without a window: its record, what each mode does, the motion it reports and
// the background it restores before each report.
//
//   record ............. TrackPadRecord, readTrackPadRecord
//   modes .............. TrackPadMode, trackPadMode
//   reported motion .... refreshMotion, dragMotion
//   background ......... makePadBackground
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "widgets/control_record.h"
#include "widgets/pad_logic.h"

class Bitmap;

constexpr size_t trackPadRecordBytes = 20;

struct TrackPadRecord {
    int32_t padCallbackIndex;   // callback-table row of the pad picture, -1 none
    int32_t backgroundPicture;  // PICT copied into the pixels before each report
    int32_t unused[2];
    int32_t mode;               // 0..5
};
TrackPadRecord readTrackPadRecord(const std::vector<uint8_t>& bytes);

// Report phases handed to the pad callback.
enum : int32_t { padPhaseMoved = 0, padPhaseRepaint = 1, padPhaseIdle = 2, padPhaseEntered = 2, padPhaseLeft = 3 };

enum class PadCursor { unchanged, sizeWE, sizeNS, sizeAll, arrow };
enum class PadDrag {
    relative,  // hidden cursor, motion from the press point, cursor warped back after each report
    absolute,  // hidden cursor, offsets from the pad's centre, no warp
    single,    // one report at the press, no tracking
};

struct TrackPadMode {
    PadCursor hoverCursor;
    bool hoverReports;     // enter and leave reach the client (phases 2 and 3)
    PadDrag drag;
    bool idle;             // the dialog's timer drives a phase-2 report
    bool doubleClickOK;    // a double click accepts the dialog
};
// Modes outside 0..5 (the data file is not trusted) drag relatively and do nothing else.
TrackPadMode trackPadMode(int32_t mode);

struct PadMotion {
    int32_t dx, dy;
};
inline bool operator==(PadMotion a, PadMotion b) { return a.dx == b.dx && a.dy == b.dy; }
std::ostream& operator<<(std::ostream& out, PadMotion m);

// The motion of a repaint after a value refresh: modes 0 and 1 put the value on one axis, mode 2
// packs dx in the high and dy in the low signed 16 bits; other modes carry no value (0, 0).
PadMotion refreshMotion(int32_t mode, int32_t value);
// The motion of one pointer poll during a drag with press point s and pointer q (client pixels).
PadMotion dragMotion(int32_t mode, PadPoint s, PadPoint q, WidgetRect drawRect);

// Makes background a 24-bit width × height bitmap holding the picture's top-left part (8-bit
// pictures through the shared palette's colours); where the picture is missing or smaller, the
// pixels are black. False when the bitmap cannot be allocated.
bool makePadBackground(const Bitmap* picture, int32_t width, int32_t height, Bitmap& background);
