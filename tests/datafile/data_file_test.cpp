// The data file the build wrote, read back through the plug-in's own readers: everything the
// program asks for is there, every index a record holds resolves to a row, a picture or a
// text, and the controls of each page stand clear of one another.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "callback_rows.h"
#include "compiler.h"
#include "data/bitmap.h"
#include "data/resource_file.h"
#include "dialog/dialog_records.h"
#include "dialog/sky_settings.h"
#include "layout.h"
#include "render/render_context.h"
#include "widgets/callback_table.h"
#include "widgets/control_record.h"
#include "widgets/page_group.h"
#include "widgets/preview_pane_logic.h"
#include "widgets/push_button_logic.h"
#include "widgets/radio_group_logic.h"
#include "widgets/slider_logic.h"
#include "widgets/swatch_logic.h"
#include "widgets/text_panel_logic.h"
#include "widgets/toggle_button_logic.h"
#include "widgets/track_pad_logic.h"

namespace {

// The data file the build wrote under the distribution directory. The suite's setup fails if it
// cannot be opened.
const std::string builtFile = std::string(AURELIND_DIST_DIR) + "/ZK/ZKX.DTA";
// Resource ids of the three dialogs. Only the main and browser dialogs are loaded in full; the
// about box is read as a template alone.
constexpr int32_t mainDialog = 134, browserDialog = 135, aboutDialog = 200;

// One control as read back: its common record, the raw bytes of its kind's own record, and the
// rules stored under its id.
struct Control {
    int32_t id;
    ControlRecord cont;
    std::vector<uint8_t> own;  // the kind's record
    std::vector<StoredRule> rules;
};

// Everything read for one dialog, plus the callback table its stored indices are checked against.
struct Dialog {
    int32_t id = 0;
    const CallbackRows* rows = nullptr;
    DialogSetup setup{};
    std::vector<Control> controls;
    // Page group records keyed by resource id, numbered from setup.firstGroupId.
    std::map<int32_t, PageGroupRecord> groups;
    DialogTemplate items;
};

// Opens the built file once for the whole suite and loads both dialogs into static state. Every
// test only reads that state.
class BuiltDataFile : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        file_ = std::make_unique<ResourceFile>();
        // Loading happens only after the file opens. The failure message carries the reader's own
        // open error.
        ASSERT_EQ(file_->openPath(builtFile), 0) << builtFile << ": " << file_->openError();
        dialogs_[mainDialog] = load(mainDialog, &mainCallbackRows());
        dialogs_[browserDialog] = load(browserDialog, &browserCallbackRows());
    }
    static void TearDownTestSuite() { file_.reset(); }

    // Reads the setup record, then groupCount page groups numbered from firstGroupId, then every
    // id from firstControlId up to firstControlId + controlCount − 1. For example, firstControlId
    // 100 with controlCount 3 reads controls 100, 101 and 102.
    static Dialog load(int32_t id, const CallbackRows* rows) {
        Dialog d;
        d.id = id;
        d.rows = rows;
        const std::vector<uint8_t> setup = file_->resourceBytes(resourceTypeDialogSetup, id);
        EXPECT_TRUE(readDialogSetup(setup.data(), setup.size(), d.setup)) << "GUIs " << id;
        d.items = file_->getDialogTemplate(id);
        for (int32_t k = 0; k < d.setup.groupCount; ++k) {
            const std::vector<uint8_t> view = file_->resourceBytes(resourceTypePageGroup, d.setup.firstGroupId + k);
            PageGroupRecord group;
            EXPECT_TRUE(readPageGroupRecord(view.data(), view.size(), group)) << "VIEW " << d.setup.firstGroupId + k;
            d.groups[d.setup.firstGroupId + k] = group;
        }
        for (int32_t cid = d.setup.firstControlId; cid < d.setup.firstControlId + d.setup.controlCount; ++cid) {
            const std::vector<uint8_t> cont = file_->resourceBytes(resourceTypeControl, cid);
            Control c{cid, {}, {}, {}};
            // An id without a readable control record is skipped. Gaps in the range are allowed,
            // and find returns null for them.
            if (!readControlRecord(cont.data(), cont.size(), c.cont)) continue;
            // The control's kind code serves as the resource type of its own record, which is
            // fetched by recordId.
            c.own = file_->resourceBytes(c.cont.kind, c.cont.recordId);
            const std::vector<uint8_t> rules = file_->resourceBytes(resourceTypeRules, cid);
            c.rules = readRules(rules.data(), rules.size());
            d.controls.push_back(c);
        }
        return d;
    }

    // Linear search by id. Returns null when this dialog has no such control, which includes ids
    // that belong to the other dialog.
    static const Control* find(const Dialog& d, int32_t id) {
        for (const Control& c : d.controls)
            if (c.id == id) return &c;
        return nullptr;
    }

    // A picture counts only if it loads and is not empty.
    static bool pictureResolves(int32_t id) {
        std::unique_ptr<Bitmap> picture(file_->getPicture(id));
        return picture && !picture->empty();
    }

    // Text counts when the lookup returns 1 and the first byte written is non-zero.
    static bool textResolves(int32_t list, int32_t index) {
        uint8_t text[256] = {};
        return file_->getIndexedString(list, index, text) == 1 && text[0] > 0;
    }

    // The pictures a control's records name.
    static std::vector<int32_t> picturesOf(const Control& c) {
        std::vector<int32_t> ids;
        if (c.cont.disabledPicture != -1) ids.push_back(c.cont.disabledPicture);
        const auto& own = c.own;
        switch (c.cont.kind) {
            case kindSlider: {
                const SliderRecord s = readSliderRecord(own.data(), own.size());
                ids.insert(ids.end(), {s.thumbPicture, s.trackPicture});
                break;
            }
            case kindToggle: {
                const ToggleRecord t = readToggleRecord(own.data(), own.size());
                ids.insert(ids.end(), {t.onPicture, t.offPicture});
                break;
            }
            case kindPush: {
                const PushRecord p = readPushRecord(own.data(), own.size());
                ids.insert(ids.end(), {p.pressedPicture, p.normalPicture});
                break;
            }
            case kindRadio: {
                const RadioRecord r = readRadioRecord(own.data(), own.size());
                ids.insert(ids.end(), {r.onPicture, r.offPicture});
                break;
            }
            case kindTrackPad:
                ids.push_back(readTrackPadRecord(own).backgroundPicture);
                break;
            case kindPaletteSwatch: {
                const PaletteSwatchRecord p = readPaletteSwatchRecord(own);
                ids.insert(ids.end(), {p.palettePicture, p.framePicture});
                break;
            }
            case kindPreviewPane: {
                PreviewPaneRecord p;
                readPreviewPaneRecord(own.data(), own.size(), p);
                ids.push_back(p.placeholderPicture);
                break;
            }
            default:
                break;
        }
        return ids;
    }

    // Shared by every test of the suite; released in TearDownTestSuite.
    static std::unique_ptr<ResourceFile> file_;
    static std::map<int32_t, Dialog> dialogs_;
};

