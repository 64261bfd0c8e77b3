// Sections: shared string lists and pictures; one dialog's compiler (its controls with their
// checks, rules, pages, art and records); the data file; reading the assets folder.
#include "compiler.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "art/art_catalog.h"
#include "art/chrome.h"
#include "data/preset_format.h"  // fourCharCode
#include "dialog/dialog_records.h"
#include "label_metrics.h"
#include "mac_text.h"
#include "tools/writers/button_records.h"
#include "tools/writers/label_records.h"
#include "tools/writers/pad_records.h"
#include "tools/writers/page_group_record.h"
#include "tools/writers/picture_encoder.h"
#include "widgets/callback_table.h"
#include "widgets/control_record.h"

namespace {

// Ids handed out by Pictures for pictures without a fixed id count up from here, one per stored
// picture.
constexpr int16_t firstPictureId = 1000;
// Control rectangles, radio items and their x and y must be multiples of this; for example, x 12
// fails because 12 % 8 is 4.
constexpr int gridStep = 8;
// The dialog and its title bar on a 1024 × 720 screen.
constexpr int largestClientWidth = 1016, largestClientHeight = 680;
// StringLists::encode refuses converted text over this many bytes, so every entry fits a length
// byte.
constexpr int textLimit = 255;
constexpr int panelTextLimit = 127;  // a text panel takes its first text only below 128 characters

// Keeps the x, y, width, height order and narrows each field to 16 bits for the records.
WidgetRect widgetRect(const Rect& r) { return {int16_t(r.x), int16_t(r.y), int16_t(r.width), int16_t(r.height)}; }

// Spells a four-byte kind as four characters, highest byte first, for error messages.
std::string kindName(uint32_t kind) { return {char(kind >> 24), char(kind >> 16), char(kind >> 8), char(kind)}; }

// ---- Shared string lists and pictures ----------------------------------------------------------

class StringLists {
public:
    // The entry's index in the list, from 1; equal texts share one entry. Empty text: -1.
    int32_t index(int32_t list, const std::string& utf8, const std::string& where) {
        // An empty text gets no entry and does not create the list, so a record stores -1 for no
        // text.
        if (utf8.empty()) return -1;
        // Indexing the map creates the list on its first non-empty text, so write emits only lists
        // that were used or set.
        std::vector<std::string>& entries = lists_[list];
        // Entries are compared after conversion, so two UTF-8 texts that give the same Mac Roman
        // bytes share one entry.
        const std::string text = encode(utf8, where);
        auto found = std::find(entries.begin(), entries.end(), text);
        // Positions count from 1: a text found as the third entry returns 3.
        if (found != entries.end()) return int32_t(found - entries.begin()) + 1;
        entries.push_back(text);
        // A new entry's index is the list's new size: the first text of a list returns 1.
        return int32_t(entries.size());
    }

    // Replaces the whole list, so any index handed out earlier for the same list number no longer
    // matches.
    void set(int32_t list, const std::vector<std::string>& utf8, const std::string& where) {
        std::vector<std::string>& entries = lists_[list];
        entries.clear();
        for (const std::string& text : utf8) entries.push_back(encode(text, where));
    }

    // One STR# resource per list, with the list number as its id, in ascending order because the
    // lists sit in a std::map.
    void write(ResourceWriter& writer) const {
        for (const auto& [list, entries] : lists_)
            writer.add(fourCharCode("STR#"), int16_t(list), encodeStringList(entries));
    }

    // Converts to Mac Roman; on failure bad holds the text that had no Mac Roman form, and the
    // limit applies to the converted bytes.
    static std::string encode(const std::string& utf8, const std::string& where) {
        std::string text, bad;
        if (!toMacRoman(utf8, text, bad))
            throw LayoutError(where + ": the text \"" + utf8 + "\" holds \"" + bad +
                              "\", which the plug-in cannot show");
        if (text.size() > size_t(textLimit))
            throw LayoutError(where + ": the text \"" + utf8 + "\" is longer than 255 characters");
        return text;
    }

private:
    // List number to its encoded entries, in index order.
    std::map<int32_t, std::vector<std::string>> lists_;
};

// Paints each distinct picture request once, writes it as a PICT resource, and returns its id;
// later equal requests get the same id.
class Pictures {
public:
    // The fixed map, picture name to the id it must be stored under, is kept as a copy.
    Pictures(ResourceWriter& writer, const std::map<std::string, int16_t>& fixed) : writer_(writer), fixed_(fixed) {}

    // The id of the named picture at the size and on the colour the use asks for.
    int16_t use(ArtRequest request, const std::string& where) {
        // Every use must name art known to the art catalog.
        const NamedArt* named = findNamedArt(request.name);
        if (!named) throw LayoutError(where + ": unknown picture \"" + request.name + "\"");
        // Art with a size of its own ignores the asked size, so callers such as the slider thumb
        // pass 0 x 0 and get the art's own size.
        if (named->width > 0) {
            request.width = named->width;
            request.height = named->height;
        }
        // Only art without a size of its own can reach here with a zero or negative size.
        if (request.width <= 0 || request.height <= 0)
            throw LayoutError(where + ": the picture \"" + request.name + "\" would have no pixels");
        // The key joins name, size and surround colour, for example knob@16x16/10,20,30, so the
        // same art on a panel and on the background becomes two pictures.
        const std::string key = request.name + "@" + std::to_string(request.width) + "x" +
                                std::to_string(request.height) + "/" + std::to_string(request.surround.red) + "," +
                                std::to_string(request.surround.green) + "," + std::to_string(request.surround.blue);
        // A repeated request reuses the stored picture instead of writing it again.
        auto known = ids_.find(key);
        if (known != ids_.end()) return known->second;
        auto fixed = fixed_.find(request.name);
        // A fixed id can be stored once; a second key for the same name, a new size or colour,
        // would need that id twice and is refused.
        if (fixed != fixed_.end() && usedFixed_.count(fixed->second))
            throw LayoutError(where + ": the picture \"" + request.name + "\" has the fixed id " +
                              std::to_string(fixed->second) + " and can be used at one size only");
        // Fixed names take their given id; all others take the next counter value.
        const int16_t id = fixed != fixed_.end() ? fixed->second : nextId_++;
        if (fixed != fixed_.end()) usedFixed_.insert(id);
        // Paints the art at the final size on the asked colour and stores it before the key is
        // recorded.
        store(id, named->paint(request), where);
        ids_[key] = id;
        return id;
    }

