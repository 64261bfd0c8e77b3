// The number edit in a real window: keys typed on the keyboard reach the client's validator,
// rejected text raises the warning boxes of string list 132, and client values are shown.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "kind_test_support.h"
#include "message_box_watcher.h"
#include "module_fixture.h"
#include "tools/writers/label_records.h"
#include "widget_test_window.h"
#include "widgets/widget_kinds.h"
#include "widgets/widget_text_win32.h"

namespace {

// These are entries 0 to 2 of the input-error string list, in the order the cases below use them.
const char* const inputErrors[] = {
    "Type a number, such as 2.5.",
    "Type a number before leaving the field.",
    "Type a number from 0 to 100.",
};

// The client: a validator that accepts numbers from arg1 to arg2 and normalises them to two
// decimals, and a record of everything the edit asks of it.
struct EditClient {
    std::vector<std::string> validated;  // the texts the validator was given, by their length
    std::vector<int32_t> changes;        // onChange's a; b must equal it
    int32_t value = 0;                   // what the value getter answers
};

// Return codes: 1 for an empty text or a lone minus, still being typed; 2 when strtod leaves
// characters unparsed; 3 when the number is outside low to high; 0 when accepted. An accepted text
// sets value to the number times 1000 and is rewritten in place with two decimals, so 42 gives
// value 42000 and text 42.00 of length 5.
int32_t validateNumber(void* owner, char* text, int32_t* length, int32_t low, int32_t high, int32_t* value) {
    auto* client = static_cast<EditClient*>(owner);
    client->validated.emplace_back(text, size_t(*length));
    if (*length == 0 || !std::strcmp(text, "-")) return 1;  // not finished yet
    char* end = nullptr;
    const double number = std::strtod(text, &end);
    if (*end) return 2;
    if (number < low || number > high) return 3;
    *value = int32_t(number * 1000);
    *length = std::snprintf(text, 256, "%.2f", number);
    return 0;
}

// Keeps only a; the edit is expected to pass the same value as b.
void recordChange(void* owner, int32_t a, int32_t b) {
    static_cast<EditClient*>(owner)->changes.push_back(a);
    EXPECT_EQ(a, b);
}

void answerValue(void* owner, int32_t, int32_t* value) { *value = static_cast<EditClient*>(owner)->value; }

void embossedLabel(void*, void* window, int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* text,
                   int32_t enabled) {
    paintEmbossedLabel(static_cast<HWND>(window), x, y, w, h, text, enabled);
}

// The row order gives the indices the records use: validator 0, onChange 1, value getter 2 and
// label painter 3.
const CallbackEntry editRows[] = {
    callbackRow(callbackNumberValidator, validateNumber),
    callbackRow(callbackChange, recordChange),
    callbackRow(callbackValueGetter, answerValue),
    callbackRow(callbackLabelPainter, embossedLabel),
};
const CallbackTable editTable = {editRows, 4};

constexpr int16_t editId = 500;
const WidgetRect editRect = {20, 20, 90, 16};
constexpr int cancelId = 2001;

// A data file with the warning texts, a label and edit records 500 (validator 0 over 0..100)
// and 501 (no validator).
class NumberEditWindow : public testing::Test {
protected:
    // Edit record 500 names validator 0 with arguments 0 and 100, so typed numbers must lie from 0
    // to 100.
    void SetUp() override {
        data.add(resourceTypeStrings, stringListInputErrors,
                 encodeStringList({inputErrors[0], inputErrors[1], inputErrors[2]}));
        data.add(resourceTypeStrings, stringListLabels, encodeStringList({"Haze distance"}));
        NumberEditRecord r;
        r.validatorIndex = 0;
        r.validatorArg1 = 0;
        r.validatorArg2 = 100;
        data.add(resourceTypeNumberEdit, editId, encodeNumberEditRecord(r));
        resources = data.open();
    }

