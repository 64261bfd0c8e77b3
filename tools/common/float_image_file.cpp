#include "float_image_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include <zlib.h>
// The Radiance writer is the only part of stb_image_write the tools use; PNG has its own encoder.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

float storable(float value, float largest) {
    if (!(value > 0.0f)) return 0.0f;
    return value > largest ? largest : value;
}

constexpr float halfLargest = 65504.0f;
constexpr int rowsPerBlock = 16;  // what the format's ZIP compression groups
constexpr int zipLevel = 4;       // the OpenEXR library's own default; higher levels gain little on skies

// The half nearest to value, ties to even; value is 0 to halfLargest.
uint16_t halfBits(float value) {
    // Below the smallest normal half every half is a multiple of 2^-24, and the scaling is exact;
    // nearbyint rounds ties to even in the default rounding mode.
    if (value < 0x1p-14f) return uint16_t(std::nearbyint(value * 0x1p24f));
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // Rebias the exponent from 127 to 15 and drop 13 mantissa bits, rounding half to even; a
    // carry out of the mantissa moves to the next exponent, as it should.
    const uint32_t rebased = bits - ((127u - 15u) << 23);
    return uint16_t((rebased + 0x0fffu + ((rebased >> 13) & 1u)) >> 13);
}

void putLittleEndian(unsigned char*& at, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) *at++ = static_cast<unsigned char>(value >> (8 * i));
}

uint32_t floatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The file's header, every number little-endian.
struct HeaderBytes {
    std::vector<unsigned char> data;
    void number(uint64_t value, int bytes) {
        unsigned char buffer[8], *at = buffer;
        putLittleEndian(at, value, bytes);
        data.insert(data.end(), buffer, at);
    }
    void text(const char* value) { data.insert(data.end(), value, value + std::strlen(value) + 1); }
    void attribute(const char* name, const char* type, uint32_t size) {
        text(name);
        text(type);
        number(size, 4);
    }
    void box(const char* name, const FloatImage& image) {
        attribute(name, "box2i", 16);
        for (int value : {0, 0, image.width - 1, image.height - 1}) number(uint32_t(value), 4);
    }
};

// Channels in the file are sorted by name: B, G, R; each maps to the picture's channel here.
struct FileChannel {
    const char* name;
    int source;
};
const FileChannel rgbChannels[] = {{"B", 2}, {"G", 1}, {"R", 0}};
const FileChannel grayChannels[] = {{"Y", 0}};

std::vector<unsigned char> exrHeader(const FloatImage& image, ExrPixels pixels, bool latLong) {
    HeaderBytes header;
    header.number(20000630, 4);  // the magic number
    header.number(2, 4);         // version 2, single-part scanline, names of at most 31 bytes
    const int channelCount = image.channels == 1 ? 1 : 3;
    const FileChannel* channels = image.channels == 1 ? grayChannels : rgbChannels;
    header.attribute("channels", "chlist", uint32_t(channelCount * 18 + 1));
    for (int c = 0; c < channelCount; ++c) {
        header.text(channels[c].name);
        header.number(pixels == ExrPixels::half ? 1 : 2, 4);  // HALF or FLOAT
        header.number(0, 4);                                  // not perceptually linear, 3 reserved
        header.number(1, 4);                                  // x and y sampling
        header.number(1, 4);
    }
    header.number(0, 1);
    header.attribute("compression", "compression", 1);
    header.number(3, 1);  // ZIP, 16 rows a block
    header.box("dataWindow", image);
    header.box("displayWindow", image);
    if (latLong) {
        header.attribute("envmap", "envmap", 1);
        header.number(0, 1);  // latitude-longitude
    }
    header.attribute("lineOrder", "lineOrder", 1);
    header.number(0, 1);  // increasing y
    header.attribute("pixelAspectRatio", "float", 4);
    header.number(floatBits(1.0f), 4);
    header.attribute("screenWindowCenter", "v2f", 8);
    header.number(0, 8);
    header.attribute("screenWindowWidth", "float", 4);
    header.number(floatBits(1.0f), 4);
    header.number(0, 1);  // end of the header
    return header.data;
}