std::unique_ptr<ResourceFile> BuiltDataFile::file_;
std::map<int32_t, Dialog> BuiltDataFile::dialogs_;

// Location prefix for failure messages.
std::string where(const Dialog& d, const Control& c) {
    return "dialog " + std::to_string(d.id) + ", control " + std::to_string(c.id);
}

// Checks fixed ids the program looks up, their kinds and the row each calls. Pads are checked by
// their pad callback index, and other kinds by onChangeIndex.
TEST_F(BuiltDataFile, HoldsWhatTheProgramAsksForByIdWithTheRowsItCalls) {
    const CallbackRows& main = mainCallbackRows();
    const CallbackRows& browser = browserCallbackRows();
    struct Expected {
        int32_t dialog, id;
        uint32_t kind;
        const CallbackRows* rows;
        const char* row;  // onChange, or the pad's picture row
    };
    std::vector<Expected> expected = {
        {mainDialog, 193, kindTrackPad, &main, "sunPositionPad"},
        {mainDialog, 194, kindTrackPad, &main, "moonPositionPad"},
        {mainDialog, 202, kindPush, &main, "help"},
        {mainDialog, 204, kindPush, &main, "presets"},
        {browserDialog, 3001, kindRadio, &browser, "selectBank"},
        {browserDialog, 3002, kindPush, &browser, "rowUp"},
        {browserDialog, 3003, kindPush, &browser, "rowDown"},
        {browserDialog, 3004, kindPush, &browser, "addPreset"},
        {browserDialog, 3021, kindPush, &browser, "deletePreset"},
        {browserDialog, 3023, kindTrackPad, &browser, "currentPreset"},
    };
    // The 16 browser cells are pads 3005..3020, expected to call rows cell0..cell15. For example,
    // id 3012 must call cell7, because 3012 − 3005 = 7.
    for (int cell = 0; cell < 16; ++cell)
        expected.push_back({browserDialog, 3005 + cell, kindTrackPad, &browser, nullptr});
    for (const Expected& e : expected) {
        const Control* c = find(dialogs_[e.dialog], e.id);
        ASSERT_NE(c, nullptr) << "dialog " << e.dialog << " lacks control " << e.id;
        EXPECT_EQ(c->cont.kind, e.kind) << "control " << e.id;
        const std::string row = e.row ? e.row : "cell" + std::to_string(e.id - 3005);
        const int32_t called =
            e.kind == kindTrackPad ? readTrackPadRecord(c->own).padCallbackIndex : c->cont.onChangeIndex;
        EXPECT_EQ(called, e.rows->find(row)) << "control " << e.id << " should call " << row;
        // Only browser pads are held to mode 4.
        if (e.kind == kindTrackPad && e.dialog == browserDialog) {
            EXPECT_EQ(readTrackPadRecord(c->own).mode, 4) << "browser cells report clicks, entering and leaving";
        }
    }
    // The bank selector has one item per bank, and the cells' empty frame is a full-colour
    // picture the browser reads pixel by pixel.
    const RadioRecord banks = readRadioRecord(find(dialogs_[browserDialog], 3001)->own.data(),
                                              find(dialogs_[browserDialog], 3001)->own.size());
    EXPECT_EQ(banks.items.size(), 6u);
    std::unique_ptr<Bitmap> frame(file_->getPicture(6002));
    ASSERT_TRUE(frame && !frame->empty());
    EXPECT_EQ(frame->size().width, 46);
    EXPECT_EQ(frame->size().height, 46);
    EXPECT_EQ(frame->size().depth, 24);
    // The settings pages and the projection frames that rows 19 and 82 switch.
    const Dialog& m = dialogs_[mainDialog];
    // Group 134 holds the settings pages and group 135 the projection pages.
    ASSERT_TRUE(m.groups.count(134) && m.groups.count(135));
    EXPECT_EQ(m.groups.at(135).pages.size(), 2u) << "perspective and panorama";
    size_t pageItems = 0;
    // Takes the item count of the radio whose onChange is the settingsPage row. If no control
    // calls that row, pageItems stays 0 and the check passes only when group 134 has no pages.
    for (const Control& c : m.controls)
        if (c.cont.onChangeIndex == main.find("settingsPage"))
            pageItems = readRadioRecord(c.own.data(), c.own.size()).items.size();
    EXPECT_EQ(pageItems, m.groups.at(134).pages.size()) << "one page selector item per settings page";
    // The about box: its first item carries the picture; the fourth places the version.
    const DialogTemplate about = file_->getDialogTemplate(aboutDialog);
    ASSERT_EQ(about.items.size(), 4u);
    EXPECT_EQ(about.items[0].kind, dialogItemPicture);
    EXPECT_TRUE(pictureResolves(about.items[0].pictureId));
    // Version resource 1 must exist; its contents are not checked.
    EXPECT_FALSE(file_->resourceBytes(resourceTypeVersion, 1).empty());
    // Index 1 of each string list must hold non-empty text.
    for (int32_t list :
         {stringListHelp, stringListLabels, stringListTooltips, stringListMessages, stringListInputErrors,
          stringListSuffixes})
        EXPECT_TRUE(textResolves(list, 1)) << "STR# " << list;
    // A third input-error text must exist, along with the preset-not-deleted message.
    EXPECT_TRUE(textResolves(stringListInputErrors, 3));
    EXPECT_TRUE(textResolves(stringListMessages, messagePresetNotDeleted));
}

