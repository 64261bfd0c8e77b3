// padview FOLDER: paints every track-pad picture at a few settings over a plain background and
// writes one PNG sheet per picture into FOLDER, at 1:1 and enlarged four times.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "dialog/pad_pictures.h"
#include "png_file.h"

namespace {

// Each cell is 80 by 80 pixels.
constexpr int cell = 80;  // every picture fits a cell; cells sit side by side

// A sheet of cells, stored bottom-up like a pad's bitmap.
struct Sheet {
    int columns;
    std::vector<uint32_t> stored;
    explicit Sheet(int count) : columns(count), stored(size_t(count) * cell * cell) {}
    int width() const { return columns * cell; }
    uint32_t* top() { return stored.data() + size_t(cell - 1) * width(); }
    // Cell index starts index*80 pixels along the top row, with stride -width so that canvas row
    // y+1 lies below row y.
    PadCanvas canvas(int index) { return PadCanvas{top() + index * cell, -width(), cell, cell}; }
};

// A blue sky fading to a paler horizon, as the pads' backgrounds look.
void fillBackground(const PadCanvas& canvas) {
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            // t runs from 0 on the top row to 252 on row 79, taking the colour from (40,90,170) to
            // (103,153,220), packed as red, green and blue bytes.
            const int t = y * 255 / canvas.height;
            *canvas.at(x, y) = uint32_t(40 + t / 4) << 16 | uint32_t(90 + t / 4) << 8 | uint32_t(170 + t / 5);
        }
}

bool writeSheet(const std::string& folder, const std::string& name, const std::vector<std::function<void(const PadCanvas&)>>& paints) {
    Sheet sheet(static_cast<int>(paints.size()));
    for (size_t i = 0; i < paints.size(); ++i) {
        const PadCanvas canvas = sheet.canvas(static_cast<int>(i));
        fillBackground(canvas);
        // Each paint draws over a freshly filled background in its own cell, left to right in the
        // order given.
        paints[i](canvas);
    }
    // Read from the top row with a negative stride, so the image comes out top-down.
    Image image = imageFromXrgb(sheet.top(), sheet.width(), cell, -sheet.width());
    Image large{image.width * 4, image.height * 4, 3, {}};
    large.pixels.resize(size_t(large.width) * large.height * 3);
    // Nearest-neighbour enlargement: output pixel (x,y) copies source pixel (x/4,y/4), so each
    // pixel becomes a 4x4 block.
    for (int y = 0; y < large.height; ++y)
        for (int x = 0; x < large.width; ++x)
            for (int c = 0; c < 3; ++c)
                large.pixels[(size_t(y) * large.width + x) * 3 + c] = image.pixels[(size_t(y / 4) * image.width + x / 4) * 3 + c];
    std::string error;
    // If the 1:1 sheet fails, the enlarged one is not attempted.
    if (!writePng(folder + "/" + name + ".png", image, error) || !writePng(folder + "/" + name + "_x4.png", large, error)) {
        std::fprintf(stderr, "padview: %s\n", error.c_str());
        return false;
    }
    return true;
}

using Paint = std::function<void(const PadCanvas&)>;

// The three components are passed as given, without normalising; the flag picks the sun or the
// moon painter.
Paint position(bool sun, float x, float y, float z) {
    return [=](const PadCanvas& c) {
        const float d[3] = {x, y, z};
        sun ? paintSunPosition(c, d) : paintMoonPosition(c, d);
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: padview FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = true;
    // &= keeps going after a failed sheet, so every sheet is attempted and the exit status is 1 if
    // any failed.
    ok &= writeSheet(folder, "sun_position", {position(true, 0, -0.148f, 0.989f), position(true, 0.5f, -0.5f, 0.7f),
                                              position(true, -0.6f, 0.3f, 0.2f), position(true, 0.2f, -0.9f, -0.1f),
                                              position(true, 0, 0.001f, 1)});
    ok &= writeSheet(folder, "moon_position", {position(false, 0, -0.625f, 0.781f), position(false, 0.5f, -0.5f, 0.7f),
                                               position(false, -0.6f, 0.3f, 0.2f), position(false, 0.9f, -0.1f, 0.1f)});
    // Each list becomes one sheet, one cell per setting in the order pushed.
    std::vector<Paint> auras, moons, focals, pitches, contrasts, thicknesses, coverages, rotations, scales, altitudes;
    for (int a : {0, 25, 50, 100}) auras.push_back([=](const PadCanvas& c) { paintAura(c, a); });
    for (auto tp : std::vector<std::pair<int, int>>{{0, 0}, {0, 60}, {0, 90}, {45, 60}, {30, 270}})
        moons.push_back([=](const PadCanvas& c) { paintMoonTiltPhase(c, tp.first, tp.second); });
    for (double f : {1.0, 20.0, 50.0, 100.0}) focals.push_back([=](const PadCanvas& c) { paintCameraFocal(c, f); });
    for (double p : {-90.0, -30.0, 0.0, 30.0, 90.0}) pitches.push_back([=](const PadCanvas& c) { paintCameraPitch(c, p); });
    for (int v : {0, 50, 100}) {
        contrasts.push_back([=](const PadCanvas& c) { paintContrast(c, v); });
        thicknesses.push_back([=](const PadCanvas& c) { paintThickness(c, v); });
        coverages.push_back([=](const PadCanvas& c) { paintCoverage(c, v); });
    }
    for (int r : {0, 45, 90, 200, 359}) rotations.push_back([=](const PadCanvas& c) { paintRotation(c, r); });
    for (auto s : std::vector<std::pair<int, int>>{{100, 100}, {50, 50}, {100, 30}, {20, 100}, {0, 0}})
        scales.push_back([=](const PadCanvas& c) { paintScale(c, s.first, s.second); });
    for (int a : {0, 40, 70, 100}) altitudes.push_back([=](const PadCanvas& c) { paintAltitude(c, a); });
    ok &= writeSheet(folder, "aura", auras);
    ok &= writeSheet(folder, "moon_tilt_phase", moons);
    ok &= writeSheet(folder, "camera_focal", focals);
    ok &= writeSheet(folder, "camera_pitch", pitches);
    ok &= writeSheet(folder, "contrast", contrasts);
    ok &= writeSheet(folder, "thickness", thicknesses);
    ok &= writeSheet(folder, "coverage", coverages);
    ok &= writeSheet(folder, "rotation", rotations);
    ok &= writeSheet(folder, "scale", scales);
    ok &= writeSheet(folder, "altitude", altitudes);
    return ok ? 0 : 1;
}