    // A picture composed for one place (a dialog's background, a page).
    int16_t add(const Art& art, const std::string& where) {
        // Composed art is never shared: each call takes a new id from the same counter that use
        // draws on.
        const int16_t id = nextId_++;
        store(id, art, where);
        return id;
    }

private:
    // Direct art is encoded in direct colour, all other art as an indexed picture built from its
    // RGB bytes; an encoder error is reported with where in front.
    void store(int16_t id, const Art& art, const std::string& where) {
        std::vector<uint8_t> bytes;
        std::string error;
        // The canvas's pixels as RGB bytes, which both encoders read.
        const std::vector<uint8_t> rgb = art.canvas.rgbBytes();
        const bool ok =
            art.direct ? encodeDirectPicture(art.canvas.width(), art.canvas.height(), rgb.data(), bytes, error)
                       : encodeIndexedPictureFromRgb(art.canvas.width(), art.canvas.height(), rgb.data(), bytes, error);
        if (!ok) throw LayoutError(where + ": " + error);
        // The encoded bytes are moved into the writer under the PICT type and the given id.
        writer_.add(fourCharCode("PICT"), id, std::move(bytes));
    }

    // The writer all pictures go to; it must outlive this object.
    ResourceWriter& writer_;
    // Picture name to its fixed id, gathered from every dialog.
    std::map<std::string, int16_t> fixed_;
    // Fixed ids already stored, so use can refuse a second size of the same fixed picture.
    std::set<int16_t> usedFixed_;
    // Request key to the id of its stored picture.
    std::map<std::string, int16_t> ids_;
    // The next free generated id, shared by use and add.
    int16_t nextId_ = firstPictureId;
};

// ---- One dialog -------------------------------------------------------------------------------

// Kinds that paint their own label; the others get a static label beside them.
bool paintsOwnLabel(uint32_t kind) {
    // Every kind but these four paints its own label; gatherControls gives these four a separate
    // static label.
    return kind != kindTrackPad && kind != kindDrawPad && kind != kindPreviewPane && kind != kindProgressBar;
}

// Kinds whose rectangle is a box the eye lines up: they start on the 8-pixel grid.
bool onGrid(uint32_t kind) {
    // Only these kinds are checked against the 8-pixel grid in buildControl.
    return kind == kindTrackPad || kind == kindSlider || kind == kindToggle || kind == kindPush ||
           kind == kindPaletteSwatch || kind == kindColorSwatch || kind == kindPreviewPane;
}

// The smallest pad each picture row paints into without being cut.
struct PadSize {
    // The callback row's name, matched exactly.
    const char* row;
    int width, height;
};
// Named rows and the pad size each needs; rows not named here go through the prefix rules in
// padSizeOf.
const PadSize padSizes[] = {
    {"sunPositionPad", 76, 76}, {"moonPositionPad", 76, 76}, {"sunGlowPad", 35, 35}, {"moonGlowPad", 35, 35},
    {"moonPhasePad", 35, 35},   {"focalPad", 41, 22},        {"pitchPad", 24, 24},   {"currentPreset", 46, 46},
};

// Exact names win; then rows starting with cell or cloud match by prefix.
PadSize padSizeOf(const std::string& row) {
    for (const PadSize& p : padSizes)
        if (row == p.row) return p;
    // Every row whose name begins with cell needs 46 x 46.
    if (row.rfind("cell", 0) == 0) return {"cell", 46, 46};
    // Rows beginning with cloud need 48 high, and 42 wide when the name holds Altitude, else 48;
    // cloudAltitude gives 42 x 48.
    if (row.rfind("cloud", 0) == 0) return {"cloud", row.find("Altitude") != std::string::npos ? 42 : 48, 48};
    // An unmatched row needs 0 x 0, so any pad size passes the check in buildOwnRecord.
    return {"", 0, 0};
}

// A rectangle a control takes up, with the words that name it in overlap and outside-the-dialog
// errors.
struct Area {
    Rect rect;
    std::string what;
};

// Everything one control writes: its control record, its kind record and its rules, plus the areas
// used for checks.
struct CompiledControl {
    // Points into DialogCompiler::controls_, which no longer changes once gatherControls has run.
    const ControlLayout* layout;
    ControlRecord record{};
    // The resource type of the kind record, which is the control's kind.
    uint32_t ownType = 0;
    std::vector<uint8_t> own;
    // Cleared for kinds without a kind record, so compile writes no kind resource for them.
    bool hasOwn = false;
    // Rectangles checked to lie inside the dialog and not to overlap other controls.
    std::vector<Area> areas;
    std::vector<StoredRule> rules;
};

// Compiles one dialog layout into its template, control records, kind records, rules, page groups
// and setup; a new compiler is made for each dialog.
class DialogCompiler {
public:
    DialogCompiler(const DialogLayout& dialog, const std::vector<DialogLayout>& all, StringLists& strings,
                   Pictures& pictures, const DataFileSources& sources, ResourceWriter& writer)
        : d_(dialog), all_(all), strings_(strings), pictures_(pictures), sources_(sources), writer_(writer) {}

    void compile();

private:
    // Every error names the layout file first.
    [[noreturn]] void fail(const std::string& message) const { throw LayoutError(d_.file + ": " + message); }
    void checkWindow() const;
    void gatherControls();
    void addCaption(ControlLayout owner, int32_t& nextId);
    void addTitle(const PanelLayout& panel, int32_t group, int32_t page, int32_t& nextId);
    int32_t resolve(const std::string& reference, const ControlLayout& from) const;
    const ControlLayout* control(int32_t id) const;
    void checkRow(const ControlLayout& c, int32_t row, int32_t kind, const std::string& role) const;
    Rgb surroundOf(const ControlLayout& c) const;
    int16_t picture(const ControlLayout& c, const std::string& name, int width, int height);
    void buildControl(const ControlLayout& c, CompiledControl& out);
    void buildOwnRecord(const ControlLayout& c, Fields& f, CompiledControl& out);
    int32_t rowOf(Fields& f, const ControlLayout& c, const std::string& field, int32_t kind,
                  const std::string& role) const;
    void checkHelpFits(const std::string& help, const std::string& where) const;
    void buildRules(const ControlLayout& c, CompiledControl& out);
    void checkOverlaps(const std::vector<CompiledControl>& built) const;
    bool liveTogether(const ControlLayout& a, const ControlLayout& b) const;
    std::string pageName(int32_t group, int32_t page) const;
    void writeGroups();
    int16_t composeBackground();
    void drawWells(Canvas& canvas, int32_t group, int32_t page, int dx, int dy) const;
    void writeTemplate(int16_t backgroundPicture);

