/*
 * Turns one dialog's JSON document into a DialogLayout. Reader reads the top-level fields in a
 * fixed order: first the callback table, so later rows can be named, then groups, and only after
 * them the panels, controls and repeats that may name their pages. Controls have their common
 * fields parsed, and every other field is kept raw in own for the kind's own reader. Any bad field
 * throws LayoutError naming the file and the control.
 */
#include "layout.h"

#include <fstream>
#include <sstream>

#include "data/preset_format.h"  // fourCharCode
#include "label_metrics.h"

namespace {

// The fields every control has; anything else belongs to its kind's own record.
const char* const commonFields[] = {"id",    "name",    "kind",     "rect",        "hit",    "hover",
                                    "label", "help",    "tooltip",  "onChange",    "getter", "key",
                                    "page",  "enabled", "disabled", "enabledWhen", "rules",  "well"};

// Takes exactly four whole numbers, in the order x, y, width, height.
Rect rectOf(Fields& f, const std::string& name) {
    const std::vector<int> v = f.numbers(name, 4);
    return Rect{v[0], v[1], v[2], v[3]};
}

// "{n}" in every string of the document becomes the repeat's value.
nlohmann::json substitute(const nlohmann::json& in, const std::string& value) {
    // The search resumes after the inserted value, so a value that itself contains "{n}" is not
    // replaced again. For example, "knob {n}" with "3" becomes "knob 3".
    if (in.is_string()) {
        std::string s = in.get<std::string>();
        for (size_t at = s.find("{n}"); at != std::string::npos; at = s.find("{n}", at + value.size()))
            s.replace(at, 3, value);
        return s;
    }
    if (in.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& v : in) out.push_back(substitute(v, value));
        return out;
    }
    if (in.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        // Only values are substituted; keys are copied as they are.
        for (auto it = in.begin(); it != in.end(); ++it) out[it.key()] = substitute(it.value(), value);
        return out;
    }
    // Numbers, booleans and null pass through unchanged.
    return in;
}

// Fills d_ while it reads. top_ keeps a reference to the document, so the document must outlive
// the Reader. defaultPainter_ stays -1 until the table block reads "labelPainter".
class Reader {
public:
    Reader(const nlohmann::json& document, const std::string& file) : file_(file), top_(document, file) {}

    DialogLayout read();

private:
    void readHelpLine(Fields& f);
    void readItems(const nlohmann::json& items);
    void readGroups(const nlohmann::json& groups);
    void readPanel(const nlohmann::json& json, const std::string& where);
    void readControl(const nlohmann::json& json);
    void readRepeat(const nlohmann::json& json, const std::string& where);
    int32_t row(Fields& f, const std::string& field);
    void place(const std::string& page, const std::string& where, int32_t& group, int32_t& index) const;
    LabelLayout label(Fields& f, const Rect& rect, uint32_t kind);

    std::string file_;
    Fields top_;
    DialogLayout d_;
    int32_t defaultPainter_ = -1;
};

// Returns -1 when the field is absent. Otherwise it accepts a row index or a row name. With a
// five-row table, index 5 fails. Any use needs d_.rows, so the table must already have been read.
int32_t Reader::row(Fields& f, const std::string& field) {
    if (!f.has(field)) return -1;
    const nlohmann::json& v = f.raw(field);
    if (!d_.rows) f.fail("\"" + field + "\" names a callback row, but the dialog has no callback table");
    if (v.is_number_integer()) {
        const int32_t index = v.get<int32_t>();
        if (index < 0 || index >= int32_t(d_.rows->rows.size()))
            f.fail("row " + std::to_string(index) + " is not a row of the " + d_.rows->table + " table (" +
                   std::to_string(d_.rows->rows.size()) + " rows)");
        return index;
    }
    if (!v.is_string()) f.fail("\"" + field + "\" must name a callback row");
    const int32_t index = d_.rows->find(v.get<std::string>());
    if (index < 0) f.fail("unknown row \"" + v.get<std::string>() + "\" of the " + d_.rows->table + " table");
    return index;
}

// The first group, in reading order, that has a page of that name wins. The results go out through
// group and index.
void Reader::place(const std::string& page, const std::string& where, int32_t& group, int32_t& index) const {
    for (const GroupLayout& g : d_.groups)
        for (size_t p = 0; p < g.pages.size(); ++p)
            if (g.pages[p].name == page) {
                group = g.id;
                index = int32_t(p);
                return;
            }
    throw LayoutError(where + ": unknown page \"" + page + "\"");
}

