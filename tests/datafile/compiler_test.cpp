// The data file's compiler over small layouts: what it refuses, with a message naming the
// control, and the records it writes for what the layout only says in words (a switch that
// greys a slider, controls that share a place on different pages).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "art/chrome.h"
#include "compiler.h"
#include "data/resource_file.h"
#include "data/shared_palette.h"
#include "dialog/dialog_records.h"
#include "tools/writers/picture_encoder.h"
#include "unit/scratch_folder.h"

namespace {

using nlohmann::json;

// One page group of two pages: a switch and the slider it governs on the first.
json baseDialog() {
    // The switch (100) and the slider it greys (101) both sit on page one of group 134. Their ids
    // lie within controlRange 100–199, and every coordinate is a multiple of 8, so this layout
    // compiles as it stands. Each refusal case below changes one field of a fresh copy, so that
    // exactly one error is expected.
    return json::parse(R"({
      "dialog": 134, "title": "Test", "size": [400, 300], "table": "main", "controlRange": [100, 199],
      "init": "init", "labelPainter": "embossedLabel",
      "helpLine": {"strip": [8, 264, 384, 20], "text": [16, 268, 368, 14]},
      "groups": [{"id": 134, "rect": [8, 8, 384, 248], "pages": [{"name": "one"}, {"name": "two"}]}],
      "controls": [
        {"id": 100, "name": "switch", "kind": "TOGG", "rect": [16, 16, 32, 16], "label": "Haze", "page": "one",
         "on": "switch-on", "off": "switch-off", "onChange": "haze", "key": "HAZE", "help": "Haze on or off."},
        {"id": 101, "name": "height", "kind": "SLID", "rect": [104, 48, 136, 16], "label": {"text": "Height", "x": 16},
         "page": "one", "min": 0, "max": 100, "thumb": "slider-thumb", "track": "slider-track",
         "onChange": "hazeHeight", "key": "HAZZ", "enabledWhen": "switch"}
      ]})");
}

// A second dialog with its own table and control range. Its control named "up" exists only here,
// so a main-dialog rule that names "up" points at a real control that belongs to dialog 135.
json browserDialog() {
    return json::parse(R"({
      "dialog": 135, "size": [200, 100], "table": "browser", "controlRange": [3001, 3010], "init": "init",
      "labelPainter": "embossedLabel",
      "controls": [
        {"id": 3002, "name": "up", "kind": "PUSH", "rect": [8, 8, 24, 24], "normal": "icon-up",
         "pressed": "icon-up-lit", "onChange": "rowUp"}
      ]})");
}

// Outcome of one compile. Either error holds a message, from a thrown LayoutError or from the
// writer's build, or file holds the built bytes.
struct Compiled {
    std::string error;  // empty when the layouts compiled
    std::vector<uint8_t> file;
};

// Parses every layout into one DataFileSources, so the compiler sees all dialogs together; the
// cross-dialog rule case depends on this. Parsing and compiling report faults by throwing
// LayoutError, which is caught into error. build reports through its error argument instead.
Compiled compile(const std::vector<json>& dialogs) {
    Compiled out;
    try {
        DataFileSources sources;
        for (const json& d : dialogs) sources.dialogs.push_back(parseDialogLayout(d, "test.json"));
        // Fixed texts for the string lists that are not layouts; no test varies them, so only the
        // layouts decide whether a compile fails.
        sources.inputErrors = {"a", "b", "c"};
        sources.messages = {"not added", "not deleted"};
        sources.sliderSuffixes = {"%"};
        sources.shortVersion = sources.longVersion = "1.0";
        ResourceWriter writer;
        compileDataFile(sources, writer);
        writer.build(out.file, out.error);
    } catch (const LayoutError& e) {
        out.error = e.what();
    }
    return out;
}

// Builds a track pad control on page one with the given id, pad row and rect, mode 0 and the
// pad-dark background. Callers choose the rect and may add fields to reach the size and greying
// checks.
json pad(int id, const char* row, std::vector<int> rect) {
    return json{{"id", id},  {"kind", "TRAK"},          {"rect", rect}, {"page", "one"}, {"pad", row},
                {"mode", 0}, {"background", "pad-dark"}};
}

