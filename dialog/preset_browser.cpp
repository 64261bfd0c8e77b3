/*
 * Runs the preset browser dialog and keeps its state in the client's PresetBrowser.
 * runPresetBrowser fills that state from the live sky, opens the banks, runs the dialog, then
 * writes the current preset back on OK or restores the entry values on Cancel. During the run,
 * registerBrowserDialog and registerCaption store the dialog's services, which setControlState and
 * setCaption call through. The button handlers change currentBank, topRow or selected and then
 * call refreshPage, which signals all sixteen cell ids and the current preset control. cellEvent
 * turns each cell's pad events into a thumbnail, a frame, a caption or a change of the current
 * preset.
 */
#include "dialog/preset_browser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "data/bitmap.h"
#include "data/resource_file.h"
#include "dialog/resource_dialog.h"
#include "dialog/sky_dialog_client.h"
#include "dialog/sky_settings.h"  // releaseButtonState
#include "render/previews.h"

namespace {

// Used both for the selection frame and for the cross of the fallback empty cell.
constexpr uint32_t selectionRed = 0xFF0000;

// The owner in every row of the browser's callback table is the main dialog's SkyDialogClient.
SkyDialogClient& clientOf(void* owner) { return *static_cast<SkyDialogClient*>(owner); }

// Calls through the dialog object and member reference stored by registerBrowserDialog.
void setControlState(PresetBrowser& browser, int32_t controlId, int32_t op, int32_t value) {
    callMember(browser.dialogLink.dialog, browser.dialogLink.setControlState, controlId, op, value);
}

void setCaption(PresetBrowser& browser, const char* text) {
    callMember(browser.caption, browser.setCaptionText, text);
}

// The empty cell from picture 6002, or black with a red cross when the data file lacks it (or
// holds one too small to fill a cell).
void loadFrameImage(PresetBrowser& browser) {
    // Without a resource file, no picture is fetched and the fallback below is used.
    ResourceFile* resources = currentResourceFile();
    std::unique_ptr<Bitmap> picture(resources ? resources->getPicture(emptyCellPictureId) : nullptr);
    int32_t rowStep = 0;
    // rowStep is the byte distance from one row to the next lower one, so the copy below follows
    // the bitmap's own row order.
    const uint8_t* top = picture ? picture->topRow(rowStep) : nullptr;
    const BitmapSize size = picture ? picture->size() : BitmapSize{};
    // Only a 24-bit picture of at least 46 × 46 is accepted, and only its top-left 46 × 46 pixels
    // are copied.
    if (top && size.depth == 24 && size.width >= cellSide && size.height >= cellSide) {
        for (int32_t y = 0; y < cellSide; ++y)
            for (int32_t x = 0; x < cellSide; ++x) {
                // Bytes are stored blue, green, red: the bytes 10, 20, 30 become 0x1E140A.
                const uint8_t* bgr = top + y * rowStep + x * 3;
                browser.frameImage[y * cellSide + x] = uint32_t(bgr[2]) << 16 | uint32_t(bgr[1]) << 8 | bgr[0];
            }
        return;
    }
    // The fallback is black with both diagonals in red: pixels (i, i) and (45 − i, i).
    std::fill(std::begin(browser.frameImage), std::end(browser.frameImage), 0u);
    for (int32_t i = 0; i < cellSide; ++i) {
        browser.frameImage[i * cellSide + i] = selectionRed;
        browser.frameImage[i * cellSide + cellSide - 1 - i] = selectionRed;
    }
}

// A cell bitmap is never larger than what the frame and a thumbnail fill.
int32_t clampSide(int32_t side) { return std::clamp(side, 0, cellSide); }

// Copies at most 46 rows of at most 46 pixels, so a larger cell gets only its top-left corner
// painted. A negative width or height clamps to 0 and copies nothing.
void fillWithFrame(const PresetBrowser& browser, uint32_t* pixels, int32_t rowLength, int32_t width,
                   int32_t height) {
    for (int32_t y = 0; y < clampSide(height); ++y)
        std::memcpy(pixels + y * rowLength, browser.frameImage + y * cellSide, size_t(clampSide(width)) * 4);
}

// The thumbnail inside a one-pixel border: rows and columns 1 to side − 2.
void drawThumbnail(const uint32_t* thumbnail, uint32_t* pixels, int32_t rowLength, int32_t width, int32_t height) {
    // For a 46-pixel cell this gives 44 columns, filling rows and columns 1 to 44. Thumbnail rows
    // are thumbnailSize pixels apart. A side under 2 copies nothing.
    const int32_t columns = clampSide(width) - 2;
    for (int32_t y = 0; y < clampSide(height) - 2; ++y)
        std::memcpy(pixels + (y + 1) * rowLength + 1, thumbnail + y * thumbnailSize, size_t(std::max(columns, 0)) * 4);
}

// Paints a two-pixel red border around the clamped area: for 46 × 46, rows and columns 0, 1, 44
// and 45.
void drawSelectionFrame(uint32_t* pixels, int32_t rowLength, int32_t width, int32_t height) {
    width = clampSide(width);
    height = clampSide(height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (y < 2 || y >= height - 2 || x < 2 || x >= width - 2) pixels[y * rowLength + x] = selectionRed;
}

// The result can be null; every caller checks it before use.
PresetBank* shownBank(PresetBrowser& browser) { return browser.banks[browser.currentBank]; }

// Example: 9 presets give (9 − 1) / 4 = 2, so rows 0 to 2. An empty bank gives −1 / 4, which
// truncates to 0.
int32_t lastRowOf(const PresetBank* bank) { return bank ? (bank->count - 1) / cellsPerRow : 0; }

}  // namespace

int32_t runPresetBrowser(SkyDialogClient& client, BrowserDialogRunner run, BrowserMessage tell,
                         FileStreamFactory makeStream) {
    PresetBrowser& browser = client.browser;
    SkyParameters& live = client.context->params;
    // A copy of the entry values, restored on Cancel.
    const SkyParameters entry = live;
    browser.current.parameters = live;
    // Renders the live sky into the current preset's picture, so it shows the entry settings until
    // a cell is clicked.
    renderThumbnail(*client.context, browser.current.thumbnail, thumbnailSize, thumbnailSize, thumbnailSize);
    loadFrameImage(browser);
    for (int bank = 0; bank < bankCount; ++bank) browser.banks[bank] = openBank(bankFileName(bank).c_str(), makeStream);
    browser.currentBank = 0;
    // The browser opens on bank 0, row 0, with nothing selected.
    browser.selected = -1;
    browser.topRow = 0;
    browser.tell = tell;

    // Throughout the run, the dialog calls back into the table rows below.
    const int answer = run(client);
    // A nonzero answer applies the parameters of the last clicked preset, or the entry ones if no
    // cell was clicked.
    live = answer ? browser.current.parameters : entry;

    // Nulling each slot keeps the next run from seeing a closed bank.
    for (PresetBank*& bank : browser.banks) {
        closeBank(bank);
        bank = nullptr;
    }
    // The dialog and its caption panel are gone.
    browser.dialogLink = BrowserDialogLink{};
    browser.caption = nullptr;
    return answer;
}

void refreshPage(SkyDialogClient& client) {
    // Sends op 0 with value 0 to cells 3005 to 3020, then to the current preset control 3023.
    for (int32_t cell = 0; cell < browserCellCount; ++cell) setControlState(client.browser, firstCellId + cell, 0, 0);
    setControlState(client.browser, currentPresetId, 0, 0);
}

void cellEvent(SkyDialogClient& client, int32_t cell, uint32_t* pixels, int32_t rowLength, int32_t width,
               int32_t height, int32_t phase) {
    PresetBrowser& browser = client.browser;
    PresetBank* bank = shownBank(browser);
    // Example: topRow 2 and cell 5 give preset 2 × 4 + 5 = 13.
    const int32_t n = browser.topRow * cellsPerRow + cell;
    const bool userBank = browser.currentBank == userBankIndex;
    PresetRecord record;
    // read is false when the bank is missing or has no preset n, for instance past its end.
    const bool read = bank && bank->readPreset(n, record) == 1;
    // Pointer in: the user bank shows the preset's number and the other banks its name. Nothing is
    // shown over an empty cell.
    if (phase == 2) {
        if (!read) return;
        char label[presetNameLength + 16];
        if (userBank)
            std::snprintf(label, sizeof label, "%d", n);
        else
            std::snprintf(label, sizeof label, "%s", presetName(record).c_str());
        setCaption(browser, label);
        return;
    }
    // Pointer out, and any phase above it, clear the caption.
    if (phase >= 3) {
        setCaption(browser, "");
        return;
    }
    // Only phases 0 and 1 paint, so they need the cell's bitmap.
    if (!pixels) return;
    if (!read) {
        fillWithFrame(browser, pixels, rowLength, width, height);
        return;
    }
    // A click in the user bank moves the selection. The previously selected cell is signalled so
    // it repaints without its frame.
    if (phase == 0 && userBank) {
        const int32_t old = browser.selected;
        browser.selected = n;
        // Only a cell of this page: another id would be some other control of the browser.
        const int32_t oldCell = old - browser.topRow * cellsPerRow;
        if (old != n && old != -1 && oldCell >= 0 && oldCell < browserCellCount)
            setControlState(browser, firstCellId + oldCell, 0, 0);
    }
    drawThumbnail(record.thumbnail, pixels, rowLength, width, height);
    // The selection keeps its frame through every repaint (a scroll, a delete), so what Delete
    // would remove is always in sight.
    if (userBank && n == browser.selected) drawSelectionFrame(pixels, rowLength, width, height);
    // A click makes the record the one OK applies. In the other banks the selection is dropped,
    // because it only names user-bank presets.
    if (phase == 0) {
        browser.current = record;
        if (!userBank) browser.selected = -1;
    }
    // Signals the current preset control so its picture follows the cell.
    setControlState(browser, currentPresetId, 0, 0);
}

// The row's parameters come height before width; drawThumbnail receives them in its own order.
// Only phases 0 and 1 draw.
void drawCurrentPreset(void* owner, int32_t, int32_t, uint32_t* pixels, int32_t rowLength, int32_t height,
                       int32_t width, int32_t phase, int32_t) {
    if (phase > 1 || !pixels) return;
    drawThumbnail(clientOf(owner).browser.current.thumbnail, pixels, rowLength, width, height);
}

void registerBrowserDialog(void* owner, void* dialog, MemberReference selectPage, MemberReference setControlState,
                           MemberReference) {
    // refreshAll is not kept.
    clientOf(owner).browser.dialogLink = BrowserDialogLink{dialog, selectPage, setControlState};
}

void registerCaption(void* owner, void* panel, MemberReference, MemberReference setText) {
    PresetBrowser& browser = clientOf(owner).browser;
    browser.caption = panel;
    browser.setCaptionText = setText;
}

void getBrowserValue(void* owner, int32_t valueKey, int32_t* value) {
    // Only the key 'BANK' is answered with 1, and it repaints the page as a side effect. Every
    // other key reads 0.
    if (valueKey != int32_t(fourCharCode("BANK"))) {
        *value = 0;
        return;
    }
    refreshPage(clientOf(owner));
    *value = 1;
}

void selectBank(void* owner, int32_t item, int32_t) {
    SkyDialogClient& client = clientOf(owner);
    // The radio group names one of its six items; anything else would index past the banks.
    if (item < 0 || item >= bankCount) return;
    client.browser.currentBank = item;
    // A new bank starts at its first row. selected is left unchanged, so returning to the user
    // bank shows its frame again.
    client.browser.topRow = 0;
    refreshPage(client);
}

void rowUp(void* owner, int32_t, int32_t) {
    SkyDialogClient& client = clientOf(owner);
    if (client.browser.topRow > 0) --client.browser.topRow;
    refreshPage(client);
    // Releases the button after the page has been refreshed.
    setControlState(client.browser, rowUpButtonId, releaseButtonState, 0);
}

void rowDown(void* owner, int32_t, int32_t) {
    SkyDialogClient& client = clientOf(owner);
    PresetBrowser& browser = client.browser;
    // Stops at the bank's last row. A missing bank allows row 0 only.
    if (browser.topRow < lastRowOf(shownBank(browser))) ++browser.topRow;
    refreshPage(client);
    setControlState(browser, rowDownButtonId, releaseButtonState, 0);
}

void addPreset(void* owner, int32_t, int32_t) {
    SkyDialogClient& client = clientOf(owner);
    PresetBrowser& browser = client.browser;
    PresetBank* user = browser.banks[userBankIndex];
    // Appends the current record, thumbnail included.
    if (!user || user->appendPreset(browser.current) != 1) {
        // The preset would be lost without a word: the user bank cannot be written.
        if (browser.tell) browser.tell(messagePresetNotAdded);
        setControlState(browser, addButtonId, releaseButtonState, 0);
        return;
    }
    browser.currentBank = userBankIndex;
    // count is read after the append. Example: 9 presets give topRow 2 and selected 8, so the new
    // preset is in sight and framed.
    browser.topRow = lastRowOf(user);
    // The bank selector's value is a bit mask with the user bank's bit set.
    setControlState(browser, bankSelectorId, 0, 1 << userBankIndex);
    browser.selected = user->count - 1;
    refreshPage(client);
    setControlState(browser, addButtonId, releaseButtonState, 0);
}

void deleteSelected(void* owner, int32_t, int32_t) {
    SkyDialogClient& client = clientOf(owner);
    PresetBrowser& browser = client.browser;
    PresetBank* user = browser.banks[userBankIndex];
    // After deleting the last preset the selection names none; there is nothing to delete then.
    if (browser.currentBank == userBankIndex && user && browser.selected >= 0 && browser.selected < user->count) {
        if (user->deletePreset(browser.selected) != 1 && browser.tell) browser.tell(messagePresetNotDeleted);
        refreshPage(client);
    }
    setControlState(browser, deleteButtonId, releaseButtonState, 0);
}

// A row that does nothing, for table entries the browser ignores.
void noBrowserOperation(void*, int32_t, int32_t) {}