    // The edit, bound to the client and made the focus widget, with a Cancel button beside it
    // whose click takes the focus away.
    Widget& build(WidgetTestWindow& window) {
        ControlRecord record = kindRecord(kindNumberEdit, editId, editRect);
        record.onChangeIndex = 1;
        record.valueGetterIndex = 2;
        record.labelPainterIndex = 3;
        record.labelIndex = 1;
        record.labelRect = {20, 44, 90, 12};
        Widget& edit = window.add(createNumberEdit(record, window.host(resources)));
        edit.bind(editTable, record, &client);
        window.focusWidget = &edit;
        DialogItem cancel{};
        cancel.x = 130, cancel.y = 20, cancel.width = 70, cancel.height = 22;
        cancel.kind = dialogItemButton;
        // The length byte 6 is a separate literal so that its hex escape ends there; in one
        // literal, the C of Cancel would be read as another hex digit of the escape.
        std::memcpy(cancel.text, "\x06" "Cancel", 7);
        window.add(createNativeButton(cancel, cancelId, window.host(resources)));
        window.paint();
        return edit;
    }

    HWND child(const WidgetTestWindow& window) const { return GetDlgItem(window.window(), editId); }

    static std::string textOf(HWND window) {
        char text[512] = {};
        GetWindowTextA(window, text, sizeof text);
        return text;
    }

