// Constructors of every widget kind, for the dialog's builder: the CONT kind code picks one.
// Each may throw WidgetBuildError when the kind cannot do without something it lacks.
#pragma once

#include <cstdint>
#include <memory>

#include "data/resource_file.h"  // DialogItem
#include "widgets/widget.h"

// Null for a kind code the toolkit does not know: the record is skipped.
std::unique_ptr<Widget> createWidget(const ControlRecord& record, const WidgetHost& host);

std::unique_ptr<Widget> createNumberEdit(const ControlRecord& record, const WidgetHost& host);
std::unique_ptr<Widget> createSlider(const ControlRecord& record, const WidgetHost& host);
std::unique_ptr<Widget> createToggleButton(const ControlRecord& record, const WidgetHost& host);
std::unique_ptr<Widget> createPushButton(const ControlRecord& record, const WidgetHost& host);
std::unique_ptr<Widget> createRadioGroup(const ControlRecord& record, const WidgetHost& host);
std::unique_ptr<Widget> createTrackPad(const ControlRecord& record, const WidgetHost& host);
std::unique_ptr<Widget> createDrawPad(const ControlRecord& record, const WidgetHost& host);
std::unique_ptr<Widget> createPaletteSwatch(const ControlRecord& record, const WidgetHost& host);
std::unique_ptr<Widget> createColorSwatch(const ControlRecord& record, const WidgetHost& host);
std::unique_ptr<Widget> createClientColorSwatch(const ControlRecord& record, const WidgetHost& host);
std::unique_ptr<Widget> createStaticLabel(const ControlRecord& record, const WidgetHost& host);
std::unique_ptr<Widget> createTextPanel(const ControlRecord& record, const WidgetHost& host);
std::unique_ptr<Widget> createProgressBar(const ControlRecord& record, const WidgetHost& host);
std::unique_ptr<Widget> createPreviewPane(const ControlRecord& record, const WidgetHost& host);

// The dialog template's items: native push buttons (ids from 2000 in item order) and pictures.
std::unique_ptr<Widget> createNativeButton(const DialogItem& item, int32_t controlId, const WidgetHost& host);
std::unique_ptr<Widget> createDialogPicture(const DialogItem& item, const WidgetHost& host);
