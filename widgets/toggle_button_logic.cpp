/*
 * Decodes a toggle button's 12-byte record as three big-endian 32-bit fields. It also maps a
 * command's operation onto the button's state or enabled flag, without touching a window.
 */
#include "widgets/toggle_button_logic.h"

#include "data/big_endian_reader.h"

ToggleRecord readToggleRecord(const uint8_t* bytes, size_t length) {
    ToggleRecord r{};
    if (!bytes || length < toggleRecordBytes) return r;
    BigEndianReader in(bytes, toggleRecordBytes);
    r.onPicture = in.s32();
    r.offPicture = in.s32();
    r.state = in.s32();
    return r;
}

void applyToggleCommand(int32_t operation, int32_t& state, int32_t& enabled) {
    switch (operation) {
    case toggleDisable: enabled = 0; break;
    case toggleEnable: enabled = 1; break;
    case toggleTurnOff: state = 0; break;
    case toggleTurnOn: state = 1; break;
    default: break;
    }
}
