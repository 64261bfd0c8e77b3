// The OpenEXR writer judged by the OpenEXR library: what it reads back, with which header, for
// pictures of every awkward shape, and the halves at the format's limits.
#include <gtest/gtest.h>

#include <Imath/half.h>
#include <OpenEXR/ImfChannelList.h>
#include <OpenEXR/ImfCompression.h>
#include <OpenEXR/ImfHeader.h>
#include <OpenEXR/ImfInputFile.h>
#include <OpenEXR/ImfStandardAttributes.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "exr_reader.h"
#include "float_image_file.h"

namespace {

// Values no channel can hold as they are; the tests write them and check where they land.
const float notANumber = std::numeric_limits<float>::quiet_NaN();
const float infinity = std::numeric_limits<float>::infinity();

std::string tempPath(const char* name) { return ::testing::TempDir() + "/exr_file_test_" + name; }

// Radiance over many octaves, with a share of what no channel holds: negatives, NaN, infinity.
FloatImage strewnPicture(int width, int height, int channels, unsigned seed) {
    FloatImage image;
    image.width = width;
    image.height = height;
    image.channels = channels;
    std::mt19937 random(seed);
    // Exponents are uniform in [−30, 20), so values run from about 1e−9 to about 1e6, well beyond
    // the half's largest, 65504.
    std::uniform_real_distribution<float> octaves(-30.0f, 20.0f);
    for (size_t i = 0; i < size_t(width) * height * channels; ++i) {
        const float value = std::exp2(octaves(random));
        // A second draw per value picks its kind. In 1 of 16 cases each, the value becomes
        // negative, NaN or infinity; the other 13 cases keep it.
        switch (random() % 16) {
            case 0: image.pixels.push_back(-value); break;
            case 1: image.pixels.push_back(notANumber); break;
            case 2: image.pixels.push_back(infinity); break;
            default: image.pixels.push_back(value);
        }
    }
    return image;
}

// What the file should hold: NaN and negatives as 0, the rest up to the largest finite value,
// halves rounded as the OpenEXR library rounds them.
float expectedValue(float value, ExrPixels pixels) {
    const float largest = pixels == ExrPixels::half ? 65504.0f : std::numeric_limits<float>::max();
    // !(value > 0) is true for NaN, zero, −0 and negatives, which are all stored as 0. Infinity is
    // cut to the largest finite value, 65504 for halves.
    const float stored = !(value > 0.0f) ? 0.0f : std::min(value, largest);
    return pixels == ExrPixels::half ? float(Imath::half(stored)) : stored;
}

}  // namespace

