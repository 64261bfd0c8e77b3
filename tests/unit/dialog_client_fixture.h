// A main-dialog client over the default sky whose dialog, status panel and preview pane are
// recorders: each service call is written down as text, in order, so a test can compare what
// a callback asked of the dialog with what it should have asked.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dialog/sky_dialog_client.h"
#include "dialog/sky_settings.h"
#include "render_fixture.h"

struct ServiceLog {
    std::vector<std::string> calls;

    static ServiceLog& of(void* object) { return *static_cast<ServiceLog*>(object); }
    static void selectPage(void* o, int32_t group, int32_t page) {
        of(o).calls.push_back("SelectPage(" + std::to_string(group) + ", " + std::to_string(page) + ")");
    }
    static void setControlState(void* o, int32_t id, int32_t op, int32_t value) {
        of(o).calls.push_back("SetControlState(" + std::to_string(id) + ", " + std::to_string(op) + ", " +
                              std::to_string(value) + ")");
    }
    static void refreshAll(void* o) { of(o).calls.push_back("RefreshAll"); }
    static void setText(void* o, const char* text) { of(o).calls.push_back("SetText(" + std::string(text) + ")"); }
    static void setTextFromList(void* o, int32_t, int32_t) { of(o).calls.push_back("SetTextFromList"); }
    static void refreshPreview(void* o) { of(o).calls.push_back("RefreshPreview"); }
    static void show(void* o, void*, int32_t x, int32_t y, int32_t width, int32_t height) {
        of(o).calls.push_back("Show(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(width) +
                              ", " + std::to_string(height) + ")");
    }
};

// The client registered the way the dialog's widgets register it, through rows 1, 66 and 74.
struct RecordingSkyClient {
    std::unique_ptr<RenderContext> context = defaultContext();
    SkyDialogClient client;
    ServiceLog log;

    RecordingSkyClient() {
        client.context = context.get();
        registerDialog(&client, &log, memberReference(&ServiceLog::selectPage),
                       memberReference(&ServiceLog::setControlState), memberReference(&ServiceLog::refreshAll));
        registerStatusText(&client, &log, memberReference(&ServiceLog::setTextFromList),
                           memberReference(&ServiceLog::setText));
        registerPreview(&client, &log, memberReference(&ServiceLog::show),
                        memberReference(&ServiceLog::refreshPreview), 132, 132);
    }
    SkyParameters& params() { return context->params; }
    void* owner() { return &client; }
    // The calls so far, and a fresh log for the next step.
    std::vector<std::string> take() { return std::exchange(log.calls, {}); }
};
