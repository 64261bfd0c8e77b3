/*
 * Decodes a RADI record into two pictures and a list of items, then keeps each item's on, off or
 * disabled state as clicks, command masks and the client's value change it. Help and tooltip
 * queries find the item under the pointer by its hit rectangle. When the pointer is on no item,
 * they fall back to the group's own entries.
 */
#include "widgets/radio_group_logic.h"

#include <algorithm>

#include "data/big_endian_reader.h"

namespace {

WidgetRect readRect(BigEndianReader& in) {
    WidgetRect r;
    r.x = in.s16();
    r.y = in.s16();
    r.width = in.s16();
    r.height = in.s16();
    return r;
}

// The j < 32 guard matters because shifting a 32-bit value by 32 or more is undefined. Items from
// 32 on therefore read bit 0.
bool bit(int32_t mask, size_t j) { return j < 32 && (uint32_t(mask) >> j & 1u); }

// String lists count from 1: 0 and negative entries name no text.
RadioText textAnswer(int32_t entry) {
    if (entry <= 0) return {-1, -1};
    // ~entry equals -entry-1, so entry 5 gives code -6. Distinct positive entries give distinct
    // codes below -1, which leaves -1 for no text.
    return {~entry, entry};
}

}  // namespace

RadioRecord readRadioRecord(const uint8_t* bytes, size_t length) {
    RadioRecord r;
    BigEndianReader in(bytes, length);
    const int32_t on = in.s32(), off = in.s32(), count = in.s32();
    // On a short header nothing is taken, so the record keeps zero pictures and no items.
    if (in.overrun()) return r;
    r.onPicture = on;
    r.offPicture = off;
    // The count is bounded by the bytes before anything is allocated.
    const size_t whole = in.remaining() / radioItemBytes;
    // Example: a count of 1000 with 100 bytes left reads 2 items (88 bytes). A negative count
    // reads none.
    const size_t items = count < 0 ? 0 : std::min(size_t(count), whole);
    r.items.reserve(items);
    for (size_t i = 0; i < items; ++i) {
        RadioItem item;
        item.label = in.s32();
        item.help = in.s32();
        item.tooltip = in.s32();
        item.labelRect = readRect(in);
        item.pictureRect = readRect(in);
        item.hitRect = readRect(in);
        item.state = in.s32();
        // Each item is 44 bytes: three ints, three 8-byte rectangles, the state, and 4 skipped
        // bytes.
        in.skip(4);
        r.items.push_back(item);
    }
    return r;
}

int32_t RadioItems::itemAt(int32_t px, int32_t py) const {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].hitRect.contains(px, py)) return int32_t(i);
    return -1;
}

int32_t RadioItems::click(int32_t px, int32_t py) {
    for (size_t i = 0; i < items.size(); ++i) {
        // Only an item that is off can be chosen. Clicking the item already on, or a disabled one,
        // returns -1 and leaves every state as it was.
        if (!items[i].hitRect.contains(px, py) || items[i].state != radioOff) continue;
        // Every item that is on is cleared first, so several on items left by masks collapse to
        // the one chosen.
        for (RadioItem& item : items)
            if (item.state == radioOn) item.state = radioOff;
        items[i].state = radioOn;
        return int32_t(i);
    }
    return -1;
}

void RadioItems::applyMasks(int32_t disableMask, int32_t onMask) {
    // An on mask of 0 counts as no command, so the disable mask alone cannot disable items.
    if (onMask == 0) return;
    for (size_t j = 0; j < items.size(); ++j) {
        items[j].state = bit(onMask, j) ? radioOn : radioOff;
        // The disable bit is applied after the on bit, so it wins. Example: on mask 0b101 and
        // disable mask 0b100 over three items give on, off, disabled.
        if (bit(disableMask, j)) items[j].state = radioDisabled;
    }
}

void RadioItems::applyValue(int32_t value) {
    // Unlike applyMasks, a value of 0 still turns every item off, and disabled items come out on
    // or off.
    for (size_t j = 0; j < items.size(); ++j) items[j].state = bit(value, j) ? radioOn : radioOff;
}

RadioText RadioItems::help(int32_t px, int32_t py, int32_t groupHelp) const {
    const int32_t i = itemAt(px, py);
    return textAnswer(i >= 0 ? items[size_t(i)].help : groupHelp);
}

int32_t RadioItems::tooltip(int32_t px, int32_t py, int32_t groupTooltip) const {
    const int32_t i = itemAt(px, py);
    const int32_t entry = i >= 0 ? items[size_t(i)].tooltip : groupTooltip;
    // The tooltip code is minus the entry, so entry 3 gives -3. An entry of 0 or less gives 0.
    return entry > 0 ? -entry : 0;
}

WidgetRect RadioItems::tooltipRect(int32_t px, int32_t py, WidgetRect hoverRect) const {
    const int32_t i = itemAt(px, py);
    // Outside every item, the tooltip is placed by the group's hover rectangle.
    return i >= 0 ? items[size_t(i)].hitRect : hoverRect;
}
