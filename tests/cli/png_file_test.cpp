// The PNG writer: what it writes reads back as the same pixels in every channel count, on any
// number of threads with the same bytes, across the bands it compresses separately.
#include "png_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "scratch_folder.h"

namespace {

// A gradient with noise over it: rows that each filter type wins on, and bytes that repeat.
Image testImage(int width, int height, int channels) {
    Image image;
    image.width = width;
    image.height = height;
    image.channels = channels;
    image.pixels.resize(size_t(width) * height * channels);
    uint32_t s = 7;
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        s = s * 1664525u + 1013904223u;
        const size_t x = i / channels % width, y = i / channels / width;
        image.pixels[i] = uint8_t(x + 2 * y + (y % 5 == 0 ? (s >> 29) : 0));
    }
    return image;
}

}  // namespace

TEST(PngFile, WrittenPixelsReadBackOnAnyNumberOfThreads) {
    ScratchFolder folder;
    struct Case {
        int width, height;
    };
    // One pixel; a few rows; a picture of several compression bands with a short last one.
    const Case cases[] = {{1, 1}, {7, 3}, {300, 1000}};
    for (const Case& c : cases) {
        for (int channels = 1; channels <= 4; ++channels) {
            const Image image = testImage(c.width, c.height, channels);
            const std::string where = std::to_string(c.width) + "x" + std::to_string(c.height) + ", " +
                                      std::to_string(channels) + " channels";
            std::vector<uint8_t> one, three;
            std::string error;
            ASSERT_TRUE(encodePng(image, one, error, 1)) << where << ": " << error;
            ASSERT_TRUE(encodePng(image, three, error, 3)) << where << ": " << error;
            EXPECT_TRUE(one == three) << where << ": the bytes depend on the threads";

            const std::string path = folder.file("picture.png");
            ASSERT_TRUE(writePng(path, image, error, 2)) << where << ": " << error;
            Image back;
            ASSERT_TRUE(readPng(path, back, error)) << where << ": " << error;
            EXPECT_EQ(back.width, c.width) << where;
            EXPECT_EQ(back.height, c.height) << where;
            EXPECT_EQ(back.channels, channels) << where;
            EXPECT_TRUE(back.pixels == image.pixels) << where << ": the pixels changed";
        }
    }
}

TEST(PngFile, ImagesItCannotHoldAndPathsItCannotWriteAreRefused) {
    Image image = testImage(4, 4, 3);
    std::vector<uint8_t> file;
    std::string error;
    Image bad = image;
    bad.channels = 5;
    EXPECT_FALSE(encodePng(bad, file, error));
    bad = image;
    bad.pixels.pop_back();
    EXPECT_FALSE(encodePng(bad, file, error));
    bad = image;
    bad.width = 0;
    EXPECT_FALSE(encodePng(bad, file, error));
    EXPECT_NE(error.find("cannot encode a 0 x 4 image"), std::string::npos) << error;

    ScratchFolder folder;
    EXPECT_FALSE(writePng(folder.file("missing/picture.png"), image, error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}
