// The resource dialog in a real window under real input: how it closes, which control a click
// reaches, pages, rules of every type, the idle callback's rhythm, tooltips, the help line,
// what it leaves behind, and data files that lack what it needs.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "data/preset_format.h"
#include "data/resource_file.h"
#include "data/shared_palette.h"
#include "dialog/dialog_records.h"
#include "dialog/resource_dialog.h"
#include "gdi_counter.h"
#include "module_fixture.h"
#include "real_input.h"
#include "unit/scratch_folder.h"
#include "tools/writers/button_records.h"
#include "tools/writers/picture_encoder.h"
#include "tools/writers/resource_writer.h"
#include "widgets/control_record.h"
#include "widgets/page_group.h"
#include "widgets/pointer_help_win32.h"
#include "widgets/tooltip_placement.h"

namespace {

constexpr int16_t dialogId = 500;
constexpr int32_t firstControl = 600;
constexpr int32_t groupId = 700;
constexpr int16_t onPicture = 128, offPicture = 129, paperPicture = 130;
const char title[] = "Test dialog";

// Controls of the test dialog, by id.
enum : int32_t {
    toggleA = 600,      // always shown; its change flips the page
    toggleB = 601,      // overlaps A's right half, created later: wins there
    disabledToggle = 602,
    pageZeroToggle = 603,
    pageOneToggle = 604,
    unknownKind = 605,
    shortRecord = 606,
    outsideTable = 607,  // names a callback row the table lacks
    firstTarget = 608,   // ten rule targets, types 0..9 over A and B
    clientSwitch = 618,  // shows the client's value
    followsSwitch = 619, // on while the client's switch is on, by its rules
    refresher = 620,     // its change turns the client's value on and refreshes every control
};
constexpr int32_t controlCount = refresher + 1 - firstControl;

// Rows of the test's callback table.
enum : int32_t { rowChange = 0, rowFlipPage = 1, rowIdle = 2, rowInit = 3, rowValue = 4, rowRefresh = 5 };

struct TestClient {
    std::vector<std::pair<int32_t, int32_t>> changes;  // (control's a, b) in order
    std::vector<int32_t> idleTicks;
    int32_t builtTick = 0;
    void* dialog = nullptr;
    MemberReference selectPage{}, setControlState{}, refreshAll{};
    bool tooltips = false;
    int32_t value = 0;  // what the value getter answers
};

void recordChange(void* owner, int32_t a, int32_t b) { static_cast<TestClient*>(owner)->changes.push_back({a, b}); }
void flipPage(void* owner, int32_t a, int32_t) {
    auto& client = *static_cast<TestClient*>(owner);
    callMember(client.dialog, client.selectPage, groupId, a);
}
void recordIdle(void* owner) { static_cast<TestClient*>(owner)->idleTicks.push_back(DialogTick()); }
void keepServices(void* owner, void* dialog, MemberReference selectPage, MemberReference setControlState,
                  MemberReference refreshAll) {
    auto& client = *static_cast<TestClient*>(owner);
    client.dialog = dialog;
    client.selectPage = selectPage;
    client.setControlState = setControlState;
    client.refreshAll = refreshAll;
    client.builtTick = DialogTick();
    setTooltipsOn(client.tooltips);
}

void answerValue(void* owner, int32_t, int32_t* value) { *value = static_cast<TestClient*>(owner)->value; }
void turnOnAndRefresh(void* owner, int32_t, int32_t) {
    auto& client = *static_cast<TestClient*>(owner);
    client.value = 1;
    callMember(client.dialog, client.refreshAll);
}

const CallbackEntry testRows[] = {
    callbackRow(callbackChange, recordChange),
    callbackRow(callbackChange, flipPage),
    callbackRow(callbackChange, recordIdle),
    callbackRow(callbackDialogInit, keepServices),
    callbackRow(callbackValueGetter, answerValue),
    callbackRow(callbackChange, turnOnAndRefresh),
};
const CallbackTable testTable{testRows, 6};

// A rule target's rules: turn on when the condition holds, off when its complement does, so
// its state always shows the condition.
int32_t complementOf(int32_t type) {
    const int32_t complements[10] = {1, 0, 9, 8, 7, 6, 5, 4, 3, 2};
    return complements[type];
}

ItemRect itemRect(int x, int y, int w, int h) {
    return ItemRect{int16_t(y), int16_t(x), int16_t(y + h), int16_t(x + w)};
}

std::vector<uint8_t> filledPicture(int width, int height, uint8_t index) {
    std::vector<uint8_t> pixels(size_t(width) * height, index), out;
    std::string error;
    encodeIndexedPicture(width, height, pixels.data(), out, error);
    return out;
}

ControlRecord control(uint32_t kind, WidgetRect rect, int32_t onChange = rowChange) {
    ControlRecord r{};
    r.kind = kind;
    r.hitRect = r.drawRect = r.hoverRect = rect;
    r.labelIndex = -1;
    r.helpIndex = r.tooltipIndex = r.labelPainterIndex = r.disabledPicture = r.valueGetterIndex = -1;
    r.onChangeIndex = onChange;
    r.pageGroup = -1;
    r.enabled = 1;
    return r;
}

WidgetRect targetRect(int32_t type) { return WidgetRect{int16_t(10 + 24 * type), 150, 20, 20}; }

struct DialogFileOptions {
    bool withItemList = true;
    bool withSetup = true;
};

// The test dialog: 320 × 240, OK, Cancel and a third button, a white picture under the help
// line, the controls above, one page group of two pages, and string lists for help and tooltips.
void writeDialogFile(const std::string& path, DialogFileOptions options = {}) {
    ResourceWriter w;
    const uint32_t contType = resourceTypeControl;
    w.add(fourCharCode("DLOG"), dialogId, encodeDialog(itemRect(0, 0, 320, 240), title, dialogId));
    if (options.withItemList) {
        w.add(fourCharCode("DITL"), dialogId,
              encodeItemList({ditlText(ditlButton, itemRect(250, 180, 60, 20), "OK"),
                              ditlText(ditlButton, itemRect(250, 205, 60, 20), "Cancel"),
                              ditlText(ditlButton, itemRect(180, 205, 60, 20), "Other"),
                              ditlPictureItem(itemRect(10, 215, 160, 14), paperPicture)}));
    }
    if (options.withSetup) {
        w.add(resourceTypeDialogSetup, dialogId,
              encodeDialogSetup({firstControl, controlCount, rowIdle, rowInit, groupId, 1}));
    }
    w.add(resourceTypeHelpLine, dialogId, encodeHelpLineRect({10, 215, 160, 14}));
    w.add(fourCharCode("PICT"), onPicture, filledPicture(20, 20, cubeEntry(5, 0, 0)));
    w.add(fourCharCode("PICT"), offPicture, filledPicture(20, 20, cubeEntry(0, 0, 5)));
    w.add(fourCharCode("PICT"), paperPicture, filledPicture(160, 14, cubeEntry(5, 5, 5)));
    w.add(fourCharCode("STR#"), stringListHelp, encodeStringList({"Turns A on and off."}));
    w.add(fourCharCode("STR#"), stringListTooltips, encodeStringList({"Switch A"}));

    auto addToggle = [&](int32_t id, ControlRecord r, int32_t state = 0) {
        r.recordId = id;
        std::vector<uint8_t> bytes(controlRecordBytes);
        writeControlRecord(r, bytes.data());
        w.add(contType, int16_t(id), bytes);
        w.add(kindToggle, int16_t(id), encodeToggleRecord(ToggleRecord{onPicture, offPicture, state}));
    };
    ControlRecord a = control(kindToggle, {10, 10, 20, 20}, rowFlipPage);
    a.helpIndex = 1;
    a.tooltipIndex = 1;
    addToggle(toggleA, a);
    addToggle(toggleB, control(kindToggle, {20, 10, 20, 20}));
    ControlRecord disabled = control(kindToggle, {10, 40, 20, 20});
    disabled.enabled = 0;
    addToggle(disabledToggle, disabled);
    for (int32_t page : {0, 1}) {
        ControlRecord r = control(kindToggle, {110, 10, 20, 20});
        r.pageGroup = groupId;
        r.pageValue = page;
        addToggle(page == 0 ? pageZeroToggle : pageOneToggle, r);
    }
    ControlRecord unknown = control(fourCharCode("ZZZZ"), {10, 70, 20, 20});
    std::vector<uint8_t> bytes(controlRecordBytes);
    writeControlRecord(unknown, bytes.data());
    w.add(contType, int16_t(unknownKind), bytes);
    writeControlRecord(control(kindToggle, {40, 70, 20, 20}), bytes.data());
    bytes.pop_back();  // one byte short of a record
    w.add(contType, int16_t(shortRecord), bytes);
    addToggle(outsideTable, control(kindToggle, {70, 70, 20, 20}, 99));
    for (int32_t type = 0; type < 10; ++type) {
        const int32_t id = firstTarget + type;
        addToggle(id, control(kindToggle, targetRect(type)));
        w.add(resourceTypeRules, int16_t(id),
              encodeRules({{type, toggleA, toggleB, 3, 0}, {complementOf(type), toggleA, toggleB, 2, 0}}));
    }
    ControlRecord fromClient = control(kindToggle, {10, 180, 20, 20});
    fromClient.valueGetterIndex = rowValue;
    addToggle(clientSwitch, fromClient);
    addToggle(followsSwitch, control(kindToggle, {40, 180, 20, 20}));
    w.add(resourceTypeRules, int16_t(followsSwitch),
          encodeRules({{0, clientSwitch, clientSwitch, 3, 0}, {1, clientSwitch, clientSwitch, 2, 0}}));
    addToggle(refresher, control(kindToggle, {70, 180, 20, 20}, rowRefresh));
    // The group: two pages, room for two controls each, the dialog's own background.
    std::vector<uint8_t> view;
    for (int16_t v : {int16_t(100), int16_t(0), int16_t(60), int16_t(40)}) appendBigEndian16(view, uint16_t(v));
    for (uint32_t v : {0xFFFFFFFFu, 0u, 2u, 0u, 2u, 0xFFFFFFFFu, 1u, 2u, 0xFFFFFFFFu}) appendBigEndian32(view, v);
    w.add(resourceTypePageGroup, int16_t(groupId), view);
    std::string error;
    ASSERT_TRUE(w.writeFile(path, error)) << error;
}

// Runs the test dialog on this thread while the script plays real input on another; the
// script gets the dialog window and must end it. The dialog's answer, or -1 when no window came.
int runDialog(const std::string& path, TestClient& client, const std::function<void(HWND)>& script,
              int32_t* position = nullptr) {
    ResourceFile resources;
    if (resources.openPath(path) != 0) return -1;
    setCurrentResourceFile(&resources);
    std::atomic<bool> sawWindow{false};
    std::thread player([&] {
        HWND window = waitForWindow("MainWndClass", title);
        if (!window) return;
        sawWindow = true;
        Sleep(150);  // let the build finish drawing
        script(window);
    });
    const int answer = RunResourceDialog(dialogId, testTable, &client, 1, nullptr, position, 0);
    player.join();
    setCurrentResourceFile(nullptr);
    return sawWindow ? answer : -1;
}

COLORREF pixelAt(HWND window, int x, int y) {
    HDC dc = GetDC(window);
    COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}
bool showsOn(HWND window, WidgetRect r) { return pixelAt(window, r.x + 10, r.y + 10) == RGB(255, 0, 0); }

class ResourceDialogTest : public ::testing::Test {
protected:
    void SetUp() override { writeDialogFile(path); }
    ScratchFolder scratch;
    std::string path = scratch.file("dialog.dta");
    TestClient client;
};

TEST_F(ResourceDialogTest, EndsWithTheAnswerOfEachWayOut) {
    const struct {
        const char* name;
        std::function<void(HWND)> close;
        int answer;
    } cases[] = {
        {"Enter", [](HWND) { pressKey(VK_RETURN); }, 1},
        {"Escape", [](HWND) { pressKey(VK_ESCAPE); }, 0},
        {"close box", [](HWND w) { PostMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0); }, 0},
        {"button 2000", [](HWND w) { clickAt(w, 280, 190); }, 1},
        {"button 2001", [](HWND w) { clickAt(w, 280, 215); }, 0},
        {"button 2002", [](HWND w) { clickAt(w, 210, 215); }, 0},
    };
    for (const auto& c : cases) {
        TestClient fresh;
        EXPECT_EQ(runDialog(path, fresh, c.close), c.answer) << c.name;
    }
}

