/*
 * Checks the preview renderer. previewFrame fits the image's aspect inside the 132-pixel square,
 * packPixel packs channels into 0x00RRGGBB, renderPreviewRow renders one row per call and returns
 * the next row or -1, and renderThumbnail fills a strided buffer. Expected pixels are rebuilt by
 * shading the same camera or panorama ray with shadeRay. Show requests reach the tests through a
 * PreviewShowService whose owner is the vector recordShow fills.
 */
#include "render/previews.h"

#include <gtest/gtest.h>

#include <vector>

#include "render/camera.h"
#include "render/compositing.h"
#include "render_fixture.h"

namespace {

struct ShownRect {
    int32_t x, y, width, height;
    bool operator==(const ShownRect& other) const {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

std::ostream& operator<<(std::ostream& out, const ShownRect& r) {
    return out << "(" << r.x << ", " << r.y << ", " << r.width << " × " << r.height << ")";
}

void recordShow(void* owner, void*, int32_t x, int32_t y, int32_t width, int32_t height) {
    static_cast<std::vector<ShownRect>*>(owner)->push_back({x, y, width, height});
}

// The whole preview of a context, rows in order as the pane asks for them.
std::vector<uint32_t> renderPreview(RenderContext& context, std::vector<ShownRect>* shown = nullptr,
                                    std::vector<int32_t>* answers = nullptr) {
    std::vector<uint32_t> pixels(previewSize * previewSize, 0xDEADBEEF);
    context.previewShow = PreviewShowService{shown, shown ? recordShow : nullptr};
    // Row 0 starts the preview; each call returns the row to render next, and -1 after row 131
    // ends the loop.
    for (int32_t row = 0; row != -1;) {
        row = renderPreviewRow(context, row, pixels.data(), 500, 600, previewSize);
        if (answers) answers->push_back(row);
    }
    return pixels;
}

std::unique_ptr<RenderContext> imageContext(int32_t width, int32_t height) {
    auto context = defaultContext();
    context->width = width;
    context->height = height;
    return context;
}

uint32_t unframedPixel(RenderContext& context, int32_t column, int32_t row) {
    Color color;
    // Column and row map to -0.5 to 0.5 over 132 pixels, so column 66 looks straight along the
    // camera; this is the pixel before any frame mark.
    Ray ray = cameraRay(makeCamera(context.params), column / 132.0 - 0.5, row / 132.0 - 0.5);
    shadeRay(context, ray, unlimitedRay, color);
    return packPixel(color[0], color[1], color[2]);
}

}  // namespace

TEST(PreviewFrame, MarksTheImageInsideTheSquare) {
    const struct {
        int32_t width, height;
        PreviewFrame frame;
    } cases[] = {
        {200, 100, {0, 131, 33, 99}},
        {100, 200, {33, 99, 0, 131}},
        {64, 64, {0, 131, 0, 131}},
        {300, 100, {0, 131, 44, 88}},
        {0, 0, {0, 131, 0, 131}},  // no image yet: the whole square
    };
    for (const auto& c : cases) {
        // The longer side fills the square and the other is scaled and centred: 200 × 100 gives
        // 132 × 100 / 200 = 66 rows, from 33 to 33 + 66 = 99.
        PreviewFrame frame = previewFrame(c.width, c.height);
        EXPECT_TRUE(frame.x0 == c.frame.x0 && frame.x1 == c.frame.x1 && frame.y0 == c.frame.y0 &&
                    frame.y1 == c.frame.y1)
            << c.width << " × " << c.height << ": " << frame << ", expected " << c.frame;
    }
}

TEST(PreviewPixel, PacksChannelsAsZeroRedGreenBlue) {
    // Each channel is scaled by 255 and truncated, so 0.5 gives 127 (0x7F). Values below 0 and NaN
    // give 0, and values above 1 give 255.
    EXPECT_EQ(packPixel(1.0, 0.5, 0.0), 0x00FF7F00u);
    EXPECT_EQ(packPixel(0.0, 0.0, 1.0), 0x000000FFu);
    EXPECT_EQ(packPixel(-1.0, NAN, 2.0), 0x000000FFu);
}

TEST(RenderPreviewRow, RendersRowsInOrderAndShowsEachThenTheWhole) {
    auto context = imageContext(200, 100);
    std::vector<ShownRect> shown;
    std::vector<int32_t> answers;
    renderPreview(*context, &shown, &answers);
    ASSERT_EQ(answers.size(), 132u);
    for (int32_t row = 0; row < 131; ++row) EXPECT_EQ(answers[row], row + 1);
    EXPECT_EQ(answers.back(), -1);
    // 133 shows: one 132 × 1 strip per row in order, then the whole square once the last row is
    // done.
    ASSERT_EQ(shown.size(), 133u);
    EXPECT_EQ(shown[0], (ShownRect{0, 0, 132, 1}));
    EXPECT_EQ(shown[131], (ShownRect{0, 131, 132, 1}));
    EXPECT_EQ(shown[132], (ShownRect{0, 0, 132, 132}));
}

TEST(RenderPreviewRow, DrawsTheDashedFrameOverTheSky) {
    auto context = imageContext(200, 100);  // frame x 0..131, y 33..99
    std::vector<uint32_t> pixels = renderPreview(*context);
    // Masking with 0x7F7F7F after halving stops bits crossing into the next channel; lightening
    // then adds half of full scale to each channel.
    auto light = [](uint32_t p) { return ((p >> 1) & 0x7F7F7Fu) + 0x808080u; };
    auto dark = [](uint32_t p) { return (p >> 1) & 0x7F7F7Fu; };
    const struct {
        int32_t x, row;
        char mark;  // 'L' lightened, 'D' darkened, '-' untouched
    } cases[] = {
        {0, 33, 'L'},   {4, 33, 'D'},    {131, 33, 'L'}, {60, 99, 'D'}, {64, 99, 'L'},
        {0, 50, 'L'},   {0, 52, 'D'},    {131, 48, 'L'}, {60, 50, '-'}, {0, 20, '-'},
        {131, 110, '-'}, {1, 50, '-'},
    };
    // Dashes change every 4 pixels along an edge, with even groups lightened and odd ones
    // darkened. x 60 is group 15 and dark, x 64 is group 16 and light, and row 52 on the left edge
    // is group 13 and dark. Pixels off the frame keep the plain shade.
    for (const auto& c : cases) {
        uint32_t plain = unframedPixel(*context, c.x, c.row);
        uint32_t expected = c.mark == 'L' ? light(plain) : c.mark == 'D' ? dark(plain) : plain;
        EXPECT_EQ(pixels[c.row * previewSize + c.x], expected)
            << "pixel " << c.x << ", " << c.row << " should be " << c.mark;
    }
}

TEST(RenderPreviewRow, PanoramaIsABandBetweenBlackRows) {
    auto context = imageContext(200, 100);
    context->panoramic = 1;
    std::vector<uint32_t> pixels = renderPreview(*context);
    for (int32_t row = 0; row < previewSize; ++row) {
        bool black = true;
        for (int32_t x = 0; x < previewSize; ++x) black &= pixels[row * previewSize + x] == 0;
        EXPECT_EQ(black, row < 34 || row > 99) << "row " << row;
    }
    // Row 66 looks at the horizon; the columns turn clockwise, mirroring the full render.
    Color color;
    shadeRay(*context, panoramaRay((33 - 66) / 66.0 * 3.14159265359, 33 / 132.0 * -6.28318530718),
             unlimitedRay, color);
    EXPECT_EQ(pixels[66 * previewSize + 33], packPixel(color[0], color[1], color[2]));
}

TEST(RenderPreviewRow, LaterRowsKeepTheCameraOfRowZero) {
    auto context = imageContext(100, 100);
    std::vector<uint32_t> pixels(previewSize * previewSize);
    renderPreviewRow(*context, 0, pixels.data(), 0, 0, previewSize);
    context->params.cameraPitch = 60.0f;  // without a restart the change is not picked up
    renderPreviewRow(*context, 1, pixels.data(), 0, 0, previewSize);
    context->params.cameraPitch = 0.0f;
    // Row 1 matches a pixel shaded at pitch 0, the pitch row 0 was rendered with.
    EXPECT_EQ(pixels[previewSize + 50], unframedPixel(*context, 50, 1));
    EXPECT_EQ(renderPreviewRow(*context, 132, pixels.data(), 0, 0, previewSize), -1);
}

TEST(RenderThumbnail, IsTheSquareRenderWithoutRimRays) {
    auto context = defaultContext();
    std::vector<uint32_t> thumbnail(44 * 50, 0xDEADBEEF);
    // 44 × 44 pixels go into rows 50 apart. Pixel x gets the ray at (x - 22) / 44, so pixel 22 is
    // the centre, and each channel may differ from the reference by one.
    renderThumbnail(*context, thumbnail.data(), 44, 44, 50);
    for (int32_t row = 0; row < 44; ++row) {
        for (int32_t x = 0; x < 44; ++x) {
            Color color;
            shadeRay(*context, cameraRay(makeCamera(context->params), (x - 22) / 44.0, (row - 22) / 44.0),
                     unlimitedRay, color);
            uint32_t expected = packPixel(color[0], color[1], color[2]);
            uint32_t actual = thumbnail[row * 50 + x];
            for (int shift = 0; shift < 24; shift += 8)
                ASSERT_NEAR(static_cast<int>(actual >> shift & 0xFF),
                            static_cast<int>(expected >> shift & 0xFF), 1)
                    << x << ", " << row;
        }
        for (int32_t x = 44; x < 50; ++x) ASSERT_EQ(thumbnail[row * 50 + x], 0xDEADBEEFu);
    }
}
