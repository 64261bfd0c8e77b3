// The PNG writer: what it writes reads back as the same pixels in every channel count, on any
// number of threads with the same bytes, across the bands it compresses separately.
#include "png_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "png_filter.h"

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

// The filter choice byte by byte, as the format defines the five filters: what the row filter's
// vector form must agree with.
std::vector<uint8_t> plainFilter(const std::vector<uint8_t>& row, const std::vector<uint8_t>* above, int step) {
    const size_t n = row.size();
    auto at = [&](const std::vector<uint8_t>* r, long i) { return r && i >= 0 ? int((*r)[size_t(i)]) : 0; };
    auto predict = [&](int type, size_t i) {
        const int a = at(&row, long(i) - step), b = at(above, long(i)), c = at(above, long(i) - step);
        const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        const int paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
        const int predictions[5] = {0, a, b, (a + b) / 2, paeth};
        return predictions[type];
    };
    int best = 0;
    long bestSum = -1;
    for (int type = 0; type < 5; ++type) {
        long sum = 0;
        for (size_t i = 0; i < n; ++i) sum += std::abs(int(int8_t(uint8_t(row[i] - predict(type, i)))));
        if (bestSum < 0 || sum < bestSum) best = type, bestSum = sum;
    }
    std::vector<uint8_t> out{uint8_t(best)};
    for (size_t i = 0; i < n; ++i) out.push_back(uint8_t(row[i] - predict(best, i)));
    return out;
}

}  // namespace

TEST(PngFile, RowFilterChoosesAndAppliesAsTheFormatDefines) {
    // Rows of every length around the 16-byte steps of the vector form, every pixel size, random
    // bytes (any type may win), smooth ones (sub, up and Paeth win somewhere) and exact averages.
    PngRowFilter filter;
    uint32_t s = 12345;
    auto next = [&s] { return s = s * 1664525u + 1013904223u; };
    int wins[5] = {};
    for (int step = 1; step <= 4; ++step) {
        for (size_t length = size_t(step); length <= 70; length += size_t(step)) {
            for (int kind = 0; kind < 7; ++kind) {
                std::vector<uint8_t> above(length), row(length);
                for (size_t i = 0; i < length; ++i) {
                    const int slope = kind == 1 ? int(i) * 7 : kind == 2 ? int(next() >> 29) : int(i / step) * 3;
                    above[i] = uint8_t(kind == 0 || kind == 6 ? next() >> 24 : 40 + slope + (kind == 3 ? int(i % 5) * 40 : 0));
                    row[i] = uint8_t(kind == 0 ? next() >> 24 : kind == 4 ? above[i] + 9 : above[i] + slope / 2 + 5);
                    // Exactly the rounded-down average of left and above: only that filter gives all zeros.
                    if (kind == 6) row[i] = uint8_t(((i >= size_t(step) ? row[i - step] : 0) + above[i]) / 2);
                }
                const bool first = kind == 5;
                const std::vector<uint8_t> expected = plainFilter(row, first ? nullptr : &above, step);
                std::vector<uint8_t> got(length + 1);
                filter.filter(row.data(), first ? nullptr : above.data(), length, step, got.data());
                ASSERT_EQ(got, expected) << "step " << step << ", length " << length << ", kind " << kind;
                ++wins[expected[0]];
            }
        }
    }
    for (int type = 1; type < 5; ++type) EXPECT_GT(wins[type], 0) << "no row chose filter type " << type;
}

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
