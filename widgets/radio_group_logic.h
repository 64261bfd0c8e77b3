// The radio group without a window: its RADI record, and what its items do with clicks, masks,
// the client's value, and the pointer's position for help and tooltips.
//
//   record ........................ RadioItem, RadioRecord, readRadioRecord
//   items ......................... RadioItems
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "widgets/widget_rect.h"

constexpr size_t radioHeaderBytes = 12;
constexpr size_t radioItemBytes = 44;

enum : int32_t { radioDisabled = -1, radioOff = 0, radioOn = 1 };

struct RadioItem {
    int32_t label;    // string list 129
    int32_t help;     // string list 128, -1 none
    int32_t tooltip;  // string list 130, -1 none
    WidgetRect labelRect;  // painted only when x and y are non-zero
    WidgetRect pictureRect;
    WidgetRect hitRect;  // clicks, help and tooltips
    int32_t state;
};

struct RadioRecord {
    int32_t onPicture = 0, offPicture = 0;
    std::vector<RadioItem> items;
};

// The items that the bytes hold whole, however many the count claims; no pictures and no items
// when even the header is short.
RadioRecord readRadioRecord(const uint8_t* bytes, size_t length);

// A help or tooltip answer: the code the dialog's help aids compare, and the entry of the
// string list to show (-1: none).
struct RadioText {
    int32_t code;
    int32_t entry;
};

class RadioItems {
public:
    // The first item whose hitRect holds the point, or -1.
    int32_t itemAt(int32_t px, int32_t py) const;
    // A click of an enabled group: the first item under the point that is off goes on and every
    // item that was on goes off. The chosen index, or -1 when nothing changed.
    int32_t click(int32_t px, int32_t py);
    // Command: with a non-zero on mask, item j takes bit j of it, then goes disabled when bit j
    // of the disable mask is set. An on mask of 0 changes nothing. Items from 32 on have no
    // bits: they read 0.
    void applyMasks(int32_t disableMask, int32_t onMask);
    // The client's value: item j takes bit j, disabled items included.
    void applyValue(int32_t value);

    // The help line's answer at the point. Codes are the bitwise complement of the entry shown,
    // so equal codes mean equal texts: -1 for no help, below -1 otherwise.
    RadioText help(int32_t px, int32_t py, int32_t groupHelp) const;
    // The tooltip code at the point: minus the entry, or 0 for none.
    int32_t tooltip(int32_t px, int32_t py, int32_t groupTooltip) const;
    WidgetRect tooltipRect(int32_t px, int32_t py, WidgetRect hoverRect) const;

    std::vector<RadioItem> items;
};
