/*
 * Tests the preset browser dialog by running runPresetBrowser with a scripted window.
 * BrowserWindow registers itself through the client and records every control-state call as
 * "id,op,value". When asked with op 0, it repaints a cell or the current-preset picture: it fills
 * the buffer with the background and hands it to cellEvent or drawCurrentPreset. Each test writes
 * bank files into a scratch data folder and passes a session. The session clicks, hovers and calls
 * the browser's commands, then answers OK or Cancel, and any messages the browser reports land in
 * told. Thumbnails carry the preset number in their low byte, so one pixel names the preset a cell
 * shows.
 */
#include "dialog/preset_browser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/data_folder.h"
#include "data/beep.h"
#include "dialog/resource_dialog.h"
#include "dialog/sky_dialog_client.h"
#include "render_fixture.h"
#include "failing_streams.h"
#include "scratch_folder.h"

namespace {

// The colour of the selection frame and of the empty cell's cross; shown() reads it as no preset.
constexpr uint32_t red = 0xFF0000;
constexpr uint32_t background = 0x123456;  // what a cell shows before its picture is drawn

// Preset n gets seed 1000 + n and thumbnail pixels 0x010101 × (n + 1), so the low byte is n + 1.
// Preset 11 paints 0x0C0C0C, and shown() reads back 12 − 1 = 11.
PresetRecord numbered(int number) {
    PresetRecord record{};
    record.parameters = defaultParameters();
    record.parameters.seed = 1000 + number;
    for (uint32_t& pixel : record.thumbnail) pixel = 0x010101u * uint32_t(number + 1);
    std::snprintf(record.name, sizeof record.name, "Sky %d", number);
    return record;
}

// The stand-in for dialog 135: sixteen cell bitmaps and the current preset's, repainted the way
// the pads repaint them (background first, then the pad's picture) when the browser asks.
struct BrowserWindow {
    SkyDialogClient* client = nullptr;
    std::vector<uint32_t> cells[browserCellCount];
    std::vector<uint32_t> current;
    std::vector<std::string> calls;
    std::string caption = "(none)";

    static BrowserWindow& of(void* o) { return *static_cast<BrowserWindow*>(o); }
    static void selectPage(void*, int32_t, int32_t) {}
    // Every call is logged, but only op 0 repaints. A cell id from firstCellId up to firstCellId +
    // browserCellCount − 1 repaints that cell with phase 1, and currentPresetId repaints the
    // current-preset picture.
    static void setControlState(void* o, int32_t id, int32_t op, int32_t value) {
        BrowserWindow& w = of(o);
        w.calls.push_back(std::to_string(id) + "," + std::to_string(op) + "," + std::to_string(value));
        if (op != 0) return;
        if (id >= firstCellId && id < firstCellId + browserCellCount) w.paintCell(id - firstCellId, 1);
        if (id == currentPresetId) w.paintCurrent();
    }
    static void setText(void* o, const char* text) { of(o).caption = text; }
    static void setTextFromList(void*, int32_t, int32_t) {}

