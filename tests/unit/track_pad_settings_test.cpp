/*
 * Drives each track pad row of the sky settings dialog with a drag or a redraw. It checks what the
 * row stores, shows and calls. A row is a PadPicture called with the recording client's owner, dx
 * and dy, the pixels, row length, height and width of an 80 × 80 canvas, and a phase. In phase 0
 * the row steps, clamps or wraps its setting, then sets its text and refreshes the preview, in
 * that order. Phases 1 to 3 repaint only. The client records each call as a string, which the
 * tests read back with take().
 */
#include "dialog/track_pad_settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "dialog_client_fixture.h"
#include "pad_bitmap_fixture.h"

using Calls = std::vector<std::string>;

namespace {

// The fill of every fresh pad bitmap. The redraw test compares against it to see that something
// was painted.
constexpr uint32_t background = 0x00203040;

struct PadCall {
    int32_t dx, dy, phase;
};

// Runs a pad row on a fresh 80 × 80 bitmap, as the pad does.
PadBitmap report(RecordingSkyClient& c, PadPicture row, PadCall call) {
    PadBitmap bitmap(80, 80, background);
    const PadCanvas canvas = bitmap.canvas();
    row(c.owner(), call.dx, call.dy, canvas.pixels, canvas.rowLength, canvas.height, canvas.width, call.phase, 2);
    return bitmap;
}

// The number followed by the byte 0xB0 that the rows put after angle values.
std::string degrees(int32_t v) { return std::to_string(v) + "\xB0"; }

}  // namespace

