// The CONT record every widget is built from: kind, geometry, strings, callbacks and page. The
// data file stores it big-endian in 84 bytes; reading checks the size before any field.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/preset_format.h"  // fourCharCode
#include "widgets/widget_rect.h"

constexpr uint32_t resourceTypeControl = fourCharCode("CONT");
constexpr size_t controlRecordBytes = 84;

// The fourteen kinds, by the codes the data file uses.
constexpr uint32_t kindNumberEdit = fourCharCode("TXTE");
constexpr uint32_t kindSlider = fourCharCode("SLID");
constexpr uint32_t kindToggle = fourCharCode("TOGG");
constexpr uint32_t kindPush = fourCharCode("PUSH");
constexpr uint32_t kindRadio = fourCharCode("RADI");
constexpr uint32_t kindTrackPad = fourCharCode("TRAK");
constexpr uint32_t kindDrawPad = fourCharCode("DRAW");
constexpr uint32_t kindPaletteSwatch = fourCharCode("COPP");
constexpr uint32_t kindColorSwatch = fourCharCode("COLP");
constexpr uint32_t kindClientColorSwatch = fourCharCode("CCPP");
constexpr uint32_t kindStaticLabel = fourCharCode("STXT");
constexpr uint32_t kindTextPanel = fourCharCode("UTXT");
constexpr uint32_t kindProgressBar = fourCharCode("PROG");
constexpr uint32_t kindPreviewPane = fourCharCode("PREV");

// The string lists widgets read their texts from.
enum : int32_t {
    stringListHelp = 128,
    stringListLabels = 129,
    stringListTooltips = 130,
    stringListMessages = 131,
    stringListInputErrors = 132,
    stringListSuffixes = 133,
};

struct ControlRecord {
    uint32_t kind;
    int32_t recordId;  // the kind's own record
    int32_t labelIndex;
    WidgetRect hitRect, drawRect, hoverRect, labelRect;
    int32_t helpIndex;
    int32_t tooltipIndex;
    int32_t labelPainterIndex;
    int32_t onChangeIndex;
    int32_t disabledPicture;
    int32_t valueGetterIndex;
    int32_t valueKey;
    int32_t pageGroup;  // VIEW id, -1 always shown
    int32_t pageValue;
    int8_t enabled;
};

// False when the bytes are fewer than a whole record.
bool readControlRecord(const uint8_t* bytes, size_t length, ControlRecord& record);
// The 84 stored bytes of a record, for the tools that write data files.
void writeControlRecord(const ControlRecord& record, uint8_t* bytes);
