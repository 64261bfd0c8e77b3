// Radio group (kind RADI): items with their own pictures, labels, help and tooltips, at most
// one of them on; items can be disabled one by one.
#pragma once

#include <memory>
#include <string>

#include "data/bitmap.h"
#include "widgets/radio_group_logic.h"
#include "widgets/widget.h"

class RadioGroup : public Widget {
public:
    RadioGroup(const ControlRecord& record, const WidgetHost& host);

    // a is a disable mask and b an on mask, bit j for item j.
    void command(int32_t a, int32_t b, int32_t redrawMode) override;
    // The help and tooltip answers depend on the item under the pointer.
    int32_t tooltipIndex() const override;
    WidgetRect tooltipRect() const override;
    int32_t helpText(std::string& out) const override;
    void draw() override;
    void click() override;
    void refreshValue() override;

    const std::vector<RadioItem>& items() const { return items_.items; }

private:
    void paintItemLabel(const RadioItem& item) const;

    RadioItems items_;
    std::unique_ptr<Bitmap> on_, off_;
};