TEST(TrackPadRows, DragsStepClampAndShowTheValue) {
    using Field = std::function<float&(SkyParameters&)>;
    struct Case {
        std::string name;
        PadPicture row;
        Field field;
        float start;
        PadCall drag;
        float stored;
        std::string text;
    };
    // Builds an accessor to one float of layer n, so that each case can set the start value and
    // name the field to compare.
    auto layer = [](int n, float CloudLayerParams::*f) { return [=](SkyParameters& p) -> float& { return p.layers[n].*f; }; };
    const std::vector<Case> cases = {
        {"contrast held at 0", layerContrastPad[0], layer(0, &CloudLayerParams::contrast), 5.0f, {-10, 0, 0}, 0.0f, "0%"},
        {"contrast held at 100", layerContrastPad[3], layer(3, &CloudLayerParams::contrast), 99.7f, {3, 0, 0}, 100.0f, "100%"},
        {"thickness", layerThicknessPad[1], layer(1, &CloudLayerParams::thickness), 30.9f, {5, 9, 0}, 35.0f, "35%"},
        {"coverage", layerCoveragePad[2], layer(2, &CloudLayerParams::coverage), 50.0f, {-7, 0, 0}, 43.0f, "43%"},
        {"rotation past 360", layerRotationPad[0], layer(0, &CloudLayerParams::rotation), 350.0f, {10, 0, 0}, 10.0f, degrees(10)},
        {"rotation below 0", layerRotationPad[1], layer(1, &CloudLayerParams::rotation), 10.0f, {-10, 0, 0}, 350.0f, degrees(350)},
        {"rotation, a fast sweep", layerRotationPad[2], layer(2, &CloudLayerParams::rotation), 0.0f, {-400, 0, 0}, 280.0f, degrees(280)},
        {"rotation of layer 4", layerRotationPad[3], layer(3, &CloudLayerParams::rotation), 90.5f, {1, 0, 0}, 92.0f, degrees(92)},
        {"altitude up", layerAltitudePad[0], layer(0, &CloudLayerParams::altitude), 40.0f, {3, 5, 0}, 35.0f, "35"},
        {"altitude held at 100", layerAltitudePad[3], layer(3, &CloudLayerParams::altitude), 70.0f, {0, -50, 0}, 100.0f, "100"},
        {"sun aura", sunAuraPad, [](SkyParameters& p) -> float& { return p.sunAura; }, 0.0f, {30, 4, 0}, 30.0f, "30%"},
        {"moon aura held at 0", moonAuraPad, [](SkyParameters& p) -> float& { return p.moonAura; }, 50.0f, {-70, 0, 0}, 0.0f, "0%"},
        {"focal, unmoved", cameraFocalPad, [](SkyParameters& p) -> float& { return p.cameraFocal; }, 20.0f, {0, 3, 0}, 20.0f, "20.0"},
        {"focal", cameraFocalPad, [](SkyParameters& p) -> float& { return p.cameraFocal; }, 20.0f, {10, 0, 0}, 29.9442711f, "29.9"},
        {"focal held at 1", cameraFocalPad, [](SkyParameters& p) -> float& { return p.cameraFocal; }, 1.0f, {-50, 0, 0}, 1.0f, "1.0"},
        {"focal held at 100", cameraFocalPad, [](SkyParameters& p) -> float& { return p.cameraFocal; }, 100.0f, {5, 0, 0}, 100.0f, "100.0"},
        {"focal down", cameraFocalPad, [](SkyParameters& p) -> float& { return p.cameraFocal; }, 50.0f, {-3, 0, 0}, 45.8473587f, "45.8"},
        {"pitch to -0.5", cameraPitchPad, [](SkyParameters& p) -> float& { return p.cameraPitch; }, -0.1f, {-2, 0, 0}, -0.5f, "-0.5"},
        {"pitch to -1.5", cameraPitchPad, [](SkyParameters& p) -> float& { return p.cameraPitch; }, -1.1f, {-2, 0, 0}, -1.5f, "-1.5"},
        {"pitch to 0.5", cameraPitchPad, [](SkyParameters& p) -> float& { return p.cameraPitch; }, 0.1f, {2, 0, 0}, 0.5f, "0.5"},
        {"pitch 0.9 in a float", cameraPitchPad, [](SkyParameters& p) -> float& { return p.cameraPitch; }, 0.0f, {3, 0, 0}, 0.9f, "0.9"},
        {"pitch held at 90", cameraPitchPad, [](SkyParameters& p) -> float& { return p.cameraPitch; }, 89.0f, {10, 0, 0}, 90.0f, "90.0"},
        {"pitch held at -90", cameraPitchPad, [](SkyParameters& p) -> float& { return p.cameraPitch; }, -89.0f, {-10, 0, 0}, -90.0f, "-90.0"},
    };
    // Worked cases: contrast 5 − 10 clamps to 0, and thickness 30.9 + 5 truncates to 35. Rotation
    // moves 2° per pixel and wraps: 350 + 20 gives 10, and 0 − 800 gives 280. Altitude follows
    // −dy: 40 − 5 = 35, and 70 + 50 clamps to 100. Focal ignores dy and stays between 1 and 100.
    for (const Case& k : cases) {
        RecordingSkyClient c;
        k.field(c.params()) = k.start;
        SkyParameters expected = c.params();
        k.field(expected) = k.stored;
        report(c, k.row, k.drag);
        // Compares the whole parameter block, so a row that also touched any other field fails the
        // case.
        EXPECT_TRUE(std::memcmp(&c.params(), &expected, sizeof expected) == 0)
            << k.name << ": " << k.field(c.params()) << ", expected " << k.stored;
        EXPECT_EQ(c.take(), Calls({"SetText(" + k.text + ")", "RefreshPreview"})) << k.name;
    }
}

TEST(TrackPadRows, TwoAxisPadsMoveBothValues) {
    RecordingSkyClient c;
    CloudLayerParams& l = c.params().layers[1];
    l.scaleX = l.scaleY = 50.0f;
    // Scale follows dx for x and dy for y: 50 + 10 = 60, while 50 − 60 clamps to 0.
    report(c, layerScalePad[1], {10, -60, 0});
    EXPECT_EQ(l.scaleX, 60.0f);
    EXPECT_EQ(l.scaleY, 0.0f);
    EXPECT_EQ(c.take(), Calls({"SetText(60,0)", "RefreshPreview"}));

    c.params().moonTilt = 350.0f;
    c.params().moonPhase = 10.0f;
    // Tilt and phase also move 2° per pixel and wrap: 350 + 20 gives 10, and 10 − 20 gives 350.
    report(c, moonTiltPhasePad, {10, -10, 0});
    EXPECT_EQ(c.params().moonTilt, 10.0f);
    EXPECT_EQ(c.params().moonPhase, 350.0f);
    EXPECT_EQ(c.take(), Calls({"SetText(" + degrees(10) + "," + degrees(350) + ")", "RefreshPreview"}));
}

