// Kinds whose own record the data file lacks: built and drawn, they call none of the client's
// functions, since zeroed indices would name row 0, a function of another shape.
#include <windows.h>

#include <gtest/gtest.h>

#include "kind_test_support.h"
#include "widget_test_window.h"
#include "widgets/widget_kinds.h"

namespace {

int tripped = 0;
void tripwire() { ++tripped; }

TEST(MissingKindRecord, BindsNoneOfTheClientsFunctions) {
    const CallbackEntry rows[] = {callbackRow(0, tripwire), callbackRow(0, tripwire)};
    const CallbackTable table = {rows, 2};
    TestDataFile data;  // no kind records at all
    ResourceFile* resources = data.open();
    WidgetTestWindow window(200, 60);
    const struct {
        const char* name;
        std::unique_ptr<Widget> (*make)(const ControlRecord&, const WidgetHost&);
        uint32_t kind;
    } cases[] = {
        {"number edit", createNumberEdit, kindNumberEdit},
        {"text panel", createTextPanel, kindTextPanel},
        {"progress bar", createProgressBar, kindProgressBar},
        {"preview pane", createPreviewPane, kindPreviewPane},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tripped = 0;
        const ControlRecord record = kindRecord(c.kind, 900, {10, 10, 60, 16});
        Widget& widget = window.add(c.make(record, window.host(resources)));
        widget.bind(table, record, nullptr);
        widget.draw();
        widget.validateChange();
        widget.loseFocus();
        widget.idleAction2();
        widget.idleStep();
        EXPECT_EQ(tripped, 0);
        EXPECT_EQ(widget.idleWanted(), -1) << "nothing to render";
    }
}

}  // namespace
