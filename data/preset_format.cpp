/*
 * Converts preset records between the bank file's form and memory through a field table.
 * computeLayout turns the table into one byte offset per field and a record size; decodeRecord and
 * encodeRecord walk those offsets and convert each field by its type, byte-swapping words and
 * scaling floats. Decoding works in place, while encoding converts a copy and leaves the source
 * native. A layout whose recordSize is 0 makes both do nothing.
 */
#include "data/preset_format.h"

#include <cstring>
#include <ostream>
#include <string>
#include <utility>

namespace {

// Count defaults to 0, which is what every type except the two arrays carries.
constexpr FieldDescriptor field(int32_t type, const char (&tag)[5], int32_t count = 0) {
    return {type, fourCharCode(tag), count};
}

// Ten fields per cloud layer; the pasted tag such as "L1CR" has four characters only for a
// single-digit n, as the tag parameter's type demands.
#define CLOUD_LAYER(n)                                                                        \
    field(FieldColor, "L" #n "CR"), field(FieldFloat, "L" #n "ZZ"),                           \
        field(FieldFloat, "L" #n "TH"), field(FieldFloat, "L" #n "CV"),                       \
        field(FieldFloat, "L" #n "LP"), field(FieldFloat, "L" #n "XR"),                       \
        field(FieldFloat, "L" #n "YR"), field(FieldFloat, "L" #n "RO"),                       \
        field(FieldFloat, "L" #n "SP"), field(FieldFloat, "L" #n "TS")

// Byte size of one field, or -1 for an unknown type or a negative count. The word-array cap keeps
// 4 × count within int32_t: 0x1FFFFFFF words give 0x7FFFFFFC bytes. The thumbnail's 44 × 44 words
// give 7744 bytes.
int32_t fieldSize(const FieldDescriptor& descriptor) {
    switch (descriptor.type) {
        case FieldFloat:
        case FieldInt32: return 4;
        case FieldInt16: return 2;
        case FieldByte: return 1;
        case FieldColor: return 20;
        case FieldFloat3: return 12;
        case FieldWordArray: return descriptor.count >= 0 && descriptor.count <= 0x1FFFFFFF ? 4 * descriptor.count : -1;
        case FieldByteArray: return descriptor.count >= 0 ? descriptor.count : -1;
        default: return -1;
    }
}

// Its own inverse, so the same call serves reading and writing.
void reverse4(uint8_t* p) {
    std::swap(p[0], p[3]);
    std::swap(p[1], p[2]);
}

constexpr float fileScale = 65536.0f;
constexpr float memoryScale = 1.52587890625e-05f;  // exactly 1 / 65536

// Swap first, then scale: file bytes 47 80 00 00 read as 65536.0f, and times 1/65536 that gives
// 1.0. Scaling before the swap would treat a big-endian pattern as a float.
void decodeFloat(uint8_t* p) {
    reverse4(p);
    float value;
    std::memcpy(&value, p, 4);
    value *= memoryScale;
    std::memcpy(p, &value, 4);
}

// The mirror of decodeFloat: scale while native, then swap. Scaling by a power of two is exact
// unless the value overflows or turns subnormal, so such values survive a write and a read
// unchanged.
void encodeFloat(uint8_t* p) {
    float value;
    std::memcpy(&value, p, 4);
    value *= fileScale;
    std::memcpy(p, &value, 4);
    reverse4(p);
}

// One field, either way: only the float conversion differs between the directions.
void convertField(const FieldDescriptor& descriptor, uint8_t* p, void (*convertFloat)(uint8_t*)) {
    switch (descriptor.type) {
        case FieldFloat: convertFloat(p); break;
        case FieldInt32: reverse4(p); break;
        case FieldInt16: std::swap(p[0], p[1]); break;
        case FieldColor:
            for (int i = 1; i < 5; ++i) convertFloat(p + 4 * i);  // word 0, the tag, stays as it is
            break;
        case FieldFloat3:
            for (int i = 0; i < 3; ++i) convertFloat(p + 4 * i);
            break;
        case FieldWordArray:
            for (int32_t i = 0; i < descriptor.count; ++i) reverse4(p + 4 * i);
            break;
        default: break;  // bytes travel unchanged
    }
}

// Offsets are indexed like the table, so field i converts at offsets[i].
void convertRecord(const PresetLayout& layout, uint8_t* bytes, void (*convertFloat)(uint8_t*)) {
    if (layout.recordSize <= 0) return;
    for (int i = 0; i < layout.count; ++i)
        convertField(layout.table[i], bytes + layout.offsets[size_t(i)], convertFloat);
}

}  // namespace

// Field order fixes each field's offset, so it has to follow PresetRecord's memory layout, since
// decodeRecord converts a record's bytes directly.
const FieldDescriptor presetFieldTable[presetFieldCount] = {
    field(FieldInt32, "VERS"), field(FieldInt32, "RES1"), field(FieldInt32, "RES2"),
    field(FieldInt32, "RES3"), field(FieldInt32, "RES4"), field(FieldFloat, "SKYU"),
    field(FieldInt32, "SEED"), field(FieldFloat, "TIME"),
    field(FieldColor, "SUNC"),  // sun
    field(FieldFloat, "SUNU"), field(FieldFloat, "SUNV"), field(FieldFloat, "SUNW"),
    field(FieldFloat, "SUNA"), field(FieldColor, "SUAC"),
    field(FieldColor, "MONC"),  // moon
    field(FieldFloat, "MONU"), field(FieldFloat, "MONV"), field(FieldFloat, "MONW"),
    field(FieldFloat, "MONA"), field(FieldColor, "MOAC"), field(FieldFloat, "MOPH"),
    field(FieldFloat, "MOTI"),
    field(FieldColor, "SKYC"), field(FieldColor, "GRDC"), field(FieldColor, "SSKC"),
    field(FieldFloat, "SRAI"),
    field(FieldColor, "HAZC"), field(FieldFloat, "HAZ1"), field(FieldFloat, "HAZD"),
    field(FieldFloat, "HAZI"),
    field(FieldColor, "FOGC"), field(FieldFloat, "FOG1"), field(FieldFloat, "FOG2"),
    field(FieldFloat, "FOGD"), field(FieldFloat, "FOGI"),
    CLOUD_LAYER(1), CLOUD_LAYER(2), CLOUD_LAYER(3), CLOUD_LAYER(4),
    field(FieldFloat, "CFOC"), field(FieldFloat, "CROT"),
    field(FieldInt16, "SUNF"), field(FieldInt16, "MONF"), field(FieldInt16, "SRAY"),
    field(FieldInt16, "HAZE"), field(FieldInt16, "FOGE"), field(FieldInt16, "LAY1"),
    field(FieldInt16, "LAY2"), field(FieldInt16, "LAY3"), field(FieldInt16, "LAY4"),
    field(FieldInt16, "MENU"),
    field(FieldWordArray, "PIXM", thumbnailSize * thumbnailSize),
    field(FieldByteArray, "NAME", presetNameLength),
};

// Offsets are summed in 64 bits so a huge table cannot wrap. A null table, a negative count, a bad
// field or a total past INT32_MAX yields the empty layout with recordSize 0. The first five Int32
// fields land at 0, 4, 8, 12 and 16, so SKYU lands at 20.
PresetLayout computeLayout(const FieldDescriptor* table, int count) {
    PresetLayout layout;
    if (!table || count < 0) return layout;
    layout.offsets.reserve(size_t(count));
    int64_t offset = 0;
    for (int i = 0; i < count; ++i) {
        int32_t size = fieldSize(table[i]);
        if (size < 0 || offset + size > INT32_MAX) return PresetLayout{};
        layout.offsets.push_back(int32_t(offset));
        offset += size;
    }
    layout.table = table;
    layout.count = count;
    layout.recordSize = int32_t(offset);
    return layout;
}

void decodeRecord(const PresetLayout& layout, uint8_t* bytes) { convertRecord(layout, bytes, decodeFloat); }

// Copying first keeps the caller's record in native form.
void encodeRecord(const PresetLayout& layout, const void* source, uint8_t* buffer) {
    if (layout.recordSize <= 0) return;
    std::memcpy(buffer, source, size_t(layout.recordSize));
    convertRecord(layout, buffer, encodeFloat);
}

// memchr stays inside the field, so a name with no zero yields all 64 bytes.
std::string presetName(const PresetRecord& record) {
    const char* end = static_cast<const char*>(std::memchr(record.name, 0, sizeof record.name));
    return std::string(record.name, end ? end : record.name + sizeof record.name);
}

std::ostream& operator<<(std::ostream& out, const FieldDescriptor& field) {
    // High byte first, matching fourCharCode, with a terminator added for printing.
    char tag[5] = {char(field.tag >> 24), char(field.tag >> 16), char(field.tag >> 8), char(field.tag), 0};
    return out << tag << " type " << field.type << " count " << field.count;
}