// A bare string is shorthand for {"text": ...}. Without "place", the side is left when "x" is
// given, right for TOGG and PUSH, and below otherwise. "at" overrides any side. A label without a
// "label" field comes back default-constructed.
LabelLayout Reader::label(Fields& f, const Rect& rect, uint32_t kind) {
    LabelLayout l;
    if (!f.has("label")) return l;
    nlohmann::json json = f.raw("label");
    if (json.is_string()) {
        nlohmann::json object = nlohmann::json::object();
        object["text"] = json;
        json = object;
    }
    Fields lf(json, f.where() + ", label");
    l.text = lf.text("text");
    // The label's own painter row, else the dialog's default, else -1.
    l.painter = lf.has("painter") ? row(lf, "painter") : defaultPainter_;
    const int width = labelTextWidth(l.text);
    // This centres the capitals on the control. A rect at y 100 with height 20 gives top 100 + 10
    // - 4 = 106.
    const int top = rect.y + rect.height / 2 - labelCapMiddle;
    // Switches and buttons are read with their words after them; pads with theirs below.
    const bool after = kind == fourCharCode("TOGG") || kind == fourCharCode("PUSH");
    const std::string side = lf.text("place", lf.has("x") ? "left" : after ? "right" : "below");
    if (lf.has("at")) {
        const std::vector<int> at = lf.numbers("at", 2);
        l.rect = {at[0], at[1], width, labelHeight};
    } else if (side == "left") {
        l.rect = {lf.integer("x"), top, width, labelHeight};
    } else if (side == "right") {
        l.rect = {rect.right() + labelGap, top, width, labelHeight};
    } else if (side == "below") {
        // The label is centred under the control. At x 50 with width 40 and a text 20 wide, the
        // label's x is 50 + (40 - 20) / 2 = 60.
        l.rect = {rect.x + (rect.width - width) / 2, rect.bottom() + labelGap - 2, width, labelHeight};
    } else {
        lf.fail("\"place\" must be left, right or below");
    }
    lf.finish();
    return l;
}

// Both "strip" and "text" are required, and nothing else is allowed.
void Reader::readHelpLine(Fields& f) {
    Fields h(f.raw("helpLine"), file_ + ", helpLine");
    d_.helpStrip = rectOf(h, "strip");
    d_.helpLine = rectOf(h, "text");
    h.finish();
}

// Items are numbered from 1 in messages. "button" takes precedence over "picture", and an item
// with neither is a user item. Its "user" flag is read only so that finish accepts it; its value
// is ignored.
void Reader::readItems(const nlohmann::json& items) {
    int n = 0;
    for (const auto& json : items) {
        Fields f(json, file_ + ", item " + std::to_string(++n));
        ItemLayout item;
        item.rect = rectOf(f, "rect");
        if (f.has("button")) {
            item.kind = ItemLayout::button;
            item.text = f.text("button");
        } else if (f.has("picture")) {
            item.kind = ItemLayout::picture;
            item.art = f.text("picture");
        } else {
            item.kind = ItemLayout::user;
            f.flag("user", true);
        }
        f.finish();
        d_.items.push_back(item);
    }
}

// "pages" is required, and a page's art defaults to empty. Messages name the group by its id.
void Reader::readGroups(const nlohmann::json& groups) {
    for (const auto& json : groups) {
        Fields f(json, file_ + ", group");
        GroupLayout g;
        g.id = f.integer("id");
        g.rect = rectOf(f, "rect");
        for (const auto& pageJson : f.raw("pages")) {
            Fields p(pageJson, file_ + ", group " + std::to_string(g.id) + ", page");
            PageLayout page;
            page.name = p.text("name");
            page.art = p.text("art", "");
            p.finish();
            g.pages.push_back(page);
        }
        f.finish();
        d_.groups.push_back(g);
    }
}