TEST_F(ResourceDialogTest, ClicksReachTheNewestLiveEnabledControl) {
    std::vector<bool> pageZeroOn, pageOneOn;
    EXPECT_EQ(runDialog(path, client, [&](HWND w) {
                  clickAt(w, 25, 20);   // overlap of A and B: B wins
                  clickAt(w, 20, 50);   // disabled: nothing
                  clickAt(w, 80, 80);   // the skipped and the unbound controls: nothing reported
                  clickAt(w, 45, 80);
                  clickAt(w, 120, 20);  // page 0's toggle
                  pageZeroOn.push_back(showsOn(w, {110, 10, 20, 20}));
                  clickAt(w, 12, 20);   // A: its change shows page 1
                  clickAt(w, 120, 20);  // page 1's toggle now
                  pageOneOn.push_back(showsOn(w, {110, 10, 20, 20}));
                  saveWindowPicture(w, artifactPath("resource-dialog.bmp"));
                  pressKey(VK_ESCAPE);
              }),
              0);
    const std::vector<std::pair<int32_t, int32_t>> expected = {{1, 1}, {1, 1}, {1, 1}};
    EXPECT_EQ(client.changes, expected) << "B, page 0's toggle, page 1's; A flips the page and records nothing";
    EXPECT_EQ(pageZeroOn, std::vector<bool>{true});
    EXPECT_EQ(pageOneOn, std::vector<bool>{true});
}