    // The layout being compiled; all_ holds every dialog, used only to hint where an unknown name
    // belongs.
    const DialogLayout& d_;
    const std::vector<DialogLayout>& all_;
    StringLists& strings_;
    Pictures& pictures_;
    const DataFileSources& sources_;
    ResourceWriter& writer_;
    // Filled by gatherControls: the layout's controls first, then generated captions and panel
    // titles.
    std::vector<ControlLayout> controls_;  // the layout's and the generated labels
    // Control name to id, across every control in controls_.
    std::map<std::string, int32_t> names_;
    // The highest id in controls_, used for the count in the dialog setup.
    int32_t lastId_ = 0;
};

// Checks size and title before anything is written.
void DialogCompiler::checkWindow() const {
    // A zero or negative width or height is refused.
    if (d_.width <= 0 || d_.height <= 0) fail("the dialog has no size");
    // Both sides are checked against the largest client area; a dialog 1020 wide fails even at
    // height 100.
    if (d_.width > largestClientWidth || d_.height > largestClientHeight)
        fail("the dialog is " + std::to_string(d_.width) + " x " + std::to_string(d_.height) +
             "; with its title bar it must fit a 1024 x 720 screen (at most " + std::to_string(largestClientWidth) +
             " x " + std::to_string(largestClientHeight) + ")");
    // Any byte at or above 0x80 means non-ASCII text, which the title cannot show.
    for (char ch : d_.title)
        if (static_cast<unsigned char>(ch) >= 0x80) fail("the title is shown without conversion: plain ASCII only");
}

// The owner is taken by copy because the caller passes an element of controls_, and push_back may
// reallocate and leave a reference dangling.
void DialogCompiler::addCaption(ControlLayout owner, int32_t& nextId) {
    ControlLayout caption;
    caption.where = owner.where + ", its label";
    // Takes the next id after the layout's highest and advances the shared counter.
    caption.id = nextId++;
    caption.kind = kindStaticLabel;
    // The caption's draw, click and hover rectangles all equal the owner's label rectangle.
    caption.rect = caption.hit = caption.hover = owner.label.rect;
    // The label is copied whole, painter included, so the caption paints with the owner's label
    // painter.
    caption.label = owner.label;
    // Pointing at a pad's words explains the pad.
    caption.help = owner.help;
    // The tooltip too is the owner's, so the caption behaves as part of its widget.
    caption.tooltip = owner.tooltip;
    // Same group and page as the owner, so the caption shows and hides with it.
    caption.group = owner.group;
    caption.page = owner.page;
    controls_.push_back(caption);
}

// Makes a static label for a panel title, on the dialog when group is -1, else on the given page.
void DialogCompiler::addTitle(const PanelLayout& panel, int32_t group, int32_t page, int32_t& nextId) {
    ControlLayout title;
    title.where = d_.file + ", panel titled \"" + panel.title + "\"";
    // Titles take ids after the captions, from the same counter.
    title.id = nextId++;
    title.kind = kindStaticLabel;
    title.rect = title.hit = title.hover = panel.titleRect;
    title.label.text = panel.title;
    title.label.rect = panel.titleRect;
    // When the table has no embossedLabel row find gives -1, and buildControl then refuses the
    // title for having no painter.
    title.label.painter = d_.rows->find("embossedLabel");
    // Dialog panels pass group -1 and page 0.
    title.group = group;
    title.page = page;
    controls_.push_back(title);
}

// Checks ids, copies the layout's controls, adds generated captions and titles, then records
// names.
void DialogCompiler::gatherControls() {
    // Ids seen so far; a second control with the same id is refused.
    std::set<int32_t> ids;
    // Starts one below the range, so with no controls the first generated id is firstControl.
    int32_t highest = d_.firstControl - 1;
    for (const ControlLayout& c : d_.controls) {
        // Every layout id must lie within firstControl to lastControl inclusive.
        if (c.id < d_.firstControl || c.id > d_.lastControl)
            throw LayoutError(c.where + ": the id " + std::to_string(c.id) + " is outside the dialog's control range " +
                              std::to_string(d_.firstControl) + " to " + std::to_string(d_.lastControl));
        if (!ids.insert(c.id).second)
            throw LayoutError(c.where + ": another control has the id " + std::to_string(c.id));
        // The highest layout id decides where generated ids begin.
        highest = std::max(highest, c.id);
        controls_.push_back(c);
    }
    // Labels the widgets do not paint themselves, and the panels' titles, take the ids after.
    int32_t nextId = highest + 1;
    // Only the layout's own controls are visited; captions appended in the loop are not.
    const size_t given = controls_.size();
    // Walks by index because addCaption appends to controls_ while the loop runs.
    for (size_t i = 0; i < given; ++i) {
        // This reference is used only before addCaption; afterwards the element is reached again
        // by index.
        ControlLayout& c = controls_[i];
        // A control without label text needs no caption.
        if (c.label.text.empty()) continue;
        // A disabled widget paints its label greyed in a way the dark panels blur; a control a
        // switch can grey keeps a legible label of its own, and shows its state by itself.
        const bool greyable = !c.enabledWhen.empty() || !c.rules.empty();
        // Kinds that do not paint labels, and any control with enabledWhen or rules, move their
        // label to a separate caption.
        if (!paintsOwnLabel(c.kind) || greyable) {
            addCaption(controls_[i], nextId);
            // With its text cleared the widget itself records no label in buildControl.
            controls_[i].label.text.clear();
        }
    }
    // Titles of panels on the dialog itself, with group -1 and page 0.
    for (const PanelLayout& p : d_.panels)
        if (!p.title.empty()) addTitle(p, -1, 0, nextId);
    // Titles of panels on each page, carrying the group's id and the page's index.
    for (const GroupLayout& g : d_.groups)
        for (size_t page = 0; page < g.pages.size(); ++page)
            for (const PanelLayout& p : g.pages[page].panels)
                if (!p.title.empty()) addTitle(p, g.id, int32_t(page), nextId);
    // nextId is one past the last id taken, so this is the highest id in use.
    lastId_ = nextId - 1;
    // Generated captions and titles must also fit the control range; for example, 10 layout
    // controls plus 3 captions starting at 100 need ids up to 112.
    if (lastId_ > d_.lastControl)
        fail("the controls and their labels need ids up to " + std::to_string(lastId_) +
             ", beyond the control range's end " + std::to_string(d_.lastControl));
    // Names are checked once all controls exist; unnamed controls are skipped, and a repeated name
    // is refused.
    for (const ControlLayout& c : controls_)
        if (!c.name.empty() && !names_.emplace(c.name, c.id).second)
            throw LayoutError(c.where + ": another control is named \"" + c.name + "\"");
}

// Linear search over controls_; nullptr when no control has the id.
const ControlLayout* DialogCompiler::control(int32_t id) const {
    for (const ControlLayout& c : controls_)
        if (c.id == id) return &c;
    return nullptr;
}

// Turns a rule's reference into a control id, by name first, then as a decimal id of a control in
// this dialog.
int32_t DialogCompiler::resolve(const std::string& reference, const ControlLayout& from) const {
    auto named = names_.find(reference);
    if (named != names_.end()) return named->second;
    char* end = nullptr;
    // Base-10 parse; end marks where the digits stopped.
    const long id = std::strtol(reference.c_str(), &end, 10);
    // The whole text must be digits: for 12a, end stops at a, so it is no id; empty text is
    // excluded on its own.
    if (end && *end == '\0' && !reference.empty() && control(int32_t(id))) return int32_t(id);
    // Before failing, looks in the other dialogs for the same name or id to say where it lives;
    // the last match found is named.
    std::string elsewhere;
    for (const DialogLayout& other : all_) {
        if (&other == &d_) continue;
        for (const ControlLayout& c : other.controls)
            if (c.name == reference || (end && *end == '\0' && c.id == id))
                elsewhere = " (it is a control of dialog " + std::to_string(other.id) + ")";
    }
    // Every path that reaches here throws.
    throw LayoutError(from.where + ": a rule names \"" + reference + "\", which is no control of dialog " +
                      std::to_string(d_.id) + elsewhere);
}

// Confirms a callback row has the kind a role needs; a negative row means no callback and passes.
void DialogCompiler::checkRow(const ControlLayout& c, int32_t row, int32_t kind, const std::string& role) const {
    if (row < 0) return;
    const NamedRow& r = d_.rows->rows[size_t(row)];
    // The message names both the row's index and its name, for example row 4 (embossedLabel).
    if (r.kind != kind)
        throw LayoutError(c.where + ": row " + std::to_string(row) + " (" + r.name + ") cannot serve as " + role);
}

// A control inside a panel sits on the panel's colour; elsewhere on the dialog's.
Rgb DialogCompiler::surroundOf(const ControlLayout& c) const {
    // Starts with the dialog's panels and switches to the page's panels when the control's group
    // and page exist.
    const std::vector<PanelLayout>* panels = &d_.panels;
    for (const GroupLayout& g : d_.groups)
        if (g.id == c.group && size_t(c.page) < g.pages.size()) panels = &g.pages[size_t(c.page)].panels;
    // Only a rectangle wholly inside a panel counts; one straddling a panel edge gets the dialog's
    // colour.
    for (const PanelLayout& p : *panels)
        if (c.rect.inside(p.rect)) return chrome::panel;
    return chrome::background;
}

// The surround colour feeds the picture key, so placement decides which copy of the art is used.
int16_t DialogCompiler::picture(const ControlLayout& c, const std::string& name, int width, int height) {
    return pictures_.use(ArtRequest{name, width, height, surroundOf(c)}, c.where);
}

// Fills the control record, checks label, help, callbacks, key, grid and bounds, then the kind
// record and rules.
void DialogCompiler::buildControl(const ControlLayout& c, CompiledControl& out) {
    // The pointer stays valid because controls_ is not resized after gatherControls.
    out.layout = &c;
    ControlRecord& r = out.record;
    r.kind = c.kind;
    r.recordId = c.id;
    r.hitRect = widgetRect(c.hit);
    r.drawRect = widgetRect(c.rect);
    r.hoverRect = widgetRect(c.hover);
    // -1 means no label and no label painter for kinds that skip the block below.
    r.labelIndex = -1;
    r.labelPainterIndex = -1;
    // Controls whose label became a caption have empty text here and skip this.
    if (paintsOwnLabel(c.kind) && !c.label.text.empty()) {
        r.labelIndex = strings_.index(stringListLabels, c.label.text, c.where);
        r.labelRect = widgetRect(c.label.rect);
        r.labelPainterIndex = c.label.painter;
        // Checks the painter row's kind; the next line then refuses a missing painter.
        checkRow(c, c.label.painter, callbackLabelPainter, "a label painter");
        if (c.label.painter < 0) throw LayoutError(c.where + ": the label has no painter");
        // A label at x 0 or y 0 is refused, whichever of the two is zero.
        if (c.label.rect.x == 0 || c.label.rect.y == 0)
            throw LayoutError(c.where + ": a label at x 0 or y 0 is never painted");
        // The label's rectangle joins the areas checked for overlap and bounds.
        out.areas.push_back({c.label.rect, "its label"});
    }
    // Checked before indexing, so an overlong help text never enters the list.
    checkHelpFits(c.help, c.where);
    // Empty help and tooltip give -1.
    r.helpIndex = strings_.index(stringListHelp, c.help, c.where);
    r.tooltipIndex = strings_.index(stringListTooltips, c.tooltip, c.where);
    r.onChangeIndex = c.onChange;
    // Negative rows mean no callback; any other row must be a change callback.
    checkRow(c, c.onChange, callbackChange, "a change callback");
    r.valueGetterIndex = c.getter;
    checkRow(c, c.getter, callbackValueGetter, "a value getter");
    // 0 means no value key.
    r.valueKey = 0;
    if (!c.key.empty()) {
        // A key must be exactly four characters and one the dialog's table answers.
        if (c.key.size() != 4 || !d_.rows->knowsKey(c.key))
            throw LayoutError(c.where + ": unknown value key \"" + c.key + "\" of the " + d_.rows->table + " dialog");
        // fourCharacters packs the four characters into the record's 32-bit key.
        r.valueKey = int32_t(fourCharacters(c.key));
    }
    // Both or neither: a getter without a key, or a key with getter -1, is refused.
    if ((c.getter >= 0) != !c.key.empty()) throw LayoutError(c.where + ": a value getter and a value key go together");
    r.pageGroup = c.group;
    r.pageValue = c.page;
    r.enabled = c.enabled ? 1 : 0;
    // The disabled picture is sized to the control's rectangle; -1 when none is named.
    r.disabledPicture = c.disabledArt.empty() ? -1 : picture(c, c.disabledArt, c.rect.width, c.rect.height);

    // Only kinds for which onGrid holds are checked.
    if (onGrid(c.kind) && (c.rect.x % gridStep || c.rect.y % gridStep))
        throw LayoutError(c.where + ": " + describe(c.rect) + " does not start on the 8-pixel grid");
    out.areas.push_back({c.rect, "its rectangle"});
    // Static labels have no click area to collide.
    if (c.kind != kindStaticLabel) out.areas.push_back({c.hit, "its click area"});
    // The frame is the well's rectangle grown by one pixel on each side.
    if (c.well) out.areas.push_back({c.wellRect.grown(1), "its frame"});

    // The kind record's fields are read from the control's own JSON, with errors prefixed by
    // where.
    Fields f(c.own, c.where);
    buildOwnRecord(c, f, out);
    // Runs once buildOwnRecord has read every field the kind uses.
    f.finish();
    // Every area, including those added by the kind record, must lie within the dialog's 0, 0,
    // width, height.
    for (const Area& a : out.areas)
        if (!a.rect.inside(Rect{0, 0, d_.width, d_.height}))
            throw LayoutError(c.where + ": " + a.what + " " + describe(a.rect) + " reaches outside the dialog");
    // Rules come last, after all checks on the control's own record.
    buildRules(c, out);
}

// The help line writes one line and cuts what does not fit.
void DialogCompiler::checkHelpFits(const std::string& help, const std::string& where) const {
    // A control without help passes even if the dialog has no help line.
    if (help.empty()) return;
    if (d_.helpLine.empty()) throw LayoutError(where + ": it has a help text, but the dialog has no help line");
    // Compares the measured pixel width of the help text with the help line's width.
    if (helpTextWidth(help) > d_.helpLine.width)
        throw LayoutError(where + ": the help text \"" + help + "\" is too long for the help line (about " +
                          std::to_string(helpTextWidth(help)) + " of " + std::to_string(d_.helpLine.width) +
                          " pixels)");
}

// A kind record's callback row, by name or index, of the kind its role needs.
int32_t DialogCompiler::rowOf(Fields& f, const ControlLayout& c, const std::string& field, int32_t kind,
                              const std::string& role) const {
    // A string names a row by name and an integer gives its index; anything else counts as -1.
    const nlohmann::json& v = f.raw(field);
    const int32_t row = v.is_string()           ? d_.rows->find(v.get<std::string>())
                        : v.is_number_integer() ? v.get<int32_t>()
                                                : -1;
    // The bounds check lives here because checkRow indexes rows without one; for example, pad 99
    // in a 20-row table is refused.
    if (row < 0 || row >= int32_t(d_.rows->rows.size()))
        f.fail("\"" + field + "\" names no row of the " + d_.rows->table + " table: " + v.dump());
    checkRow(c, row, kind, role);
    return row;
}

// Writes the kind-specific record into out.own and adds the kind's extra areas.
void DialogCompiler::buildOwnRecord(const ControlLayout& c, Fields& f, CompiledControl& out) {
    // Outside any group, a control may overlap a group's rectangle only when overPages is set.
    const bool overPages = f.flag("overPages", false);
    if (!overPages && c.group == -1)
        for (const GroupLayout& g : d_.groups)
            if (c.rect.overlaps(g.rect))
                throw LayoutError(c.where + ": it lies over page group " + std::to_string(g.id) +
                                  ", whose pages would paint over it");
    // The kind record is stored under the kind as its resource type.
    out.ownType = c.kind;
    out.hasOwn = true;
    if (c.kind == kindSlider) {
        SliderRecord s{};
        s.minimum = f.integer("min");
        s.maximum = f.integer("max");
        // The first value defaults to the minimum.
        s.value = f.integer("value", s.minimum);
        const std::string thumb = f.text("thumb");
        const NamedArt* thumbArt = findNamedArt(thumb);
        // Unknown thumb art gives width 0; picture() on the next line refuses the unknown name
        // anyway.
        const int thumbWidth = thumbArt ? thumbArt->width : 0;
        // Asked at 0 x 0, so the thumb takes its art's own size.
        s.thumbPicture = picture(c, thumb, 0, 0);
        s.trackPicture = picture(c, f.text("track"), c.rect.width, c.rect.height);
        // The track origin defaults to the slider's top left, 0, 0.
        const std::vector<int> origin = f.has("trackOrigin") ? f.numbers("trackOrigin", 2) : std::vector<int>{0, 0};
        s.trackOriginX = int16_t(origin[0]);
        s.trackOriginY = int16_t(origin[1]);
        // The default length fills the rectangle past the origin: width 160 with origin x 8 gives
        // 152.
        s.trackLength = int16_t(f.integer("trackLength", c.rect.width - origin[0]));
        // The default value box sits labelGap to the right of the slider, 2 pixels down, 40 by 12.
        const std::vector<int> box = f.has("valueBox")
                                         ? f.numbers("valueBox", 4)
                                         : std::vector<int>{c.rect.right() + labelGap, c.rect.y + 2, 40, 12};
        s.textRect = {int16_t(box[0]), int16_t(box[1]), int16_t(box[2]), int16_t(box[3])};
        s.format = f.integer("format", sliderInteger);
        s.divisor = f.integer("divisor", 1);
        // 0 means no suffix.
        s.suffixIndex = 0;
        if (f.has("suffix")) {
            const std::string suffix = f.text("suffix");
            const auto& list = sources_.sliderSuffixes;
            auto found = std::find(list.begin(), list.end(), suffix);
            if (found == list.end()) f.fail("the suffix \"" + suffix + "\" is not in the slider suffix list");
            // Suffixes are numbered from 1 in the order of the slider suffix list, which
            // compileDataFile writes in that same order.
            s.suffixIndex = int32_t(found - list.begin()) + 1;
        }
        if (s.minimum >= s.maximum) f.fail("the slider's range is empty");
        if (s.value < s.minimum || s.value > s.maximum) f.fail("the first value lies outside the range");
        // The track must be longer than the thumb art's width.
        if (s.trackLength <= thumbWidth) f.fail("the track is no longer than its thumb");
        // Width 160, origin 8, length 152 ends exactly at 160 and passes; length 153 fails.
        if (origin[0] + s.trackLength > c.rect.width) f.fail("the track runs past the slider's rectangle");
        // The value box is painted one pixel beyond its rectangle.
        out.areas.push_back({Rect{box[0], box[1], box[2], box[3]}.grown(1), "its value box"});
        out.own = encodeSliderRecord(s);
    } else if (c.kind == kindToggle) {
        // On and off pictures at the rectangle's size; the state defaults to 0.
        out.own = encodeToggleRecord(ToggleRecord{picture(c, f.text("on"), c.rect.width, c.rect.height),
                                                  picture(c, f.text("off"), c.rect.width, c.rect.height),
                                                  f.integer("state", 0)});
    } else if (c.kind == kindPush) {
        // The pressed picture comes first in the record, then the normal one.
        out.own = encodePushRecord(PushRecord{picture(c, f.text("pressed"), c.rect.width, c.rect.height),
                                              picture(c, f.text("normal"), c.rect.width, c.rect.height)});
    } else if (c.kind == kindRadio) {
        RadioRecord radio;
        const std::string on = f.text("on"), off = f.text("off");
        // Items use the label's painter if it has one, else the embossedLabel row.
        const int32_t painter = c.label.painter >= 0 ? c.label.painter : d_.rows->find("embossedLabel");
        int n = 0;
        Rect first;
        // One item per element of the items array; n counts them from 1.
        for (const auto& json : f.raw("items")) {
            Fields item(json, c.where + ", item " + std::to_string(++n));
            RadioItem ri{};
            const std::string text = item.text("label");
            ri.label = strings_.index(stringListLabels, text, item.where());
            const std::string help = item.text("help", "");
            checkHelpFits(help, item.where());
            ri.help = strings_.index(stringListHelp, help, item.where());
            ri.tooltip = strings_.index(stringListTooltips, item.text("tooltip", ""), item.where());
            const std::vector<int> p = item.numbers("rect", 4);
            const Rect pictureRect{p[0], p[1], p[2], p[3]};
            // The click area defaults to the item's picture rectangle.
            const Rect hit = item.has("hit") ? [&] {
                const std::vector<int> h = item.numbers("hit", 4);
                return Rect{h[0], h[1], h[2], h[3]};
            }()
                                             : pictureRect;
            const int width = labelTextWidth(text);
            const int inset = item.integer("labelInset", -1);
            // Without labelInset the label is centred: picture x 16, width 64 and text width 40
            // give x 28; vertically it sits labelCapMiddle above the picture's middle.
            const Rect labelRect{inset < 0 ? pictureRect.x + (pictureRect.width - width) / 2 : pictureRect.x + inset,
                                 pictureRect.y + pictureRect.height / 2 - labelCapMiddle, width, labelHeight};
            ri.pictureRect = widgetRect(pictureRect);
            ri.hitRect = widgetRect(hit);
            ri.labelRect = widgetRect(labelRect);
            // By default only the first item starts on.
            ri.state = item.integer("state", n == 1 ? 1 : 0);
            item.finish();
            // The first item sets the size, so it is compared with itself and passes.
            if (n == 1) first = pictureRect;
            if (pictureRect.width != first.width || pictureRect.height != first.height)
                item.fail("every item shows the same pictures, so every item has the first item's size");
            // Each item picture starts on the grid, whatever the group's rectangle.
            if (pictureRect.x % gridStep || pictureRect.y % gridStep)
                item.fail(describe(pictureRect) + " does not start on the 8-pixel grid");
            if (!labelRect.inside(pictureRect)) item.fail("the label \"" + text + "\" is wider than its item");
            // Every item's click area must lie within the group's click area.
            if (!hit.inside(c.hit)) item.fail("the item lies outside the group's click area");
            // Each item's picture takes part in the overlap and bounds checks.
            out.areas.push_back({pictureRect, "item " + std::to_string(n)});
            radio.items.push_back(ri);
        }
        if (radio.items.empty()) f.fail("a radio group needs items");
        // Checked once for the whole group, after all items.
        checkRow(c, painter, callbackLabelPainter, "a label painter");
        // The group's record carries the painter used for every item's label.
        out.record.labelPainterIndex = painter;
        // On and off pictures are made at the first item's size, shared by all items.
        radio.onPicture = picture(c, on, first.width, first.height);
        radio.offPicture = picture(c, off, first.width, first.height);
        out.own = encodeRadioRecord(radio);
    } else if (c.kind == kindTrackPad) {
        // The pad row must be a pad picture callback.
        const int32_t pad = rowOf(f, c, "pad", callbackPadPicture, "a pad picture");
        // Looks up the least size the row paints by its name.
        const PadSize need = padSizeOf(d_.rows->rows[size_t(pad)].name);
        if (c.rect.width < need.width || c.rect.height < need.height)
            f.fail("the pad is " + std::to_string(c.rect.width) + " x " + std::to_string(c.rect.height) + "; row " +
                   d_.rows->rows[size_t(pad)].name + " paints " + std::to_string(need.width) + " x " +
                   std::to_string(need.height));
        const int mode = f.integer("mode");
        // Modes outside 0 to 5 are refused.
        if (mode < 0 || mode > 5) f.fail("a pad's mode is 0 to 5");
        const int16_t background = picture(c, f.text("background"), c.rect.width, c.rect.height);
        out.own = encodeTrackPadRecord(TrackPadRecord{pad, background, {0, 0}, mode});
    } else if (c.kind == kindPaletteSwatch) {
        // The palette keeps its art's own size.
        const int16_t palette = picture(c, f.text("palette"), 0, 0);
        // The frame is one pixel wider and taller than the rectangle.
        const int16_t frame = picture(c, f.text("frame"), c.rect.width + 1, c.rect.height + 1);
        out.own = encodePaletteSwatchRecord(PaletteSwatchRecord{palette, frame});
    } else if (c.kind == kindColorSwatch || c.kind == kindStaticLabel) {
        // These two kinds write no kind record.
        out.hasOwn = false;
    } else if (c.kind == kindTextPanel) {
        TextPanelRecord t;
        t.registerIndex = rowOf(f, c, "register", callbackTextRegistration, "a text panel's registration");
        t.textPainterIndex = rowOf(f, c, "painter", callbackLabelPainter, "a text painter");
        const std::string text = f.text("text", "");
        // encode already limits the text to 255 bytes; the panel's stricter limit follows.
        t.text = StringLists::encode(text, c.where);
        if (t.text.size() > size_t(panelTextLimit)) f.fail("a text panel's first text is at most 127 characters");
        out.own = encodeTextPanelRecord(t);
    } else if (c.kind == kindPreviewPane) {
        PreviewPaneRecord p;
        p.registerIndex = rowOf(f, c, "register", callbackPreviewRegistration, "a preview's registration");
        p.rendererIndex = rowOf(f, c, "renderer", callbackPreviewRender, "a preview renderer");
        // The bitmap defaults to 132 x 132.
        const std::vector<int> size = f.has("bitmap") ? f.numbers("bitmap", 2) : std::vector<int>{132, 132};
        p.bitmapWidth = size[0];
        p.bitmapHeight = size[1];
        // The renderer always writes 132 × 132 pixels, whatever the pane holds.
        if (p.bitmapWidth != 132 || p.bitmapHeight != 132 || c.rect.width != 132 || c.rect.height != 132)
            f.fail("the preview must be 132 x 132, the size the renderer writes");
        // The placeholder is sized to the pane's rectangle.
        p.placeholderPicture = picture(c, f.text("placeholder"), c.rect.width, c.rect.height);
        out.own = encodePreviewPaneRecord(p);
    } else {
        // Any kind not handled above is refused.
        f.fail("controls of kind " + kindName(c.kind) +
               " are not used by these dialogs: the tables have no rows for them");
    }
}

// Turns the control's layout rules, then any enabledWhen switch, into stored rules, in that order.
void DialogCompiler::buildRules(const ControlLayout& c, CompiledControl& out) {
    for (const RuleLayout& rule : c.rules) {
        // Rule types outside 0 to 9 are refused.
        if (rule.type < 0 || rule.type > 9) throw LayoutError(c.where + ": rule types are 0 to 9");
        // Both operands resolve to control ids by name or number; op and value are kept as given.
        out.rules.push_back({rule.type, resolve(rule.a, c), resolve(rule.b, c), rule.op, rule.value});
    }
    if (c.enabledWhen.empty()) return;
    // Resolve throws on an unknown name, so by is always an existing control here.
    const int32_t by = resolve(c.enabledWhen, c);
    // control cannot return null here, as resolve only returns ids of controls in this dialog.
    if (control(by)->kind != kindToggle)
        throw LayoutError(c.where + ": it follows \"" + c.enabledWhen + "\", which is not a switch");
    // Each kind's command for disable and enable, as (op, value) of the rule.
    int32_t disableOp, disableValue, enableOp, enableValue;
    // Only sliders and toggles have an (op, value) pair here; other kinds are refused below.
    if (c.kind == kindSlider) {
        disableOp = 0, disableValue = 0, enableOp = 0, enableValue = 2;
    } else if (c.kind == kindToggle) {
        disableOp = 0, disableValue = 0, enableOp = 1, enableValue = 0;
    } else {
        throw LayoutError(c.where + ": a " + kindName(c.kind) +
                          " cannot be greyed out by a switch: its command does not disable it");
    }
    // Both operands are the switch's own id, so the rule depends on that switch alone.
    out.rules.push_back({1, by, by, disableOp, disableValue});  // switch off: disable
    out.rules.push_back({0, by, by, enableOp, enableValue});    // switch on: enable
}

// Only controls on different pages of the same group never show together; for example, group 2
// page 0 and group 2 page 1 give false.
bool DialogCompiler::liveTogether(const ControlLayout& a, const ControlLayout& b) const {
    return a.group == -1 || b.group == -1 || a.group != b.group || a.page == b.page;
}

// Page name for error messages; "every page" for ungrouped controls or an unknown group or page.
std::string DialogCompiler::pageName(int32_t group, int32_t page) const {
    for (const GroupLayout& g : d_.groups)
        if (g.id == group && size_t(page) < g.pages.size()) return "page " + g.pages[size_t(page)].name;
    return "every page";
}

// Compares every pair once, every area against every area, and stops at the first overlap.
void DialogCompiler::checkOverlaps(const std::vector<CompiledControl>& built) const {
    for (size_t i = 0; i < built.size(); ++i)
        for (size_t j = i + 1; j < built.size(); ++j) {
            // Pairs that never share the screen are skipped.
            const ControlLayout& a = *built[i].layout;
            const ControlLayout& b = *built[j].layout;
            if (!liveTogether(a, b)) continue;
            for (const Area& p : built[i].areas)
                for (const Area& q : built[j].areas)
                    if (p.rect.overlaps(q.rect))
                        throw LayoutError(a.where + ": " + p.what + " " + describe(p.rect) + " overlaps " + q.what +
                                          " " + describe(q.rect) + " of " + b.where + " on " +
                                          pageName(a.group == -1 ? b.group : a.group, a.group == -1 ? b.page : a.page));
        }
}

// Paints sunken wells of one group and page, shifted by dx and dy into the canvas's coordinates.
void DialogCompiler::drawWells(Canvas& canvas, int32_t group, int32_t page, int dx, int dy) const {
    // For group -1 every ungrouped well is drawn whatever its page; grouped wells only on their
    // own page.
    for (const ControlLayout& c : controls_)
        if (c.well && c.group == group && (group == -1 || c.page == page))
            chrome::sunkenWell(canvas, Box{c.wellRect.x - dx, c.wellRect.y - dy, c.wellRect.width, c.wellRect.height});
}

// Writes one page group record per group, each page with its picture and control count.
void DialogCompiler::writeGroups() {
    if (d_.groups.empty()) return;
    // Group ids must be consecutive: 3, 4, 5 passes and 3, 5 fails.
    for (size_t k = 0; k < d_.groups.size(); ++k)
        if (d_.groups[k].id != d_.groups[0].id + int32_t(k)) fail("page group ids must follow one another");
    for (const GroupLayout& g : d_.groups) {
        PageGroupRecord record;
        record.groupRect = widgetRect(g.rect);
        record.groupPicture = -1;  // the pages cover the whole group
        for (size_t page = 0; page < g.pages.size(); ++page) {
            const PageLayout& p = g.pages[page];
            const std::string where = d_.file + ", page " + p.name;
            int16_t pictureId;
            // A page naming art gets that art at the group's size on the dialog's colour.
            if (!p.art.empty()) {
                pictureId = pictures_.use(ArtRequest{p.art, g.rect.width, g.rect.height, chrome::background}, where);
            } else {
                // Otherwise the page is composed on the background colour: raised panels shifted
                // to the group's origin, then its wells.
                Art art{Canvas(g.rect.width, g.rect.height, chrome::background), false};
                for (const PanelLayout& panel : p.panels) {
                    // Every panel must lie inside the group's rectangle.
                    if (!panel.rect.inside(g.rect)) throw LayoutError(where + ": a panel reaches outside the group");
                    chrome::raisedPanel(art.canvas, Box{panel.rect.x - g.rect.x, panel.rect.y - g.rect.y,
                                                        panel.rect.width, panel.rect.height});
                }
                drawWells(art.canvas, g.id, int32_t(page), g.rect.x, g.rect.y);
                pictureId = pictures_.add(art, where);
            }
            int32_t count = 0;
            // Counts every control of this page, captions and titles included.
            for (const ControlLayout& c : controls_) count += c.group == g.id && c.page == int32_t(page);
            record.pages.push_back({int32_t(page), count, pictureId});
        }
        // Stored under the group's id.
        writer_.add(resourceTypePageGroup, int16_t(g.id), encodePageGroupRecord(record));
    }
    // After writing, any control naming a group the dialog lacks is refused.
    for (const ControlLayout& c : controls_)
        if (c.group != -1 &&
            std::none_of(d_.groups.begin(), d_.groups.end(), [&](const GroupLayout& g) { return g.id == c.group; }))
            throw LayoutError(c.where + ": its page group is not in the dialog");
}

// Composes the dialog's background: raised panels, ungrouped wells, then the help strip if one is
// set.
int16_t DialogCompiler::composeBackground() {
    Art art{Canvas(d_.width, d_.height, chrome::background), false};
    for (const PanelLayout& p : d_.panels)
        chrome::raisedPanel(art.canvas, Box{p.rect.x, p.rect.y, p.rect.width, p.rect.height});
    // Reads controls_, so gatherControls must run before this when the dialog has controls.
    drawWells(art.canvas, -1, 0, 0, 0);
    if (!d_.helpStrip.empty()) {
        const Box strip{d_.helpStrip.x, d_.helpStrip.y, d_.helpStrip.width, d_.helpStrip.height};
        // The help strip is drawn last, over panels and wells.
        chrome::raisedPanel(art.canvas, strip, chrome::background, chrome::helpStrip);
    }
    // Each call stores a new picture.
    return pictures_.add(art, d_.file + ", background");
}

void DialogCompiler::writeTemplate(int16_t backgroundPicture) {
    // Template rectangles are top, left, bottom, right, unlike the x, y, width, height order of
    // layouts.
    auto itemRect = [](const Rect& r) {
        return ItemRect{int16_t(r.y), int16_t(r.x), int16_t(r.bottom()), int16_t(r.right())};
    };
    std::vector<DitlItem> items;
    for (const ItemLayout& item : d_.items) {
        // Every template item must lie within the dialog.
        if (!item.rect.inside(Rect{0, 0, d_.width, d_.height}))
            fail("a template item " + describe(item.rect) + " reaches outside the dialog");
        // Button titles are checked byte by byte: none may be 0x80 or above.
        if (item.kind == ItemLayout::button) {
            for (char ch : item.text)
                if (static_cast<unsigned char>(ch) >= 0x80)
                    fail("button titles are shown without conversion: ASCII only");
            items.push_back(ditlText(ditlButton, itemRect(item.rect), item.text));
        } else if (item.kind == ItemLayout::picture) {
            // A picture item takes its art at the item's size on the dialog's colour.
            const int16_t id =
                pictures_.use(ArtRequest{item.art, item.rect.width, item.rect.height, chrome::background},
                              d_.file + ", picture item");
            items.push_back(ditlPictureItem(itemRect(item.rect), id));
        } else {
            // Any other item becomes a user item with no data.
            items.push_back(DitlItem{itemRect(item.rect), ditlUser, {}});
        }
    }
    // Last, so that it is drawn first and the buttons stay on top of it.
    if (backgroundPicture >= 0)
        items.push_back(ditlPictureItem(itemRect(Rect{0, 0, d_.width, d_.height}), backgroundPicture));
    // The template's bounds start at 0, 0 and span the dialog; the template, its item list and the
    // dialog share the dialog's id.
    writer_.add(fourCharCode("DLOG"), int16_t(d_.id),
                encodeDialog(ItemRect{0, 0, int16_t(d_.height), int16_t(d_.width)}, d_.title, int16_t(d_.id)));
    writer_.add(fourCharCode("DITL"), int16_t(d_.id), encodeItemList(items));
}

// Runs the checks and writes in order: window, controls, background, template, control records,
// groups, then setup and help line.
void DialogCompiler::compile() {
    checkWindow();
    // Without a callback table only the template and background are written; controls or groups
    // are then refused.
    if (!d_.rows) {
        if (!d_.controls.empty() || !d_.groups.empty()) fail("controls need a callback table");
        writeTemplate(d_.background ? composeBackground() : -1);
        return;
    }
    // Any idle row given is refused.
    if (d_.idleRow >= 0) fail("neither callback table has an idle row");
    // Must run before the background, whose wells come from controls_.
    gatherControls();
    const int16_t background = d_.background ? composeBackground() : -1;
    writeTemplate(background);

    // Sized once, so the pointers each entry keeps into controls_ stay valid.
    std::vector<CompiledControl> built(controls_.size());
    for (size_t i = 0; i < controls_.size(); ++i) buildControl(controls_[i], built[i]);
    // Runs once every control's areas are known.
    checkOverlaps(built);
    // After buildControl so that each page's count includes every control.
    writeGroups();
    // For each control: its record, its kind record when it has one, and its rules when there are
    // any, all under the control's id.
    for (const CompiledControl& c : built) {
        std::vector<uint8_t> bytes(controlRecordBytes);
        writeControlRecord(c.record, bytes.data());
        writer_.add(resourceTypeControl, int16_t(c.layout->id), bytes);
        if (c.hasOwn) writer_.add(c.ownType, int16_t(c.layout->id), c.own);
        if (!c.rules.empty()) writer_.add(resourceTypeRules, int16_t(c.layout->id), encodeRules(c.rules));
    }
    // A given init row must be a dialog init callback.
    if (d_.initRow >= 0 && d_.rows->rows[size_t(d_.initRow)].kind != callbackDialogInit)
        fail("the init row " + d_.rows->rows[size_t(d_.initRow)].name + " is not a dialog init");
    // The count spans firstControl to lastId_: first 100 and last 117 give 18; groups are given as
    // their first id and their number.
    DialogSetup setup{d_.firstControl, lastId_ - d_.firstControl + 1,           -1,
                      d_.initRow,      d_.groups.empty() ? 0 : d_.groups[0].id, int32_t(d_.groups.size())};
    writer_.add(resourceTypeDialogSetup, int16_t(d_.id), encodeDialogSetup(setup));
    if (!d_.helpLine.empty()) {
        // The help line's rectangle must lie within the help strip.
        if (!d_.helpLine.inside(d_.helpStrip)) fail("the help line's text must lie inside its strip");
        writer_.add(resourceTypeHelpLine, int16_t(d_.id), encodeHelpLineRect(widgetRect(d_.helpLine)));
    }
}

}  // namespace

