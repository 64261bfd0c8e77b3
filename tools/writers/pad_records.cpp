/*
 * Encodes each pad and swatch record as its fields in order, each a big-endian 32-bit word, so a
 * record takes four bytes per field.
 */
#include "tools/writers/pad_records.h"

#include "tools/writers/resource_writer.h"

namespace {

std::vector<uint8_t> encodeFields(std::initializer_list<int32_t> fields) {
    std::vector<uint8_t> out;
    for (int32_t f : fields) appendBigEndian32(out, uint32_t(f));
    return out;
}

}  // namespace

std::vector<uint8_t> encodeTrackPadRecord(const TrackPadRecord& r) {
    // Five words, 20 bytes; the unused fields are written as they are stored.
    return encodeFields({r.padCallbackIndex, r.backgroundPicture, r.unused[0], r.unused[1], r.mode});
}

std::vector<uint8_t> encodeDrawPadRecord(const DrawPadRecord& r) {
    // Seven words, 28 bytes, in the order shown.
    return encodeFields({r.bitmapWidth, r.bitmapHeight, r.unused, r.pressIndex, r.spareIndex, r.releaseIndex,
                         r.registerIndex});
}

std::vector<uint8_t> encodePaletteSwatchRecord(const PaletteSwatchRecord& r) {
    return encodeFields({r.palettePicture, r.framePicture});
}

std::vector<uint8_t> encodeClientColorSwatchRecord(const ClientColorSwatchRecord& r) {
    return encodeFields({r.framePicture, r.askIndex});
}
