// The about box under real input: it shows its picture and version, a click anywhere or the
// close command ends its loop, and a record it cannot show returns at once.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "base/module_instance.h"
#include "data/resource_file.h"
#include "dialog/about_box_win32.h"
#include "module_fixture.h"
#include "tools/writers/picture_encoder.h"
#include "tools/writers/resource_writer.h"

namespace {

constexpr COLORREF pictureColour = RGB(0, 0, 255);

// True colour shows the picture exactly; a 256-colour display only as its palette allows, so
// there each channel must merely lie on the picture's side of the middle.
bool showsPictureColour(COLORREF seen) {
    HDC screen = GetDC(nullptr);
    const bool palette = GetDeviceCaps(screen, BITSPIXEL) <= 8;
    ReleaseDC(nullptr, screen);
    if (!palette) return seen == pictureColour;
    return GetRValue(seen) < 0x40 && GetGValue(seen) < 0x40 && GetBValue(seen) >= 0x80;
}
constexpr int16_t boxWidth = 240, boxHeight = 120;

// A data file with about record 200: its picture over the whole box and, with four items, the
// version text at (12, 90).
std::string writeAboutFile(const std::string& name, int items, bool withRecord = true) {
    ResourceWriter writer;
    std::vector<uint8_t> rgb(size_t(boxWidth) * boxHeight * 3);
    for (size_t i = 0; i < rgb.size(); i += 3) rgb[i + 2] = GetBValue(pictureColour);
    std::vector<uint8_t> picture;
    std::string error;
    EXPECT_TRUE(encodeDirectPicture(boxWidth, boxHeight, rgb.data(), picture, error)) << error;
    writer.add(resourceTypePicture, 300, picture);
    std::vector<DitlItem> list = {ditlPictureItem({0, 0, boxHeight, boxWidth}, 300),
                                  ditlText(ditlStaticText, {10, 10, 30, 100}, "Aurelind"),
                                  ditlText(ditlStaticText, {40, 10, 60, 100}, "Lumbrane"),
                                  ditlText(ditlStaticText, {90, 12, 110, 100}, "")};
    list.resize(items);
    if (withRecord) {
        writer.add(resourceTypeDialog, aboutDialogId, encodeDialog({0, 0, boxHeight, boxWidth}, "About", aboutDialogId));
        writer.add(resourceTypeItemList, aboutDialogId, encodeItemList(list));
    }
    writer.add(resourceTypeVersion, 1, encodeVersion(1, 0x20, "WWWWWW 1.2", "Aurelind 1.2"));
    const std::string path = artifactPath(name);
    EXPECT_TRUE(writer.writeFile(path, error)) << error;
    return path;
}

HWND findBox(int milliseconds) {
    for (int waited = 0; waited < milliseconds; waited += 20) {
        HWND box = FindWindowA("SplashClass", nullptr);
        if (box && IsWindowVisible(box)) return box;
        Sleep(20);
    }
    return nullptr;
}

void sendClick(int x, int y) {
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    for (DWORD flags : {DWORD(MOUSEEVENTF_MOVE), DWORD(MOUSEEVENTF_LEFTDOWN), DWORD(MOUSEEVENTF_LEFTUP)}) {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dx = (x * 65535 + width / 2) / (width - 1);
        input.mi.dy = (y * 65535 + height / 2) / (height - 1);
        input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
        SendInput(1, &input, sizeof input);
        Sleep(40);
    }
}

// White pixels in the box's client rectangle (left, top, width, height).
int whitePixels(HWND box, int left, int top, int width, int height) {
    HDC dc = GetDC(box);
    int n = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) n += GetPixel(dc, x, y) == RGB(255, 255, 255);
    ReleaseDC(box, dc);
    return n;
}

struct Seen {
    bool shown = false;
    COLORREF picture = CLR_INVALID;
    int versionWhite = -1;
    POINT origin = {-1, -1};
    RECT client = {};
};

