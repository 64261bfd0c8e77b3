// The progress bar in a real window, driven through the services it registers.
#include <windows.h>

#include <gtest/gtest.h>

#include "kind_test_support.h"
#include "tools/writers/label_records.h"
#include "widget_test_window.h"
#include "widgets/widget_kinds.h"

namespace {

// Holds what the bar hands over when it is bound: the bar itself and the two members the test
// calls through callMember, one to restart the count and one to advance it.
struct BarClient {
    void* bar = nullptr;
    MemberReference step{}, start{};
};

// Called during bind; the test only goes on if it stored the bar's own address, checked right
// after bind.
void registerBar(void* owner, void* bar, MemberReference step, MemberReference start) {
    auto* client = static_cast<BarClient*>(owner);
    client->bar = bar;
    client->step = step;
    client->start = start;
}

TEST(ProgressBar, EachStepGrowsTheBarByTheWidthOverTheCount) {
    PaletteScope palette;
    TestDataFile data;
    data.add(resourceTypeProgressBar, 700, encodeProgressBarRecord(ProgressBarRecord{0}));
    ResourceFile* resources = data.open();
    // The bar registers through the text registration row because its callback takes the same
    // arguments: owner, widget and two member references.
    const CallbackEntry rows[] = {callbackRow(callbackTextRegistration, registerBar)};  // the same shape
    const CallbackTable table = {rows, 1};

    WidgetTestWindow window(160, 50);
    fillClient(window, cubeBlue);
    BarClient client;
    const ControlRecord record = kindRecord(kindProgressBar, 700, {20, 20, 101, 10});
    Widget& bar = window.add(createProgressBar(record, window.host(resources)));
    bar.bind(table, record, &client);
    ASSERT_EQ(client.bar, static_cast<void*>(&bar));
    // The client is refilled red after the bar exists, so blue read inside the bar's rectangle can
    // only come from what the bar kept from before.
    fillClient(window, cubeRed);
    window.paint();

    // The bar's width, read from the screen along its middle row.
    auto filled = [&] {
        // Counts black pixels from the bar's left edge along row 25, the middle of rows 20 to 29,
        // stopping at the first other colour or the window's edge.
        int x = 20;
        while (x < 160 && window.pixel(x, 25) == cubeBlack) ++x;
        return x - 20;
    };
    EXPECT_EQ(filled(), 0);
    EXPECT_COLOUR(window.pixel(20, 25), cubeBlue) << "the saved background";

    // With a count of 10 the expected width grows by 10 each step and stops at 100 after the
    // tenth, so the eleventh step adds nothing.
    callMember(client.bar, client.start, int32_t(10));
    std::vector<int> widths;
    for (int i = 0; i < 11; ++i) {
        callMember(client.bar, client.step);
        widths.push_back(filled());
    }
    EXPECT_EQ(widths, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100}));
    EXPECT_COLOUR(window.pixel(120, 25), cubeRed) << "steps past the count stay inside the bar";
    // The rectangle's top is 20 and its height 10, so row 29 is its last row and row 30 lies
    // outside.
    EXPECT_COLOUR(window.pixel(50, 29), cubeBlack);
    EXPECT_COLOUR(window.pixel(50, 30), cubeRed) << "the bar is as high as its rectangle";
    window.pump(100);  // the screen shows drawing once messages flow
    window.saveScreenshot("progress-bar.bmp");

    // A new count of 4 clears the bar back to the kept blue; one step is then expected to fill 25
    // columns.
    callMember(client.bar, client.start, int32_t(4));
    EXPECT_EQ(filled(), 0) << "start clears the bar";
    EXPECT_COLOUR(window.pixel(60, 25), cubeBlue);
    callMember(client.bar, client.step);
    EXPECT_EQ(filled(), 25);
    bar.draw();
    EXPECT_EQ(filled(), 25) << "a repaint keeps the progress";

    // A count of 0 followed by a step is expected to leave the bar empty.
    callMember(client.bar, client.start, int32_t(0));
    callMember(client.bar, client.step);
    EXPECT_EQ(filled(), 0) << "a count of 0 never fills the bar";
}

}  // namespace
