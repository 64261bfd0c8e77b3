// Push button (kind PUSH): shows its pressed picture while the pointer is over it and while
// the client's action runs; acts when the button is released over it.
#pragma once

#include <memory>

#include "data/bitmap.h"
#include "widgets/widget.h"

class PushButton : public Widget {
public:
    PushButton(const ControlRecord& record, const WidgetHost& host);

    void draw() override;
    void click() override;
    // Pressed while the pointer rests over it, enabled or not, without the label.
    void hover(bool entering) override;

private:
    void show(const Bitmap* picture);

    std::unique_ptr<Bitmap> pressed_, normal_;
};
