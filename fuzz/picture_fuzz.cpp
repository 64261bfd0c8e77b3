// The picture player over arbitrary bytes: it must stop cleanly on any input, and what it
// leaves in the bitmap must be inside the bitmap's own block.
//
// Seeds come from the picture encoder: `picture_fuzz --write-seeds=DIR` creates DIR, writes them
// and exits (libFuzzer passes flags starting with "--" through untouched).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "data/bitmap.h"
#include "data/picture_decoder.h"
#include "tools/writers/picture_encoder.h"

namespace {

void writeSeed(const std::string& dir, const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = dir + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    std::fclose(file);
}

std::vector<uint8_t> indexed(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height), out;
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(20 + (i * 7 + i / 5) % 226);
    std::string error;
    encodeIndexedPicture(width, height, pixels.data(), out, error);
    return out;
}

std::vector<uint8_t> direct(int width, int height) {
    std::vector<uint8_t> rgb(3 * static_cast<size_t>(width) * height), out;
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 13 / 7);
    std::string error;
    encodeDirectPicture(width, height, rgb.data(), out, error);
    return out;
}

// The encoder's picture with extra opcodes after its clip region (header 40 bytes, clip 12).
std::vector<uint8_t> withOpcodes(std::vector<uint8_t> picture, const std::vector<uint8_t>& opcodes) {
    picture.insert(picture.begin() + 52, opcodes.begin(), opcodes.end());
    return picture;
}

void writeSeeds(const std::string& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);  // a failure shows at the first seed
    writeSeed(dir, "indexed_46x46", indexed(46, 46));
    writeSeed(dir, "indexed_3x2_unpacked", indexed(3, 2));
    writeSeed(dir, "indexed_300x2_wide_counts", indexed(300, 2));
    writeSeed(dir, "direct_1x2_unpacked", direct(1, 2));
    writeSeed(dir, "direct_5x4", direct(5, 4));
    writeSeed(dir, "direct_70x3_wide_counts", direct(70, 3));
    writeSeed(dir, "indexed_with_comments",
              withOpcodes(indexed(8, 3), {0x00, 0xA1, 0x00, 0x64, 0x00, 0x02, 0x01, 0x02,  // long comment
                                          0x00, 0xA0, 0x00, 0x01,                          // short comment
                                          0x00, 0x28, 0x00, 0x01, 0x00, 0x01, 0x02, 'h', 'i', 0x00,  // text
                                          0x00, 0x12, 0x00, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                          0x00, 0x81, 0x00, 0x0A, 0, 0, 0, 0, 0, 4, 0, 4}));  // region
    writeSeed(dir, "direct_with_reserved",
              withOpcodes(direct(4, 2), {0x00, 0xA2, 0x00, 0x02, 0x12, 0x34,     // reserved, length
                                         0x00, 0xB0,                             // reserved, empty
                                         0x02, 0x00, 0x01, 0x02, 0x03, 0x04,     // high-byte length
                                         0x81, 0x00, 0x00, 0x00, 0x00, 0x02, 0x05, 0x06}));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const char prefix[] = "--write-seeds=";
    for (int i = 1; i < *argc; ++i) {
        if (std::strncmp((*argv)[i], prefix, sizeof prefix - 1) == 0) {
            writeSeeds((*argv)[i] + sizeof prefix - 1);
            std::exit(0);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bitmap bitmap;
    std::string error;
    bool played = playPicture(data, size, bitmap, &error);
    if (!played && error.empty()) __builtin_trap();  // every failure carries its reason
    if (bitmap.empty()) return 0;
    BitmapSize shape = bitmap.size();
    if (shape.depth != 8 && shape.depth != 24) __builtin_trap();
    // Read every row through the public view: the sanitizers see any row outside the block.
    int32_t step = 0;
    const uint8_t* top = bitmap.topRow(step);
    unsigned sum = 0;
    for (int32_t y = 0; y < shape.height; ++y) {
        const uint8_t* row = top + static_cast<ptrdiff_t>(y) * step;
        sum += row[0] + row[-step - 1];
    }
    return static_cast<int>(sum & 0);
}
