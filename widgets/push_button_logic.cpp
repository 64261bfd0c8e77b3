/*
 * Decodes the 8-byte PUSH record: the pressed picture, then the normal picture, both big-endian.
 * Both stay zero when the bytes are short.
 */
#include "widgets/push_button_logic.h"

#include "data/big_endian_reader.h"

PushRecord readPushRecord(const uint8_t* bytes, size_t length) {
    PushRecord r{};
    if (!bytes || length < pushRecordBytes) return r;
    BigEndianReader in(bytes, pushRecordBytes);
    r.pressedPicture = in.s32();
    r.normalPicture = in.s32();
    return r;
}
