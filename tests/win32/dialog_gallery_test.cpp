// The dialogs as the built data file lays them out, opened for real over a default sky and
// driven with real input: each settings page chosen with the page selector, the projection
// switched, the help line and a tooltip shown, the preset browser and the about box. A
// screenshot of each goes to the test artifacts, named for the display depth; the README's
// gallery is made from them.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "callback_rows.h"
#include "data/preset_bank.h"
#include "data/resource_file.h"
#include "base/data_folder.h"
#include "dialog/about_box_win32.h"
#include "dialog/bank_callback_table.h"
#include "dialog/main_callback_table.h"
#include "dialog/sky_settings.h"
#include "dialog/resource_dialog.h"
#include "dialog/sky_dialog_client.h"
#include "module_fixture.h"
#include "real_input.h"
#include "render/noise.h"
#include "render/render_context.h"
#include "unit/scratch_folder.h"
#include "widgets/callback_table.h"
#include "widgets/control_record.h"
#include "widgets/radio_group_logic.h"

namespace {

const std::string distFolder = AURELIND_DIST_DIR;
constexpr int32_t mainDialog = 134, browserDialog = 135, aboutDialog = 200;

bool paletteDisplay() {
    HDC screen = GetDC(nullptr);
    const int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    return bits <= 8;
}

// Artifacts of the 256-colour run are kept beside the true-colour ones.
std::string shotPath(const std::string& name) {
    return artifactPath("gallery-" + name + (paletteDisplay() ? "-8bit" : "") + ".bmp");
}

// The client area's pixels inside r, as 0x00RRGGBB values read from the screen.
std::vector<uint32_t> capture(HWND window, RECT r) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    std::vector<uint32_t> pixels(size_t(w) * h);
    HDC dc = GetDC(window);
    HDC memory = CreateCompatibleDC(dc);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, w, h, dc, r.left, r.top, SRCCOPY);
    GdiFlush();
    std::memcpy(pixels.data(), bits, pixels.size() * 4);
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(window, dc);
    for (uint32_t& p : pixels) p &= 0x00FFFFFF;
    return pixels;
}

size_t distinctColours(const std::vector<uint32_t>& pixels) {
    return std::set<uint32_t>(pixels.begin(), pixels.end()).size();
}

RECT rectOf(WidgetRect r) { return RECT{r.x, r.y, r.x + r.width, r.y + r.height}; }
POINT middleOf(WidgetRect r) { return POINT{r.x + r.width / 2, r.y + r.height / 2}; }

// The built data file, open as the current resource file while a test runs.
class BuiltDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(resources.openPath(distFolder + "\\ZK\\ZKX.DTA"), 0) << resources.openError();
        setCurrentResourceFile(&resources);
        context = std::make_unique<RenderContext>();
        context->params = defaultParameters();
        prepareRenderContext(*context);
        context->width = 800;
        context->height = 600;
        buildNoisePermutation(context->params.seed);
        client.context = context.get();
    }
    void TearDown() override { setCurrentResourceFile(nullptr); }

    // The control of the dialog whose CONT names the change row, as the file has it.
    ControlRecord controlCalling(int32_t dialog, const char* row, std::vector<uint8_t>* own = nullptr) {
        const CallbackRows& rows = dialog == mainDialog ? mainCallbackRows() : browserCallbackRows();
        const int32_t first = dialog == mainDialog ? 100 : 3001;
        for (int32_t id = first; id < first + 200; ++id) {
            const std::vector<uint8_t> bytes = resources.resourceBytes(resourceTypeControl, id);
            ControlRecord r{};
            if (!readControlRecord(bytes.data(), bytes.size(), r) || r.onChangeIndex != rows.find(row)) continue;
            if (own) *own = resources.resourceBytes(r.kind, r.recordId);
            return r;
        }
        ADD_FAILURE() << "no control calls " << row;
        return {};
    }

    ControlRecord controlById(int32_t id) {
        const std::vector<uint8_t> bytes = resources.resourceBytes(resourceTypeControl, id);
        ControlRecord r{};
        EXPECT_TRUE(readControlRecord(bytes.data(), bytes.size(), r)) << "no control " << id;
        return r;
    }

    // The main dialog's first control of the kind.
    ControlRecord controlOfKind(uint32_t kind) {
        for (int32_t id = 100; id < 300; ++id) {
            const std::vector<uint8_t> bytes = resources.resourceBytes(resourceTypeControl, id);
            ControlRecord r{};
            if (readControlRecord(bytes.data(), bytes.size(), r) && r.kind == kind) return r;
        }
        ADD_FAILURE() << "no control of its kind";
        return {};
    }

    // Runs the dialog here while the script plays real input on another thread.
    int run(int32_t dialog, const CallbackTable& table, void* owner, const char* title,
            const std::function<void(HWND)>& script) {
        std::atomic<bool> saw{false};
        std::thread player([&] {
            HWND window = waitForWindow("MainWndClass", title);
            if (!window) return;
            saw = true;
            Sleep(300);
            script(window);
        });
        const int answer = RunResourceDialog(dialog, table, owner, 1, nullptr, nullptr, 0);
        player.join();
        EXPECT_TRUE(saw) << "dialog " << dialog << " did not open";
        return answer;
    }

    ResourceFile resources;
    std::unique_ptr<RenderContext> context;
    SkyDialogClient client;
};

