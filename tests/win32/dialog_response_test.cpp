// How soon the main dialog answers a drag while its preview is busy: the sky has four cloud
// layers, haze and fog, so every preview row is as dear as it gets. Real pointer input presses
// and moves on the sun's dome; the time runs from the event to the status panel's paint of the
// dragged value, which the label painter row reports. A hand notices 50 ms.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "callback_rows.h"
#include "data/resource_file.h"
#include "dialog/main_callback_table.h"
#include "dialog/resource_dialog.h"
#include "dialog/sky_dialog_client.h"
#include "dialog/sky_settings.h"
#include "module_fixture.h"
#include "real_input.h"
#include "render/noise.h"
#include "render/render_context.h"
#include "widgets/callback_table.h"
#include "widgets/control_record.h"

namespace {

constexpr double limitMs = 50.0;
constexpr int samples = 30;
constexpr DWORD pressToMove = 20;  // ms

double nowMs() {
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * double(count.QuadPart) / double(frequency.QuadPart);
}

// What the wrapped rows saw, for the thread that plays the input.
struct Probe {
    WidgetRect status{};
    std::atomic<double> statusPainted{0.0};  // when the panel last showed a pad's value
    std::atomic<int> renderSteps{0};
    std::atomic<double> slowestStepMs{0.0};
} probe;

const int32_t labelRow = mainCallbackRows().find("embossedLabel");
const int32_t renderRow = mainCallbackRows().find("previewRender");

void timedLabel(void* owner, void* window, int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* text,
                int32_t enabled) {
    MainCallbackTable.resolve<LabelPainter>(labelRow)(owner, window, x, y, width, height, text, enabled);
    // The sun's clock, "h:mm,offset"; the blank that a release leaves does not count.
    const bool padValue = text && std::find(text + 1, text + 1 + text[0], ':') != text + 1 + text[0];
    if (x == probe.status.x && y == probe.status.y && padValue) probe.statusPainted = nowMs();
}

int32_t countedRender(void* owner, int32_t state, uint32_t* pixels, int32_t width, int32_t height, int32_t rowLength) {
    const double start = nowMs();
    const int32_t next = MainCallbackTable.resolve<PreviewRender>(renderRow)(owner, state, pixels, width, height,
                                                                             rowLength);
    probe.slowestStepMs = std::max(probe.slowestStepMs.load(), nowMs() - start);
    ++probe.renderSteps;
    return next;
}

struct Figures {
    double median, max;
};

Figures figuresOf(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

// Sends the event, then waits for the status panel's next paint; the time between, or a
// second when it never comes.
template <typename Event>
double untilStatusPainted(Event event) {
    const double start = nowMs();
    event();
    while (probe.statusPainted.load() < start && nowMs() - start < 1000.0) Sleep(0);
    return probe.statusPainted.load() - start > 0 ? probe.statusPainted.load() - start : 1000.0;
}

TEST(DialogResponse, DragOnTheSunShowsItsValueWithin50MsWhileABusyPreviewRenders) {
    ResourceFile resources;
    ASSERT_EQ(resources.openPath(std::string(AURELIND_DIST_DIR) + "\\ZK\\ZKX.DTA"), 0) << resources.openError();
    setCurrentResourceFile(&resources);
    ASSERT_GE(labelRow, 0);
    ASSERT_GE(renderRow, 0);

    auto context = std::make_unique<RenderContext>();
    SkyParameters& busy = context->params = defaultParameters();
    for (int16_t& on : busy.layerEnabled) on = 1;
    busy.hazeEnabled = busy.fogEnabled = 1;
    prepareRenderContext(*context);
    context->width = 800;
    context->height = 600;
    buildNoisePermutation(busy.seed);
    SkyDialogClient client;
    client.context = context.get();

    const std::vector<uint8_t> bytes = resources.resourceBytes(resourceTypeControl, 101);
    ControlRecord status{}, sun{};
    ASSERT_TRUE(readControlRecord(bytes.data(), bytes.size(), status));
    probe.status = status.drawRect;
    const std::vector<uint8_t> sunBytes = resources.resourceBytes(resourceTypeControl, sunPositionPadId);
    ASSERT_TRUE(readControlRecord(sunBytes.data(), sunBytes.size(), sun));
    const int x = sun.hitRect.x + sun.hitRect.width / 2, y = sun.hitRect.y + sun.hitRect.height / 2;

    std::vector<CallbackEntry> rows(MainCallbackTable.rows, MainCallbackTable.rows + MainCallbackTable.count);
    rows[size_t(labelRow)] = callbackRow(callbackLabelPainter, timedLabel);
    rows[size_t(renderRow)] = callbackRow(callbackPreviewRender, countedRender);
    const CallbackTable table{rows.data(), int32_t(rows.size())};

    std::vector<double> starts, moves;
    int stepsDuringStarts = 0;
    std::thread player([&] {
        HWND w = waitForWindow("MainWndClass", "Aurelind");
        if (!w) return;
        Sleep(1000);
        // Drags begun while the preview renders: each release restarts it, and the next press
        // comes at a different point of the render.
        const int before = probe.renderSteps;
        // Presses alternate between two points far enough apart not to make a double click.
        for (int k = 0; k < samples; ++k) {
            const int px = k % 2 ? x - 8 : x + 8, dx = k % 2 ? 2 : -2;
            pointerTo(w, px, y);
            Sleep(20 + 7 * (k % 8));
            pressLeftNow();
            Sleep(pressToMove);
            starts.push_back(untilStatusPainted([&] { pointerToNow(w, px + dx, y); }));
            releaseLeft();
        }
        stepsDuringStarts = probe.renderSteps - before;
        // Moves of one held drag.
        pointerTo(w, x, y);
        pressLeft();
        for (int k = 0; k < samples; ++k) {
            const int dx = k % 2 ? -2 : 2;
            moves.push_back(untilStatusPainted([&] { pointerToNow(w, x + dx, y); }));
            Sleep(20);
        }
        releaseLeft();
        pressKey(VK_ESCAPE);
    });
    RunResourceDialog(134, table, &client, 1, nullptr, nullptr, 0);
    player.join();
    setCurrentResourceFile(nullptr);

    ASSERT_EQ(starts.size(), size_t(samples)) << "the dialog did not open";
    ASSERT_EQ(moves.size(), size_t(samples));
    EXPECT_GT(stepsDuringStarts, samples) << "the preview was not rendering while the drags began";
    const Figures start = figuresOf(starts), move = figuresOf(moves);
    std::printf("drag start while rendering: median %.1f ms, max %.1f ms; moves of a drag: median %.1f ms, "
                "max %.1f ms; slowest preview step %.1f ms, %d steps\n",
                start.median, start.max, move.median, move.max, probe.slowestStepMs.load(), stepsDuringStarts);
    EXPECT_LT(start.max, limitMs) << "a drag begun while the preview renders";
    EXPECT_LT(move.max, limitMs) << "a move of a drag";
}

}  // namespace
