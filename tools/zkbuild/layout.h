// A dialog as its layout file describes it, after reading: controls by id and kind with their
// rectangles, texts, callback rows, value keys, pages and rules; the panels and pages the art
// is composed from; the template items. Reading resolves what one file can resolve by itself
// (row names, page names, repeated blocks); the compiler checks the rest across dialogs.
//
//   geometry ................. Rect
//   controls ................. LabelLayout, RuleLayout, ControlLayout
//   art and pages ............ PanelLayout, PageLayout, GroupLayout, ItemLayout
//   the dialog ............... DialogLayout, readDialogLayout
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "callback_rows.h"
#include "json_fields.h"

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool overlaps(const Rect& o) const {
        return !empty() && !o.empty() && x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    bool inside(const Rect& o) const { return x >= o.x && y >= o.y && right() <= o.right() && bottom() <= o.bottom(); }
    Rect grown(int by) const { return {x - by, y - by, width + 2 * by, height + 2 * by}; }
};
std::string describe(const Rect& r);

// The big-endian value of four characters, as kind codes and value keys are stored.
uint32_t fourCharacters(const std::string& four);

struct LabelLayout {
    std::string text;  // empty: no label
    Rect rect;         // where the painter writes; x and y non-zero
    int32_t painter = -1;
};

// A rule as written: the controls by reference (an id or a name), resolved by the compiler.
struct RuleLayout {
    int32_t type = 0;
    std::string a, b;
    int32_t op = 0, value = 0;
};

struct ControlLayout {
    std::string where;  // "main.json, control 133" for messages
    int32_t id = 0;
    std::string name;
    uint32_t kind = 0;
    Rect rect, hit, hover;
    LabelLayout label;
    std::string help, tooltip;
    int32_t onChange = -1, getter = -1;
    std::string key;  // four characters, or empty
    int32_t group = -1, page = 0;
    bool enabled = true;
    std::string disabledArt;
    std::string enabledWhen;  // a switch's reference: greyed while it is off
    std::vector<RuleLayout> rules;
    bool well = false;                              // the art draws a sunken well around wellRect
    Rect wellRect;                                  // the rectangle unless the layout gives one
    nlohmann::json own = nlohmann::json::object();  // the kind's own fields, read by its record writer
};

struct PanelLayout {
    Rect rect;
    std::string title;
    Rect titleRect;  // where the title's label goes
};

struct PageLayout {
    std::string name;
    std::string art;  // a named picture drawn over the page's panels, or empty
    std::vector<PanelLayout> panels;
};

struct GroupLayout {
    int32_t id = 0;
    Rect rect;
    std::vector<PageLayout> pages;
};

// A template item: a native button, a picture, or a user item (a position only).
struct ItemLayout {
    enum Kind { button, picture, user } kind = user;
    Rect rect;
    std::string text;  // button title
    std::string art;   // picture
};

struct DialogLayout {
    std::string file;
    int32_t id = 0;
    std::string title;
    int width = 0, height = 0;
    const CallbackRows* rows = nullptr;          // null: a dialog without controls (the about box)
    int32_t firstControl = 0, lastControl = -1;  // the GUIs range
    int32_t initRow = -1, idleRow = -1;
    Rect helpLine;   // LCDS: where the help text is written
    Rect helpStrip;  // the light strip drawn under it
    std::vector<ItemLayout> items;
    bool background = false;          // a composed picture of the whole dialog, last template item
    std::vector<PanelLayout> panels;  // on the background
    std::vector<GroupLayout> groups;
    std::vector<ControlLayout> controls;
    std::map<std::string, int16_t> fixedPictures;  // art name → the PICT id the program asks for
};

// Reads one layout file; throws LayoutError naming the file and the control or field.
DialogLayout readDialogLayout(const std::string& path);
DialogLayout parseDialogLayout(const nlohmann::json& document, const std::string& file);