// Pins the two table sizes, then checks that every stored index is inside its dialog's table and
// names a row of the kind its role needs.
TEST_F(BuiltDataFile, EveryCallbackIndexIsARowOfItsDialogsTableInTheRoleItPlays) {
    EXPECT_EQ(mainCallbackRows().rows.size(), 83u);
    EXPECT_EQ(browserCallbackRows().rows.size(), 30u);
    for (const auto& [id, d] : dialogs_) {
        // −1 means unset and passes. Any other index must lie in 0..size−1. The ASSERTs return
        // from this lambda only, so the remaining checks of the dialog still run.
        auto expectRow = [&](int32_t row, int32_t kind, const std::string& role) {
            if (row == -1) return;
            ASSERT_GE(row, 0) << role;
            ASSERT_LT(row, int32_t(d.rows->rows.size())) << role << " is no row of the " << d.rows->table << " table";
            EXPECT_EQ(d.rows->rows[size_t(row)].kind, kind)
                << role << " names row " << row << " (" << d.rows->rows[size_t(row)].name << ")";
        };
        expectRow(d.setup.initCallbackIndex, callbackDialogInit, "dialog " + std::to_string(id) + " init");
        // Neither dialog sets an idle callback.
        EXPECT_EQ(d.setup.idleCallbackIndex, -1);
        for (const Control& c : d.controls) {
            const std::string w = where(d, c);
            expectRow(c.cont.labelPainterIndex, callbackLabelPainter, w + " label painter");
            expectRow(c.cont.onChangeIndex, callbackChange, w + " change");
            expectRow(c.cont.valueGetterIndex, callbackValueGetter, w + " value getter");
            if (c.cont.kind == kindTrackPad)
                expectRow(readTrackPadRecord(c.own).padCallbackIndex, callbackPadPicture, w + " pad");
            if (c.cont.kind == kindTextPanel) {
                TextPanelRecord t;
                ASSERT_TRUE(readTextPanelRecord(c.own.data(), c.own.size(), false, t)) << w;
                expectRow(t.registerIndex, callbackTextRegistration, w + " registration");
                // Text panels paint their text through a label-painter row.
                expectRow(t.textPainterIndex, callbackLabelPainter, w + " text painter");
            }
            if (c.cont.kind == kindPreviewPane) {
                PreviewPaneRecord p;
                ASSERT_TRUE(readPreviewPaneRecord(c.own.data(), c.own.size(), p)) << w;
                expectRow(p.registerIndex, callbackPreviewRegistration, w + " registration");
                expectRow(p.rendererIndex, callbackPreviewRender, w + " renderer");
            }
        }
    }
}