    TestDataFile data;
    ResourceFile* resources = nullptr;
    EditClient client;
};

std::vector<std::string> textsOf(const std::vector<MessageBoxWatcher::Box>& boxes) {
    std::vector<std::string> texts;
    for (const auto& box : boxes) texts.push_back(box.text);
    return texts;
}

TEST_F(NumberEditWindow, TypingAndLeavingValidateAndWarnWithTheTextsOfTheDataFile) {
    const std::string notANumber = inputErrors[0], unfinished = inputErrors[1], outOfRange = inputErrors[2];
    // Typing 42 calls onChange after each accepted key, with 4000 and then 42000; leaving
    // validates 42 again and shows it as 42.00. A lone minus counts as unfinished: no box while
    // typing, but a box on leaving. 4x and 120 are rejected at the key that makes them wrong,
    // warned about again on leaving, and kept as typed.
    const struct {
        const char* typed;
        std::vector<std::string> boxesWhileTyping;
        std::vector<int32_t> changesWhileTyping;
        std::vector<std::string> boxesWhenLeaving;
        const char* textAfter;                   // the validator normalises what it accepts
        std::vector<int32_t> changesWhenLeaving;
        std::vector<std::string> validated;      // each text once: our own changes are not edits
    } cases[] = {
        {"42", {}, {4000, 42000}, {}, "42.00", {42000}, {"4", "42", "42"}},
        {"-", {}, {}, {unfinished}, "-", {}, {"-", "-"}},
        {"4x", {notANumber}, {4000}, {notANumber}, "4x", {}, {"4", "4x", "4x"}},
        {"120", {outOfRange}, {1000, 12000}, {outOfRange}, "120", {}, {"1", "12", "120", "120"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts with a fresh client and window, so no text, focus or record carries
        // over.
        client = EditClient{};
        WidgetTestWindow window(220, 70);
        build(window);
        const HWND edit = child(window);
        // Clicks inside the edit so that it holds the keyboard focus before typing.
        window.click(editRect.x + 10, editRect.y + 8);
        ASSERT_EQ(GetFocus(), edit);

        // Only the 4x case saves a picture, of its first warning box.
        MessageBoxWatcher typing(std::string(c.typed) == "4x" ? artifactPath("number-edit-warning.bmp") : "");
        window.type(c.typed);
        // finish joins the watcher, so every box raised while typing has already been answered and
        // recorded.
        const std::vector<MessageBoxWatcher::Box> typed = typing.finish();
        EXPECT_EQ(textsOf(typed), c.boxesWhileTyping);
        for (const auto& box : typed) {
            EXPECT_EQ(box.owner, window.window()) << "owned by the active window";
            EXPECT_TRUE(box.warningIcon);
            EXPECT_EQ(box.caption, "Error") << "the system's default caption";
        }
        EXPECT_EQ(client.changes, c.changesWhileTyping);
        EXPECT_EQ(GetFocus(), edit) << "a rejected change gives the focus back to the edit";
        EXPECT_EQ(textOf(edit), c.typed) << "a rejected text stays in the field";
        if (std::string(c.typed) == "42") window.saveScreenshot("number-edit.bmp");

        // Only changes made on leaving are compared next, while validated keeps growing across
        // both phases.
        client.changes.clear();
        MessageBoxWatcher leaving;
        // The point (150, 30) lies inside the Cancel button, which spans x 130 to 199 and y 20 to
        // 41; its click takes the focus from the edit.
        window.click(150, 30);  // Cancel takes the focus
        EXPECT_EQ(textsOf(leaving.finish()), c.boxesWhenLeaving);
        EXPECT_EQ(textOf(edit), c.textAfter);
        EXPECT_EQ(client.changes, c.changesWhenLeaving);
        EXPECT_EQ(client.validated, c.validated);
    }
}

TEST_F(NumberEditWindow, ClientValuesAreShownWithoutComingBackAsEdits) {
    WidgetTestWindow window(220, 70);
    Widget& edit = build(window);
    const struct {
        int32_t value;
        const char* shown;
    } cases[] = {{0, "1.000"}, {6553600, "10.000"}, {-6553600, "0.100"}, {3276800, "3.162"}};
    for (const auto& c : cases) {
        client.value = c.value;
        edit.refreshValue();
        window.pump(20);
        EXPECT_EQ(textOf(child(window)), c.shown) << "v = " << c.value;
    }
    EXPECT_TRUE(client.validated.empty()) << "a shown value must not be validated as typing";
    EXPECT_TRUE(client.changes.empty()) << "a shown value, rounded, must not go back to the client";
}

TEST_F(NumberEditWindow, DestroyingTheFocusedEditValidatesNothing) {
    NumberEditRecord r;
    // 4x would be rejected if it were validated, so any validation during destruction would show
    // up as a box or as a validated text.
    r.initialText = "4x";
    r.validatorIndex = 0;
    TestDataFile file;
    file.add(resourceTypeNumberEdit, 502, encodeNumberEditRecord(r));
    ResourceFile* opened = file.open();
    WidgetTestWindow window(200, 40);
    const ControlRecord record = kindRecord(kindNumberEdit, 502, editRect);
    std::unique_ptr<Widget> edit = createNumberEdit(record, window.host(opened));
    edit->bind(editTable, record, &client);
    window.focusWidget = edit.get();
    SetFocus(GetDlgItem(window.window(), 502));
    MessageBoxWatcher watcher;
    edit.reset();  // the child reports its focus loss while the widget goes
    // Cleared right away, so the window keeps no pointer to the destroyed widget.
    window.focusWidget = nullptr;
    EXPECT_TRUE(watcher.finish().empty()) << "no warning while the dialog closes";
    EXPECT_TRUE(client.validated.empty());
}

TEST_F(NumberEditWindow, InitialTextIsShownOnlyWhenItsLengthByteIsBelow32) {
    const struct {
        int16_t id;
        std::string text;
        int lengthByte;  // -1: as written
        const char* shown;
    } cases[] = {
        {510, "2.5", -1, "2.5"},
        {511, std::string(31, '9'), -1, "9999999999999999999999999999999"},
        {512, std::string(31, '9'), 32, ""},
        {513, std::string(31, '9'), 200, ""},
    };
    TestDataFile file;
    for (const auto& c : cases) {
        NumberEditRecord r;
        r.initialText = c.text;
        std::vector<uint8_t> bytes = encodeNumberEditRecord(r);
        // Overwrites the record's first byte, the initial text's length byte, after encoding. With
        // 31 the characters are shown, while 32 or 200 leave the field empty.
        if (c.lengthByte >= 0) bytes[0] = uint8_t(c.lengthByte);
        file.add(resourceTypeNumberEdit, c.id, bytes);
    }
    ResourceFile* opened = file.open();
    WidgetTestWindow window(200, 40);
    for (const auto& c : cases) {
        window.add(createNumberEdit(kindRecord(kindNumberEdit, c.id, {10, 10, 150, 16}), window.host(opened)));
        EXPECT_EQ(textOf(GetDlgItem(window.window(), c.id)), c.shown) << "record " << c.id;
    }
}

}  // namespace
