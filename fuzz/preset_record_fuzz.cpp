// Decodes arbitrary bytes as preset records, and encodes them again: conversion must stay inside
// the record whatever the bytes, and a decoded record must encode back to the same file bytes
// whenever no float lost precision on the way (finite values that are not denormal after scaling).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "data/preset_format.h"

namespace {

bool exactlyScaled(const uint8_t* fileBytes, const PresetLayout& layout) {
    // A float survives ×1/65536 and ×65536 unchanged when both results are normal numbers.
    auto floatOk = [](const uint8_t* p) {
        uint32_t bits = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        float value;
        std::memcpy(&value, &bits, 4);
        if (value == 0.0f) return true;
        return std::isnormal(value) && std::isnormal(value / 65536.0f);
    };
    for (int i = 0; i < layout.count; ++i) {
        const uint8_t* p = fileBytes + layout.offsets[size_t(i)];
        switch (layout.table[i].type) {
            case FieldFloat:
                if (!floatOk(p)) return false;
                break;
            case FieldColor:
                for (int k = 1; k < 5; ++k)
                    if (!floatOk(p + 4 * k)) return false;
                break;
            default: break;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const PresetLayout layout = computeLayout(presetFieldTable, presetFieldCount);
    if (layout.recordSize != presetRecordSize) std::abort();
    for (size_t at = 0; at + presetRecordSize <= size; at += presetRecordSize) {
        std::vector<uint8_t> record(data + at, data + at + presetRecordSize);
        decodeRecord(layout, record.data());
        std::vector<uint8_t> again(presetRecordSize);
        encodeRecord(layout, record.data(), again.data());
        if (exactlyScaled(data + at, layout) && std::memcmp(again.data(), data + at, presetRecordSize) != 0)
            std::abort();
    }
    // Field tables come from code, but the layout must refuse rather than overrun on a bad one.
    if (size >= 12) {
        FieldDescriptor descriptors[4];
        std::memcpy(descriptors, data, std::min<size_t>(size, sizeof descriptors) / 12 * 12);
        int count = int(std::min<size_t>(size / 12, 4));
        PresetLayout odd = computeLayout(descriptors, count);
        if (odd.recordSize > 0 && odd.recordSize <= 1 << 16) {
            std::vector<uint8_t> buffer(size_t(odd.recordSize), 0xA5);
            decodeRecord(odd, buffer.data());
            std::vector<uint8_t> copy(buffer.size());
            encodeRecord(odd, buffer.data(), copy.data());
        }
    }
    return 0;
}
