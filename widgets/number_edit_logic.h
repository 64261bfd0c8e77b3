// The number edit without its window: the TXTE record, how a client value is shown, and what
// each answer of the client's validator leads to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "data/preset_format.h"  // fourCharCode

constexpr uint32_t resourceTypeNumberEdit = fourCharCode("TXTE");
constexpr size_t numberEditRecordBytes = 84;
constexpr size_t numberEditTextBytes = 32;  // a counted string: at most 31 characters

struct NumberEditRecord {
    std::string initialText;  // empty when the stored length byte is 32 or more
    int32_t colourA[3] = {};  // components on a 16-bit scale, as stored
    int32_t colourB[3] = {};
    int32_t validatorIndex = -1;
    int32_t validatorArg1 = 0;
    int32_t validatorArg2 = 0;
};

// False, and the record left as it was, when fewer than 84 bytes are given. A record the file
// lacks must not bind a validator: index 0 would name a row of another shape.
bool readNumberEditRecord(const uint8_t* bytes, size_t length, NumberEditRecord& record);

// The text shown for client value v: v is 16.16 fixed point holding 100 × log10 of the number,
// shown with three decimals (0 → "1.000", 6553600 → "10.000").
std::string formatEditValue(int32_t value);

// What a validator answer leads to: accepted goes to onChange; otherwise the entry of string
// list 132 to show as a warning (0: none).
struct ValidationOutcome {
    bool accepted;
    int32_t message;
};
bool operator==(ValidationOutcome a, ValidationOutcome b);
std::ostream& operator<<(std::ostream& out, ValidationOutcome outcome);

// While typing, code 1 (a number not finished yet) stays silent; when the field is left it is
// an error like the others. Codes outside 0..3 reject without a message.
ValidationOutcome outcomeWhileTyping(int32_t code);
ValidationOutcome outcomeAtFocusLoss(int32_t code);