// Every picture named by the dialog template, the page groups and the controls must load. Every
// label, help and tooltip index other than −1 must resolve in its own string list.
TEST_F(BuiltDataFile, EveryPictureAndTextAControlNamesResolves) {
    for (const auto& [id, d] : dialogs_) {
        for (const DialogItem& item : d.items.items)
            if (item.kind == dialogItemPicture) {
                EXPECT_TRUE(pictureResolves(item.pictureId)) << "dialog " << id;
            }
        for (const auto& [groupId, group] : d.groups)
            for (const PageRecord& page : group.pages)
                EXPECT_TRUE(page.pagePicture == -1 || pictureResolves(page.pagePicture)) << "VIEW " << groupId;
        for (const Control& c : d.controls) {
            const std::string w = where(d, c);
            for (int32_t picture : picturesOf(c)) {
                EXPECT_TRUE(pictureResolves(picture)) << w << " picture " << picture;
            }
            if (c.cont.labelIndex != -1) {
                EXPECT_TRUE(textResolves(stringListLabels, c.cont.labelIndex)) << w;
            }
            if (c.cont.helpIndex != -1) {
                EXPECT_TRUE(textResolves(stringListHelp, c.cont.helpIndex)) << w;
            }
            if (c.cont.tooltipIndex != -1) {
                EXPECT_TRUE(textResolves(stringListTooltips, c.cont.tooltipIndex)) << w;
            }
            // Radio item labels are required; item help and tooltip are optional (−1).
            if (c.cont.kind == kindRadio)
                for (const RadioItem& item : readRadioRecord(c.own.data(), c.own.size()).items) {
                    EXPECT_TRUE(textResolves(stringListLabels, item.label)) << w;
                    if (item.help != -1) {
                        EXPECT_TRUE(textResolves(stringListHelp, item.help)) << w;
                    }
                    if (item.tooltip != -1) {
                        EXPECT_TRUE(textResolves(stringListTooltips, item.tooltip)) << w;
                    }
                }
            if (c.cont.kind == kindSlider) {
                const SliderRecord s = readSliderRecord(c.own.data(), c.own.size());
                // A suffix index of 0 or below means the slider has no suffix.
                if (s.suffixIndex > 0) {
                    EXPECT_TRUE(textResolves(stringListSuffixes, s.suffixIndex)) << w;
                }
            }
        }
    }
}

