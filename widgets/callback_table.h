// The client's functions, which resources name by row index. Rows hold functions of different
// shapes (the kind documents which); a widget casts a row to the shape its role calls for.
#pragma once

#include <cstdint>

#include "widgets/member_reference.h"

using CallbackFunction = void (*)();

struct CallbackEntry {
    int32_t kind;  // documents the row's shape; never read
    CallbackFunction function;
};

// Callback kinds.
enum : int32_t {
    callbackLabelPainter = 1,
    callbackChange = 2,
    callbackPreviewRegistration = 3,
    callbackTextRegistration = 4,
    callbackNumberValidator = 5,
    callbackValueGetter = 6,
    callbackPreviewRender = 8,
    callbackDialogInit = 9,
    callbackPadPicture = 10,
};

// The shapes; the owner (the client) always comes first.
using LabelPainter = void (*)(void* owner, void* window, int32_t x, int32_t y, int32_t width,
                              int32_t height, const uint8_t* text, int32_t enabled);
using ChangeCallback = void (*)(void* owner, int32_t a, int32_t b);
using ValueGetter = void (*)(void* owner, int32_t valueKey, int32_t* value);
using PreviewRegistration = void (*)(void* owner, void* pane, MemberReference showPreviewRect,
                                     MemberReference refreshPreview, int32_t width, int32_t height);
using TextRegistration = void (*)(void* owner, void* panel, MemberReference setTextFromList,
                                  MemberReference setText);
// Registration of a progress bar: step() and start(count).
using ProgressRegistration = void (*)(void* owner, void* bar, MemberReference step, MemberReference start);
// Checks a number edit's text (at most 255 characters, zero-terminated, which it may rewrite in
// place); writes the parsed value and answers 0 to accept, 1, 2 or 3 to reject.
using NumberValidator = int32_t (*)(void* owner, char* text, int32_t* length, int32_t arg1, int32_t arg2,
                                    int32_t* value);
using PreviewRender = int32_t (*)(void* owner, int32_t state, uint32_t* pixels, int32_t width,
                                  int32_t height, int32_t rowLength);
using DialogInit = void (*)(void* owner, void* dialog, MemberReference selectPage,
                            MemberReference setControlState, MemberReference refreshAll);
using PadPicture = void (*)(void* owner, int32_t dx, int32_t dy, uint32_t* pixels, int32_t rowLength,
                            int32_t height, int32_t width, int32_t phase, int32_t padMode);

struct CallbackTable {
    const CallbackEntry* rows = nullptr;
    int32_t count = 0;

    // The row's function in the shape F; null for -1 and for any index outside the table, so
    // a data file that names a row the dialog's table lacks binds nothing.
    template <typename F>
    F resolve(int32_t index) const {
        if (index < 0 || index >= count || !rows) return nullptr;
        return reinterpret_cast<F>(rows[index].function);
    }
};

template <typename F>
constexpr CallbackEntry callbackRow(int32_t kind, F function) {
    return CallbackEntry{kind, reinterpret_cast<CallbackFunction>(function)};
}
