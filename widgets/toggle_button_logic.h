// The toggle button without a window: its TOGG record and its state.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t toggleRecordBytes = 12;

struct ToggleRecord {
    int32_t onPicture, offPicture;
    int32_t state;  // initial: 0 off, anything else on
};

// Every field zero when the bytes are fewer than a whole record.
ToggleRecord readToggleRecord(const uint8_t* bytes, size_t length);

enum : int32_t { toggleDisable = 0, toggleEnable = 1, toggleTurnOff = 2, toggleTurnOn = 3 };

// Command's operation on the state and the enabled flag; other operations change nothing.
void applyToggleCommand(int32_t operation, int32_t& state, int32_t& enabled);
