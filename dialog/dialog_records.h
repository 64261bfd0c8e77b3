// The records the dialog itself reads besides its template: GUIs (controls, callbacks and page
// groups of the dialog), LCDS (the help line's rectangle) and SCRI (a control's rules). Each is
// size-checked before any field is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/preset_format.h"  // fourCharCode
#include "widgets/widget_rect.h"

constexpr uint32_t resourceTypeDialogSetup = fourCharCode("GUIs");
constexpr uint32_t resourceTypeHelpLine = fourCharCode("LCDS");
constexpr uint32_t resourceTypeRules = fourCharCode("SCRI");

struct DialogSetup {
    int32_t firstControlId;
    int32_t controlCount;
    int32_t idleCallbackIndex;  // -1 none
    int32_t initCallbackIndex;  // -1 none
    int32_t firstGroupId;
    int32_t groupCount;
};

// A rule as stored: the controls by id, resolved by the dialog.
struct StoredRule {
    int32_t type, controlA, controlB, op, value;
};

// False for fewer than 24 bytes, or counts no dialog could hold.
bool readDialogSetup(const uint8_t* bytes, size_t length, DialogSetup& setup);
// A short or missing record reads as all zeros (no help line).
WidgetRect readHelpLineRect(const uint8_t* bytes, size_t length);
// The rules the record really holds: a count beyond its bytes is cut to what is there.
std::vector<StoredRule> readRules(const uint8_t* bytes, size_t length);

// Writers, for the tools that build data files.
std::vector<uint8_t> encodeDialogSetup(const DialogSetup& setup);
std::vector<uint8_t> encodeHelpLineRect(WidgetRect rect);
std::vector<uint8_t> encodeRules(const std::vector<StoredRule>& rules);
