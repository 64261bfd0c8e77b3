// Writes resource files in the classic Mac layout that ResourceFile reads: a 16-byte header,
// the data area at offset 256 (each resource a 4-byte length and its bytes), then the map with
// its type list and reference lists. Resources carry no names. Types appear in the order of
// their first resource, and resources of a type in the order they were added, duplicates included.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ResourceWriter {
public:
    void add(uint32_t type, int16_t id, std::vector<uint8_t> data);

    // False with a reason when a limit of the layout would be exceeded (more than 32768 types
    // or resources of a type, data past 16 MiB, a map past 64 KiB of reference lists).
    bool build(std::vector<uint8_t>& file, std::string& error) const;
    bool writeFile(const std::string& path, std::string& error) const;

private:
    struct Entry {
        uint32_t type;
        int16_t id;
        std::vector<uint8_t> data;
    };
    std::vector<Entry> entries_;
};

// Content builders for the types this project authors.
struct ItemRect {
    int16_t top, left, bottom, right;
};

// STR#: a count and counted strings (each at most 255 bytes, taken as they are).
std::vector<uint8_t> encodeStringList(const std::vector<std::string>& entries);

// One DITL item: type (bit 7 = disabled) and its data. Help, control, icon and picture items
// always occupy their fixed sizes (20, 16, 16, 16 bytes); data is padded or cut to fit.
struct DitlItem {
    ItemRect rect;
    uint8_t type;
    std::vector<uint8_t> data;
};
enum : uint8_t {
    ditlUser = 0, ditlHelp = 1, ditlButton = 4, ditlCheckBox = 5, ditlRadio = 6, ditlControl = 7,
    ditlStaticText = 8, ditlEditText = 16, ditlIcon = 32, ditlPicture = 64,
};
DitlItem ditlText(uint8_t type, ItemRect rect, const std::string& text);
DitlItem ditlPictureItem(ItemRect rect, int16_t pictureId);
std::vector<uint8_t> encodeItemList(const std::vector<DitlItem>& items);

// DLOG: bounds, window kind, flags, item list id and title.
std::vector<uint8_t> encodeDialog(ItemRect bounds, const std::string& title, int16_t itemListId);

// vers: version bytes, region, and the short and long version strings.
std::vector<uint8_t> encodeVersion(uint8_t major, uint8_t minorAndBug, const std::string& shortText,
                                   const std::string& longText);

void appendBigEndian16(std::vector<uint8_t>& out, uint16_t value);
void appendBigEndian32(std::vector<uint8_t>& out, uint32_t value);