// ---- The data file ----------------------------------------------------------------------------

void compileDataFile(const DataFileSources& sources, ResourceWriter& writer) {
    // Fixed picture ids from every dialog; when two dialogs give one name different ids, the first
    // dialog's id is kept.
    std::map<std::string, int16_t> fixed;
    // Each dialog id may be used by one layout only.
    std::set<int32_t> dialogIds;
    for (const DialogLayout& d : sources.dialogs) {
        if (!dialogIds.insert(d.id).second)
            throw LayoutError(d.file + ": another layout is dialog " + std::to_string(d.id));
        fixed.insert(d.fixedPictures.begin(), d.fixedPictures.end());
    }
    // One string store and one picture store for all dialogs, so texts and pictures are shared
    // across dialogs.
    StringLists strings;
    Pictures pictures(writer, fixed);
    // The version resource has id 1; the minor number goes in the high half of its byte, so minor
    // 2 gives 0x20.
    writer.add(fourCharCode("vers"), 1,
               encodeVersion(uint8_t(sources.versionMajor), uint8_t(sources.versionMinor << 4),
                             StringLists::encode(sources.shortVersion, "version"),
                             StringLists::encode(sources.longVersion, "version")));
    // Dialogs compile in the order of sources.dialogs, which decides the generated picture ids.
    for (const DialogLayout& d : sources.dialogs)
        DialogCompiler(d, sources.dialogs, strings, pictures, sources, writer).compile();
    // The list sizes are checked only after every dialog has compiled.
    if (sources.inputErrors.size() != 3) throw LayoutError("the input-error list holds entries 1 to 3");
    strings.set(stringListInputErrors, sources.inputErrors, "input errors");
    if (sources.messages.size() != 2) throw LayoutError("the message list holds entries 1 and 2");
    strings.set(stringListMessages, sources.messages, "messages");
    // Written in the file's order, which the suffix indexes in slider records count from 1.
    strings.set(stringListSuffixes, sources.sliderSuffixes, "slider suffixes");
    // Written last, after every dialog has added its texts.
    strings.write(writer);
}