// Each rule must name two controls found in its own dialog and have a type in 0..9. At least one
// rule must exist across both dialogs.
TEST_F(BuiltDataFile, RulesNameControlsOfTheirOwnDialog) {
    size_t rules = 0;
    for (const auto& [id, d] : dialogs_)
        for (const Control& c : d.controls)
            for (const StoredRule& r : c.rules) {
                ++rules;
                EXPECT_NE(find(d, r.controlA), nullptr) << where(d, c) << " names " << r.controlA;
                EXPECT_NE(find(d, r.controlB), nullptr) << where(d, c) << " names " << r.controlB;
                EXPECT_GE(r.type, 0);
                EXPECT_LE(r.type, 9);
            }
    EXPECT_GT(rules, 0u) << "switches grey out what they govern";
}

// Controls whose pageGroup is −1 sit on no page. Any other control must name a loaded group and a
// page index below that group's page count, and no page may hold more controls than its capacity.
TEST_F(BuiltDataFile, EveryControlsPageIsAPageOfAGroupOfItsDialogWithRoomForIt) {
    for (const auto& [id, d] : dialogs_) {
        // Number of controls filed on each (group, page) pair.
        std::map<std::pair<int32_t, int32_t>, int32_t> filed;
        for (const Control& c : d.controls) {
            if (c.cont.pageGroup == -1) continue;
            ASSERT_TRUE(d.groups.count(c.cont.pageGroup)) << where(d, c) << " is on group " << c.cont.pageGroup;
            // The size_t cast turns a negative pageValue into a huge number, so it fails here as
            // well.
            ASSERT_LT(size_t(c.cont.pageValue), d.groups.at(c.cont.pageGroup).pages.size()) << where(d, c);
            ++filed[{c.cont.pageGroup, c.cont.pageValue}];
        }
        for (const auto& [page, count] : filed)
            EXPECT_GE(d.groups.at(page.first).pages[size_t(page.second)].capacity, count)
                << "VIEW " << page.first << " page " << page.second;
    }
}

// Overlap of the open rects. An empty rect never overlaps, and touching edges don't count: x 0
// with width 8 and x 8 with width 8 do not overlap.
bool overlaps(WidgetRect a, WidgetRect b) {
    return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 && a.x < b.x + b.width && b.x < a.x + a.width &&
           a.y < b.y + b.height && b.y < a.y + a.height;
}

// Every hit and draw rect must lie inside the dialog template's size. Any two controls that can be
// visible at once must not overlap in hit or draw rects.
TEST_F(BuiltDataFile, ControlsShownTogetherNeitherOverlapNorLeaveTheDialog) {
    for (const auto& [id, d] : dialogs_) {
        const WidgetRect window{0, 0, d.items.width, d.items.height};
        for (size_t i = 0; i < d.controls.size(); ++i) {
            const Control& a = d.controls[i];
            for (WidgetRect r : {a.cont.hitRect, a.cont.drawRect})
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= window.width && r.y + r.height <= window.height)
                    << where(d, a) << " " << r;
            for (size_t j = i + 1; j < d.controls.size(); ++j) {
                const Control& b = d.controls[j];
                // Two controls are hidden from each other only when both are in one group on
                // different pages. A control on no page counts as shown with all.
                const bool together = a.cont.pageGroup == -1 || b.cont.pageGroup == -1 ||
                                      a.cont.pageGroup != b.cont.pageGroup || a.cont.pageValue == b.cont.pageValue;
                if (!together) continue;
                EXPECT_FALSE(overlaps(a.cont.hitRect, b.cont.hitRect)) << where(d, a) << " and " << b.id;
                EXPECT_FALSE(overlaps(a.cont.drawRect, b.cont.drawRect)) << where(d, a) << " and " << b.id;
            }
        }
    }
}

