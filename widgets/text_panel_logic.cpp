/*
 * Reads the text panel record and moves text between the panel's std::string and counted strings,
 * keeping each text within the 255 characters a counted string holds.
 */
#include "widgets/text_panel_logic.h"

#include <algorithm>
#include <cstring>

#include "data/big_endian_reader.h"
#include "data/mac_roman.h"

bool readTextPanelRecord(const uint8_t* bytes, size_t length, bool convertMacRoman, TextPanelRecord& record) {
    if (!bytes || length < textPanelRecordBytes) return false;
    BigEndianReader in(bytes, textPanelRecordBytes);
    record.registerIndex = in.s32();
    record.textPainterIndex = in.s32();
    // All 256 text bytes are consumed, whatever the length byte says.
    const uint8_t* text = in.bytes(256);
    record.text.clear();
    if (text[0] < 128) {
        record.text.assign(reinterpret_cast<const char*>(text + 1), text[0]);
        if (convertMacRoman && !record.text.empty())
            convertMacRomanText(reinterpret_cast<uint8_t*>(&record.text[0]), record.text.size());
    }
    return true;
}

std::string panelText(const char* text) {
    if (!text) return std::string();
    size_t length = 0;
    while (length < panelTextLimit && text[length]) ++length;  // never past the terminator
    return std::string(text, length);
}

void toCountedString(const std::string& text, uint8_t (&out)[256]) {
    // Longer text is cut: 300 characters give length byte 255 and bytes 1 to 255; bytes past the
    // length are left untouched.
    const size_t length = std::min(text.size(), panelTextLimit);
    out[0] = uint8_t(length);
    std::memcpy(out + 1, text.data(), length);
}
