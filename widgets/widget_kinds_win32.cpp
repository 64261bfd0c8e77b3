/*
 * Maps a CONT record's kind code to its constructor by a linear search of a fixed table. It
 * returns the first match's widget, or null for an unknown code.
 */
#include "widgets/widget_kinds.h"

std::unique_ptr<Widget> createWidget(const ControlRecord& record, const WidgetHost& host) {
    using Maker = std::unique_ptr<Widget> (*)(const ControlRecord&, const WidgetHost&);
    static const struct {
        uint32_t kind;
        Maker make;
    } kinds[] = {
        {kindNumberEdit, createNumberEdit},       {kindSlider, createSlider},
        {kindToggle, createToggleButton},         {kindPush, createPushButton},
        {kindRadio, createRadioGroup},            {kindTrackPad, createTrackPad},
        {kindDrawPad, createDrawPad},             {kindPaletteSwatch, createPaletteSwatch},
        {kindColorSwatch, createColorSwatch},     {kindClientColorSwatch, createClientColorSwatch},
        {kindStaticLabel, createStaticLabel},     {kindTextPanel, createTextPanel},
        {kindProgressBar, createProgressBar},     {kindPreviewPane, createPreviewPane},
    };
    // The table is a function-local static built once, and a new kind needs a row here and a
    // declaration in widget_kinds.h.
    for (const auto& k : kinds)
        if (k.kind == record.kind) return k.make(record, host);
    return nullptr;
}
