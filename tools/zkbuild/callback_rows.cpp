/*
 * Builds the two callback tables, main and browser, as ordered lists of named rows, each with a
 * callback kind, together with the value keys each table knows. A row's index is its position in
 * the list, so the order of pushes fixes what find returns. The trailing comments give the main
 * table's index ranges. Each table is built once on first use and kept as a static, and
 * callbackRowsOf picks one by its name.
 */
#include "callback_rows.h"

#include <algorithm>

#include "widgets/callback_table.h"

namespace {

// The per-layer families: one row each for layers 1 to 4, in that order.
void addLayerRows(std::vector<NamedRow>& rows, const std::string& what, int32_t kind) {
    // The names run cloud1 to cloud4 with the suffix appended, at four consecutive indices:
    // "Switch" gives cloud1Switch to cloud4Switch.
    for (int n = 1; n <= 4; ++n) rows.push_back({"cloud" + std::to_string(n) + what, kind});
}

// Both tables open with the same five rows.
CallbackRows opening(const char* table) {
    // These five rows take indices 0 to 4 in both tables, with the same names and kinds.
    CallbackRows t;
    t.table = table;
    t.rows = {{"tooltips", callbackChange},
              {"init", callbackDialogInit},
              {"boxedLabel", callbackLabelPainter},
              {"value", callbackValueGetter},
              {"embossedLabel", callbackLabelPainter}};
    return t;
}

CallbackRows buildMain() {
    CallbackRows t = opening("main");
    // After the five opening rows, these ten take indices 5 to 14, so the switch rows begin at 15.
    auto& r = t.rows;
    r.insert(r.end(), {{"skyColour", callbackChange},
                       {"rainbow", callbackChange},
                       {"sunColour", callbackChange},
                       {"moonColour", callbackChange},
                       {"sunGlowColour", callbackChange},
                       {"moonGlowColour", callbackChange},
                       {"sunSide", callbackChange},
                       {"moonSide", callbackChange},
                       {"haze", callbackChange},
                       {"fog", callbackChange}});
    addLayerRows(r, "Switch", callbackChange);  // 15-18
    for (const char* name : {"settingsPage", "restartPreview", "fogColour", "fogAmount", "fogBottom", "fogTop",
                             "fogVisibility", "hazeColour", "hazeAmount", "hazeHeight", "hazeVisibility"})
        r.push_back({name, callbackChange});              // 19-29
    addLayerRows(r, "Colour", callbackChange);            // 30-33
    addLayerRows(r, "Drift", callbackChange);             // 34-37
    addLayerRows(r, "Morph", callbackChange);             // 38-41
    addLayerRows(r, "ContrastPad", callbackPadPicture);   // 42-45
    addLayerRows(r, "ThicknessPad", callbackPadPicture);  // 46-49
    addLayerRows(r, "CoveragePad", callbackPadPicture);   // 50-53
    addLayerRows(r, "RotationPad", callbackPadPicture);   // 54-57
    addLayerRows(r, "ScalePad", callbackPadPicture);      // 58-61
    addLayerRows(r, "AltitudePad", callbackPadPicture);   // 62-65
    // With these, the main table ends at 83 rows.
    r.insert(r.end(), {{"statusText", callbackTextRegistration},
                       {"plainLabel", callbackLabelPainter},
                       {"padReleased", callbackChange},
                       {"sunPositionPad", callbackPadPicture},
                       {"moonPositionPad", callbackPadPicture},
                       {"sunGlowPad", callbackPadPicture},
                       {"moonGlowPad", callbackPadPicture},
                       {"moonPhasePad", callbackPadPicture},
                       {"previewRegistration", callbackPreviewRegistration},
                       {"previewRender", callbackPreviewRender},
                       {"groundColour", callbackChange},
                       {"focalPad", callbackPadPicture},
                       {"pitchPad", callbackPadPicture},
                       {"presets", callbackChange},
                       {"about", callbackChange},
                       {"help", callbackChange},
                       {"panorama", callbackChange}});  // 66-82
    // There are twenty-four fixed keys, and the loop below adds sixteen per-layer keys, forty in
    // all.
    t.valueKeys = {"CARA", "LARA", "SUNC", "SUAC", "SUNT", "MONC", "MOAC", "MONT", "SKYC", "GRDC", "SSKC", "SRAI",
                   "HAZC", "HAZZ", "HAZD", "HAZI", "HAZE", "FOGC", "FOG1", "FOG2", "FOGD", "FOGI", "FOGT", "SPHC"};
    for (int n = 1; n <= 4; ++n)
        for (const char* pattern : {"L#CR", "L#SP", "L#TS", "LAY#"}) {
            std::string key = pattern;
            // The layer digit replaces '#': layer 2 gives L2CR, L2SP, L2TS and LAY2. Keys are
            // appended layer by layer, not pattern by pattern.
            std::replace(key.begin(), key.end(), '#', char('0' + n));
            t.valueKeys.push_back(key);
        }
    return t;
}

CallbackRows buildBrowser() {
    CallbackRows t = opening("browser");
    auto& r = t.rows;
    r.insert(r.end(), {{"captionText", callbackTextRegistration},
                       {"nothing", callbackChange},
                       {"raisedLabel", callbackLabelPainter}});
    // After the five opening rows and three fixed rows, cells 0 to 15 take indices 8 to 23, so
    // currentPreset ends the table at index 29.
    for (int cell = 0; cell < 16; ++cell) r.push_back({"cell" + std::to_string(cell), callbackPadPicture});
    r.insert(r.end(), {{"selectBank", callbackChange},
                       {"rowUp", callbackChange},
                       {"rowDown", callbackChange},
                       {"addPreset", callbackChange},
                       {"deletePreset", callbackChange},
                       {"currentPreset", callbackPadPicture}});
    t.valueKeys = {"BANK"};
    return t;
}

}  // namespace

// Linear search from the top, returning the first row with the exact name, or -1 when no row has
// it.
int32_t CallbackRows::find(const std::string& name) const {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name == name) return int32_t(i);
    return -1;
}

// An exact, case-sensitive linear match against the table's value keys.
bool CallbackRows::knowsKey(const std::string& key) const {
    return std::find(valueKeys.begin(), valueKeys.end(), key) != valueKeys.end();
}

const CallbackRows& mainCallbackRows() {
    // Built on the first call only; C++ runs the initialisation of a function-local static once,
    // even when threads call it together.
    static const CallbackRows rows = buildMain();
    return rows;
}

const CallbackRows& browserCallbackRows() {
    static const CallbackRows rows = buildBrowser();
    return rows;
}

// Only the exact names "main" and "browser" are known; any other name gives nullptr, which callers
// have to check.
const CallbackRows* callbackRowsOf(const std::string& table) {
    if (table == "main") return &mainCallbackRows();
    if (table == "browser") return &browserCallbackRows();
    return nullptr;
}