TEST(ExrFile, TheOpenExrLibraryReadsBackEveryValueAndTheHeader) {
    const struct {
        const char* name;
        int width, height, channels;
        ExrPixels pixels;
        bool latLong;
    } cases[] = {
        {"one pixel, gray half", 1, 1, 1, ExrPixels::half, false},
        {"one column, rows not a multiple of 16, RGB float", 1, 37, 3, ExrPixels::full, false},
        {"world map, RGB half", 33, 20, 3, ExrPixels::half, true},
        {"whole blocks, gray float world map", 17, 32, 1, ExrPixels::full, true},
        {"one row, RGB half", 300, 1, 3, ExrPixels::half, false},
    };
    // Five shapes follow: a single pixel, one column of 37 rows, a world map, exactly two blocks,
    // and one long row. The 37 rows are not a multiple of the 16-row blocks OpenEXR's ZIP
    // compression uses.
    const std::string path = tempPath("round_trip.exr");
    unsigned seed = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A different seed for each case, so each shape gets different values.
        const FloatImage image = strewnPicture(c.width, c.height, c.channels, seed++);
        std::string error;
        ASSERT_TRUE(writeExr(path, image, c.pixels, c.latLong, error)) << error;

        FloatImage back;
        ASSERT_TRUE(readExr(path, back, error)) << error;
        ASSERT_EQ(back.width, c.width);
        ASSERT_EQ(back.height, c.height);
        ASSERT_EQ(back.channels, c.channels);
        // Read back by readExr, the values must equal expectedValue exactly, not approximately.
        for (size_t i = 0; i < image.pixels.size(); ++i)
            ASSERT_EQ(back.pixels[i], expectedValue(image.pixels[i], c.pixels))
                << "value " << i << " was " << image.pixels[i];

        // The OpenEXR library then opens the same file to check its header.
        Imf::InputFile file(path.c_str());
        const Imf::Header& header = file.header();
        EXPECT_EQ(header.compression(), Imf::ZIP_COMPRESSION);
        EXPECT_EQ(header.lineOrder(), Imf::INCREASING_Y);
        EXPECT_EQ(header.displayWindow(), header.dataWindow());
        // The environment-map attribute is present exactly for world maps, and then it says
        // latitude-longitude.
        EXPECT_EQ(Imf::hasEnvmap(header), c.latLong);
        if (c.latLong) {
            EXPECT_EQ(Imf::envmap(header), Imf::ENVMAP_LATLONG);
        }
        std::string names;
        for (auto channel = header.channels().begin(); channel != header.channels().end(); ++channel) {
            names += channel.name();
            EXPECT_EQ(channel.channel().type, c.pixels == ExrPixels::half ? Imf::HALF : Imf::FLOAT);
        }
        // OpenEXR lists channels in name order, which is why RGB reads back as BGR.
        EXPECT_EQ(names, c.channels == 1 ? "Y" : "BGR");
    }
    std::remove(path.c_str());
}

TEST(ExrFile, HalvesRoundToTheNearestEvenAndStopAtTheLargest) {
    const struct {
        float value, half;
    } limits[] = {
        {65504.0f, 65504.0f},   {65519.0f, 65504.0f},          {65520.0f, 65504.0f},  // would round to infinity
        {1e30f, 65504.0f},      {infinity, 65504.0f},          {notANumber, 0.0f},
        {-2.0f, 0.0f},          {-0.0f, 0.0f},                 {-infinity, 0.0f},
        {1.0f + 0x1p-11f, 1.0f},                               // a tie: to the even mantissa
        {1.0f + 3 * 0x1p-11f, 1.0f + 0x1p-9f},                 // a tie: up to the even one
        {1.0f + 0x1p-11f + 0x1p-20f, 1.0f + 0x1p-10f},         // just past the tie
        {2049.0f, 2048.0f},     {2051.0f, 2052.0f},            {2047.9f, 2048.0f},  // carries into the exponent
        {0x1p-14f, 0x1p-14f},                                  // the smallest normal half
        {0x1p-14f - 0x1p-25f, 0x1p-14f},                       // a tie up into the normals
        {0x1p-24f, 0x1p-24f},                                  // the smallest subnormal
        {0x1p-25f, 0.0f},       {3 * 0x1p-25f, 0x1p-23f},      {0x1p-25f + 0x1p-40f, 0x1p-24f},
        {1e-40f, 0.0f},                                        // a float subnormal
    };
    // Then every 4999th float from 0 to the largest half, against the library's own conversion.
    FloatImage image;
    image.width = 1;
    image.channels = 1;
    for (const auto& limit : limits) image.pixels.push_back(limit.value);
    // Positive floats order the same as their bit patterns. Stepping the bits by 4999 from 0 to
    // the pattern of 65504 therefore walks every range up to the largest half, subnormal floats
    // included: about 240,000 values.
    uint32_t largest;
    const float largestHalf = 65504.0f;
    std::memcpy(&largest, &largestHalf, sizeof largest);
    for (uint32_t bits = 0; bits <= largest; bits += 4999) {
        float value;
        std::memcpy(&value, &bits, sizeof value);
        image.pixels.push_back(value);
    }
    // One column, one value per row.
    image.height = int(image.pixels.size());

    const std::string path = tempPath("limits.exr");
    std::string error;
    ASSERT_TRUE(writeExr(path, image, ExrPixels::half, false, error)) << error;
    FloatImage back;
    ASSERT_TRUE(readExr(path, back, error)) << error;
    ASSERT_EQ(back.pixels.size(), image.pixels.size());
    size_t i = 0;
    for (const auto& limit : limits) {
        EXPECT_EQ(back.pixels[i], limit.half) << "from " << limit.value;
        ++i;
    }
    // Values past the hand-written limits need only agree with Imath's own float-to-half
    // conversion.
    for (; i < image.pixels.size(); ++i)
        ASSERT_EQ(back.pixels[i], float(Imath::half(image.pixels[i]))) << "from " << image.pixels[i];

    // Full floats keep everything finite and positive exactly, the subnormals too.
    image.pixels.assign({std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(), 1e-40f, 3e38f,
                         infinity, -infinity});
    image.height = int(image.pixels.size());
    // At full precision, max, the smallest subnormal, 1e−40 and 3e38 stay exact, +infinity becomes
    // the largest float, and −infinity becomes 0.
    ASSERT_TRUE(writeExr(path, image, ExrPixels::full, false, error)) << error;
    ASSERT_TRUE(readExr(path, back, error)) << error;
    EXPECT_EQ(back.pixels, std::vector<float>({std::numeric_limits<float>::max(),
                                               std::numeric_limits<float>::denorm_min(), 1e-40f, 3e38f,
                                               std::numeric_limits<float>::max(), 0.0f}));
    std::remove(path.c_str());
}