TEST_F(ResourceDialogTest, RulesOfEveryTypeFollowTheirControls) {
    // A and B are off at the start; the build's first pass already applies the rules.
    std::vector<std::vector<bool>> seen;
    auto look = [&](HWND w) {
        std::vector<bool> states;
        for (int32_t type = 0; type < 10; ++type) states.push_back(showsOn(w, targetRect(type)));
        seen.push_back(states);
    };
    EXPECT_EQ(runDialog(path, client, [&](HWND w) {
                  look(w);                // a 0, b 0
                  clickAt(w, 35, 20);     // b 1
                  look(w);
                  clickAt(w, 12, 20);     // a 1 (and page 1, which rules ignore)
                  look(w);
                  clickAt(w, 35, 20);     // b 0
                  look(w);
                  pressKey(VK_ESCAPE);
              }),
              0);
    const bool states[4][2] = {{false, false}, {false, true}, {true, true}, {true, false}};
    ASSERT_EQ(seen.size(), 4u);
    for (int step = 0; step < 4; ++step)
        for (int32_t type = 0; type < 10; ++type)
            EXPECT_EQ(seen[step][type], ruleHolds(type, states[step][0], states[step][1]))
                << "type " << type << " with a " << states[step][0] << " b " << states[step][1];
}

// After the client changes its values (a preset taken in the browser), the controls that follow
// a switch by their rules follow its new value too, not the one it had before.
TEST_F(ResourceDialogTest, RefreshingEveryControlAppliesTheRulesToTheNewValues) {
    std::vector<bool> follows;
    EXPECT_EQ(runDialog(path, client, [&](HWND w) {
                  follows.push_back(showsOn(w, {40, 180, 20, 20}));
                  clickAt(w, 80, 190);  // the client's switch goes on, every control re-reads it
                  follows.push_back(showsOn(w, {10, 180, 20, 20}));
                  follows.push_back(showsOn(w, {40, 180, 20, 20}));
                  pressKey(VK_ESCAPE);
              }),
              0);
    EXPECT_EQ(follows, (std::vector<bool>{false, true, true})) << "off; then the switch and its follower on";
}

