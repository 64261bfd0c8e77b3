// Writes a small resource file of pictures and dialogs, for res_pict_test.sh and the README's
// examples: good pictures of both kinds, pictures that lie, a dialog showing one of them, and a
// dialog whose texts hold control characters. usage: make_picture_file OUT
#include <cstdio>
#include <string>
#include <vector>

#include "data/shared_palette.h"
#include "tools/writers/picture_encoder.h"
#include "tools/writers/resource_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_picture_file OUT\n");
        return 2;
    }
    constexpr uint32_t pict = 0x50494354;  // 'PICT'
    std::string error;
    ResourceWriter file;

    // 128: 3 × 2 indexed, top row white, black, red; bottom row grey 0x11, (51, 102, 153), cyan.
    const uint8_t indices[6] = {235, 20, static_cast<uint8_t>(cubeEntry(5, 0, 0)),
                                236, static_cast<uint8_t>(cubeEntry(1, 2, 3)), static_cast<uint8_t>(cubeEntry(0, 5, 5))};
    std::vector<uint8_t> indexed;
    if (!encodeIndexedPicture(3, 2, indices, indexed, error)) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
    file.add(pict, 128, indexed);

    // 129: 2 × 2 direct, full colour.
    const uint8_t rgb[12] = {0x12, 0x34, 0x56, 0xFE, 0xDC, 0xBA, 0x01, 0x02, 0x03, 0x80, 0x81, 0x82};
    std::vector<uint8_t> direct;
    if (!encodeDirectPicture(2, 2, rgb, direct, error)) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
    file.add(pict, 129, direct);

    // 130: picture 128 cut off in its rows. 131: a frame and the end opcode, no pixels.
    file.add(pict, 130, std::vector<uint8_t>(indexed.begin(), indexed.end() - 5));
    std::vector<uint8_t> empty = {0, 0, 0, 0, 0, 0, 0, 10, 0, 10, 0x00, 0x11, 0x02, 0xFF, 0x0C, 0x00};
    empty.resize(empty.size() + 24);
    empty.insert(empty.end(), {0x00, 0xFF});
    file.add(pict, 131, empty);

    // 132: a 16-wide map whose one packed row claims a run of 20 bytes.
    std::vector<uint8_t> wide(16, 20), lying;
    if (!encodeIndexedPicture(16, 1, wide.data(), lying, error)) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
    // The row ends the picture: count 2, run flag, byte, pad, end opcode.
    if (lying[lying.size() - 5] != 257 - 16) return std::fprintf(stderr, "unexpected row layout\n"), 1;
    lying[lying.size() - 5] = static_cast<uint8_t>(257 - 20);
    file.add(pict, 132, lying);

    // 128: a dialog with a text, picture 129 and a button. 129: texts that would ring the bell
    // and clear the screen if printed as they are.
    constexpr uint32_t dlog = 0x444C4F47, ditl = 0x4449544C;  // 'DLOG', 'DITL'
    file.add(dlog, 128, encodeDialog({40, 40, 140, 240}, "Sample", 128));
    file.add(ditl, 128, encodeItemList({ditlText(ditlStaticText, {10, 10, 30, 190}, "Two pixels of colour:"),
                                        ditlPictureItem({40, 10, 42, 12}, 129),
                                        ditlText(ditlButton, {70, 130, 90, 190}, "OK")}));
    file.add(dlog, 129, encodeDialog({0, 0, 50, 50}, "Bell\a", 129));
    file.add(ditl, 129, encodeItemList({ditlText(ditlStaticText, {0, 0, 20, 50}, "\x1b[2J")}));

    if (!file.writeFile(argv[1], error)) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
    return 0;
}
