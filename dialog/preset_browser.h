// The preset browser: the six banks shown sixteen presets a page in dialog 135, the preset that
// OK would apply, and the rows of the browser's callback table. The owner of every row here is
// the main dialog's SkyDialogClient, which holds the browser's state.
//
//   opening and closing ....... runPresetBrowser
//   the page .................. refreshPage, cellEvent, drawCurrentPreset
//   buttons ................... selectBank, rowUp, rowDown, addPreset, deleteSelected
//   registrations ............. registerBrowserDialog, registerCaption, getBrowserValue
#pragma once

#include <cstdint>

#include "data/preset_bank.h"
#include "data/preset_format.h"
#include "widgets/member_reference.h"

struct SkyDialogClient;

enum : int32_t {
    browserDialogId = 135,
    bankSelectorId = 3001,
    rowUpButtonId = 3002,
    rowDownButtonId = 3003,
    addButtonId = 3004,
    firstCellId = 3005,  // cells 0-15 are 3005-3020
    deleteButtonId = 3021,
    currentPresetId = 3023,
    emptyCellPictureId = 6002,
};

constexpr int32_t browserCellCount = 16;
constexpr int32_t cellsPerRow = 4;
constexpr int32_t cellSide = 46;  // a thumbnail with a one-pixel border

// Runs the browser dialog over the client and answers its result (1 for OK).
using BrowserDialogRunner = int (*)(SkyDialogClient& client);
// Tells the user that a change to the user bank could not be stored: entry of the message list.
using BrowserMessage = void (*)(int32_t entry);
enum : int32_t { messagePresetNotAdded = 1, messagePresetNotDeleted = 2 };

// The dialog's SelectPage and SetControlState (the browser keeps no RefreshAll).
struct BrowserDialogLink {
    void* dialog = nullptr;
    MemberReference selectPage{};
    MemberReference setControlState{};
};

struct PresetBrowser {
    PresetBank* banks[bankCount] = {};  // open only while the browser runs
    int32_t currentBank = 0;
    int32_t topRow = 0;     // cell c shows preset topRow × 4 + c
    int32_t selected = -1;  // the selected preset of the user bank, -1 for none
    PresetRecord current{};  // what OK applies; kept between runs, name part included
    uint32_t frameImage[cellSide * cellSide] = {};  // an empty cell, 0x00RRGGBB, top row first
    BrowserDialogLink dialogLink;
    void* caption = nullptr;
    MemberReference setCaptionText{};
    BrowserMessage tell = nullptr;
};

// Opens the six banks, runs the dialog, and on OK puts the current preset's parameters into the
// live block, on Cancel the block as it was. Answers the dialog's result.
int32_t runPresetBrowser(SkyDialogClient& client, BrowserDialogRunner run, BrowserMessage tell,
                         FileStreamFactory makeStream = plainFileStream);

// Repaints the sixteen cells and the current preset picture.
void refreshPage(SkyDialogClient& client);
// A cell's pad event: phase 0 click, 1 repaint, 2 pointer in, 3 pointer out. pixels is the
// cell's own bitmap, rowLength pixels from one row to the next lower one.
void cellEvent(SkyDialogClient& client, int32_t cell, uint32_t* pixels, int32_t rowLength, int32_t width,
               int32_t height, int32_t phase);

// Table rows (owner, ...).
void registerBrowserDialog(void* owner, void* dialog, MemberReference selectPage,
                           MemberReference setControlState, MemberReference refreshAll);
void registerCaption(void* owner, void* panel, MemberReference setTextFromList, MemberReference setText);
void getBrowserValue(void* owner, int32_t valueKey, int32_t* value);
void selectBank(void* owner, int32_t item, int32_t b);
void rowUp(void* owner, int32_t a, int32_t b);
void rowDown(void* owner, int32_t a, int32_t b);
void addPreset(void* owner, int32_t a, int32_t b);
void deleteSelected(void* owner, int32_t a, int32_t b);
void noBrowserOperation(void* owner, int32_t a, int32_t b);
void drawCurrentPreset(void* owner, int32_t dx, int32_t dy, uint32_t* pixels, int32_t rowLength,
                       int32_t height, int32_t width, int32_t phase, int32_t padMode);

// Rows 8-23: cellEvent for one cell.
template <int cell>
void cellPicture(void* owner, int32_t, int32_t, uint32_t* pixels, int32_t rowLength, int32_t height,
                 int32_t width, int32_t phase, int32_t) {
    cellEvent(*static_cast<SkyDialogClient*>(owner), cell, pixels, rowLength, width, height, phase);
}