    // Registers the callbacks the browser uses to repaint controls and set the caption. Every test
    // expects the BANK value to read 1 as the window opens.
    void open(SkyDialogClient& c) {
        client = &c;
        registerBrowserDialog(&c, this, memberReference(&selectPage), memberReference(&setControlState),
                              MemberReference{});
        registerCaption(&c, this, memberReference(&setTextFromList), memberReference(&setText));
        int32_t value = 0;
        getBrowserValue(&c, int32_t(fourCharCode("BANK")), &value);  // the bank selector asks first
        EXPECT_EQ(value, 1);
    }
    void paintCell(int cell, int32_t phase) {
        // The background goes down first, so any pixel that cellEvent leaves alone still reads
        // background afterwards.
        cells[cell].assign(cellSide * cellSide, background);
        cellEvent(*client, cell, cells[cell].data(), cellSide, cellSide, cellSide, phase);
    }
    void paintCurrent() {
        current.assign(cellSide * cellSide, background);
        drawCurrentPreset(client, 0, 0, current.data(), cellSide, cellSide, cellSide, 1, 4);
    }
    // A click is cellEvent with phase 0 on the cell's buffer. A hover passes no buffer and uses
    // phase 2 by default, and the caption test shows that phase 3 empties the caption.
    void click(int cell) { cellEvent(*client, cell, cells[cell].data(), cellSide, cellSide, cellSide, 0); }
    void hover(int cell, int32_t phase = 2) { cellEvent(*client, cell, nullptr, cellSide, cellSide, cellSide, phase); }
    // The preset a cell shows, by its thumbnail; -1 for the empty frame.
    // Read inside the selection frame; the empty frame's cross passes there.
    int shown(int cell) const {
        // This pixel sits at row 2, column 2. Red means the empty cross; otherwise the low byte
        // minus one is the preset number.
        const uint32_t pixel = cells[cell][2 * cellSide + 2];
        return pixel == red ? -1 : int(pixel & 0xFF) - 1;
    }
    // A cell counts as framed only when both the corner pixel and the pixel at row 1, column 1 are
    // red.
    bool framed(int cell) const { return cells[cell][0] == red && cells[cell][cellSide + 1] == red; }
    std::vector<int> page() const {
        std::vector<int> shownPresets;
        for (int cell = 0; cell < browserCellCount; ++cell) shownPresets.push_back(shown(cell));
        return shownPresets;
    }
};

class PresetBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousBeep_ = setBeepObserver([](BeepSound) {});
        setDataFolderFromModulePath(folder.file("Aurelind.8bf"));
        std::filesystem::create_directory(folder.file("ZK"));
        client.context = context.get();
        // session and told are static, so they are reset for each test to drop anything left from
        // an earlier one.
        session = nullptr;
        told.clear();
    }
    void TearDown() override {
        setBeepObserver(previousBeep_);
        setCurrentResourceFile(nullptr);
    }

    // Bank file `name` in the data folder holding presets first … first + count − 1.
    void writeBank(const char* name, int first, int count, size_t strayBytes = 0) {
        // The file is built through the bank's own append, so openBank creates it when it is
        // missing. Stray bytes of 0x77 are then added past the last record.
        PresetBank* bank = openBank(name);
        for (int i = 0; i < count; ++i) ASSERT_EQ(bank->appendPreset(numbered(first + i)), 1);
        closeBank(bank);
        if (strayBytes) {
            std::vector<uint8_t> bytes = ScratchFolder::read(dataFilePath(name));
            bytes.resize(bytes.size() + strayBytes, 0x77);
            ScratchFolder::write(dataFilePath(name), bytes);
        }
    }
    // Integer division counts whole records only and drops any partial tail.
    int userBankSize() { return int(std::filesystem::file_size(dataFilePath("user.sdx")) / presetRecordSize); }

    // Runs the browser; the session plays the user's part in the open window and answers OK (1)
    // or Cancel (0).
    int32_t runBrowser(std::function<int(BrowserWindow&)> play, FileStreamFactory streams = plainFileStream) {
        session = std::move(play);
        // Both lambdas capture nothing and reach the session and the message list through the
        // static members. The first lambda opens a window on the stack, and the session's answer
        // becomes the dialog's result.
        return runPresetBrowser(
            client,
            [](SkyDialogClient& c) {
                BrowserWindow window;
                window.open(c);
                return session(window);
            },
            [](int32_t entry) { told.push_back(entry); }, streams);
    }

    ScratchFolder folder;
    std::unique_ptr<RenderContext> context = defaultContext();
    SkyDialogClient client;
    static inline std::function<int(BrowserWindow&)> session;
    static inline std::vector<int32_t> told;

private:
    BeepObserver previousBeep_ = nullptr;
};

