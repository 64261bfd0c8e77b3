// The colour swatches on a real window: the palette popup with real drags, the system colour
// chooser answered from a second thread, the client's own chooser, their looks, and what ends
// the build.
#include <algorithm>
#include <thread>

#include "pad_swatch_fixture.h"
#include "widgets/widget_kinds.h"

namespace {

// Every palette pixel is a colour of the shared palette's cube (exact on any display), and
// neighbouring pixels differ, so the colour picked tells where the pointer was.
uint32_t paletteColour(int x, int y) {
    // Each channel is 51 times a value from 0 to 5, so every colour sits on the 0, 51, …, 255
    // cube; x alone moves red and y alone moves green, so neighbours always differ. Example (13,
    // 20): red 51 × 1 = 51, green 51 × 2 = 102, blue 51 × ((2 + 3) % 6) = 255, giving 0x3366FF.
    return uint32_t(51 * (x % 6)) << 16 | uint32_t(51 * (y % 6)) << 8 | uint32_t(51 * ((x / 6 + y / 6) % 6));
}
// Turns 0xRRGGBB into a COLORREF, whose byte order differs; 0x3399CC becomes RGB(0x33, 0x99,
// 0xCC).
COLORREF colourRef(uint32_t rgb) { return RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF); }

// startColour is what the value getter answers until a test changes it; the frame and disabled
// pictures are filled with the other two, so a pixel tells which picture shows.
const uint32_t startColour = 0x3399CC, frameColour = 0xFFCC00, disabledColour = 0x990000;

// The owner behind every callback row: changes collects reported colours in order, and the ask
// fields record how the client's chooser was called.
struct SwatchClient {
    std::vector<int32_t> changes;
    int32_t value = int32_t(startColour);
    // The client's chooser: what it answers and the colour it puts in.
    int32_t askAnswer = 1, askGives = 0;
    int asks = 0;
    int32_t askSaw = -1;
    void* askWindow = nullptr;
};

// Row 0, the onChangeIndex that record() sets; a swatch passes the new colour as both arguments.
void swatchChanged(void* owner, int32_t a, int32_t b) {
    EXPECT_EQ(a, b) << "swatches report the colour twice";
    static_cast<SwatchClient*>(owner)->changes.push_back(a);
}
// Row 1, the valueGetterIndex that record() sets.
void swatchValue(void* owner, int32_t, int32_t* value) { *value = static_cast<SwatchClient*>(owner)->value; }
// Row 2, which clientSwatchRecord names and clientWithoutAsk does not (it names -1); it writes
// askGives into the colour and returns askAnswer.
int32_t swatchAsk(void* owner, void* window, int32_t* colour) {
    auto& c = *static_cast<SwatchClient*>(owner);
    ++c.asks;
    c.askSaw = *colour;
    c.askWindow = window;
    *colour = c.askGives;
    return c.askAnswer;
}

// The order fixes the row indices 0, 1 and 2 that the records refer to.
const CallbackEntry swatchRows[] = {
    callbackRow(callbackChange, swatchChanged),
    callbackRow(callbackValueGetter, swatchValue),
    callbackRow(0, swatchAsk),
};
// The count must match the three rows above.
const CallbackTable swatchTable{swatchRows, 3};

using Maker = std::unique_ptr<Widget> (*)(const ControlRecord&, const WidgetHost&);

// missingPicture is never added to the data file, so naming it makes a build fail.
enum : int16_t { palettePicture = 5001, framePicture = 5002, disabledPicture = 5003, missingPicture = 5999 };
enum : int16_t { paletteSwatchRecord = 700, clientSwatchRecord = 701, clientWithoutAsk = 702 };

