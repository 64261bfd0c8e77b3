// fuzz_seeds DIR: writes the seed corpora of the fuzz targets with the project's own writers:
// DIR/resource_file/ (resource files with strings, dialogs and pictures) and DIR/preset_record/.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "data/preset_format.h"
#include "tools/writers/picture_encoder.h"
#include "tools/writers/resource_writer.h"

namespace {

// True only when the file opened, every byte was written and fclose succeeded; the close is
// checked because buffered writes can fail only when flushed.
bool save(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::FILE* out = std::fopen(path.string().c_str(), "wb");
    if (!out) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && ok;
}

// Builds the file image first; a failed build saves nothing and its error text is dropped, so the
// caller sees only false.
bool saveResources(const std::filesystem::path& path, const ResourceWriter& writer) {
    std::vector<uint8_t> bytes;
    std::string error;
    return writer.build(bytes, error) && save(path, bytes);
}

}  // namespace

// Exits 2 on a wrong argument count, 1 when any seed failed, 0 otherwise; ok is combined with &=
// so one failure does not stop the remaining seeds.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: fuzz_seeds DIR\n", stderr);
        return 2;
    }
    const std::filesystem::path root(argv[1]);
    // Throws on failure, as this overload of create_directories takes no error_code.
    std::filesystem::create_directories(root / "resource_file");
    std::filesystem::create_directories(root / "preset_record");
    bool ok = true;

    ResourceWriter strings;
    strings.add(fourCharCode("STR#"), 128, encodeStringList({"one", "it\xD5s", ""}));
    strings.add(fourCharCode("STR#"), 129, encodeStringList({"a"}));
    strings.add(fourCharCode("vers"), 1, encodeVersion(1, 0, "1.0", "Aurelind 1.0"));
    ok &= saveResources(root / "resource_file" / "strings.dta", strings);

    ResourceWriter dialogs;
    dialogs.add(fourCharCode("DITL"), 134,
                encodeItemList({ditlText(ditlButton, {10, 20, 30, 80}, "OK!!!"), DitlItem{{0, 0, 0, 0}, ditlHelp, {}},
                                ditlText(ditlStaticText, {40, 20, 56, 200}, "Sky"), ditlPictureItem({0, 0, 46, 46}, 6002),
                                DitlItem{{1, 2, 3, 4}, ditlUser, {}}, ditlText(ditlEditText, {0, 0, 9, 9}, "12"),
                                DitlItem{{0, 0, 1, 1}, 2, {}}}));
    dialogs.add(fourCharCode("DLOG"), 134, encodeDialog({100, 50, 400, 650}, "Aurelind", 134));
    dialogs.add(fourCharCode("DITL"), 134, encodeItemList({}));  // duplicate id
    ok &= saveResources(root / "resource_file" / "dialogs.dta", dialogs);

    ResourceWriter pictures;
    std::vector<uint8_t> rgb(12 * 9 * 3);
    // uint8_t wraps the product, e.g. i = 7 gives 259, stored as 3.
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(i * 37);
    std::vector<uint8_t> indexed, direct;
    std::string error;
    ok &= encodeIndexedPictureFromRgb(12, 9, rgb.data(), indexed, error);
    ok &= encodeDirectPicture(12, 9, rgb.data(), direct, error);
    pictures.add(fourCharCode("PICT"), 6002, indexed);
    pictures.add(fourCharCode("PICT"), 6003, direct);
    ok &= saveResources(root / "resource_file" / "pictures.dta", pictures);

    // Files the reader must refuse cleanly: a length word that claims 2 GiB, and a second
    // reference list laid over the first.
    ResourceWriter two;
    two.add(fourCharCode("STR#"), 128, encodeStringList({"one"}));
    two.add(fourCharCode("DITL"), 134, encodeItemList({ditlText(ditlButton, {0, 0, 20, 60}, "OK")}));
    std::vector<uint8_t> good;
    // Both refused seeds start from one correct build; each edits its own copy.
    if (two.build(good, error)) {
        std::vector<uint8_t> lying = good;
        const uint8_t claim[4] = {0x7F, 0xFF, 0xFF, 0xF0};
        std::memcpy(&lying[256], claim, 4);  // the first length word, at the start of the data area
        ok &= save(root / "resource_file" / "length_past_the_end.dta", lying);

        std::vector<uint8_t> overlapping = good;
        // The map offset, read big-endian from bytes 4 to 7 of the built file.
        const size_t map = size_t(good[4]) << 24 | size_t(good[5]) << 16 | size_t(good[6]) << 8 | good[7];
        const size_t firstList = map + 28 + 2 + 6;  // after the type list's count, code and count
        // Copies the two bytes at firstList eight bytes further on; every other byte stays as
        // built.
        std::memcpy(&overlapping[firstList + 8], &overlapping[firstList], 2);
        ok &= save(root / "resource_file" / "overlapping_lists.dta", overlapping);
    } else {
        // Without the correct build neither refused seed can be written, which counts as a
        // failure.
        ok = false;
    }

    PresetLayout layout = computeLayout(presetFieldTable, presetFieldCount);
    PresetRecord record{};
    record.parameters = defaultParameters();
    // Each thumbnail pixel repeats the low byte of i in three bytes, e.g. i = 2 gives 0x020202.
    for (int i = 0; i < thumbnailSize * thumbnailSize; ++i) record.thumbnail[i] = uint32_t(i) * 0x010101;
    std::strcpy(record.name, "Default sky");
    // Two records back to back, so the preset fuzz target's record loop runs twice.
    std::vector<uint8_t> bank(2 * presetRecordSize);
    encodeRecord(layout, &record, bank.data());
    // The second record differs from the first only in these two parameters.
    record.parameters.fogEnabled = 1;
    record.parameters.time = -3.5f;
    encodeRecord(layout, &record, bank.data() + presetRecordSize);
    ok &= save(root / "preset_record" / "two_presets.sdx", bank);

    // One message covers every failure; which seed failed is not reported.
    if (!ok) std::fputs("fuzz_seeds: cannot write the seeds\n", stderr);
    return ok ? 0 : 1;
}