bool sameBlock(const SkyParameters& a, const SkyParameters& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

// Bank1 holds presets 0…2, so the first page shows them in cells 0…2 and -1 elsewhere. user.sdx is
// created empty, and every bank pointer is null after the run.
TEST_F(PresetBrowserTest, OpensOnTheFirstFactoryBankAndCreatesAMissingUserBank) {
    writeBank("Bank1.sdx", 0, 3);
    EXPECT_EQ(runBrowser([](BrowserWindow& w) {
                  std::vector<int> expected(browserCellCount, -1);
                  expected[0] = 0, expected[1] = 1, expected[2] = 2;
                  EXPECT_EQ(w.page(), expected);
                  // The current preset picture shows the live sky.
                  EXPECT_NE(w.current[cellSide + 1], background);
                  return 0;
              }),
              0);
    EXPECT_TRUE(std::filesystem::exists(dataFilePath("user.sdx")));
    EXPECT_EQ(std::filesystem::file_size(dataFilePath("user.sdx")), 0u);
    for (PresetBank* bank : client.browser.banks) EXPECT_EQ(bank, nullptr) << "banks are closed afterwards";
}

TEST_F(PresetBrowserTest, OkAppliesTheLastClickedPresetAndCancelRestoresTheBlock) {
    writeBank("Bank1.sdx", 0, 3);
    const struct {
        const char* what;
        std::vector<int> clicks;
        int answer;
        int expectedSeed;  // 0: the block as it was
    } cases[] = {
        {"cancel after clicks", {1, 2}, 0, 0},
        {"OK after clicks", {2, 1}, 1, 1001},
        {"OK without a click", {}, 1, 0},
        {"a click on an empty cell takes nothing", {0, 9}, 1, 1000},
    };
    for (const auto& c : cases) {
        context->params = defaultParameters();
        // Changing sunAura makes the block as it was differ from defaultParameters(), which every
        // preset is built on.
        context->params.sunAura = 0.3f;
        const SkyParameters before = context->params;
        runBrowser([&](BrowserWindow& w) {
            for (int cell : c.clicks) w.click(cell);
            return c.answer;
        });
        // expectedSeed − 1000 turns the seed back into a preset number, so 1001 gives numbered(1).
        if (c.expectedSeed == 0)
            EXPECT_TRUE(sameBlock(context->params, before)) << c.what;
        else
            EXPECT_TRUE(sameBlock(context->params, numbered(c.expectedSeed - 1000).parameters)) << c.what;
    }
}

// Hovering a factory preset shows its name, Sky 1. Hovering empty cell 5 leaves the caption
// untouched. User preset 0, which holds Sky 7, is captioned by its position "0" rather than by its
// name.
TEST_F(PresetBrowserTest, CaptionNamesAFactoryPresetAndNumbersAUserOne) {
    writeBank("Bank1.sdx", 0, 2);
    writeBank("user.sdx", 7, 2);
    runBrowser([](BrowserWindow& w) {
        w.hover(1);
        EXPECT_EQ(w.caption, "Sky 1");
        w.hover(1, 3);
        EXPECT_EQ(w.caption, "");
        w.caption = "unchanged";
        w.hover(5);  // no preset there
        EXPECT_EQ(w.caption, "unchanged");
        selectBank(w.client, userBankIndex, 0);
        w.hover(0);
        EXPECT_EQ(w.caption, "0");
        return 0;
    });
}

// A factory click leaves selected at -1. In the user bank of presets 10…12, cell 1 holds preset
// 11, painted 0x0C0C0C. Clicking cell 2 moves the frame and makes current seed 1012, and the
// current picture then reads 0x0D0D0D, which is preset 12.
TEST_F(PresetBrowserTest, UserPresetsAreFramedWhileSelected) {
    writeBank("Bank1.sdx", 0, 2);
    writeBank("user.sdx", 10, 3);
    runBrowser([](BrowserWindow& w) {
        w.click(0);
        EXPECT_FALSE(w.framed(0)) << "a factory preset is taken without a frame";
        EXPECT_EQ(w.client->browser.selected, -1);
        selectBank(w.client, userBankIndex, 0);
        w.click(1);
        EXPECT_TRUE(w.framed(1));
        EXPECT_EQ(w.cells[1][2 * cellSide + 2], 0x0C0C0Cu);
        w.click(2);
        EXPECT_TRUE(w.framed(2));
        EXPECT_FALSE(w.framed(1)) << "the old selection is repainted without its frame";
        EXPECT_EQ(w.client->browser.selected, 2);
        EXPECT_EQ(w.client->browser.current.parameters.seed, 1012);
        rowDown(w.client, 0, 0);  // nothing to scroll; the page repaints and keeps the frame
        EXPECT_TRUE(w.framed(2));
        EXPECT_EQ(w.current[cellSide + 1], 0x0D0D0Du) << "the current preset picture shows the pick";
        return 0;
    });
}

// The cases point to four cells per row. Nine presets fill rows 0…2, so topRow stops at 2 and cell
// 0 shows preset 8. Sixteen presets stop at row 3, and up to four presets never scroll. Six
// rowDown calls are more than any case needs.
TEST_F(PresetBrowserTest, RowDownStopsWithTheLastRowOnTop) {
    const struct {
        int presets;
        int lastTopRow;
    } cases[] = {{0, 0}, {4, 0}, {5, 1}, {9, 2}, {16, 3}};
    for (const auto& c : cases) {
        // writeBank appends, so the file is removed first; otherwise the previous case's presets
        // would remain.
        std::filesystem::remove(dataFilePath("Bank2.sdx"));
        writeBank("Bank2.sdx", 0, c.presets);
        runBrowser([&](BrowserWindow& w) {
            selectBank(w.client, 1, 0);
            for (int i = 0; i < 6; ++i) rowDown(w.client, 0, 0);
            EXPECT_EQ(w.client->browser.topRow, c.lastTopRow) << c.presets << " presets";
            EXPECT_EQ(w.calls.back(), "3003,2,0");
            if (c.presets) {
                EXPECT_EQ(w.shown(0), c.lastTopRow * 4) << c.presets << " presets";
            }
            rowUp(w.client, 0, 0);
            // rowUp goes back one row and never below 0.
            EXPECT_EQ(w.client->browser.topRow, std::max(c.lastTopRow - 1, 0));
            selectBank(w.client, 1, 0);
            EXPECT_EQ(w.client->browser.topRow, 0) << "another bank starts at its top";
            return 0;
        });
    }
}

// The user bank holds indices 0…3, so the add stores the clicked factory preset 1 at index 4.
// Index 4 is on row 1, so topRow becomes 1 and cell 0 shows it framed. The stored record keeps its
// name Sky 1 and seed 1001.
TEST_F(PresetBrowserTest, AddStoresTheCurrentPresetInTheUserBankAndSelectsIt) {
    writeBank("Bank1.sdx", 0, 2);
    writeBank("user.sdx", 20, 4);
    runBrowser([](BrowserWindow& w) {
        w.click(1);  // a factory preset, name and all
        // Cleared so that calls.front() is the first call the add makes.
        w.calls.clear();
        addPreset(w.client, 0, 0);
        PresetBrowser& b = w.client->browser;
        EXPECT_EQ(b.currentBank, userBankIndex);
        EXPECT_EQ(b.selected, 4);
        EXPECT_EQ(b.topRow, 1);
        EXPECT_EQ(w.calls.front(), "3001,0,32") << "the bank selector shows My presets";
        EXPECT_EQ(w.calls.back(), "3004,2,0");
        EXPECT_EQ(w.shown(0), 1) << "the new preset on the top row";
        EXPECT_TRUE(w.framed(0));
        return 1;
    });
    EXPECT_EQ(userBankSize(), 5);
    PresetBank* user = openBank("user.sdx");
    PresetRecord added;
    ASSERT_EQ(user->readPreset(4, added), 1);
    closeBank(user);
    EXPECT_STREQ(added.name, "Sky 1");
    EXPECT_EQ(added.parameters.seed, 1001);
}

TEST_F(PresetBrowserTest, AddToAMissingUserBankCreatesItWithPresetZero) {
    // No user bank was written and nothing is clicked. The add therefore stores the live seed 4242
    // as preset 0 of a file one record long.
    context->params.seed = 4242;
    runBrowser([](BrowserWindow& w) {
        addPreset(w.client, 0, 0);
        EXPECT_EQ(w.client->browser.selected, 0);
        EXPECT_EQ(w.client->browser.topRow, 0);
        w.hover(0);
        EXPECT_EQ(w.caption, "0");
        return 0;
    });
    EXPECT_EQ(std::filesystem::file_size(dataFilePath("user.sdx")), size_t(presetRecordSize));
    PresetBank* user = openBank("user.sdx");
    PresetRecord added;
    ASSERT_EQ(user->readPreset(0, added), 1);
    closeBank(user);
    EXPECT_EQ(added.parameters.seed, 4242) << "the live settings when nothing was clicked";
}

// User presets 30…34. The deletes made in the factory bank and with no selection change nothing,
// so cell 4 still shows 34. Deleting index 2 keeps selected at 2, which now holds 33 and is
// framed. Deleting 34, the last one, leaves no selection, so the final delete finds nothing, and
// three presets remain.
TEST_F(PresetBrowserTest, DeleteRemovesTheSelectedUserPresetAndSelectsTheNextOne) {
    writeBank("user.sdx", 30, 5);
    runBrowser([](BrowserWindow& w) {
        deleteSelected(w.client, 0, 0);  // factory bank: nothing to delete
        selectBank(w.client, userBankIndex, 0);
        deleteSelected(w.client, 0, 0);  // no selection yet
        EXPECT_EQ(w.page()[4], 34);
        w.click(2);
        deleteSelected(w.client, 0, 0);
        EXPECT_EQ(w.client->browser.selected, 2);
        std::vector<int> expected(browserCellCount, -1);
        expected[0] = 30, expected[1] = 31, expected[2] = 33, expected[3] = 34;
        EXPECT_EQ(w.page(), expected);
        EXPECT_TRUE(w.framed(2)) << "the preset that moved into the selection is framed";
        w.click(3);
        deleteSelected(w.client, 0, 0);  // the last one: the selection then names none
        deleteSelected(w.client, 0, 0);
        EXPECT_EQ(w.calls.back(), "3021,2,0");
        return 0;
    });
    EXPECT_EQ(userBankSize(), 3);
}

TEST_F(PresetBrowserTest, NoUserPresetIsLostWhenTheBankCannotBeWritten) {
    writeBank("Bank1.sdx", 0, 2);
    writeBank("user.sdx", 40, 5);
    // Captured once because every case must leave user.sdx exactly like this, so each case starts
    // from the same presets 40…44.
    const std::vector<uint8_t> before = ScratchFolder::read(dataFilePath("user.sdx"));
    const struct {
        const char* what;
        FileStreamFactory streams;
        int64_t budget;
        bool deleting;
        int32_t message;
    } cases[] = {
        {"add on a read-only medium", ReadOnlyMediumStream::make, INT64_MAX, false, messagePresetNotAdded},
        {"add on a full disk", FullDiskStream::make, 3000, false, messagePresetNotAdded},
        {"delete on a read-only medium", ReadOnlyMediumStream::make, INT64_MAX, true, messagePresetNotDeleted},
        {"delete failing in its third record", FullDiskStream::make, 2 * presetRecordSize + 100, true,
         messagePresetNotDeleted},
    };
    for (const auto& c : cases) {
        told.clear();
        runBrowser(
            [&](BrowserWindow& w) {
                // The budget is set inside the session, after the browser has opened its banks, so
                // only the edit meets it. It is lifted before the window closes.
                FullDiskStream::budget = c.budget;
                if (c.deleting) {
                    selectBank(w.client, userBankIndex, 0);
                    w.click(1);
                    deleteSelected(w.client, 0, 0);
                    EXPECT_EQ(w.page()[4], 44) << c.what << ": every preset still shows";
                } else {
                    w.click(0);
                    addPreset(w.client, 0, 0);
                    // A refused add keeps the factory page rather than switching to the user bank.
                    EXPECT_EQ(w.client->browser.currentBank, 0) << c.what << ": the page stays";
                    EXPECT_EQ(w.calls.back(), "3004,2,0") << c.what;
                }
                FullDiskStream::budget = INT64_MAX;
                return 1;
            },
            c.streams);
        // Each failure is reported once through the message callback, with the add or delete
        // message that matches the case.
        EXPECT_EQ(told, std::vector<int32_t>{c.message}) << c.what;
        EXPECT_EQ(ScratchFolder::read(dataFilePath("user.sdx")), before) << c.what;
    }
}

// Bank3 is index 2. Even with writes refused, this factory bank still shows its presets, and
// preset 1 can be taken.
TEST_F(PresetBrowserTest, FactoryBanksInAProtectedFolderStillShowTheirPresets) {
    writeBank("Bank3.sdx", 0, 2);
    runBrowser(
        [](BrowserWindow& w) {
            selectBank(w.client, 2, 0);
            EXPECT_EQ(w.shown(1), 1);
            w.click(1);
            EXPECT_EQ(w.client->browser.current.parameters.seed, 1001);
            return 0;
        },
        ReadOnlyMediumStream::make);
}

TEST_F(PresetBrowserTest, EmptyCellsShowARedCrossWithoutTheirPicture) {
    writeBank("Bank1.sdx", 0, 1, 500);  // and a partial record after it
    runBrowser([](BrowserWindow& w) {
        EXPECT_EQ(w.shown(0), 0);
        // Cells 1 and 2 are empty because the 500 stray bytes make no whole record. The pixels
        // checked lie on the red frame or cross. Pixel 1 reads 0, which is neither the background
        // painted first nor any thumbnail colour 0x010101 × (n + 1).
        for (int cell : {1, 2}) {
            const std::vector<uint32_t>& c = w.cells[cell];
            EXPECT_EQ(c[0], red) << cell;
            EXPECT_EQ(c[45], red) << cell;
            EXPECT_EQ(c[45 * cellSide], red) << cell;
            EXPECT_EQ(c[20 * cellSide + 20], red) << cell;
            EXPECT_EQ(c[20 * cellSide + 25], red) << cell;
            EXPECT_EQ(c[1], 0u) << cell;
        }
        return 0;
    });
}

TEST_F(PresetBrowserTest, ClickingAfterScrollingRepaintsOnlyCellsOfThePage) {
    // Nine user presets 50…58. After index 1 is clicked and the page scrolls two rows, cell 0
    // shows index 8. Clicking it must repaint only this page's controls, not a cell for the old
    // selection, which is now off the page.
    writeBank("user.sdx", 50, 9);
    runBrowser([](BrowserWindow& w) {
        selectBank(w.client, userBankIndex, 0);
        w.click(1);  // preset 1
        rowDown(w.client, 0, 0);
        rowDown(w.client, 0, 0);  // presets 8 on top; preset 1 is off the page
        w.calls.clear();
        w.click(0);
        for (const std::string& call : w.calls)
            EXPECT_TRUE(call == "3023,0,0") << "asked " << call << ", which is no cell of this page";
        EXPECT_EQ(w.client->browser.selected, 8);
        return 0;
    });
}