// ---- The assets folder ------------------------------------------------------------------------

namespace {

// Reads a text file's lines, dropping empty ones, so entry numbers count only non-empty lines.
std::vector<std::string> readLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    // A file that cannot be opened is refused by its path.
    if (!in) throw LayoutError(path.string() + ": cannot be read");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

// Reads every dialog layout and the string files below the given assets folder.
DataFileSources readDataFileSources(const std::string& assetsFolder) {
    namespace fs = std::filesystem;
    DataFileSources sources;
    const fs::path root(assetsFolder);
    std::vector<fs::path> layouts;
    // Only files ending in .json under dialogs are read.
    for (const auto& entry : fs::directory_iterator(root / "dialogs"))
        if (entry.path().extension() == ".json") layouts.push_back(entry.path());
    // Sorting by path keeps the order fixed whatever order the directory lists them in.
    std::sort(layouts.begin(), layouts.end());
    for (const fs::path& path : layouts) sources.dialogs.push_back(readDialogLayout(path.string()));
    // Each string file is read by readLines, so blank lines never become entries.
    sources.inputErrors = readLines(root / "strings" / "input-errors.txt");
    sources.messages = readLines(root / "strings" / "messages.txt");
    sources.sliderSuffixes = readLines(root / "strings" / "slider-suffixes.txt");
    const std::vector<std::string> version = readLines(root / "strings" / "version.txt");
    // version.txt must hold exactly two non-empty lines.
    if (version.size() != 2) throw LayoutError("strings/version.txt: the short version, then the long one");
    sources.shortVersion = version[0];
    sources.longVersion = version[1];
    return sources;
}
