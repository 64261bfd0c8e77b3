/*
 * Reads and writes the 84-byte big-endian CONT record. The total is three 32-bit words (12 bytes),
 * four rectangles of four 16-bit values (32 bytes), nine more 32-bit words (36 bytes), and the
 * enabled byte with three pad bytes (4 bytes). readControlRecord and writeControlRecord must walk
 * the fields in the same order, or data files would no longer round-trip.
 */
#include "widgets/control_record.h"

#include <ostream>

#include "data/big_endian_reader.h"

namespace {

WidgetRect readRect(BigEndianReader& in) {
    WidgetRect r;
    // Each value is read as unsigned and then reinterpreted as signed, so 0xFFFF becomes -1 and
    // negative coordinates survive.
    r.x = int16_t(in.u16());
    r.y = int16_t(in.u16());
    r.width = int16_t(in.u16());
    r.height = int16_t(in.u16());
    return r;
}

void put32(uint8_t*& out, uint32_t value) {
    out[0] = uint8_t(value >> 24);
    out[1] = uint8_t(value >> 16);
    out[2] = uint8_t(value >> 8);
    out[3] = uint8_t(value);
    out += 4;
}

void put16(uint8_t*& out, int16_t value) {
    // The value is cast to unsigned before shifting, which gives the two's-complement high byte
    // for negatives.
    out[0] = uint8_t(uint16_t(value) >> 8);
    out[1] = uint8_t(value);
    out += 2;
}

void putRect(uint8_t*& out, WidgetRect r) {
    put16(out, r.x);
    put16(out, r.y);
    put16(out, r.width);
    put16(out, r.height);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, WidgetRect r) {
    return out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}

bool readControlRecord(const uint8_t* bytes, size_t length, ControlRecord& r) {
    if (!bytes || length < controlRecordBytes) return false;
    // The reader is bounded to exactly one record, so any trailing bytes are ignored.
    BigEndianReader in(bytes, controlRecordBytes);
    r.kind = in.u32();
    r.recordId = int32_t(in.u32());
    r.labelIndex = int32_t(in.u32());
    r.hitRect = readRect(in);
    r.drawRect = readRect(in);
    r.hoverRect = readRect(in);
    r.labelRect = readRect(in);
    r.helpIndex = int32_t(in.u32());
    r.tooltipIndex = int32_t(in.u32());
    r.labelPainterIndex = int32_t(in.u32());
    r.onChangeIndex = int32_t(in.u32());
    r.disabledPicture = int32_t(in.u32());
    r.valueGetterIndex = int32_t(in.u32());
    r.valueKey = int32_t(in.u32());
    r.pageGroup = int32_t(in.u32());
    r.pageValue = int32_t(in.u32());
    // Enabled is a signed byte, so a stored 0xFF reads as -1.
    r.enabled = int8_t(in.u8());
    return true;
}

void writeControlRecord(const ControlRecord& r, uint8_t* bytes) {
    uint8_t* out = bytes;
    put32(out, r.kind);
    put32(out, uint32_t(r.recordId));
    put32(out, uint32_t(r.labelIndex));
    putRect(out, r.hitRect);
    putRect(out, r.drawRect);
    putRect(out, r.hoverRect);
    putRect(out, r.labelRect);
    // This order matches the reads of helpIndex through pageValue in readControlRecord.
    for (int32_t v : {r.helpIndex, r.tooltipIndex, r.labelPainterIndex, r.onChangeIndex, r.disabledPicture,
                      r.valueGetterIndex, r.valueKey, r.pageGroup, r.pageValue})
        put32(out, uint32_t(v));
    // The pad bytes are zeroed, so the same record always writes the same 84 bytes.
    out[0] = uint8_t(r.enabled);
    out[1] = out[2] = out[3] = 0;
}
