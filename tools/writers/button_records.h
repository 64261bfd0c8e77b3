// Writers of the slider, toggle, push-button and radio-group records (SLID, TOGG, PUSH, RADI),
// big-endian as the widgets read them: for the data file and the tests' fixtures.
#pragma once

#include <cstdint>
#include <vector>

#include "widgets/push_button_logic.h"
#include "widgets/radio_group_logic.h"
#include "widgets/slider_logic.h"
#include "widgets/toggle_button_logic.h"

std::vector<uint8_t> encodeSliderRecord(const SliderRecord& record);
std::vector<uint8_t> encodeToggleRecord(const ToggleRecord& record);
std::vector<uint8_t> encodePushRecord(const PushRecord& record);
// The item count is written from the items given.
std::vector<uint8_t> encodeRadioRecord(const RadioRecord& record);
