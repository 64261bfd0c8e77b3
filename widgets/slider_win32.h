// Slider (kind SLID): a track picture, a thumb dragged along it, and a sunken value box with
// the value as text. Reports every value while dragging and -1 once the button is released.
#pragma once

#include <windows.h>

#include <memory>

#include "data/bitmap.h"
#include "widgets/slider_logic.h"
#include "widgets/widget.h"

enum : int32_t { sliderDisable = 0, sliderSetValue = 1, sliderEnable = 2 };

class Slider : public Widget {
public:
    Slider(const ControlRecord& record, const WidgetHost& host);

    // b is the operation, a its value (sliderSetValue only).
    void command(int32_t a, int32_t b, int32_t redrawMode) override;
    void draw() override;
    void click() override;
    int32_t stateValue() const override { return model_.value; }
    void refreshValue() override;

    const SliderModel& model() const { return model_; }

private:
    enum class Text { forced, whenChanged };
    void paint(Text text);
    void paintValueBox(HDC dc);

    SliderRecord record_;
    std::unique_ptr<Bitmap> thumb_, track_;
    SliderModel model_;
};