TEST_F(ResourceDialogTest, IdleCallbackWaitsSixtyTicksThenRunsAtMostEveryTwenty) {
    EXPECT_EQ(runDialog(path, client, [&](HWND w) {
                  for (int i = 0; i < 80; ++i) pointerTo(w, 150 + i % 40, 120);  // keeps messages coming
                  pressKey(VK_ESCAPE);
              }),
              0);
    ASSERT_GE(client.idleTicks.size(), 2u);
    EXPECT_GE(client.idleTicks.front() - client.builtTick, idleFirstDelayTicks - 1);
    for (size_t i = 1; i < client.idleTicks.size(); ++i)
        EXPECT_GE(client.idleTicks[i] - client.idleTicks[i - 1], idleIntervalTicks);
}

TEST_F(ResourceDialogTest, HelpLineKeepsItsTextOverControlsWithoutHelpAndClearsOutside) {
    std::vector<COLORREF> help;  // a pixel of the help line's text area after each move
    auto sample = [&](HWND w) {
        COLORREF darkest = RGB(255, 255, 255);
        for (int x = 12; x < 160; ++x)
            for (int y = 215; y < 229; ++y) darkest = std::min(darkest, pixelAt(w, x, y));
        help.push_back(darkest);
    };
    EXPECT_EQ(runDialog(path, client, [&](HWND w) {
                  sample(w);
                  pointerTo(w, 15, 20);  // A has help
                  sample(w);
                  pointerTo(w, 35, 20);  // B has none: the text stays
                  sample(w);
                  pointerTo(w, 200, 120);  // nothing: cleared
                  sample(w);
                  pressKey(VK_ESCAPE);
              }),
              0);
    ASSERT_EQ(help.size(), 4u);
    EXPECT_NE(help[1], help[0]) << "the help text shows";
    EXPECT_EQ(help[2], help[1]);
    EXPECT_EQ(help[3], help[0]);
}