// Runs the box on this thread while `act` looks at it from another and ends it; a box still
// open after a few seconds is closed so that a failing test does not hang.
int32_t runBox(ResourceFile& resources, const std::function<void(HWND, Seen&)>& act, Seen& seen,
               const std::string& screenshot) {
    std::atomic<bool> done{false};
    std::thread player([&] {
        if (HWND box = findBox(3000)) {
            seen.shown = true;
            Sleep(200);  // let it paint
            HDC dc = GetDC(box);
            seen.picture = GetPixel(dc, 150, 40);
            ReleaseDC(box, dc);
            seen.versionWhite = whitePixels(box, 10, 88, 90, 20);
            seen.origin = POINT{0, 0};
            ClientToScreen(box, &seen.origin);
            GetClientRect(box, &seen.client);
            saveWindowPicture(box, artifactPath(screenshot));
            act(box, seen);
        }
        for (int waited = 0; waited < 3000 && !done; waited += 20) Sleep(20);
        if (!done)
            if (HWND box = FindWindowA("SplashClass", nullptr)) PostMessageA(box, WM_CLOSE, 0, 0);
    });
    const DWORD start = GetTickCount();
    const int32_t answer = ShowAboutBox(resources, aboutDialogId);
    const DWORD took = GetTickCount() - start;
    done = true;
    player.join();
    EXPECT_LT(took, 2900u) << "the box stayed open until the watchdog closed it";
    return answer;
}

class AboutBox : public ::testing::Test {
protected:
    void SetUp() override { setModuleInstance(GetModuleHandleA(nullptr)); }
};

}  // namespace

TEST_F(AboutBox, ShowsPictureAndVersionAndAClickOutsideClosesIt) {
    ResourceFile resources;
    ASSERT_EQ(resources.openPath(writeAboutFile("about-four-items.dta", 4)), 0);
    Seen seen;
    EXPECT_EQ(runBox(resources, [](HWND, Seen&) { sendClick(5, 5); }, seen, "about-box.bmp"), 0);
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(showsPictureColour(seen.picture)) << std::hex << seen.picture;
    EXPECT_GT(seen.versionWhite, 20) << "the version text is drawn in white at the fourth item";
    EXPECT_EQ(seen.client.right, boxWidth);
    EXPECT_EQ(seen.client.bottom, boxHeight);
    // Centred to within the frame's rounding.
    EXPECT_NEAR(seen.origin.x, (GetSystemMetrics(SM_CXSCREEN) - boxWidth) / 2, 1);
    EXPECT_NEAR(seen.origin.y, (GetSystemMetrics(SM_CYSCREEN) - boxHeight) / 2, 1);
    EXPECT_EQ(FindWindowA("SplashClass", nullptr), nullptr);
}

TEST_F(AboutBox, AClickOnItAndTheCloseCommandEndItToo) {
    ResourceFile resources;
    ASSERT_EQ(resources.openPath(writeAboutFile("about-close.dta", 4)), 0);
    const std::pair<const char*, std::function<void(HWND, Seen&)>> ends[] = {
        {"click on the box", [](HWND, Seen& s) { sendClick(s.origin.x + 50, s.origin.y + 50); }},
        {"close command", [](HWND box, Seen&) { PostMessageA(box, WM_CLOSE, 0, 0); }},
    };
    for (const auto& [name, end] : ends) {
        Seen seen;
        EXPECT_EQ(runBox(resources, end, seen, "about-box-closing.bmp"), 0) << name;
        EXPECT_TRUE(seen.shown) << name;
        EXPECT_EQ(FindWindowA("SplashClass", nullptr), nullptr) << name;
    }
}

TEST_F(AboutBox, ThreeItemsShowThePictureWithoutText) {
    ResourceFile resources;
    ASSERT_EQ(resources.openPath(writeAboutFile("about-three-items.dta", 3)), 0);
    Seen seen;
    EXPECT_EQ(runBox(resources, [](HWND box, Seen&) { PostMessageA(box, WM_CLOSE, 0, 0); }, seen,
                     "about-box-three-items.bmp"),
              0);
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(showsPictureColour(seen.picture)) << std::hex << seen.picture;
    EXPECT_EQ(seen.versionWhite, 0);
}

TEST_F(AboutBox, NothingToShowReturnsAtOnce) {
    ResourceFile missing;
    ASSERT_EQ(missing.openPath(writeAboutFile("about-missing.dta", 4, false)), 0);
    EXPECT_EQ(ShowAboutBox(missing, aboutDialogId), 0);
    ResourceFile empty;  // no file opened: no types, every lookup fails
    EXPECT_EQ(ShowAboutBox(empty, aboutDialogId), 0);
    EXPECT_EQ(FindWindowA("SplashClass", nullptr), nullptr);
}