class SwatchTest : public testing::Test {
protected:
    // Every test starts from these pictures and records: a 64 × 48 palette and two solid 40 × 30
    // pictures.
    SwatchTest() {
        data.addColourPicture(palettePicture, 64, 48, paletteColour);
        data.addColourPicture(framePicture, 40, 30, [](int, int) { return frameColour; });
        data.addColourPicture(disabledPicture, 40, 30, [](int, int) { return disabledColour; });
        data.add(resourceTypePaletteSwatch, paletteSwatchRecord, encodePaletteSwatchRecord({palettePicture, framePicture}));
        data.add(resourceTypeClientColorSwatch, clientSwatchRecord, encodeClientColorSwatchRecord({framePicture, 2}));
        data.add(resourceTypeClientColorSwatch, clientWithoutAsk, encodeClientColorSwatchRecord({framePicture, -1}));
        data.add(resourceTypeStrings, stringListLabels, encodeStringList({"Sky colour"}));
    }

    // Binds every swatch to rows 0 and 1, the disabled picture and label string 1, "Sky colour".
    ControlRecord record(uint32_t kind, WidgetRect rect, int16_t recordId) const {
        ControlRecord r = controlAt(kind, rect, recordId);
        r.onChangeIndex = 0;
        r.valueGetterIndex = 1;
        r.disabledPicture = disabledPicture;
        r.labelIndex = 1;
        return r;
    }

    // Built, bound, given the client's colour and shown, as the dialog does.
    Widget& add(WidgetTestWindow& window, Maker make, const ControlRecord& r) {
        // Bound before refreshValue so the getter row is reachable, and refreshed before draw so
        // the first paint shows startColour, which the tests check against.
        Widget& swatch = window.add(make(r, window.host(data.open())));
        swatch.bind(swatchTable, r, &client);
        swatch.refreshValue();
        swatch.draw();
        return swatch;
    }

    PaletteScope palette;
    TestDataFile data;
    SwatchClient client;
};

// Waits up to two seconds for the window to show the colour at the point.
bool windowShows(HWND window, int x, int y, COLORREF colour) {
    // 400 tries with 5 ms between them give the two seconds; the pixel is read before the first
    // sleep.
    for (int i = 0; i < 400; ++i, Sleep(5))
        if (pixelFromAnyThread(window, x, y) == colour) return true;
    return false;
}

