// A static label: nothing but the widget's label.
#include "widgets/widget_kinds.h"

namespace {

class StaticLabel : public Widget {
public:
    using Widget::Widget;
    void draw() override { paintLabel(); }
    void click() override {}
};

}  // namespace

std::unique_ptr<Widget> createStaticLabel(const ControlRecord& record, const WidgetHost& host) {
    return std::make_unique<StaticLabel>(record, host);
}
