// The dialog template's native buttons and pictures, and the child windows of the number edit,
// in a real window.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "data/shared_palette.h"
#include "kind_test_support.h"
#include "tools/writers/label_records.h"
#include "widget_test_window.h"
#include "widgets/widget_kinds.h"

namespace {

// The title is stored after a leading length byte, so its characters need no terminator.
DialogItem buttonItem(int16_t x, int16_t y, const char* title) {
    DialogItem item{};
    item.x = x, item.y = y, item.width = 70, item.height = 22;
    item.kind = dialogItemButton;
    item.text[0] = uint8_t(std::strlen(title));
    std::memcpy(item.text + 1, title, item.text[0]);
    return item;
}

DialogItem pictureItem(int16_t x, int16_t y, int16_t width, int16_t height, int16_t pictureId) {
    DialogItem item{};
    item.x = x, item.y = y, item.width = width, item.height = height;
    item.kind = dialogItemPicture;
    item.pictureId = pictureId;
    return item;
}

TEST(NativeButton, OnlyId2000IsTheDefaultAndRealClicksReachTheDialog) {
    PaletteScope palette;
    WidgetTestWindow window(260, 60);
    const struct {
        int16_t x;
        const char* title;
        int32_t id;
        LONG type;
    } cases[] = {
        {10, "OK", 2000, BS_DEFPUSHBUTTON},
        {90, "Cancel", 2001, BS_PUSHBUTTON},
        {170, "Other", 2002, BS_PUSHBUTTON},
    };
    for (const auto& c : cases) {
        // Each native button is a child window of its own, so the widget stays disabled and clicks
        // never go through widget hit-testing.
        Widget& button = window.add(createNativeButton(buttonItem(c.x, 20, c.title), c.id, window.host(nullptr)));
        EXPECT_EQ(button.enabled, 0) << "never hit-tested as a widget";
        EXPECT_EQ(button.drawRect, (WidgetRect{c.x, 20, 70, 22}));
        EXPECT_EQ(button.hitRect, button.drawRect);
    }
    window.paint();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const HWND child = GetDlgItem(window.window(), c.id);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK, c.type);
        char title[32] = {};
        GetWindowTextA(child, title, sizeof title);
        EXPECT_STREQ(title, c.title);
        EXPECT_NE(SendMessageA(child, WM_GETFONT, 0, 0), 0) << "drawn in the widget font";
        // Clicks the button's centre, x + 35 and y 31, inside its 70 by 22 rectangle.
        window.click(c.x + 35, 31);
    }
    // The dialog hears each id once, in click order, and clicksDispatched stays 0 because no
    // widget dispatch took part.
    EXPECT_EQ(window.buttonClicks, (std::vector<int>{2000, 2001, 2002}));
    EXPECT_EQ(window.clicksDispatched, 0);
    window.saveScreenshot("native-buttons.bmp");
}

TEST(DialogPicture, DrawsItsPictureIntoTheItemAndNothingWithoutOne) {
    PaletteScope palette;
    TestDataFile data;
    data.addSolidPicture(300, 40, 20, uint8_t(cubeEntry(5, 0, 0)));
    data.addSolidPicture(301, 10, 10, uint8_t(cubeEntry(0, 0, 5)));
    ResourceFile* resources = data.open();
    WidgetTestWindow window(200, 60);
    window.add(createDialogPicture(pictureItem(10, 10, 40, 20, 300), window.host(resources)));
    window.add(createDialogPicture(pictureItem(60, 10, 30, 30, 301), window.host(resources)));  // larger item
    window.add(createDialogPicture(pictureItem(100, 10, 40, 20, 399), window.host(resources)));  // no picture
    // The client is filled green first, so any pixel a picture leaves alone still reads green
    // after painting.
    fillClient(window, cubeGreen);
    window.paint();
    // Picture 300 exactly fills its 40 by 20 item, so (10,10) and (49,29) are red and (50,30),
    // just outside, is green. The 10 by 10 blue picture covers only (60,10) to (69,19) of its 30
    // by 30 item.
    EXPECT_COLOUR(window.pixel(10, 10), cubeRed);
    EXPECT_COLOUR(window.pixel(49, 29), cubeRed);
    EXPECT_COLOUR(window.pixel(50, 30), cubeGreen);
    EXPECT_COLOUR(window.pixel(69, 19), cubeBlue);
    EXPECT_COLOUR(window.pixel(70, 20), cubeGreen) << "a smaller picture leaves the rest of its item alone";
    // Item 399 names no picture in the data file, so it draws nothing.
    EXPECT_COLOUR(window.pixel(110, 15), cubeGreen);
    window.pump(100);  // the screen shows drawing once messages flow
    window.saveScreenshot("dialog-pictures.bmp");
}

TEST(NativeChildren, DestroyingTheWidgetReleasesItsWindowAndFont) {
    TestDataFile data;
    data.add(resourceTypeNumberEdit, 500, encodeNumberEditRecord(NumberEditRecord{}));
    ResourceFile* resources = data.open();
    WidgetTestWindow window(200, 60);
    const struct {
        const char* name;
        int32_t id;
        std::function<std::unique_ptr<Widget>()> make;
    } cases[] = {
        {"number edit", 500,
         [&] { return createNumberEdit(kindRecord(kindNumberEdit, 500, {10, 10, 60, 16}), window.host(resources)); }},
        {"native button", 2000,
         [&] { return createNativeButton(buttonItem(80, 10, "OK"), 2000, window.host(resources)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Widget> widget = c.make();
        const HWND child = GetDlgItem(window.window(), c.id);
        ASSERT_NE(child, nullptr);
        // Focusing the child first makes the destroyed window the focused one.
        SetFocus(child);
        const auto font = reinterpret_cast<HGDIOBJ>(SendMessageA(child, WM_GETFONT, 0, 0));
        ASSERT_EQ(GetObjectType(font), DWORD(OBJ_FONT));
        widget.reset();
        EXPECT_FALSE(IsWindow(child));
        // GetObjectType returns 0 for a handle that no longer names a GDI object.
        EXPECT_EQ(GetObjectType(font), 0u) << "the font goes with the widget";
    }
}

}  // namespace