TEST(TrackPadRows, PositionPadsMoveOverTheDomeAndShowTheClock) {
    struct Case {
        const char* name;
        PadPicture row;
        float start[3];
        PadCall drag;
        float end[3];
        const char* text;
    };
    const Case cases[] = {
        {"zenith", sunPositionPad, {0, 0.001f, 1}, {0, 0, 0}, {0, 0.001f, 1}, "12:00,0"},
        // Off the dome: onto its rim, y just on the side it was.
        {"outside the circle", sunPositionPad, {0.9f, -0.2f, 0.5f}, {-40, 0, 0}, {0.910366476f, -0.001f, 0.413802952f}, "7:37,-91"},
        // y completes x and z to a unit vector, so the sun keeps its height on the dome.
        {"from the default sun", sunPositionPad, {0, -0.14834045f, 0.98893636f}, {10, 20, 0}, {-0.05f, -0.455293477f, 0.888936341f}, "10:10,5"},
        {"onto the horizon", sunPositionPad, {0, 0.5f, 0.005f}, {0, 1, 0}, {0, 1, -1.11758706e-10f}, "18:00,0"},
        {"moon, after noon", moonPositionPad, {0.3f, 0.2f, 0.1f}, {-20, 30, 0}, {0.4f, 0.915150285f, -0.049999997f}, "18:11,-40"},
    };
    for (const Case& k : cases) {
        RecordingSkyClient c;
        // d refers to the sun's or the moon's direction, whichever the case's row edits, so the
        // check reads the live parameters.
        float(&d)[3] = k.row == sunPositionPad ? c.params().sunDirection : c.params().moonDirection;
        std::memcpy(d, k.start, sizeof d);
        report(c, k.row, k.drag);
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(d[i], k.end[i]) << k.name << " component " << i;
        EXPECT_EQ(c.take(), Calls({std::string("SetText(") + k.text + ")", "RefreshPreview"})) << k.name;
    }
}

// The drag ends on the rim with y at 0.001, still positive as before. switchSunSide then negates
// it to −0.001.
TEST(TrackPadRows, SideSwitchedOnTheRimStillReadsItsSide) {
    RecordingSkyClient c;
    float(&d)[3] = c.params().sunDirection;
    d[0] = 0.99f;
    d[1] = 0.05f;
    d[2] = 0.1f;
    report(c, sunPositionPad, {-10, 0, 0});
    EXPECT_EQ(d[1], 0.001f);
    switchSunSide(c.owner(), 0, 0);
    EXPECT_EQ(d[1], -0.001f);
}

TEST(TrackPadRows, RedrawsPaintButChangeNoSettingAndShowNoText) {
    std::vector<std::pair<std::string, PadPicture>> rows = {
        {"sun position", sunPositionPad}, {"moon position", moonPositionPad}, {"sun aura", sunAuraPad},
        {"moon aura", moonAuraPad}, {"moon tilt", moonTiltPhasePad}, {"focal", cameraFocalPad},
        {"pitch", cameraPitchPad}};
    for (int n = 0; n < 4; ++n) {
        const std::string layer = " " + std::to_string(n + 1);
        rows.push_back({"contrast" + layer, layerContrastPad[n]});
        rows.push_back({"thickness" + layer, layerThicknessPad[n]});
        rows.push_back({"coverage" + layer, layerCoveragePad[n]});
        rows.push_back({"rotation" + layer, layerRotationPad[n]});
        rows.push_back({"scale" + layer, layerScalePad[n]});
        rows.push_back({"altitude" + layer, layerAltitudePad[n]});
    }
    for (const auto& [name, row] : rows)
        for (int32_t phase : {1, 2, 3}) {
            RecordingSkyClient c;
            c.params().layers[0].contrast = 150.0f;  // out of range, as a foreign preset may hold
            c.params().sunAura = 10.4f;
            const SkyParameters before = c.params();
            // Pads in modes 3 to 5 pass their row length as dx and dy on a redraw.
            const PadBitmap bitmap = report(c, row, {-320, -320, phase});
            // The out-of-range contrast survives, so a redraw clamps nothing. The only call is
            // RefreshPreview, and the bitmap must differ from a fresh one.
            EXPECT_TRUE(std::memcmp(&c.params(), &before, sizeof before) == 0) << name << " phase " << phase;
            EXPECT_EQ(c.take(), Calls{"RefreshPreview"}) << name << " phase " << phase;
            EXPECT_NE(bitmap.stored, PadBitmap(80, 80, background).stored) << name << " painted nothing";
        }
}