TEST(DialogTables, MainTableRowsHoldTheKindsTheLayoutsNameThemBy) {
    const CallbackRows& named = mainCallbackRows();
    ASSERT_EQ(int32_t(named.rows.size()), MainCallbackTable.count);
    for (int32_t row = 0; row < MainCallbackTable.count; ++row)
        EXPECT_EQ(MainCallbackTable.rows[row].kind, named.rows[size_t(row)].kind)
            << "row " << row << " " << named.rows[size_t(row)].name;
}

TEST_F(BuiltDialogs, MainDialogShowsEveryPageChosenWithThePageSelector) {
    std::vector<uint8_t> selectorBytes;
    const ControlRecord selector = controlCalling(mainDialog, "settingsPage", &selectorBytes);
    const RadioRecord pages = readRadioRecord(selectorBytes.data(), selectorBytes.size());
    const ControlRecord panorama = controlCalling(mainDialog, "panorama");
    const ControlRecord tooltips = controlCalling(mainDialog, "tooltips");
    const ControlRecord preview = controlOfKind(kindPreviewPane);
    const ControlRecord status = controlOfKind(kindTextPanel);
    const ControlRecord sun = controlById(sunPositionPadId);
    const ControlRecord skyColour = controlCalling(mainDialog, "skyColour");
    ASSERT_EQ(pages.items.size(), 7u);
    const char* names[] = {"sun-moon", "sky", "haze-fog", "clouds-1", "clouds-2", "clouds-3", "clouds-4"};
    const WidgetRect area{selector.hitRect.x, int16_t(selector.hitRect.y + selector.hitRect.height),
                          selector.hitRect.width, 256};

    std::vector<std::vector<uint32_t>> shownPages;
    size_t previewColours = 0, panoramaColours = 0;
    std::vector<uint32_t> statusBefore, statusDuring;
    EXPECT_EQ(run(mainDialog, MainCallbackTable, &client, "Aurelind",
                  [&](HWND w) {
                      Sleep(1500);  // the preview renders a row per idle step
                      previewColours = distinctColours(capture(w, rectOf(preview.drawRect)));
                      for (size_t page = 0; page < pages.items.size(); ++page) {
                          const POINT tab = middleOf(pages.items[page].hitRect);
                          clickAt(w, tab.x, tab.y);
                          pointerTo(w, 8, 8);  // off every control: no help text
                          Sleep(250);
                          shownPages.push_back(capture(w, rectOf(area)));
                          saveClientPicture(w, shotPath(names[page]));
                      }
                      // Back on the first page, the help line and a tooltip for the sun's dome.
                      const POINT first = middleOf(pages.items[0].hitRect);
                      clickAt(w, first.x, first.y);
                      const POINT tips = middleOf(tooltips.drawRect);
                      clickAt(w, tips.x, tips.y);
                      const POINT dome = middleOf(sun.hitRect);
                      pointerTo(w, dome.x - 4, dome.y - 8);
                      pointerTo(w, dome.x, dome.y);
                      Sleep(400);
                      saveClientPicture(w, shotPath("help-and-tooltip"));
                      clickAt(w, tips.x, tips.y);
                      // Dragging the sun: its time shows under the preview while the button is held.
                      pointerTo(w, dome.x, dome.y);
                      statusBefore = capture(w, rectOf(status.drawRect));
                      pressLeft();
                      pointerTo(w, dome.x + 10, dome.y + 6);
                      Sleep(300);
                      statusDuring = capture(w, rectOf(status.drawRect));
                      saveClientPicture(w, shotPath("dragging"));
                      releaseLeft();
                      // The palette a colour swatch opens while the button is held; let go off it.
                      const POINT sky = middleOf(pages.items[1].hitRect);
                      clickAt(w, sky.x, sky.y);
                      const POINT swatch = middleOf(skyColour.drawRect);
                      pointerTo(w, swatch.x, swatch.y);
                      pressLeft();
                      pointerTo(w, skyColour.drawRect.x + 120, skyColour.drawRect.y + skyColour.drawRect.height + 30);
                      Sleep(300);
                      saveClientPicture(w, shotPath("palette"));
                      pointerTo(w, 8, 8);
                      releaseLeft();
                      clickAt(w, first.x, first.y);
                      const POINT sphere = middleOf(panorama.drawRect);
                      clickAt(w, sphere.x, sphere.y);
                      pointerTo(w, 8, 8);
                      Sleep(1500);
                      panoramaColours = distinctColours(capture(w, rectOf(preview.drawRect)));
                      saveClientPicture(w, shotPath("panorama"));
                      pressKey(VK_ESCAPE);
                  }),
              0);
    // The placeholder has two colours; a rendered sky many, even through a palette.
    EXPECT_GT(previewColours, 6u) << "the preview shows a rendered sky, not its placeholder";
    EXPECT_GT(panoramaColours, 6u) << "the panorama renders too";
    EXPECT_NE(statusBefore, statusDuring) << "a dragged pad's value shows in the status panel";
    EXPECT_EQ(colorToPixel(context->params.skyColor), colorToPixel(defaultParameters().skyColor))
        << "a palette let go of outside keeps the colour";
    ASSERT_EQ(shownPages.size(), pages.items.size());
    for (size_t page = 1; page < shownPages.size(); ++page)
        EXPECT_NE(shownPages[page], shownPages[page - 1]) << names[page] << " looks like the page before it";
    EXPECT_EQ(context->panoramic, 1) << "the panorama switch reached the client";
}