// The format's ZIP: the bytes split into the even- and odd-numbered halves, each stored as its
// difference from the one before plus 128, then zlib. False when that does not shrink the
// block, which the format then stores as it is.
bool zipBlock(const std::vector<unsigned char>& raw, std::vector<unsigned char>& work,
              std::vector<unsigned char>& packed) {
    const size_t size = raw.size(), odd = (size + 1) / 2;
    work.resize(size);
    for (size_t i = 0; i < size; ++i) work[i % 2 ? odd + i / 2 : i / 2] = raw[i];
    for (size_t i = size; i-- > 1;) work[i] = static_cast<unsigned char>(work[i] - work[i - 1] + 128);
    uLongf packedSize = compressBound(uLong(size));
    packed.resize(packedSize);
    if (compress2(packed.data(), &packedSize, work.data(), uLong(size), zipLevel) != Z_OK) return false;
    packed.resize(packedSize);
    return packedSize < size;
}

// Each row holds every channel's values in turn, little-endian.
void blockBytes(const FloatImage& image, ExrPixels pixels, int firstRow, int rows, std::vector<unsigned char>& raw) {
    const int channelCount = image.channels == 1 ? 1 : 3;
    const FileChannel* channels = image.channels == 1 ? grayChannels : rgbChannels;
    const int valueBytes = pixels == ExrPixels::half ? 2 : 4;
    raw.resize(size_t(rows) * image.width * channelCount * valueBytes);
    unsigned char* at = raw.data();
    for (int y = firstRow; y < firstRow + rows; ++y) {
        const float* row = image.pixels.data() + size_t(y) * image.width * image.channels;
        for (int c = 0; c < channelCount; ++c) {
            const float* value = row + channels[c].source;
            for (int x = 0; x < image.width; ++x, value += image.channels) {
                if (pixels == ExrPixels::half) putLittleEndian(at, halfBits(storable(*value, halfLargest)), 2);
                else putLittleEndian(at, floatBits(storable(*value, std::numeric_limits<float>::max())), 4);
            }
        }
    }
}

bool put(std::FILE* file, const void* data, size_t size) { return std::fwrite(data, 1, size, file) == size; }

// The header, a table of where each block starts (filled in once the blocks are written), and
// the blocks, each after its first row and its size.
bool writeExrFile(std::FILE* file, const FloatImage& image, ExrPixels pixels, bool latLong) {
    const std::vector<unsigned char> header = exrHeader(image, pixels, latLong);
    const int blocks = (image.height + rowsPerBlock - 1) / rowsPerBlock;
    std::vector<unsigned char> table(size_t(blocks) * 8);
    if (!put(file, header.data(), header.size()) || !put(file, table.data(), table.size())) return false;

    uint64_t offset = header.size() + table.size();
    unsigned char* tableAt = table.data();
    std::vector<unsigned char> raw, work, packed;
    for (int block = 0; block < blocks; ++block) {
        const int firstRow = block * rowsPerBlock;
        blockBytes(image, pixels, firstRow, std::min(rowsPerBlock, image.height - firstRow), raw);
        const std::vector<unsigned char>& stored = zipBlock(raw, work, packed) ? packed : raw;
        unsigned char prefix[8], *at = prefix;
        putLittleEndian(at, uint32_t(firstRow), 4);
        putLittleEndian(at, stored.size(), 4);
        if (!put(file, prefix, sizeof prefix) || !put(file, stored.data(), stored.size())) return false;
        putLittleEndian(tableAt, offset, 8);
        offset += sizeof prefix + stored.size();
    }
    return std::fseek(file, long(header.size()), SEEK_SET) == 0 && put(file, table.data(), table.size());
}

}  // namespace

bool writeExr(const std::string& path, const FloatImage& image, ExrPixels pixels, bool latLong, std::string& error) {
    // A block's size is a 32-bit number in the file.
    const size_t blockLimit = size_t(std::numeric_limits<int32_t>::max()) / (rowsPerBlock * 3 * sizeof(float));
    if (image.width < 1 || image.height < 1 || size_t(image.width) > blockLimit) {
        error = "cannot write " + path + ": OpenEXR cannot hold a picture of " + std::to_string(image.width) + "x" +
                std::to_string(image.height);
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    bool written = writeExrFile(file, image, pixels, latLong);
    int reason = errno;
    if (std::fclose(file) != 0 && written) {
        written = false;
        reason = errno;
    }
    if (!written) error = "cannot write " + path + ": " + std::strerror(reason);
    return written;
}

bool writeRgbe(const std::string& path, const FloatImage& image, std::string& error) {
    std::vector<float> values;
    values.reserve(image.pixels.size());
    for (float value : image.pixels) values.push_back(storable(value, std::numeric_limits<float>::max()));
    if (!stbi_write_hdr(path.c_str(), image.width, image.height, image.channels, values.data())) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
