// Toggle button (kind TOGG): an on/off switch with one picture per state.
#pragma once

#include <memory>

#include "data/bitmap.h"
#include "widgets/toggle_button_logic.h"
#include "widgets/widget.h"

class ToggleButton : public Widget {
public:
    ToggleButton(const ControlRecord& record, const WidgetHost& host);

    // a is the operation (toggleDisable … toggleTurnOn).
    void command(int32_t a, int32_t b, int32_t redrawMode) override;
    void draw() override;
    void click() override;
    int32_t stateValue() const override { return state_; }
    void refreshValue() override;

private:
    int32_t state_;
    std::unique_ptr<Bitmap> on_, off_;
};
