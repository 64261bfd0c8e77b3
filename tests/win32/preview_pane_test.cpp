// The preview pane in a real window: a placeholder until the client first shows its bitmap,
// one rendered row per idle step, and exactly the rectangles the client asks for on screen.
#include <windows.h>

#include <gtest/gtest.h>

#include "data/shared_palette.h"
#include "kind_test_support.h"
#include "tools/writers/label_records.h"
#include "widget_test_window.h"
#include "widgets/widget_kinds.h"

namespace {

constexpr int width = 40, height = 30;
constexpr int paneX = 20, paneY = 10;
constexpr COLORREF cubeCyan = RGB(0, 255, 255);

// The client: keeps the pane's registration and renders one row per call, showing it the way
// the dialog's client does when showRows is set.
struct PreviewClient {
    void* pane = nullptr;
    MemberReference show{}, refresh{};
    int32_t registeredWidth = 0, registeredHeight = 0;
    std::vector<int32_t> states;  // what each render call was given
    int32_t rowLength = 0;
    bool showRows = false;
    bool solid = false;  // cyan rows instead of the pattern
};

void registerPane(void* owner, void* pane, MemberReference show, MemberReference refresh, int32_t w, int32_t h) {
    auto* client = static_cast<PreviewClient*>(owner);
    client->pane = pane;
    client->show = show;
    client->refresh = refresh;
    client->registeredWidth = w;
    client->registeredHeight = h;
}

// Rows alternate in colour, and so do the halves of a row, so a part shown from the wrong
// place of the bitmap shows the wrong colour.
COLORREF patternAt(int x, int y) {
    if (y % 2 == 0) return x < width / 2 ? cubeRed : cubeBlue;
    return x < width / 2 ? cubeGreen : cubeWhite;
}

uint32_t pixelValue(COLORREF c) { return uint32_t(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c); }

int32_t renderRow(void* owner, int32_t row, uint32_t* pixels, int32_t w, int32_t h, int32_t rowLength) {
    auto* client = static_cast<PreviewClient*>(owner);
    client->states.push_back(row);
    client->rowLength = rowLength;
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    uint32_t* line = pixels + row * rowLength;
    for (int x = 0; x < w; ++x) line[x] = pixelValue(client->solid ? cubeCyan : patternAt(x, row));
    if (client->showRows) callMember(client->pane, client->show, static_cast<void*>(pixels), 0, row, w, int32_t(1));
    if (row + 1 < h) return row + 1;
    if (client->showRows) callMember(client->pane, client->show, static_cast<void*>(pixels), 0, 0, w, h);
    return -1;
}

const CallbackEntry previewRows[] = {
    callbackRow(callbackPreviewRegistration, registerPane),
    callbackRow(callbackPreviewRender, renderRow),
};
const CallbackTable previewTable = {previewRows, 2};

class PreviewPaneWindow : public testing::Test {
protected:
    void SetUp() override {
        data.add(resourceTypePreviewPane, 800, encodePreviewPaneRecord({0, width, height, 801, 1}));
        data.addSolidPicture(801, width, height, uint8_t(cubeEntry(5, 5, 0)));
        const ControlRecord record = kindRecord(kindPreviewPane, 800, {paneX, paneY, width, height});
        pane = &window.add(createPreviewPane(record, window.host(data.open())));
        pane->bind(previewTable, record, &client);
        fillClient(window, cubeBlack);
        window.paint();
    }

    // The dialog's idle pass over this pane.
    void idle() {
        if (pane->idleWanted() != -1) pane->idleStep();
    }
    COLORREF at(int x, int y) const { return window.pixel(paneX + x, paneY + y); }

    PaletteScope palette;
    TestDataFile data;
    WidgetTestWindow window{100, 50};
    PreviewClient client;
    Widget* pane = nullptr;
};

TEST_F(PreviewPaneWindow, ShowsThePlaceholderUntilTheClientFirstShowsItsBitmap) {
    EXPECT_EQ(client.pane, static_cast<void*>(pane));
    EXPECT_EQ(client.registeredWidth, width);
    EXPECT_EQ(client.registeredHeight, height);
    EXPECT_COLOUR(at(0, 0), cubeYellow);
    EXPECT_EQ(pane->idleWanted(), -1);
    idle();
    EXPECT_TRUE(client.states.empty()) << "nothing renders before the first restart";

    callMember(client.pane, client.refresh);
    for (int i = 0; i < height + 5; ++i) idle();
    EXPECT_EQ(client.states.size(), size_t(height));
    EXPECT_EQ(client.rowLength, -width) << "from the top row of the bottom-up bitmap";
    EXPECT_EQ(pane->idleWanted(), -1);
    pane->draw();
    EXPECT_COLOUR(at(0, 0), cubeYellow) << "the bitmap is not shown before the client shows it";

    // Exactly the rectangle asked for: columns 15..24 and rows 3..8, from the same place.
    callMember(client.pane, client.show, static_cast<void*>(nullptr), 15, 3, 10, 6);
    EXPECT_COLOUR(at(15, 3), patternAt(15, 3));
    EXPECT_COLOUR(at(24, 3), patternAt(24, 3));
    EXPECT_COLOUR(at(15, 4), patternAt(15, 4));
    EXPECT_COLOUR(at(24, 8), patternAt(24, 8));
    for (POINT outside : {POINT{14, 3}, POINT{25, 3}, POINT{15, 2}, POINT{15, 9}})
        EXPECT_COLOUR(at(outside.x, outside.y), cubeYellow) << outside.x << ", " << outside.y;

    // Past the bitmap's edge only the bitmap's part is drawn.
    callMember(client.pane, client.show, static_cast<void*>(nullptr), 30, 0, 50, 2);
    EXPECT_COLOUR(at(39, 1), patternAt(39, 1));
    EXPECT_COLOUR(at(40, 1), cubeBlack);

    pane->draw();  // shown once: a repaint shows the whole bitmap
    EXPECT_COLOUR(at(0, 0), patternAt(0, 0));
    EXPECT_COLOUR(at(39, 29), patternAt(39, 29));
}

TEST_F(PreviewPaneWindow, RendersOneRowPerIdleStepAndRestartsAtRowZero) {
    client.showRows = true;
    callMember(client.pane, client.refresh);
    for (int row = 0; row < 5; ++row) {
        idle();
        EXPECT_COLOUR(at(0, row), patternAt(0, row)) << "row " << row;
        EXPECT_COLOUR(at(0, row + 1), cubeYellow) << "row " << row + 1;
    }
    EXPECT_EQ(client.states, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    window.pump(100);  // the screen shows drawing once messages flow
    window.saveScreenshot("preview-pane-rows.bmp");

    client.solid = true;
    callMember(client.pane, client.refresh);
    EXPECT_EQ(pane->idleWanted(), 0);
    idle();
    EXPECT_EQ(client.states.back(), 0);
    EXPECT_COLOUR(at(0, 0), cubeCyan);
    EXPECT_COLOUR(at(0, 1), patternAt(0, 1)) << "row 1 waits for its own step";

    EXPECT_EQ(pane->idleQuery2(), 1);
    idle();
    pane->idleAction2();  // the dialog's restart of every preview
    idle();
    EXPECT_EQ(client.states, (std::vector<int32_t>{0, 1, 2, 3, 4, 0, 1, 0}));

    while (pane->idleWanted() != -1) idle();
    EXPECT_EQ(client.states.back(), height - 1);
    EXPECT_COLOUR(at(39, 29), cubeCyan);
}

}  // namespace