void Reader::readPanel(const nlohmann::json& json, const std::string& where) {
    Fields f(json, where);
    PanelLayout panel;
    panel.rect = rectOf(f, "rect");
    panel.title = f.text("title", "");
    // The title is placed at a fixed inset from the panel's corner. Its width comes from the label
    // font, so an empty title is 0 wide.
    panel.titleRect = {panel.rect.x + panelTitleInset, panel.rect.y + panelTitleTop, labelTextWidth(panel.title),
                       labelHeight};
    // A panel with a page goes onto that page of its group; otherwise it belongs to the whole
    // dialog.
    if (f.has("page")) {
        const std::string page = f.text("page");
        int32_t group = -1, index = 0;
        place(page, where, group, index);
        for (GroupLayout& g : d_.groups)
            if (g.id == group) g.pages[size_t(index)].panels.push_back(panel);
    } else {
        d_.panels.push_back(panel);
    }
    f.finish();
}

// c.where is built from the raw JSON before any checked read, so even a failure reading "id" names
// the control. The id is dumped as JSON, or shown as "?" when absent. finish is not called here:
// fields outside commonFields go into own instead.
void Reader::readControl(const nlohmann::json& json) {
    ControlLayout c;
    const std::string idText = json.contains("id") ? json["id"].dump() : "?";
    const std::string nameText =
        json.contains("name") && json["name"].is_string() ? " (" + json["name"].get<std::string>() + ")" : "";
    c.where = file_ + ", control " + idText + nameText;
    Fields f(json, c.where);
    c.id = f.integer("id");
    c.name = f.text("name", "");
    const std::string kind = f.text("kind");
    // Kinds are exactly four characters, for example "TOGG".
    if (kind.size() != 4) f.fail("a kind is four characters");
    c.kind = fourCharacters(kind);
    c.rect = rectOf(f, "rect");
    c.hit = f.has("hit") ? rectOf(f, "hit") : c.rect;
    // hit defaults to rect, and hover defaults to hit.
    c.hover = f.has("hover") ? rectOf(f, "hover") : c.hit;
    c.label = label(f, c.rect, c.kind);
    c.help = f.text("help", "");
    c.tooltip = f.text("tooltip", "");
    c.onChange = row(f, "onChange");
    c.key = f.text("key", "");
    // Without an explicit getter, a control with a key uses the table's "value" row, which find
    // may not have. Otherwise the getter is -1.
    c.getter = f.has("getter") ? row(f, "getter") : (c.key.empty() || !d_.rows ? -1 : d_.rows->find("value"));
    if (f.has("page")) place(f.text("page"), c.where, c.group, c.page);
    c.enabled = f.flag("enabled", true);
    c.disabledArt = f.text("disabled", "");
    c.enabledWhen = f.text("enabledWhen", "");
    if (f.has("rules"))
        for (const auto& r : f.raw("rules")) {
            Fields rf(r, c.where + ", rule");
            RuleLayout rule;
            rule.type = rf.integer("type");
            // a and b may each be text or a whole number, and both are kept as text. For example,
            // 7 becomes "7".
            rule.a = rf.raw("a").is_string() ? rf.text("a") : std::to_string(rf.integer("a"));
            rule.b = rf.raw("b").is_string() ? rf.text("b") : std::to_string(rf.integer("b"));
            rule.op = rf.integer("op");
            rule.value = rf.integer("value");
            rf.finish();
            c.rules.push_back(rule);
        }
    // These kinds default to a well. A "well" array sets the well and its rectangle; a "well" flag
    // sets only whether there is one, and the rectangle stays the control's.
    const bool framedKind = c.kind == fourCharCode("TRAK") || c.kind == fourCharCode("COPP") ||
                            c.kind == fourCharCode("COLP") || c.kind == fourCharCode("CCPP") ||
                            c.kind == fourCharCode("UTXT");
    c.wellRect = c.rect;
    if (f.has("well") && f.raw("well").is_array()) {
        c.well = true;
        c.wellRect = rectOf(f, "well");
    } else {
        c.well = f.flag("well", framedKind);
    }
    c.own = nlohmann::json::object();
    // The loop runs over the raw JSON, so own holds the fields as written.
    for (auto it = json.begin(); it != json.end(); ++it) {
        bool common = false;
        for (const char* name : commonFields) common = common || it.key() == name;
        if (!common) c.own[it.key()] = it.value();
    }
    d_.controls.push_back(std::move(c));
}

