// Writers of the kind records of the number edit, text panel, progress bar and preview pane,
// big-endian as the data file stores them; the widgets' readers take them back.
#pragma once

#include <cstdint>
#include <vector>

#include "widgets/number_edit_logic.h"
#include "widgets/preview_pane_logic.h"
#include "widgets/progress_bar_logic.h"
#include "widgets/text_panel_logic.h"

// TXTE, 84 bytes; initialText is cut to the 31 characters the field holds.
std::vector<uint8_t> encodeNumberEditRecord(const NumberEditRecord& record);
// UTXT, 264 bytes; the text is written as it is (at most 255 characters).
std::vector<uint8_t> encodeTextPanelRecord(const TextPanelRecord& record);
// PROG, 4 bytes.
std::vector<uint8_t> encodeProgressBarRecord(const ProgressBarRecord& record);
// PREV, 20 bytes.
std::vector<uint8_t> encodePreviewPaneRecord(const PreviewPaneRecord& record);
