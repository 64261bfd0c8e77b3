/*
 * Decodes the TXTE record, turns a client value into shown text and maps validator codes to
 * outcomes. None of it touches a window, so the edit widget only calls in and acts on the results.
 */
#include "widgets/number_edit_logic.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "data/big_endian_reader.h"

bool readNumberEditRecord(const uint8_t* bytes, size_t length, NumberEditRecord& record) {
    if (!bytes || length < numberEditRecordBytes) return false;
    BigEndianReader in(bytes, numberEditRecordBytes);
    const uint8_t* text = in.bytes(numberEditTextBytes);
    // text[0] counts the characters after it; a count of 32 or more would run past the 32-byte
    // field, so such a record starts empty.
    record.initialText = text[0] < numberEditTextBytes
                             ? std::string(reinterpret_cast<const char*>(text + 1), text[0])
                             : std::string();
    in.skip(16);  // four int16 and two int32 that nothing uses
    for (int32_t& c : record.colourA) c = in.s32();
    for (int32_t& c : record.colourB) c = in.s32();
    record.validatorIndex = in.s32();
    record.validatorArg1 = in.s32();
    record.validatorArg2 = in.s32();
    return true;
}

std::string formatEditValue(int32_t value) {
    // Dividing by 65536 undoes the 16.16 fixed point and ×0.01 undoes the factor 100: −6553600 →
    // −100 → −1 → 10^−1 → "0.100".
    const double shown = std::pow(10.0, value / 65536.0 * 0.01);
    // Values near the top of the range have over 300 digits: size the text, never cut it.
    const int length = std::snprintf(nullptr, 0, "%.3f", shown);
    if (length <= 0) return std::string();
    // One byte more for the terminator snprintf writes; the resize below drops it again.
    std::string text(size_t(length) + 1, '\0');
    std::snprintf(&text[0], text.size(), "%.3f", shown);
    text.resize(size_t(length));
    return text;
}

bool operator==(ValidationOutcome a, ValidationOutcome b) {
    return a.accepted == b.accepted && a.message == b.message;
}

std::ostream& operator<<(std::ostream& out, ValidationOutcome o) {
    return out << (o.accepted ? "accepted" : "rejected") << ", message " << o.message;
}

ValidationOutcome outcomeWhileTyping(int32_t code) {
    switch (code) {
    case 0: return {true, 0};
    // Code 1 falls to the default here, so it rejects without a message.
    case 2: return {false, 1};
    case 3: return {false, 3};
    default: return {false, 0};
    }
}

ValidationOutcome outcomeAtFocusLoss(int32_t code) {
    switch (code) {
    case 0: return {true, 0};
    case 1: return {false, 2};
    case 2: return {false, 1};
    case 3: return {false, 3};
    default: return {false, 0};
    }
}
