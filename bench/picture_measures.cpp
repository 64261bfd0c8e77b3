// Measures of what the eye objects to in a rendered sky, read from PNG files of 8 or 16 bits, in
// units of one 8-bit level:
//
//   picture_measures banding FILE X Y H
//     column X from row Y down H rows, in the channel that changes most: how many values the file
//     stores there, and as the eye sees it (each pixel the mean of the 8 × 8 around it, which
//     averages fine grain away) how many distinct levels (to 1/16) and the longest run of rows
//     of exactly one value: the height of a band.
//   picture_measures shimmer Y0 Y1 FRAME...
//     over rows Y0 to Y1 (the horizon's band) of each frame: the mean absolute change from one
//     frame to the next, and the mean absolute horizontal second difference, the energy of the
//     highest frequencies.
//   picture_measures range FILE.exr
//     an OpenEXR picture read back: each channel's range and mean, and the pixels above 1.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "exr_reader.h"
#include "png16_file.h"

namespace {

// The mean of a pixel's channels, in 8-bit levels.
double level(const Image16& image, int x, int y) {
    double sum = 0.0;
    for (int c = 0; c < image.channels; ++c) sum += image.pixels[(size_t(y) * image.width + x) * image.channels + c];
    return sum / image.channels / 257.0;
}

bool load(const char* path, Image16& image) {
    std::string error;
    if (readPng16(path, image, error)) return true;
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
}

// The mean of channel c over the 8 × 8 pixels around (x, y), in 8-bit levels.
double seen(const Image16& image, int c, int x, int y) {
    double sum = 0.0;
    for (int j = y - 4; j < y + 4; ++j)
        for (int i = x - 4; i < x + 4; ++i)
            sum += image.pixels[(size_t(j) * image.width + i) * image.channels + c];
    return sum / 64.0 / 257.0;
}

int banding(char** argv) {
    Image16 image;
    if (!load(argv[0], image)) return 1;
    const int x = std::atoi(argv[1]), y0 = std::atoi(argv[2]), h = std::atoi(argv[3]);
    if (x < 4 || y0 < 4 || h < 2 || x + 4 > image.width || y0 + h + 4 > image.height) {
        std::fprintf(stderr, "the column is not inside the %dx%d picture\n", image.width, image.height);
        return 1;
    }
    // The channel that changes most down the column.
    int channel = 0;
    double widest = -1.0;
    for (int c = 0; c < image.channels; ++c) {
        const double range = std::fabs(seen(image, c, x, y0 + h - 1) - seen(image, c, x, y0));
        if (range > widest) {
            widest = range;
            channel = c;
        }
    }
    std::set<uint16_t> stored;
    std::set<long> distinct;
    std::vector<double> profile;
    for (int y = y0; y < y0 + h; ++y) {
        stored.insert(image.pixels[(size_t(y) * image.width + x) * image.channels + channel]);
        profile.push_back(seen(image, channel, x, y));
        distinct.insert(std::lround(profile.back() * 16.0));
    }
    int longest = 1, run = 1;
    for (size_t i = 1; i < profile.size(); ++i) {
        run = profile[i] == profile[i - 1] ? run + 1 : 1;
        longest = std::max(longest, run);
    }
    const char* names = image.channels == 1 ? "Y" : "RGB";
    std::printf("%s: column %d, channel %c from %.2f to %.2f over %d rows: %zu values stored; as seen, %zu distinct "
                "levels (to 1/16), largest flat run %d rows\n",
                argv[0], x, names[channel], profile.front(), profile.back(), h, stored.size(), distinct.size(),
                longest);
    return 0;
}

int shimmer(int count, char** argv) {
    const int y0 = std::atoi(argv[0]), y1 = std::atoi(argv[1]);
    std::vector<Image16> frames(size_t(count - 2));
    for (int i = 2; i < count; ++i)
        if (!load(argv[i], frames[size_t(i - 2)])) return 1;
    const Image16& first = frames.front();
    if (y0 < 0 || y1 < y0 || y1 >= first.height) {
        std::fprintf(stderr, "rows %d to %d are not inside the picture\n", y0, y1);
        return 1;
    }
    double change = 0.0, detail = 0.0;
    size_t changes = 0, details = 0;
    for (size_t f = 0; f < frames.size(); ++f) {
        const Image16& frame = frames[f];
        if (frame.width != first.width || frame.height != first.height) {
            std::fprintf(stderr, "the frames differ in size\n");
            return 1;
        }
        for (int y = y0; y <= y1; ++y)
            for (int x = 0; x < frame.width; ++x) {
                if (f > 0) {
                    change += std::fabs(level(frame, x, y) - level(frames[f - 1], x, y));
                    ++changes;
                }
                if (x > 0 && x + 1 < frame.width) {
                    detail += std::fabs(2 * level(frame, x, y) - level(frame, x - 1, y) - level(frame, x + 1, y));
                    ++details;
                }
            }
    }
    std::printf("rows %d-%d of %zu frames: mean change between frames %.3f levels, "
                "mean horizontal second difference %.3f levels\n",
                y0, y1, frames.size(), changes ? change / changes : 0.0, details ? detail / details : 0.0);
    return 0;
}

// Each channel's least, mean and largest value, and the pixels above 1, which 8 bits clip.
int range(const char* path) {
    FloatImage image;
    std::string error;
    if (!readExr(path, image, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const char* names = image.channels == 1 ? "Y" : "RGB";
    const size_t pixels = size_t(image.width) * image.height;
    size_t above = 0;
    for (size_t p = 0; p < pixels; ++p)
        for (int c = 0; c < image.channels; ++c)
            if (image.pixels[p * image.channels + c] > 1.0f) {
                ++above;
                break;
            }
    std::printf("%s: %dx%d, %zu pixels above 1\n", path, image.width, image.height, above);
    for (int c = 0; c < image.channels; ++c) {
        double least = HUGE_VAL, largest = -HUGE_VAL, sum = 0.0;
        for (size_t p = 0; p < pixels; ++p) {
            const double v = image.pixels[p * image.channels + c];
            least = std::min(least, v);
            largest = std::max(largest, v);
            sum += v;
        }
        std::printf("  %c: %.4g to %.4g, mean %.4g\n", names[c], least, largest, sum / pixels);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "banding" && argc == 6) return banding(argv + 2);
    if (what == "shimmer" && argc >= 6) return shimmer(argc - 2, argv + 2);
    if (what == "range" && argc == 3) return range(argv[2]);
    std::fprintf(stderr, "usage: picture_measures banding FILE X Y H\n"
                         "       picture_measures shimmer Y0 Y1 FRAME FRAME...\n"
                         "       picture_measures range FILE.exr\n");
    return 2;
}
