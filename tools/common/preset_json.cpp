#include "preset_json.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <set>
#include <vector>

#include "data/mac_roman.h"
#include "integer_argument.h"
#include "sky_fields.h"

using nlohmann::json;

namespace {

// A preset nests four deep (document, layers, one layer, its colour).
constexpr int deepestNesting = 8;

// Where each field of the table lives in the JSON document, by the parameter block's own names.
std::vector<std::string> fieldPointers() {
    static const char* const layerFields[] = {"layerColor", "altitude", "thickness", "coverage", "contrast",
                                              "scaleX", "scaleY", "rotation", "driftSpeed", "morphSpeed"};
    std::vector<std::string> names = {
        "/version", "/reserved1", "/reserved2", "/reserved3", "/reserved4", "/skyUnit", "/seed", "/time",
        "/sunColor", "/sunDirection/0", "/sunDirection/1", "/sunDirection/2", "/sunAura", "/sunAuraColor",
        "/moonColor", "/moonDirection/0", "/moonDirection/1", "/moonDirection/2", "/moonAura",
        "/moonAuraColor", "/moonPhase", "/moonTilt", "/skyColor", "/groundColor", "/sunsetColor",
        "/rainbowIntensity", "/hazeColor", "/hazeHeight", "/hazeDistance", "/hazeIntensity", "/fogColor",
        "/fogBottom", "/fogTop", "/fogDistance", "/fogIntensity"};
    for (int layer = 0; layer < 4; ++layer) {
        for (const char* field : layerFields) names.push_back("/layers/" + std::to_string(layer) + "/" + field);
    }
    for (const char* name : {"/cameraFocal", "/cameraPitch", "/sunEnabled", "/moonEnabled", "/rainbowEnabled",
                             "/hazeEnabled", "/fogEnabled", "/layerEnabled/0", "/layerEnabled/1",
                             "/layerEnabled/2", "/layerEnabled/3", "/dialogMode"})
        names.push_back(name);
    return names;  // one per entry 0-86; the thumbnail and name are handled apart
}

// The shortest decimal that reads back as the same float, so files stay readable.
json floatValue(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    return std::strtod(floatText(value).c_str(), nullptr);
}

bool readFloat(const std::string& field, const json& value, float& out, std::string& error) {
    // Past the float range the conversion is undefined; such a number is refused, not stored as
    // infinity.
    if (value.is_number() && std::fabs(value.get<double>()) <= FLT_MAX) {
        out = float(value.get<double>());
        return true;
    }
    if (value == "nan" || value == "inf" || value == "-inf") {
        out = value == "nan" ? NAN : value == "inf" ? INFINITY : -INFINITY;
        return true;
    }
    error = field + " must be a number within the float range, \"nan\", \"inf\" or \"-inf\", not " + value.dump();
    return false;
}

// Integers go through the CLI's one integer reader, as the JSON text of the number: a fraction,
// an exponent or a number past the field's range is refused, never wrapped.
template <typename Integer>
bool readInteger(const std::string& field, const json& value, Integer& out, std::string& error) {
    int64_t number = 0;
    if (!parseInteger(field, value.dump(), std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max(),
                      number, error))
        return false;
    out = Integer(number);
    return true;
}

// The same into a field of the record, in its native width.
template <typename Integer>
bool storeInteger(const std::string& field, const json& value, uint8_t* at, std::string& error) {
    Integer word = 0;
    const bool ok = readInteger(field, value, word, error);
    std::memcpy(at, &word, sizeof word);
    return ok;
}

constexpr const char* colorParts[] = {"colorTag", "red", "green", "blue", "colorSpare"};

}  // namespace

json presetToJson(const PresetRecord& record, const std::string& thumbnailName) {
    const PresetLayout layout = computeLayout(presetFieldTable, presetFieldCount);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    const std::vector<std::string> pointers = fieldPointers();
    json document = json::object();
    const std::string name = presetName(record);
    document["name"] = windowsTextToUtf8(reinterpret_cast<const uint8_t*>(name.data()), name.size());
    for (size_t i = 0; i < pointers.size(); ++i) {
        const uint8_t* at = bytes + layout.offsets[i];
        json::json_pointer pointer(pointers[i]);
        switch (presetFieldTable[i].type) {
            case FieldFloat: {
                float value;
                std::memcpy(&value, at, 4);
                document[pointer] = floatValue(value);
                break;
            }
            case FieldInt32: {
                int32_t value;
                std::memcpy(&value, at, 4);
                document[pointer] = value;
                break;
            }
            case FieldInt16: {
                int16_t value;
                std::memcpy(&value, at, 2);
                document[pointer] = value;
                break;
            }
            case FieldColor: {
                ColorParam color;
                std::memcpy(&color, at, sizeof color);
                document[pointer] = json{{"colorTag", color.colorTag}, {"red", floatValue(color.red)},
                                         {"green", floatValue(color.green)}, {"blue", floatValue(color.blue)},
                                         {"colorSpare", floatValue(color.colorSpare)}};
                break;
            }
            default: break;
        }
    }
    document["thumbnail"] = thumbnailName;
    return document;
}

