// The preset record of the .sdx bank files and the field table that converts it between the
// file's big-endian form and memory. A bank file is nothing but these records back to back.
//
// Two encodings look odd but existing banks depend on them: a float field holds the float's own
// bit pattern after multiplying by 65536 (1.0 is stored as 65536.0f, bytes 47 80 00 00), and the
// first word of a colour is stored in native little-endian order, unconverted.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "base/sky_parameters.h"

enum FieldType : int32_t {
    FieldFloat = 1,      // 4 bytes: value × 65536 as a single, big-endian
    FieldInt32 = 2,      // 4 bytes, big-endian
    FieldInt16 = 3,      // 2 bytes, big-endian
    FieldByte = 4,       // 1 byte, unchanged
    FieldColor = 5,      // 20 bytes: tag word unconverted, then four FieldFloat
    FieldFloat3 = 6,     // 12 bytes: three FieldFloat
    FieldWordArray = 7,  // 4 × count bytes, each word big-endian
    FieldByteArray = 8,  // count bytes, unchanged
};

struct FieldDescriptor {
    int32_t type;
    uint32_t tag;   // four characters, first one in the high byte
    int32_t count;  // element count of the two array types, 0 otherwise
};

constexpr uint32_t fourCharCode(const char (&code)[5]) {
    return uint32_t(uint8_t(code[0])) << 24 | uint32_t(uint8_t(code[1])) << 16 |
           uint32_t(uint8_t(code[2])) << 8 | uint32_t(uint8_t(code[3]));
}

constexpr int presetFieldCount = 89;
extern const FieldDescriptor presetFieldTable[presetFieldCount];

constexpr int thumbnailSize = 44;
constexpr int presetNameLength = 64;

struct PresetRecord {
    SkyParameters parameters;
    uint32_t thumbnail[thumbnailSize * thumbnailSize];  // 0x00RRGGBB, top row first
    char name[presetNameLength];                        // zero-terminated within the field
};
static_assert(sizeof(PresetRecord) == 8344);
constexpr int32_t presetRecordSize = 8344;

// Where each field of a table lies. recordSize is 0 when the table is unusable (an unknown
// type code or a negative count), so callers can refuse it instead of converting garbage.
struct PresetLayout {
    const FieldDescriptor* table = nullptr;
    int count = 0;
    int32_t recordSize = 0;
    std::vector<int32_t> offsets;
};

PresetLayout computeLayout(const FieldDescriptor* table, int count);

// Converts a record just read from a file into native form, in place. bytes holds recordSize bytes.
void decodeRecord(const PresetLayout& layout, uint8_t* bytes);

// Copies recordSize bytes of a native record into buffer and converts the copy into file form.
void encodeRecord(const PresetLayout& layout, const void* source, uint8_t* buffer);

// The name as text: the bytes up to the first zero, at most the whole field.
std::string presetName(const PresetRecord& record);

std::ostream& operator<<(std::ostream& out, const FieldDescriptor& field);
