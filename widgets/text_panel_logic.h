// The text panel without its window: the UTXT record and the text it keeps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/preset_format.h"  // fourCharCode

constexpr uint32_t resourceTypeTextPanel = fourCharCode("UTXT");
constexpr size_t textPanelRecordBytes = 264;
constexpr size_t panelTextLimit = 255;  // what a counted string holds

struct TextPanelRecord {
    int32_t registerIndex = -1;
    int32_t textPainterIndex = -1;
    std::string text;  // empty when the stored length byte is 128 or more
};

// False, and the record left as it was, when fewer than 264 bytes are given. The text is
// converted from the data file's Mac OS Roman unless the system shows it as it is.
bool readTextPanelRecord(const uint8_t* bytes, size_t length, bool convertMacRoman, TextPanelRecord& record);

// A zero-terminated text as the panel keeps it: at most 255 characters; null is empty.
std::string panelText(const char* text);

// text as a counted string (length byte first) in out, cut to 255 characters.
void toCountedString(const std::string& text, uint8_t (&out)[256]);
