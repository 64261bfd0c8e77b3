/*
 * Wraps one JSON object and reads it field by field, throwing LayoutError with the object's
 * location before every message. Each successful read goes through raw, which records the field's
 * name, and finish then refuses any field never read. Call finish only after the last read.
 */
#include "json_fields.h"

Fields::Fields(const nlohmann::json& object, std::string where) : object_(object), where_(std::move(where)) {
    if (!object_.is_object()) throw LayoutError(where_ + ": expected an object");
}

bool Fields::has(const std::string& name) const { return object_.contains(name); }

// Only raw marks a field as read. has alone does not, so a field that was only tested still counts
// as unknown in finish.
const nlohmann::json& Fields::raw(const std::string& name) {
    if (!has(name)) fail("the field \"" + name + "\" is missing");
    read_.insert(name);
    return object_.at(name);
}

int Fields::integer(const std::string& name) {
    const nlohmann::json& value = raw(name);
    if (!value.is_number_integer()) fail("\"" + name + "\" must be a whole number");
    return value.get<int>();
}

// A fallback is returned without touching the field. A field that is present must still have the
// right type, or the read fails.
int Fields::integer(const std::string& name, int fallback) { return has(name) ? integer(name) : fallback; }

std::string Fields::text(const std::string& name) {
    const nlohmann::json& value = raw(name);
    if (!value.is_string()) fail("\"" + name + "\" must be text");
    return value.get<std::string>();
}

std::string Fields::text(const std::string& name, const std::string& fallback) {
    return has(name) ? text(name) : fallback;
}

bool Fields::flag(const std::string& name, bool fallback) {
    if (!has(name)) return fallback;
    const nlohmann::json& value = raw(name);
    if (!value.is_boolean()) fail("\"" + name + "\" must be true or false");
    return value.get<bool>();
}

// out reaches count only when the array has exactly count entries and all of them are integers.
// For example, [1, 2, "3", 4] collects three numbers and fails.
std::vector<int> Fields::numbers(const std::string& name, size_t count) {
    const nlohmann::json& value = raw(name);
    std::vector<int> out;
    if (value.is_array() && value.size() == count)
        for (const auto& v : value)
            if (v.is_number_integer()) out.push_back(v.get<int>());
    if (out.size() != count) fail("\"" + name + "\" must be " + std::to_string(count) + " whole numbers");
    return out;
}

// Refuses the first field, in the object's own order, that no read recorded.
void Fields::finish() const {
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (!read_.count(it.key())) fail("unknown field \"" + it.key() + "\"");
}

void Fields::fail(const std::string& message) const { throw LayoutError(where_ + ": " + message); }
