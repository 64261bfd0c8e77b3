// The rows of the two callback tables by name, with the kind of function each holds, and the
// value keys each table's value getter answers. Layouts name rows by these names, so a layout
// reads as what it does, and the compiler can refuse a row used in a role its kind cannot play.
// The plug-in's own tables hold the functions; a Win32 test checks that the kinds agree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct NamedRow {
    std::string name;
    int32_t kind;  // callbackChange, callbackPadPicture, …
};

struct CallbackRows {
    std::string table;           // "main" or "browser"
    std::vector<NamedRow> rows;  // by index
    std::vector<std::string> valueKeys;

    // The row's index, or -1 when the table has no row of that name.
    int32_t find(const std::string& name) const;
    bool knowsKey(const std::string& key) const;
};

const CallbackRows& mainCallbackRows();
const CallbackRows& browserCallbackRows();
// Null for a table name that is neither.
const CallbackRows* callbackRowsOf(const std::string& table);