TEST_F(BuiltDataFile, ValueKeysAreKeysTheirValueGetterAnswers) {
    // Every setting the main dialog shows made non-zero, so a key the getter knows answers
    // non-zero and an unknown one the getter's 0.
    auto context = std::make_unique<RenderContext>();
    // Defaults first, then each shown setting is set non-zero below.
    context->params = defaultParameters();
    SkyParameters& p = context->params;
    for (ColorParam* colour : {&p.sunColor, &p.sunAuraColor, &p.moonColor, &p.moonAuraColor, &p.skyColor,
                               &p.groundColor, &p.sunsetColor, &p.hazeColor, &p.fogColor})
        *colour = colorFromPixel(0x00808080);
    p.sunDirection[1] = p.moonDirection[1] = 0.5f;
    for (float* v : {&p.rainbowIntensity, &p.hazeHeight, &p.hazeDistance, &p.hazeIntensity, &p.fogBottom, &p.fogTop,
                     &p.fogDistance, &p.fogIntensity})
        *v = 7.0f;
    p.hazeEnabled = p.fogEnabled = 1;
    for (int n = 0; n < 4; ++n) {
        p.layers[n].layerColor = colorFromPixel(0x00808080);
        p.layers[n].driftSpeed = p.layers[n].morphSpeed = 7.0f;
        p.layerEnabled[n] = 1;
    }
    // Set so that a getter reading the panoramic flag also answers non-zero.
    context->panoramic = 1;
    SkyDialogClient client;
    // The getter reaches the parameters through the client's context, which stays owned by context
    // for the whole test.
    client.context = context.get();

    size_t keyed = 0;
    for (const Control& c : dialogs_[mainDialog].controls) {
        if (c.cont.valueGetterIndex == -1) continue;
        ++keyed;
        int32_t value = 0;
        // value starts at 0, so a getter that leaves it untouched fails just like one answering 0.
        getMainValue(&client, c.cont.valueKey, &value);
        EXPECT_NE(value, 0) << where(dialogs_[mainDialog], c) << ": the getter does not know its key";
    }
    // More than 30 keyed controls, so the loop above is not vacuous.
    EXPECT_GT(keyed, 30u);
    for (const Control& c : dialogs_[browserDialog].controls)
        if (c.cont.valueGetterIndex != -1) {
            // Every keyed browser control must use the BANK key.
            EXPECT_EQ(c.cont.valueKey, int32_t(fourCharCode("BANK")));
        }
}

// Exactly one preview pane, drawn at 132 × 132 with a bitmap of the same size.
TEST_F(BuiltDataFile, PreviewIs132By132AsTheRendererWritesIt) {
    int previews = 0;
    for (const Control& c : dialogs_[mainDialog].controls)
        if (c.cont.kind == kindPreviewPane) {
            ++previews;
            PreviewPaneRecord p;
            ASSERT_TRUE(readPreviewPaneRecord(c.own.data(), c.own.size(), p));
            EXPECT_EQ(c.cont.drawRect.width, 132);
            EXPECT_EQ(c.cont.drawRect.height, 132);
            EXPECT_EQ(p.bitmapWidth, 132);
            EXPECT_EQ(p.bitmapHeight, 132);
        }
    EXPECT_EQ(previews, 1);
}

// Compiles the asset sources twice with fresh writers and compares the results. Equal bytes mean
// the output depends only on the sources.
TEST(DataFileSources, CompileToTheSameBytesEveryTime) {
    const DataFileSources sources = readDataFileSources(std::string(AURELIND_SOURCE_DIR) + "/assets");
    std::vector<uint8_t> first, second;
    std::string error;
    for (std::vector<uint8_t>* out : {&first, &second}) {
        ResourceWriter writer;
        compileDataFile(sources, writer);
        ASSERT_TRUE(writer.build(*out, error)) << error;
    }
    EXPECT_TRUE(first == second);
}

}  // namespace