// Browser cells are 46 pixels with 10 between them; the bank selector's items stack 24 apart.
POINT cellMiddle(int cell) { return POINT{192 + 56 * (cell % 4) + 23, 24 + 56 * (cell / 4) + 23}; }
POINT bankItemMiddle(int bank) { return POINT{96, 52 + 24 * bank}; }

// The real browser over copies of the factory banks, played with real clicks: a preset of the
// second bank taken, added to My presets, the page and its caption photographed.
TEST_F(BuiltDialogs, PresetBrowserAndAboutBox) {
    ScratchFolder scratch;
    CreateDirectoryA(scratch.file("ZK").c_str(), nullptr);
    for (int bank = 0; bank < userBankIndex; ++bank) {
        const std::string name = bankFileName(bank);
        ASSERT_TRUE(CopyFileA((distFolder + "\\ZK\\" + name).c_str(), scratch.file("ZK\\" + name).c_str(), FALSE));
    }
    setDataFolderFromModulePath(scratch.file("Aurelind.8bf"));
    PresetBank* second = openBank("Bank2.sdx");
    PresetRecord taken;
    ASSERT_EQ(second->readPreset(5, taken), 1);
    closeBank(second);

    std::atomic<bool> saw{false};
    std::thread player([&] {
        HWND w = waitForWindow("MainWndClass2C", "Aurelind presets");
        if (!w) return;
        saw = true;
        Sleep(400);
        saveClientPicture(w, shotPath("browser"));
        POINT bank = bankItemMiddle(1);
        clickAt(w, bank.x, bank.y);
        POINT cell = cellMiddle(5);
        clickAt(w, cell.x, cell.y);
        pointerTo(w, cell.x + 1, cell.y + 1);  // its name shows below the cells
        Sleep(300);
        saveClientPicture(w, shotPath("browser-caption"));
        clickAt(w, 120, 236);  // Add: the preset goes to My presets, selected
        Sleep(300);
        saveClientPicture(w, shotPath("browser-user"));
        pressKey(VK_RETURN);
    });
    EXPECT_EQ(RunPresetBrowserWindow(client), 1);
    player.join();
    ASSERT_TRUE(saw) << "the browser did not open";
    EXPECT_EQ(std::memcmp(&context->params, &taken.parameters, sizeof taken.parameters), 0)
        << "OK applies the clicked preset";
    PresetBank* user = openBank("user.sdx");
    PresetRecord added;
    EXPECT_EQ(user->count, 1);
    ASSERT_EQ(user->readPreset(0, added), 1);
    closeBank(user);
    EXPECT_STREQ(added.name, taken.name);

    std::thread aboutPlayer([] {
        HWND box = waitForWindow("SplashClass", "About Aurelind");
        if (!box) return;
        Sleep(300);
        saveClientPicture(box, shotPath("about"));
        clickAt(box, 20, 20);
    });
    EXPECT_EQ(ShowAboutBox(resources, aboutDialog), 0);
    aboutPlayer.join();
}

}  // namespace