// All fields are read and checked by finish before "values" is checked. For each value, in order,
// the panels are read first and then the controls, with {n} substituted. A non-string value is
// dumped, so 3 stands as "3".
void Reader::readRepeat(const nlohmann::json& json, const std::string& where) {
    Fields f(json, where);
    const nlohmann::json& values = f.raw("values");
    const int idStep = f.integer("idStep", 0);
    const nlohmann::json panels = f.has("panels") ? f.raw("panels") : nlohmann::json::array();
    const nlohmann::json controls = f.has("controls") ? f.raw("controls") : nlohmann::json::array();
    f.finish();
    if (!values.is_array() || values.empty()) f.fail("\"values\" must list what {n} stands for");
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string value = values[i].is_string() ? values[i].get<std::string>() : values[i].dump();
        for (const auto& p : panels) readPanel(substitute(p, value), where + " " + value + ", panel");
        for (const auto& c : controls) {
            nlohmann::json copy = substitute(c, value);
            // Only an integer id is offset. With id 200 and idStep 10, the third value (i = 2)
            // gives 220. The default step of 0 leaves every copy with the same id.
            if (copy.contains("id") && copy["id"].is_number_integer())
                copy["id"] = copy["id"].get<int>() + int(i) * idStep;
            readControl(copy);
        }
    }
}

// The order matters. The table comes before any row lookup, and groups come before panels,
// controls and repeats, because place searches d_.groups.
DialogLayout Reader::read() {
    Fields& f = top_;
    d_.file = file_;
    d_.id = f.integer("dialog");
    d_.title = f.text("title", "");
    const std::vector<int> size = f.numbers("size", 2);
    d_.width = size[0];
    d_.height = size[1];
    if (f.has("table")) {
        const std::string table = f.text("table");
        d_.rows = callbackRowsOf(table);
        if (!d_.rows) f.fail("unknown callback table \"" + table + "\"");
        // A dialog with a table must give its control range. The init and idle rows are optional
        // and stay -1 when absent.
        const std::vector<int> range = f.numbers("controlRange", 2);
        d_.firstControl = range[0];
        d_.lastControl = range[1];
        d_.initRow = row(f, "init");
        d_.idleRow = row(f, "idle");
        defaultPainter_ = row(f, "labelPainter");
    }
    if (f.has("helpLine")) readHelpLine(f);
    if (f.has("items")) readItems(f.raw("items"));
    d_.background = f.flag("background", false);
    // Maps each art name to a picture id the program fixes. Each id is narrowed to int16_t.
    if (f.has("pictures"))
        for (auto it = f.raw("pictures").begin(); it != f.raw("pictures").end(); ++it) {
            if (!it.value().is_number_integer()) f.fail("a fixed picture id must be a whole number");
            d_.fixedPictures[it.key()] = int16_t(it.value().get<int>());
        }
    if (f.has("groups")) readGroups(f.raw("groups"));
    if (f.has("panels")) {
        int n = 0;
        for (const auto& p : f.raw("panels")) readPanel(p, file_ + ", panel " + std::to_string(++n));
    }
    if (f.has("controls"))
        for (const auto& c : f.raw("controls")) readControl(c);
    if (f.has("repeat")) {
        int n = 0;
        for (const auto& r : f.raw("repeat")) readRepeat(r, file_ + ", repeat " + std::to_string(++n));
    }
    // Any top-level field not read by now is refused.
    f.finish();
    return d_;
}

}  // namespace

// The first character goes in the highest byte, and a shorter text is padded with spaces. For
// example, "ab" packs as 'a', 'b', ' ', ' '. Only the first four characters are used.
uint32_t fourCharacters(const std::string& four) {
    uint32_t code = 0;
    for (size_t i = 0; i < 4; ++i) code = code << 8 | (i < four.size() ? uint8_t(four[i]) : uint8_t(' '));
    return code;
}

// For example, {1, 2, 3, 4} gives "(1, 2, 3 x 4)".
std::string describe(const Rect& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    return out.str();
}

// file is only the name used in messages and stored as d_.file.
DialogLayout parseDialogLayout(const nlohmann::json& document, const std::string& file) {
    return Reader(document, file).read();
}

// An unreadable file is reported with its full path. Later messages use only the part after the
// last '/', so "assets/dialogs/main.json" is reported as "main.json".
DialogLayout readDialogLayout(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw LayoutError(path + ": cannot be read");
    nlohmann::json document;
    try {
        in >> document;
    } catch (const nlohmann::json::exception& e) {
        throw LayoutError(path + ": not JSON: " + e.what());
    }
    const size_t slash = path.find_last_of('/');
    return parseDialogLayout(document, slash == std::string::npos ? path : path.substr(slash + 1));
}