TEST_F(SwatchTest, PalettePopupOpensBelowAboveOrShiftedAndPicksTheReleasePoint) {
    const struct {
        const char* where;
        WidgetRect swatch;
        // Below and above keep a 2-pixel gap: 20 + 16 + 2 = 38, and 150 − 48 − 2 = 100, since 168
        // + 48 would pass the 200-pixel height.
        POINT popup;  // where the 64 × 48 palette must open in a 240 × 200 dialog
    } cases[] = {
        {"below", {20, 20, 24, 16}, {20, 38}},
        {"above, at the bottom edge", {20, 150, 24, 16}, {20, 100}},
        {"shifted left, at the right edge", {200, 20, 24, 16}, {172, 38}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        client.changes.clear();
        WidgetTestWindow window(240, 200);
        add(window, createPaletteSwatch, record(kindPaletteSwatch, c.swatch, paletteSwatchRecord));
        const int cx = c.swatch.x + c.swatch.width / 2, cy = c.swatch.y + c.swatch.height / 2;
        // Columns 2 pixels inside each edge: the left half keeps the old colour while the right
        // half previews.
        const int leftHalf = c.swatch.x + 2, rightHalf = c.swatch.x + c.swatch.width - 3;
        // Taken before the popup opens, to compare once it has closed.
        const std::vector<COLORREF> under = windowPixels(window, c.popup.x, c.popup.y, 64, 48);

        // While the button is held: the palette shows where it must, and the swatch's right
        // half previews the colour under the pointer.
        HWND w = window.window();
        // Expected colours are mapped to what this display shows before the watcher starts
        // comparing.
        const COLORREF paletteShown = shownColour(w, colourRef(paletteColour(30, 31)));
        const COLORREF previewShown = shownColour(w, colourRef(paletteColour(7, 9)));
        bool popupSeen = false, previewSeen = false;
        COLORREF leftDuringPreview = 0;
        // play blocks this thread for the whole drag, so a second thread polls the window; it
        // waits for the popup first and then the preview, and saves a screenshot only in the
        // "above" case.
        std::thread watcher([&] {
            popupSeen = windowShows(w, c.popup.x + 30, c.popup.y + 31, paletteShown);
            previewSeen = windowShows(w, rightHalf, cy, previewShown);
            leftDuringPreview = pixelFromAnyThread(w, leftHalf, cy);
            if (c.swatch.y > 100) window.saveScreenshot("palette-popup.bmp");
        });
        // The pointer previews popup pixel (7, 9), then releases over (13, 20); the pauses give
        // the watcher time, and only the release point is reported.
        window.play({moveTo(cx, cy), pressButton(), pause(100), moveTo(c.popup.x + 7, c.popup.y + 9), pause(200),
                     moveTo(c.popup.x + 13, c.popup.y + 20), pause(60), releaseButton()});
        watcher.join();

        EXPECT_TRUE(popupSeen);
        EXPECT_TRUE(previewSeen);
        EXPECT_COLOUR(leftDuringPreview, shownColour(w, colourRef(startColour)));
        ASSERT_EQ(client.changes.size(), 1u);
        EXPECT_EQ(uint32_t(client.changes[0]), paletteColour(13, 20));
        EXPECT_SHOWN(window, leftHalf, cy, colourRef(paletteColour(13, 20))) << "the swatch shows its new colour";
        // Exact equality: every pixel the popup covered must come back.
        EXPECT_TRUE(windowPixels(window, c.popup.x, c.popup.y, 64, 48) == under) << "what the popup covered is put back";
    }
}

TEST_F(SwatchTest, PaletteReleasedOutsideChoosesNothing) {
    WidgetTestWindow window(240, 200);
    const WidgetRect rect{20, 20, 24, 16};
    add(window, createPaletteSwatch, record(kindPaletteSwatch, rect, paletteSwatchRecord));
    // Into the palette, which previews its colour, and back onto the swatch to let go.
    window.play({moveTo(30, 28), pressButton(), pause(60), moveTo(40, 60), pause(100), moveTo(30, 28), pause(60),
                 releaseButton()});
    EXPECT_TRUE(client.changes.empty());
    EXPECT_SHOWN(window, rect.x + rect.width - 3, 28, colourRef(startColour)) << "the preview is undone";
}

// The system's colour chooser, answered from a second thread while the widget waits in it:
// checks it opened on the swatch's colour, types a colour in, and presses OK or Cancel.
class ChooserDriver {
public:
    // found and initial are declared before thread_, so they are initialised before the thread can
    // write them; declaring thread_ first would break that.
    ChooserDriver(HWND owner, bool ok, uint32_t typed)
        : thread_([this, owner, ok, typed] { answer(owner, ok, typed); }) {}
    // Joins only when join() was not called, so the thread never outlives the fields it writes.
    ~ChooserDriver() {
        if (thread_.joinable()) thread_.join();
    }
    void join() { thread_.join(); }

    bool found = false;
    uint32_t initial = 0;  // as its red, green and blue fields showed it

private:
    static HWND findChooser(HWND owner) {
        // "#32770" is the system dialog class; the chooser is the visible one owned by the test
        // window.
        for (HWND w = FindWindowExA(nullptr, nullptr, "#32770", nullptr); w;
             w = FindWindowExA(nullptr, w, "#32770", nullptr))
            if (GetWindow(w, GW_OWNER) == owner && IsWindowVisible(w)) return w;
        return nullptr;
    }
    void answer(HWND owner, bool ok, uint32_t typed) {
        enum { redField = 706, greenField = 707, blueField = 708 };
        HWND chooser = nullptr;
        // Up to 500 tries 10 ms apart; on failure found stays false and the test's ASSERT reports
        // it.
        for (int i = 0; i < 500 && !chooser; ++i, Sleep(10)) chooser = findChooser(owner);
        if (!chooser) return;
        found = true;
        Sleep(100);  // let it finish opening
        // Reassembles 0xRRGGBB from the three fields for comparison with startColour.
        initial = GetDlgItemInt(chooser, redField, nullptr, FALSE) << 16 |
                  GetDlgItemInt(chooser, greenField, nullptr, FALSE) << 8 | GetDlgItemInt(chooser, blueField, nullptr, FALSE);
        SetDlgItemInt(chooser, redField, typed >> 16 & 0xFF, FALSE);
        SetDlgItemInt(chooser, greenField, typed >> 8 & 0xFF, FALSE);
        SetDlgItemInt(chooser, blueField, typed & 0xFF, FALSE);
        // Posted, not sent, so this thread does not wait on the chooser's message loop.
        PostMessageA(chooser, WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
    }

    std::thread thread_;
};

TEST_F(SwatchTest, SystemChooserOKReportsTheColourAndCancelNothing) {
    // typed differs from startColour, so OK and Cancel leave different colours behind.
    const uint32_t typed = 0x3366CC;
    const struct {
        const char* name;
        uint32_t kind;
        Maker make;
        bool ctrl, ok;
    } cases[] = {
        {"colour swatch, OK", kindColorSwatch, createColorSwatch, false, true},
        {"colour swatch, Cancel", kindColorSwatch, createColorSwatch, false, false},
        {"palette swatch with Ctrl, OK", kindPaletteSwatch, createPaletteSwatch, true, true},
        {"palette swatch with Ctrl, Cancel", kindPaletteSwatch, createPaletteSwatch, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        client.changes.clear();
        WidgetTestWindow window(240, 200);
        const WidgetRect rect{20, 20, 24, 16};
        Widget& swatch = add(window, c.make, record(c.kind, rect, paletteSwatchRecord));
        // Set before the click, which opens the system chooser instead of the popup, and cleared
        // after the driver is done.
        if (c.ctrl) swatch.setModifier(modifierCtrl);  // as the dialog does around the click
        ChooserDriver driver(window.window(), c.ok, typed);
        window.click(30, 28);
        driver.join();
        swatch.clearModifier();

        ASSERT_TRUE(driver.found) << "the system chooser opened, owned by the dialog";
        EXPECT_EQ(driver.initial, startColour) << "on the swatch's colour";
        const uint32_t shown = c.ok ? typed : startColour;
        if (c.ok) {
            ASSERT_EQ(client.changes.size(), 1u);
            EXPECT_EQ(uint32_t(client.changes[0]), typed);
        } else {
            EXPECT_TRUE(client.changes.empty());
        }
        EXPECT_SHOWN(window, 30, 28, colourRef(shown));
    }
}

TEST_F(SwatchTest, ClientChooserAnswerOneAccepts) {
    const struct {
        const char* name;
        int16_t recordId;
        int32_t answer;
        bool accepted;
    } cases[] = {
        {"answers 1", clientSwatchRecord, 1, true},
        {"answers 0", clientSwatchRecord, 0, false},
        {"answers 2", clientSwatchRecord, 2, false},
        {"no chooser", clientWithoutAsk, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh client per case, so asks counts only this run.
        client = SwatchClient{};
        client.askAnswer = c.answer;
        client.askGives = 0xFF9900;
        WidgetTestWindow window(120, 80);
        add(window, createClientColorSwatch, record(kindClientColorSwatch, {20, 20, 24, 16}, c.recordId));
        window.click(30, 28);
        // The swatch without a chooser row calls nothing, so its ask fields are not checked.
        if (c.recordId == clientSwatchRecord) {
            EXPECT_EQ(client.asks, 1);
            EXPECT_EQ(uint32_t(client.askSaw), startColour) << "the chooser starts from the swatch's colour";
            EXPECT_EQ(client.askWindow, static_cast<void*>(window.window()));
        }
        if (c.accepted) {
            ASSERT_EQ(client.changes.size(), 1u);
            EXPECT_EQ(client.changes[0], 0xFF9900);
        } else {
            EXPECT_TRUE(client.changes.empty());
        }
        EXPECT_SHOWN(window, 30, 28, colourRef(c.accepted ? 0xFF9900 : startColour));
    }
}

TEST_F(SwatchTest, LooksEnabledAndDisabled) {
    WidgetTestWindow window(240, 120);
    // framed is the palette swatch with a frame picture; plain is a colour swatch.
    const WidgetRect framed{20, 20, 24, 16}, plain{80, 20, 24, 16};
    ControlRecord paletteRecord = record(kindPaletteSwatch, framed, paletteSwatchRecord);
    ControlRecord colourRecord = record(kindColorSwatch, plain, 0);
    colourRecord.labelRect = {80, 44, 60, 14};
    Widget& paletteSwatch = add(window, createPaletteSwatch, paletteRecord);
    Widget& colourSwatch = add(window, createColorSwatch, colourRecord);

    // The frame shows one pixel out on the left and top only; the colour fills drawRect.
    EXPECT_SHOWN(window, 19, 19, colourRef(frameColour));
    EXPECT_SHOWN(window, 19, 30, colourRef(frameColour));
    EXPECT_SHOWN(window, 20, 20, colourRef(startColour));
    EXPECT_SHOWN(window, 43, 35, colourRef(startColour));
    // One past drawRect's bottom-right corner (20 + 24, 20 + 16): neither frame nor colour.
    EXPECT_SHOWN(window, 44, 36, RGB(0, 0, 0));
    EXPECT_SHOWN(window, 85, 25, colourRef(startColour));
    // Counts pixels of the label rectangle that are not black, the window's background here.
    const auto labelInk = [&] {
        const auto label = windowPixels(window, 80, 44, 60, 14);
        return label.size() - size_t(std::count(label.begin(), label.end(), RGB(0, 0, 0)));
    };
    EXPECT_EQ(labelInk(), 0u) << "no label painter: no label while enabled";

    // Set directly and repainted, with no command.
    paletteSwatch.enabled = colourSwatch.enabled = 0;
    window.paint();
    window.pump(50);  // lets the window reach the screen
    window.saveScreenshot("swatches-disabled.bmp");
    EXPECT_SHOWN(window, 20, 20, colourRef(disabledColour)) << "disabled: the disabled picture, no colour";
    EXPECT_SHOWN(window, 85, 25, colourRef(startColour)) << "a colour swatch still shows its colour";
    EXPECT_GT(labelInk(), 0u) << "and its label, greyed";
}

TEST_F(SwatchTest, AMissingPaletteOrFrameEndsTheBuild) {
    data.add(resourceTypePaletteSwatch, 710, encodePaletteSwatchRecord({missingPicture, framePicture}));
    data.add(resourceTypePaletteSwatch, 711, encodePaletteSwatchRecord({palettePicture, missingPicture}));
    data.add(resourceTypeClientColorSwatch, 712, encodeClientColorSwatchRecord({missingPicture, 2}));
    const struct {
        const char* name;
        uint32_t kind;
        Maker make;
        int16_t recordId;
    } cases[] = {
        {"palette missing", kindPaletteSwatch, createPaletteSwatch, 710},
        {"palette swatch frame missing", kindPaletteSwatch, createPaletteSwatch, 711},
        {"palette swatch without its record", kindPaletteSwatch, createPaletteSwatch, 719},
        {"client swatch frame missing", kindClientColorSwatch, createClientColorSwatch, 712},
    };
    WidgetTestWindow window(80, 60);
    // Each case must throw WidgetBuildError while building.
    for (const auto& c : cases)
        EXPECT_THROW(c.make(record(c.kind, {20, 20, 24, 16}, c.recordId), window.host(data.open())), WidgetBuildError)
            << c.name;
}

}  // namespace