// Each case spoils one field and checks that the message contains both the control it names and
// the reason. The browser dialog is compiled alongside in every case.
TEST(DataFileCompiler, RefusesLayoutsTheDialogCouldNotRunNamingTheControl) {
    const struct {
        const char* name;
        // Changes a fresh copy of baseDialog in place.
        std::function<void(json& main)> spoil;
        const char* control;  // the control the message names
        const char* reason;
    } cases[] = {
        {"unknown row", [](json& m) { m["controls"][0]["onChange"] = "hazee"; }, "control 100",
         "unknown row \"hazee\""},
        {"row of another role", [](json& m) { m["controls"][0]["onChange"] = "sunPositionPad"; }, "control 100",
         "cannot serve as a change callback"},
        {"row past the table", [](json& m) { m["controls"][0]["onChange"] = 83; }, "control 100",
         "not a row of the main table"},
        {"unknown value key", [](json& m) { m["controls"][0]["key"] = "HAZX"; }, "control 100",
         "unknown value key \"HAZX\""},
        {"overlap on a page",
         [](json& m) {
             // Slider at 24,24 spans x 24..160 and y 24..40, which crosses the switch's 16..48 ×
             // 16..32 on the same page; the message is expected to name control 100.
             m["controls"][1]["rect"] = {24, 24, 136, 16};
         },
         "control 100", "overlaps"},
        {"id outside the range", [](json& m) { m["controls"][1]["id"] = 99; }, "control 99",
         "outside the dialog's control range"},
        {"rule naming another dialog's control", [](json& m) { m["controls"][1]["enabledWhen"] = "up"; }, "control 101",
         "(it is a control of dialog 135)"},
        {"pad smaller than its picture",
         [](json& m) {
             // A 48 × 48 pad. The expected message gives 76 × 76 as the size its picture paints.
             m["controls"].push_back(pad(102, "sunPositionPad", {16, 120, 48, 48}));
         },
         "control 102", "paints 76 x 76"},
        {"greying a pad",
         [](json& m) {
             // A pad given an enabledWhen rule; the expected reason concerns greying.
             json p = pad(102, "cloud1CoveragePad", {16, 120, 48, 48});
             p["enabledWhen"] = "switch";
             m["controls"].push_back(p);
         },
         "control 102", "cannot be greyed out"},
        {"off the grid",
         [](json& m) {
             // x = 17 is the only coordinate moved off a multiple of 8.
             m["controls"][0]["rect"] = {17, 16, 32, 16};
         },
         "control 100", "8-pixel grid"},
        {"a text the plug-in cannot show", [](json& m) { m["controls"][0]["label"] = "Haze\u2026"; }, "control 100",
         "cannot show"},
        {"misspelt field", [](json& m) { m["controls"][0]["onchange"] = "haze"; }, "control 100",
         "unknown field \"onchange\""},
        {"help longer than its line", [](json& m) { m["controls"][0]["help"] = std::string(60, 'w'); }, "control 100",
         "too long for the help line"},
        {"preview of another size",
         [](json& m) {
             // A 128 × 128 preview; the expected message gives 132 × 132, the size the built-file
             // test also requires.
             m["controls"].push_back(json::parse(R"({"id": 103, "kind": "PREV", "rect": [240, 96, 128, 128],
               "page": "one", "register": "previewRegistration", "renderer": "previewRender",
               "placeholder": "preview-placeholder"})"));
         },
         "control 103", "132 x 132"},
    };
    // Checks the baseline first. Each case only looks for substrings, so if the unspoilt pair
    // already failed, the cases would be judged against the wrong message.
    ASSERT_EQ(compile({baseDialog(), browserDialog()}).error, "") << "the unspoilt layouts compile";
    for (const auto& c : cases) {
        // A fresh layout per case, so spoils never accumulate.
        json main = baseDialog();
        c.spoil(main);
        const std::string error = compile({main, browserDialog()}).error;
        EXPECT_NE(error.find(c.control), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    // A width of 1100 exceeds the 1024 × 720 the message is expected to name. This layout is
    // compiled alone, without the browser dialog.
    json huge = baseDialog();
    huge["size"] = {1100, 300};
    EXPECT_NE(compile({huge}).error.find("1024 x 720"), std::string::npos);
}

// Reads the compiled file back through the plug-in's resource file.
class CompiledFile {
public:
    // Writes the bytes into the scratch folder and opens them with the plug-in's ResourceFile.
    // openPath returning 0 counts as opened.
    explicit CompiledFile(const std::vector<uint8_t>& bytes) {
        ScratchFolder::write(path_, bytes);
        opened_ = resources_.openPath(path_) == 0;
    }
    bool opened() const { return opened_; }
    // Fetches the rules resource stored under a control's id and decodes it.
    std::vector<StoredRule> rules(int32_t id) {
        const std::vector<uint8_t> bytes = resources_.resourceBytes(resourceTypeRules, id);
        return readRules(bytes.data(), bytes.size());
    }

private:
    ScratchFolder scratch_;
    // Relies on scratch_ being declared above path_. Members initialise in declaration order, so
    // file() runs on an already constructed folder.
    std::string path_ = scratch_.file("test.dta");
    ResourceFile resources_;
    bool opened_ = false;
};

// Compiles the main layout alone and reads back the rules stored for slider 101, which enabledWhen
// ties to switch 100.
TEST(DataFileCompiler, ASwitchGreysTheSliderItGovernsWithTheSlidersOwnCommands) {
    const Compiled compiled = compile({baseDialog()});
    ASSERT_EQ(compiled.error, "");
    CompiledFile file(compiled.file);
    ASSERT_TRUE(file.opened());
    const std::vector<StoredRule> rules = file.rules(101);
    ASSERT_EQ(rules.size(), 2u);
    // Off (type 1, not a): command b = 0 disables a slider; on (type 0): b = 2 enables it.
    EXPECT_EQ(rules[0].type, 1);
    // Both control fields of the rule name the switch, not the slider.
    EXPECT_EQ(rules[0].controlA, 100);
    EXPECT_EQ(rules[0].controlB, 100);
    EXPECT_EQ(rules[0].value, 0);
    EXPECT_EQ(rules[1].type, 0);
    EXPECT_EQ(rules[1].value, 2);
}

// Puts the slider on the switch's own rect but on page two, with its label placed by "at".
// Dropping enabledWhen leaves the shared place as the only thing checked.
TEST(DataFileCompiler, ControlsMayShareAPlaceOnDifferentPagesOfOneGroup) {
    json main = baseDialog();
    main["controls"][1]["page"] = "two";
    main["controls"][1]["rect"] = {16, 16, 136, 16};
    main["controls"][1]["label"] = {{"text", "Height"}, {"at", {16, 40}}};
    main["controls"][1].erase("enabledWhen");
    EXPECT_EQ(compile({main}).error, "");
}

// A colour of the chrome outside the shared palette would be shown as its nearest entry on a
// 256-colour display, and the look drawn would not be the look shown.
TEST(DataFileArt, ChromeColoursAreEntriesOfTheSharedPalette) {
    using namespace chrome;
    // Lists the chrome colours one by one; a colour added to chrome is checked only once it is
    // listed here.
    for (Rgb c : {background,  panel,      edgeLight, edgeDark, well,     wellShadow, wellLight,
                  rule,        knob,       knobLight, knobDark, dim,      dimmer,     accent,
                  accentLight, accentDark, helpStrip, padSky,   padNight, white,      black}) {
        // Round trip: nearest palette index, then back to that entry. Any channel that differs
        // means the colour is not an exact entry.
        const PaletteColour shown = sharedPaletteColour(nearestSharedPaletteIndex(c.red, c.green, c.blue));
        EXPECT_TRUE(shown.red == c.red && shown.green == c.green && shown.blue == c.blue)
            << int(c.red) << "," << int(c.green) << "," << int(c.blue);
    }
}

}  // namespace
