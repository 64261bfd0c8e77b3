/*
 * Tests the preset JSON bridge. presetToJson exports a bank record with a thumbnail name,
 * parsePresetJson reads text into a document, and jsonToPreset turns the document back into a
 * record. Refusals name the JSON pointer and the range that was broken. The tests check that a
 * full-length Latin-1 name and the parameter block survive a round trip, that numeric fields take
 * only values within their range, and that very deep nesting fails with a "nested more than"
 * error.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "preset_json.h"

using nlohmann::json;

namespace {

PresetRecord samplePreset() {
    PresetRecord record{};
    record.parameters = defaultParameters();
    // Every byte of name is filled, leaving no terminator, so the round trip must treat the name
    // as exactly its full size rather than as a C string.
    std::memset(record.name, 'A', sizeof record.name);
    record.name[0] = char(0xE9);  // é: Latin-1 in the bank, two bytes of UTF-8 in the file
    return record;
}

// Export as text and import again, as the bank commands do.
bool roundTrip(const std::string& text, PresetRecord& record, std::string& error) {
    std::istringstream in(text);
    json document;
    std::string thumbnail;
    // Both steps share error, and the conversion runs only if parsing succeeded.
    return parsePresetJson(in, document, error) && jsonToPreset(document, record, thumbnail, error);
}

}  // namespace

TEST(PresetJson, NameFillingAllSixtyFourBytesComesBackTheSame) {
    const PresetRecord original = samplePreset();
    PresetRecord back;
    std::string error;
    ASSERT_TRUE(roundTrip(presetToJson(original, "p.png").dump(2), back, error)) << error;
    EXPECT_EQ(std::memcmp(back.name, original.name, sizeof back.name), 0);
    // Every byte of the parameter block must come back, not just the fields that were compared by
    // name.
    EXPECT_EQ(std::memcmp(&back.parameters, &original.parameters, sizeof back.parameters), 0);

    json tooLong = presetToJson(original, "p.png");
    // One more character than the exported full-length name, which must be refused.
    tooLong["name"] = tooLong["name"].get<std::string>() + "A";
    EXPECT_FALSE(roundTrip(tooLong.dump(), back, error));
    EXPECT_NE(error.find("at most 64 characters"), std::string::npos) << error;
}

TEST(PresetJson, IntegerFieldsTakeWholeNumbersOfTheirRangeOnly) {
    const struct {
        const char* field;
        const char* value;  // JSON text
        const char* message;  // empty: accepted
    } cases[] = {
        {"/seed", "2147483647", ""},
        {"/seed", "-2147483648", ""},
        {"/seed", "18446744073709551615", "/seed must be a whole number from -2147483648 to 2147483647"},
        {"/seed", "2147483648", "/seed must be a whole number from -2147483648 to 2147483647"},
        {"/seed", "-2147483649", "/seed must be a whole number"},
        {"/seed", "1.5", "/seed must be a whole number"},
        {"/seed", "3.0", "/seed must be a whole number"},
        {"/seed", "1e3", "/seed must be a whole number"},
        {"/seed", "\"5\"", "/seed must be a whole number"},
        {"/seed", "null", "/seed must be a whole number"},
        {"/sunEnabled", "32768", "/sunEnabled must be a whole number from -32768 to 32767"},
        {"/sunColor/colorTag", "4294967306", "/sunColor/colorTag must be a whole number from -2147483648"},
        {"/sunAura", "1e39", "/sunAura must be a number within the float range"},
        {"/sunAura", "\"infinite\"", "/sunAura must be a number within the float range"},
    };
    const std::string exported = presetToJson(samplePreset(), "p.png").dump();
    for (const auto& c : cases) {
        json document = json::parse(exported);
        // Each case replaces the one field its pointer names in a fresh copy of the export, so
        // only that field is invalid. "/sunColor/colorTag" reaches a member nested inside
        // sunColor.
        document[json::json_pointer(c.field)] = json::parse(c.value);
        PresetRecord record;
        std::string error;
        const bool accepted = roundTrip(document.dump(), record, error);
        // An empty message marks an accepted case. find of an empty string matches at position 0,
        // so the next check then passes whatever error holds.
        EXPECT_EQ(accepted, *c.message == 0) << c.field << " = " << c.value << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.field << " = " << c.value << ": " << error;
    }
}

TEST(PresetJson, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    for (const char* open : {"{\"a\":", "["}) {
        const std::string close = open[0] == '[' ? "]" : "}";
        std::string text;
        // 100000 levels of objects or arrays wrapped around a single 1, built once for each kind
        // of bracket.
        for (int i = 0; i < 100000; ++i) text += open;
        text += "1";
        for (int i = 0; i < 100000; ++i) text += close;
        std::istringstream in(text);
        json document;
        std::string error;
        EXPECT_FALSE(parsePresetJson(in, document, error)) << open;
        EXPECT_NE(error.find("nested more than"), std::string::npos) << error;
    }
}