// A flat sky deflates to a sliver; noise does not, and its blocks are stored as they are.
TEST(ExrFile, BlocksThatDoNotShrinkAreStoredAsTheyAre) {
    const std::string path = tempPath("blocks.exr");
    const int width = 64, height = 40;
    // 64 × 40 pixels × 3 channels × 4 bytes = 30720 bytes of raw pixel data.
    const size_t rawBytes = size_t(width) * height * 3 * sizeof(float);
    FloatImage flat;
    flat.width = width;
    flat.height = height;
    flat.channels = 3;
    flat.pixels.assign(rawBytes / sizeof(float), 0.25f);
    FloatImage noise = flat;
    std::mt19937 random(5);
    for (float& value : noise.pixels) {
        // A remainder below 0x7f000000 keeps the sign bit clear and the exponent field under 254,
        // so each value is a finite, non-negative float.
        const uint32_t bits = random() % 0x7f000000u;  // every finite positive float
        std::memcpy(&value, &bits, sizeof value);
    }
    for (const FloatImage* image : {&flat, &noise}) {
        std::string error;
        ASSERT_TRUE(writeExr(path, *image, ExrPixels::full, false, error)) << error;
        struct stat file;
        ASSERT_EQ(stat(path.c_str(), &file), 0);
        // The flat sky must shrink below 30720 / 20 = 1536 bytes. The noise file must exceed the
        // raw size, as stored blocks plus header and offsets do.
        if (image == &flat) EXPECT_LT(size_t(file.st_size), rawBytes / 20);
        else EXPECT_GT(size_t(file.st_size), rawBytes);
        FloatImage back;
        ASSERT_TRUE(readExr(path, back, error)) << error;
        // Both pictures must read back bit for bit.
        EXPECT_EQ(back.pixels, image->pixels);
    }
    std::remove(path.c_str());
}

TEST(ExrFile, AFileThatCannotBeWrittenIsAFailureWithItsReason) {
    FloatImage gray;
    gray.width = 2;
    gray.height = 1;
    gray.channels = 1;
    gray.pixels = {0.5f, 12.0f};
    const struct {
        std::string path, reason;
    } cases[] = {
        {::testing::TempDir() + "/no/such/folder/a.exr", "No such file or directory"},
        {::testing::TempDir(), "Is a directory"},
        {"/dev/full", "No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_FALSE(writeExr(c.path, gray, ExrPixels::half, false, error));
        // The message is "cannot write", the path, then the system's error text. The three cases
        // are a missing folder, a directory given as the file, and /dev/full, where writes fail
        // with no space left.
        EXPECT_EQ(error, "cannot write " + c.path + ": " + c.reason);
    }
}
