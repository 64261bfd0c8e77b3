/*
 * Reads and writes the dialog's three records as big-endian fields: a six-int setup, a four-short
 * help-line rectangle and a counted list of five-int rules. Each reader wraps the bytes in a
 * BigEndianReader and checks overrun or remaining bytes before it trusts what it read. Each
 * encoder writes the same fields in the same order, so a setup with counts in range, a rectangle,
 * or a rule list encodes to bytes that read back to it.
 */
#include "dialog/dialog_records.h"

#include "data/big_endian_reader.h"

namespace {

// More controls or groups than any dialog of the format can have on screen.
constexpr int32_t maxControls = 4096;
constexpr int32_t maxGroups = 256;

// Most significant byte first; a negative value goes out as its two's-complement bits, so -1
// becomes FF FF FF FF.
void put32(std::vector<uint8_t>& out, int32_t value) {
    const uint32_t v = uint32_t(value);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// High byte then low byte: 0x0102 gives 01 02.
void put16(std::vector<uint8_t>& out, int16_t value) {
    out.push_back(uint8_t(uint16_t(value) >> 8));
    out.push_back(uint8_t(value));
}

}  // namespace

// All six fields are read before overrun is checked once, so a short record fails as a whole,
// though s has still been written. The counts are then held to 0..maxControls and 0..maxGroups, so
// a controlCount of -1 or 5000 also fails.
bool readDialogSetup(const uint8_t* bytes, size_t length, DialogSetup& s) {
    BigEndianReader in(bytes, length);
    s.firstControlId = in.s32();
    s.controlCount = in.s32();
    s.idleCallbackIndex = in.s32();
    s.initCallbackIndex = in.s32();
    s.firstGroupId = in.s32();
    s.groupCount = in.s32();
    if (in.overrun()) return false;
    return s.controlCount >= 0 && s.controlCount <= maxControls && s.groupCount >= 0 &&
           s.groupCount <= maxGroups;
}

// All four shorts are read before the overrun check, so a 6-byte record gives no help line at all
// rather than one with a partial rectangle.
WidgetRect readHelpLineRect(const uint8_t* bytes, size_t length) {
    BigEndianReader in(bytes, length);
    WidgetRect r{in.s16(), in.s16(), in.s16(), in.s16()};
    return in.overrun() ? WidgetRect{0, 0, 0, 0} : r;
}

std::vector<StoredRule> readRules(const uint8_t* bytes, size_t length) {
    BigEndianReader in(bytes, length);
    const uint32_t count = in.u32();
    std::vector<StoredRule> rules;
    // The loop stops at the stored count or when fewer than 20 bytes (one rule) remain. A count of
    // 10 followed by 48 bytes yields 2 rules, with 8 bytes left over.
    for (uint32_t i = 0; i < count && in.remaining() >= 20; ++i) {
        StoredRule r;
        r.type = in.s32();
        r.controlA = in.s32();
        r.controlB = in.s32();
        r.op = in.s32();
        r.value = in.s32();
        rules.push_back(r);
    }
    return rules;
}

std::vector<uint8_t> encodeDialogSetup(const DialogSetup& s) {
    std::vector<uint8_t> out;
    for (int32_t v : {s.firstControlId, s.controlCount, s.idleCallbackIndex, s.initCallbackIndex,
                      s.firstGroupId, s.groupCount})
        put32(out, v);
    return out;
}

std::vector<uint8_t> encodeHelpLineRect(WidgetRect r) {
    std::vector<uint8_t> out;
    for (int16_t v : {r.x, r.y, r.width, r.height}) put16(out, v);
    return out;
}

std::vector<uint8_t> encodeRules(const std::vector<StoredRule>& rules) {
    std::vector<uint8_t> out;
    // The count is the vector's size cast to 32 bits, followed by five ints per rule in the
    // reader's field order.
    put32(out, int32_t(rules.size()));
    for (const StoredRule& r : rules)
        for (int32_t v : {r.type, r.controlA, r.controlB, r.op, r.value}) put32(out, v);
    return out;
}