bool parsePresetJson(std::istream& in, json& document, std::string& error) {
    // The parser itself keeps its nesting on the heap; what is deeper than a preset is dropped
    // as it is read, so neither the parser nor anything walking the result recurses far.
    bool tooDeep = false;
    const json::parser_callback_t keepShallow = [&tooDeep](int depth, json::parse_event_t, json&) {
        if (depth <= deepestNesting) return true;
        tooDeep = true;
        return false;
    };
    document = json::parse(in, keepShallow, false);
    if (document.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (tooDeep) {
        error = "nested more than " + std::to_string(deepestNesting) + " deep; a preset is not";
        document = json();
        return false;
    }
    return true;
}

bool jsonToPreset(const json& document, PresetRecord& record, std::string& thumbnailName, std::string& error) {
    if (!document.is_object()) {
        error = "a preset must be a JSON object";
        return false;
    }
    // Every key must be one we write: a misspelt field would otherwise silently keep a zero.
    PresetRecord blank{};
    std::set<std::string> expected;
    const json expectedLeaves = presetToJson(blank, "").flatten();
    for (const auto& entry : expectedLeaves.items()) expected.insert(entry.key());
    const json leaves = document.flatten();
    for (const auto& entry : leaves.items()) {
        if (!expected.count(entry.key())) {
            error = "unknown field " + entry.key();
            return false;
        }
    }
    for (const std::string& key : expected) {
        if (!document.contains(json::json_pointer(key))) {
            error = "missing field " + key;
            return false;
        }
    }

    const PresetLayout layout = computeLayout(presetFieldTable, presetFieldCount);
    auto* bytes = reinterpret_cast<uint8_t*>(&record);
    std::memset(&record, 0, sizeof record);
    const std::vector<std::string> pointers = fieldPointers();
    for (size_t i = 0; i < pointers.size(); ++i) {
        uint8_t* at = bytes + layout.offsets[i];
        const std::string& field = pointers[i];
        const json& value = document.at(json::json_pointer(field));
        bool ok = true;
        switch (presetFieldTable[i].type) {
            case FieldFloat: {
                float number = 0;
                ok = readFloat(field, value, number, error);
                std::memcpy(at, &number, 4);
                break;
            }
            case FieldInt32: ok = storeInteger<int32_t>(field, value, at, error); break;
            case FieldInt16: ok = storeInteger<int16_t>(field, value, at, error); break;
            case FieldColor: {
                ColorParam color{};
                float* parts[] = {&color.red, &color.green, &color.blue, &color.colorSpare};
                ok = readInteger(field + "/" + colorParts[0], value.at(colorParts[0]), color.colorTag, error);
                for (int part = 0; ok && part < 4; ++part)
                    ok = readFloat(field + "/" + colorParts[part + 1], value.at(colorParts[part + 1]), *parts[part],
                                   error);
                std::memcpy(at, &color, sizeof color);
                break;
            }
            default: break;
        }
        if (!ok) return false;
    }

    if (!document.at("name").is_string()) {
        error = "field /name must be a string";
        return false;
    }
    // Names are Windows text in the bank: Latin-1 characters only. A name may fill the whole
    // field, without a final zero, as the plug-in's own banks may hold one.
    const std::string& utf8 = document.at("name").get_ref<const std::string&>();
    std::string name;
    for (size_t i = 0; i < utf8.size(); ++i) {
        uint8_t c = uint8_t(utf8[i]);
        if (c < 0x80) {
            name += char(c);
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size() && (uint8_t(utf8[i + 1]) & 0xC0) == 0x80) {
            name += char((c & 0x03) << 6 | (uint8_t(utf8[++i]) & 0x3F));
        } else {
            error = "the name holds a character a bank cannot store";
            return false;
        }
    }
    if (name.size() > sizeof record.name || name.find('\0') != std::string::npos) {
        error = "the name must be at most " + std::to_string(sizeof record.name) + " characters without zero bytes";
        return false;
    }
    std::memcpy(record.name, name.data(), name.size());
    if (!document.at("thumbnail").is_string()) {
        error = "field /thumbnail must name a PNG file";
        return false;
    }
    thumbnailName = document.at("thumbnail").get<std::string>();
    return true;
}
