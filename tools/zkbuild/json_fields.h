// Reading a layout's JSON objects field by field: each read names the field and the object in
// its error, and an object must have been read whole, so a misspelt field is refused instead
// of silently ignored.
#pragma once

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// What a bad layout throws; the message names the file and the control or field.
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Fields {
public:
    Fields(const nlohmann::json& object, std::string where);

    const std::string& where() const { return where_; }
    bool has(const std::string& name) const;
    const nlohmann::json& raw(const std::string& name);
    int integer(const std::string& name);
    int integer(const std::string& name, int fallback);
    std::string text(const std::string& name);
    std::string text(const std::string& name, const std::string& fallback);
    bool flag(const std::string& name, bool fallback);
    // Four numbers x, y, width, height.
    std::vector<int> numbers(const std::string& name, size_t count);
    // Every field of the object was read.
    void finish() const;
    [[noreturn]] void fail(const std::string& message) const;

private:
    const nlohmann::json& object_;
    std::string where_;
    std::set<std::string> read_;
};