TEST_F(ResourceDialogTest, TooltipsFollowTheSwitchAndStayOnScreen) {
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    enum Where { below, above, pulledLeft };
    const struct {
        bool on;
        int32_t left, top;  // where the dialog's client area starts
        Where where;
    } cases[] = {
        {false, 100, 100, below},
        {true, 100, 100, below},
        {true, 100, screenHeight - 40, above},
        {true, screenWidth - 40, 100, pulledLeft},
    };
    for (const auto& c : cases) {
        TestClient fresh;
        fresh.tooltips = c.on;
        int32_t position[2] = {c.left, c.top};
        HWND tip = nullptr;
        RECT tipRect = {};
        POINT anchor = {10, 10};  // A's top-left, the tip's anchor
        EXPECT_EQ(runDialog(path, fresh, [&](HWND w) {
                      pointerTo(w, 15, 20);
                      Sleep(150);
                      tip = FindWindowA(tooltipWindowClass, nullptr);
                      if (tip) GetWindowRect(tip, &tipRect);
                      ClientToScreen(w, &anchor);
                      pressKey(VK_ESCAPE);
                  }, position),
                  0);
        EXPECT_EQ(tip != nullptr, c.on) << "switch " << c.on;
        if (!tip) continue;
        switch (c.where) {
        case below: EXPECT_GT(tipRect.top, anchor.y); break;
        case above: EXPECT_LE(tipRect.bottom, anchor.y + GetSystemMetrics(SM_CYCAPTION)) << "opens above near the bottom"; break;
        case pulledLeft: EXPECT_EQ(tipRect.right, screenWidth) << "pulled back onto the screen"; break;
        }
        EXPECT_LE(tipRect.right, screenWidth);
    }
}

TEST_F(ResourceDialogTest, LeavesNoGdiObjectAndSleepsWhileIdle) {
    GdiCounter counter;
    FILETIME created, exited, kernelBefore, userBefore, kernelAfter, userAfter;
    EXPECT_EQ(runDialog(path, client, [&](HWND w) {
                  clickAt(w, 12, 20);
                  pointerTo(w, 200, 150);
                  Sleep(300);
                  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernelBefore, &userBefore);
                  Sleep(2000);
                  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernelAfter, &userAfter);
                  pressKey(VK_ESCAPE);
              }),
              0);
    EXPECT_EQ(counter.alive(), 0u) << "pens, brushes, fonts, bitmaps or DCs outlived the dialog";
    auto ticks = [](FILETIME t) { return (uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    const double busy = double(ticks(kernelAfter) + ticks(userAfter) - ticks(kernelBefore) - ticks(userBefore));
    EXPECT_LT(busy / 20000000.0, 0.02) << "CPU share of one core while the dialog sat idle";
}

TEST(ResourceDialogFiles, MissingPartsEndTheRunAsCancel) {
    const struct {
        const char* name;
        DialogFileOptions options;
    } cases[] = {{"no item list", {false, true}}, {"no setup record", {true, false}}};
    for (const auto& c : cases) {
        ScratchFolder scratch;
        const std::string path = scratch.file("dialog.dta");
        writeDialogFile(path, c.options);
        ResourceFile resources;
        ASSERT_EQ(resources.openPath(path), 0);
        setCurrentResourceFile(&resources);
        TestClient client;
        const DWORD start = GetTickCount();
        EXPECT_EQ(RunResourceDialog(dialogId, testTable, &client, 1, nullptr, nullptr, 0), 0) << c.name;
        EXPECT_LT(GetTickCount() - start, 5000u) << c.name << ": no endless loop";
        EXPECT_EQ(FindWindowA("MainWndClass", title), nullptr) << c.name;
        setCurrentResourceFile(nullptr);
    }
}

}  // namespace
