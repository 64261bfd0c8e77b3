// The text panel and the static label in a real window: text set through the services the
// panel registers, painted by the client's painter over the saved dialog pixels.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "kind_test_support.h"
#include "tools/writers/label_records.h"
#include "widget_test_window.h"
#include "widgets/widget_kinds.h"
#include "widgets/widget_text_win32.h"

namespace {

// One record per painter call: the text decoded from its length prefix, the rectangle the painter
// was given, and the enabled flag it was passed.
struct PaintedText {
    std::string text;
    WidgetRect rect;
    int32_t enabled;
};

// The client: keeps the panel's registration like the dialog's client, and paints texts for
// real with a red underline four pixels per character, so tests can read the length back.
struct PanelClient {
    // The object handed to registerPanel; callMember uses it as the target of the two member
    // references stored beside it.
    void* panel = nullptr;
    MemberReference setTextFromList{}, setText{};
    // Counts registerPanel calls, so the test can check that binding registers exactly once.
    int registrations = 0;
    std::vector<PaintedText> painted;
};

void registerPanel(void* owner, void* panel, MemberReference fromList, MemberReference setText) {
    auto* client = static_cast<PanelClient*>(owner);
    client->panel = panel;
    client->setTextFromList = fromList;
    client->setText = setText;
    ++client->registrations;
}

// The text is length-prefixed: text[0] is the count and the characters follow. The label goes into
// the upper h - 3 rows and a white underline into the bottom two rows, 4 pixels per character
// capped at w. For example, "Ready" gives 20 pixels, and 255 characters give 1020 pixels, capped
// to 100.
void paintText(void* owner, void* window, int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* text,
               int32_t enabled) {
    static_cast<PanelClient*>(owner)->painted.push_back(
        {std::string(reinterpret_cast<const char*>(text + 1), text[0]),
         WidgetRect{int16_t(x), int16_t(y), int16_t(w), int16_t(h)}, enabled});
    paintPlainLabel(static_cast<HWND>(window), x, y, w, h - 3, text, enabled);
    HDC dc = GetDC(static_cast<HWND>(window));
    RECT underline = {x, y + h - 2, x + std::min(4 * text[0], w), y + h};
    FillRect(dc, &underline, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(static_cast<HWND>(window), dc);
}

// Row order sets the indices: registration is 0 and the painter is 1, matching registerIndex and
// textPainterIndex in the record.
const CallbackEntry panelRows[] = {
    callbackRow(callbackTextRegistration, registerPanel),
    callbackRow(callbackLabelPainter, paintText),
};
const CallbackTable panelTable = {panelRows, 2};

constexpr int16_t panelId = 600;
// The string-list resource that setTextFromList reads from.
constexpr int32_t statusList = 140;

TEST(TextPanel, ShowsTextSetThroughItsServicesOverItsSavedBackground) {
    PaletteScope palette;
    TestDataFile data;
    TextPanelRecord r;
    r.registerIndex = 0;
    r.textPainterIndex = 1;
    r.text = "Ready";
    data.add(resourceTypeTextPanel, panelId, encodeTextPanelRecord(r));
    data.add(resourceTypeStrings, statusList, encodeStringList({"Sun", "Moon tilt"}));
    ResourceFile* resources = data.open();

    WidgetTestWindow window(200, 50);
    // Blue is drawn before the panel is created, so blue is what the panel must save as its
    // background.
    fillClient(window, cubeBlue);  // the dialog art under the panel
    PanelClient client;
    // The width is 101, but the panel draws 100 wide, so column 120 lies outside it.
    const ControlRecord record = kindRecord(kindTextPanel, panelId, {20, 20, 101, 16});
    Widget& panel = window.add(createTextPanel(record, window.host(resources)));
    EXPECT_EQ(panel.drawRect.width, 100) << "one pixel narrower than the saved background";
    panel.bind(panelTable, record, &client);
    ASSERT_EQ(client.registrations, 1);
    EXPECT_EQ(client.panel, static_cast<void*>(&panel));
    // Red covers the window after creation; a later paint that shows blue proves the panel
    // restored its saved pixels.
    fillClient(window, cubeRed);  // whatever was drawn over the dialog since
    window.paint();

    // Row 35 = y + h - 1, the lower of the two underline rows.
    const int underline = 20 + 16 - 1;
    // Counts white pixels from x = 20 up to x = 121, giving the underline width; dividing by 4
    // gives the number of characters painted.
    auto underlineEnd = [&] {
        int x = 20;
        while (x < 121 && window.pixel(x, underline) == cubeWhite) ++x;
        return x - 20;
    };
    ASSERT_EQ(client.painted.size(), 1u);
    EXPECT_EQ(client.painted[0].text, "Ready");
    EXPECT_EQ(client.painted[0].rect, (WidgetRect{20, 20, 100, 16}));
    EXPECT_EQ(client.painted[0].enabled, 1);
    EXPECT_EQ(underlineEnd(), 20);
    // Column 60 lies past the 20-pixel underline, inside the label area.
    EXPECT_COLOUR(window.pixel(60, underline), cubeBlue) << "the saved background, not what covered it";
    EXPECT_COLOUR(window.pixel(120, underline), cubeRed) << "the last column is outside the panel";

    callMember(client.panel, client.setText, "Sun height");
    window.pump(100);  // the screen shows drawing once messages flow
    window.saveScreenshot("text-panel.bmp");
    EXPECT_EQ(client.painted.back().text, "Sun height");
    EXPECT_EQ(underlineEnd(), 40);
    callMember(client.panel, client.setText, "Sun");
    // "Sun" gives 12 pixels; the white left by the 40-pixel underline is gone, so the background
    // is restored before the shorter text is painted.
    EXPECT_EQ(underlineEnd(), 12) << "the longer text before is cleared";
    EXPECT_COLOUR(window.pixel(20 + 30, underline), cubeBlue);

    // Index 2 selects "Moon tilt", the second entry, so list indices start at 1.
    callMember(client.panel, client.setTextFromList, statusList, int32_t(2));
    EXPECT_EQ(client.painted.back().text, "Moon tilt");
    // 300 characters come back as 255, the most a one-byte length prefix can hold.
    const std::string longText(300, 'w');
    callMember(client.panel, client.setText, longText.c_str());
    EXPECT_EQ(client.painted.back().text, std::string(255, 'w'));
    EXPECT_EQ(underlineEnd(), 100);
}

// Two labels are bound: one at x = 10, disabled, and one whose label rectangle starts at x = 0.
// Only the first is painted, and a click adds no painting.
TEST(StaticLabel, PaintsOnlyItsLabelAndNoneAtXZero) {
    TestDataFile data;
    data.add(resourceTypeStrings, stringListLabels, encodeStringList({"Sky colour", "Hidden"}));
    ResourceFile* resources = data.open();
    WidgetTestWindow window(200, 50);
    PanelClient client;
    const CallbackEntry rows[] = {callbackRow(callbackLabelPainter, paintText)};
    const CallbackTable table = {rows, 1};
    const struct {
        WidgetRect labelRect;
        int32_t labelIndex;
        int8_t enabled;
    } cases[] = {{{10, 10, 120, 16}, 1, 0}, {{0, 30, 120, 16}, 2, 1}};
    for (const auto& c : cases) {
        // Both controls share the same control rectangle; only the label fields differ between
        // cases.
        ControlRecord record = kindRecord(kindStaticLabel, 0, {10, 10, 120, 16});
        record.labelRect = c.labelRect;
        record.labelIndex = c.labelIndex;
        record.labelPainterIndex = 0;
        record.enabled = c.enabled;
        window.add(createStaticLabel(record, window.host(resources))).bind(table, record, &client);
    }
    window.paint();
    // The click lands inside the first label, and the size check below shows it triggers no extra
    // painter call.
    window.click(20, 15);
    ASSERT_EQ(client.painted.size(), 1u);
    EXPECT_EQ(client.painted[0].text, "Sky colour");
    EXPECT_EQ(client.painted[0].rect, (WidgetRect{10, 10, 120, 16}));
    EXPECT_EQ(client.painted[0].enabled, 0);
}

}  // namespace
