/*
 * Draws the dialog's preview square one row per call, and the presets' thumbnails, by shading one
 * clamped ray per pixel and packing it as 0x00RRGGBB. Row 0 re-derives the context and stores the
 * camera and the image frame in the module-wide previewState, which later rows read, so only one
 * preview can be under way at a time. Perspective rows get a dashed frame drawn over the shaded
 * pixels. Panorama rows fill only a 2:1 band and leave the rest black. Each finished row goes to
 * the pane's show service, and after the last row the whole square goes too.
 */
#include "render/previews.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "render/camera.h"
#include "render/compositing.h"
#include "render/fast_math.h"

namespace {

constexpr double fullTurn = 6.28318530718;
constexpr double halfTurn = 3.14159265359;
constexpr int32_t panoramaFirstRow = 34;  // the 2:1 band of the panorama preview: rows 34..99
constexpr int32_t panoramaLastRow = 99;

// Taken at row 0 and used by the rows after it, so one preview is drawn with one camera even
// when a setting changes half way; the change restarts the preview at row 0.
struct PreviewState {
    Camera camera;
    PreviewFrame frame;
};
PreviewState previewState;

// Both halve each 8-bit channel, with the mask dropping the bit shifted in from the channel above.
// lighten then adds 128, so 0x00FF00 lightens to 0x80FF80 and darkens to 0x007F00.
uint32_t lighten(uint32_t p) { return ((p >> 1) & 0x7F7F7F) + 0x808080; }
uint32_t darken(uint32_t p) { return (p >> 1) & 0x7F7F7F; }

// Dashes four pixels long, alternating light and dark along the frame.
void drawFrameRow(const PreviewFrame& frame, int32_t row, uint32_t* line) {
    auto mark = [&](int32_t x) {
        // The dash changes every four pixels in x and in y. Row 0 lightens x 0..3 and darkens x
        // 4..7, and row 4 starts with a dark dash.
        int32_t k = (x >> 2) + (row >> 2);
        line[x] = k % 2 == 0 ? lighten(line[x]) : darken(line[x]);
    };
    // The top and bottom edges mark every pixel from x0 to x1. Rows strictly between them mark
    // only the two side pixels.
    if (row == frame.y0 || row == frame.y1) {
        for (int32_t x = frame.x0; x <= frame.x1; ++x) mark(x);
    } else if (row > frame.y0 && row < frame.y1) {
        mark(frame.x0);
        mark(frame.x1);
    }
}

int32_t frameStart(double margin) { return std::max(0, static_cast<int32_t>(margin)); }
int32_t frameEnd(double margin) {
    return std::min(previewSize - 1, static_cast<int32_t>(previewSize - margin));
}

void show(const RenderContext& context, uint32_t* pixels, int32_t x, int32_t y, int32_t width,
          int32_t height) {
    const PreviewShowService& service = context.previewShow;
    if (service.show) service.show(service.owner, pixels, x, y, width, height);
}

uint32_t shadePixel(RenderContext& context, const Ray& ray) {
    Color color;
    shadeRay(context, ray, unlimitedRay, color);
    return packPixel(color[0], color[1], color[2]);
}

}  // namespace

uint32_t packPixel(double red, double green, double blue) {
    return static_cast<uint32_t>(channelByte(red)) << 16 |
           static_cast<uint32_t>(channelByte(green)) << 8 | channelByte(blue);
}

PreviewFrame previewFrame(int32_t width, int32_t height) {
    const int32_t longer = std::max(width, height);
    // Non-positive sizes frame the whole square and return before longer is divided into anything.
    if (width <= 0 || height <= 0) return PreviewFrame{0, previewSize - 1, 0, previewSize - 1};
    // For 200 × 100 the margins are 0 and 33, giving x 0..131 and y 33..99. frameEnd's clamp keeps
    // x1 at 131 rather than 132.
    const double marginX = (0.5 - width / (2.0 * longer)) * previewSize;
    const double marginY = (0.5 - height / (2.0 * longer)) * previewSize;
    return PreviewFrame{frameStart(marginX), frameEnd(marginX), frameStart(marginY),
                        frameEnd(marginY)};
}

int32_t renderPreviewRow(RenderContext& context, int32_t row, uint32_t* pixels, int32_t,
                         int32_t, int32_t stride) {
    if (row < 0 || row >= previewSize || !pixels) return -1;
    if (row == 0) {
        prepareRenderContext(context);
        previewState.camera = makeCamera(context.params);
        previewState.frame = previewFrame(context.width, context.height);
    }
    // stride counts pixels, not bytes. It is widened so the offset is not an int32 product.
    uint32_t* line = pixels + static_cast<intptr_t>(row) * stride;

    if (context.panoramic) {
        if (row < panoramaFirstRow || row > panoramaLastRow) {
            std::fill(line, line + previewSize, 0u);
        } else {
            // Azimuth runs the other way round from the rendered panorama: a mirror image.
            const double theta = (33 - row) / 66.0 * halfTurn;
            double sinTheta, cosTheta;
            skymath::sincos(theta, sinTheta, cosTheta);
            for (int32_t c = 0; c < previewSize; ++c)
                line[c] = shadePixel(context, panoramaRay(sinTheta, cosTheta, c / 132.0 * -fullTurn));
        }
    } else {
        const double v = row / 132.0 - 0.5;
        for (int32_t c = 0; c < previewSize; ++c)
            line[c] = shadePixel(context, cameraRay(previewState.camera, c / 132.0 - 0.5, v));
        drawFrameRow(previewState.frame, row, line);
    }

    show(context, pixels, 0, row, previewSize, 1);
    if (row + 1 < previewSize) return row + 1;
    // After the last row the whole square is shown once more, and -1 ends the sequence.
    show(context, pixels, 0, 0, previewSize, previewSize);
    return -1;
}

void renderThumbnail(RenderContext& context, uint32_t* pixels, int32_t columns, int32_t rows,
                     int32_t stride) {
    // The context and camera are derived from params even when the check below then draws nothing.
    prepareRenderContext(context);
    const Camera camera = makeCamera(context.params);
    if (rows < 1 || !pixels) return;
    for (int32_t k = 0; k < rows; ++k) {
        uint32_t* line = pixels + static_cast<intptr_t>(k) * stride;
        // Screen coordinates run from −0.5 up to just under 0.5. With 4 rows, v is −0.5, −0.25, 0
        // and 0.25.
        const double v = static_cast<double>(k) / rows - 0.5;
        for (int32_t c = 0; c < columns; ++c)
            line[c] = shadePixel(context, cameraRay(camera, static_cast<double>(c) / columns - 0.5, v));
    }
}

std::ostream& operator<<(std::ostream& out, const PreviewFrame& frame) {
    return out << "PreviewFrame{x " << frame.x0 << ".." << frame.x1 << ", y " << frame.y0 << ".."
               << frame.y1 << "}";
}
