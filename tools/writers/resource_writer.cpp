/*
 * Assembles a resource file in memory and writes it to disk. add only queues entries. build groups
 * them by type, lays out the data area from offset 256 while recording each resource's offset,
 * builds the map whose type list and reference lists point back into that area, and last fills the
 * 16-byte header and its copy at the start of the map. writeFile runs build and saves the bytes.
 * The free functions encode the contents of particular resource types using the big-endian
 * appenders and counted strings.
 */
#include "tools/writers/resource_writer.h"

#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

// The header takes the first 16 bytes; the rest up to offset 256 stays zero.
constexpr uint32_t dataAreaOffset = 256;
constexpr size_t mapHeaderSize = 28;  // the type list follows at map offset 28

void put16(std::vector<uint8_t>& out, size_t at, uint16_t value) {
    out[at] = uint8_t(value >> 8);
    out[at + 1] = uint8_t(value);
}

void put32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(value >> (24 - 8 * i));
}

void appendCounted(std::vector<uint8_t>& out, const std::string& text) {
    // Text longer than 255 bytes is cut to 255 so its length fits in the single length byte.
    size_t length = text.size() > 255 ? 255 : text.size();
    out.push_back(uint8_t(length));
    out.insert(out.end(), text.begin(), text.begin() + long(length));
}

}  // namespace

void appendBigEndian16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

void appendBigEndian32(std::vector<uint8_t>& out, uint32_t value) {
    appendBigEndian16(out, uint16_t(value >> 16));
    appendBigEndian16(out, uint16_t(value));
}

// Entries are kept exactly as given; duplicate type and id pairs are not merged.
void ResourceWriter::add(uint32_t type, int16_t id, std::vector<uint8_t> data) {
    entries_.push_back({type, id, std::move(data)});
}

bool ResourceWriter::build(std::vector<uint8_t>& file, std::string& error) const {
    // Group by type, keeping the order of first appearance.
    std::vector<uint32_t> typeOrder;
    std::vector<std::vector<const Entry*>> byType;
    for (const Entry& entry : entries_) {
        // A linear search over the types seen so far. A new type gets a new bucket at the end,
        // which fixes the first-appearance order.
        size_t t = 0;
        while (t < typeOrder.size() && typeOrder[t] != entry.type) ++t;
        if (t == typeOrder.size()) {
            typeOrder.push_back(entry.type);
            byType.emplace_back();
        }
        byType[t].push_back(&entry);
    }
    if (typeOrder.size() > 32768) {
        error = "more than 32768 resource types";
        return false;
    }

    // The header bytes stay zero here and are filled at the end, once the map offset is known.
    file.assign(dataAreaOffset, 0);
    std::vector<uint32_t> dataOffsets;  // per type, per resource, in byType order
    for (const auto& resources : byType) {
        if (resources.size() > 32768) {
            error = "more than 32768 resources of one type";
            return false;
        }
        for (const Entry* entry : resources) {
            // Offsets are relative to the data area and stored in 3 bytes of the reference entry,
            // hence the 0xFFFFFF check on where each resource starts.
            uint64_t offset = file.size() - dataAreaOffset;
            if (offset > 0xFFFFFF) {
                error = "resource data past the 24-bit offset limit of 16 MiB";
                return false;
            }
            // Written as a subtraction so the test itself cannot overflow, keeping the file size
            // below 2^31.
            if (entry->data.size() > 0x7FFFFFFF - file.size()) {
                error = "resource too large";
                return false;
            }
            // dataOffsets follows the same type-then-entry order that the map loop below walks, so
            // resourceIndex pairs each reference with its data.
            dataOffsets.push_back(uint32_t(offset));
            appendBigEndian32(file, uint32_t(entry->data.size()));
            file.insert(file.end(), entry->data.begin(), entry->data.end());
        }
    }
    const uint32_t dataLength = uint32_t(file.size() - dataAreaOffset);
    const uint32_t mapOffset = uint32_t(file.size());

    // Map: header copy, next-map handle, file reference, attributes, type list offset, name
    // list offset; then the type list (count − 1, entries), then the reference lists.
    const size_t typeListSize = 2 + 8 * typeOrder.size();
    size_t refListsSize = 0;
    for (const auto& resources : byType) refListsSize += 12 * resources.size();
    const size_t mapLength = mapHeaderSize + typeListSize + refListsSize;
    // Type-list entries reach the reference lists by 16-bit offsets from the start of the type
    // list, so the type list and reference lists together must fit in 0xFFFF bytes.
    if (typeListSize + refListsSize > 0xFFFF) {
        error = "reference lists past the 16-bit offset limit of the map";
        return false;
    }
    std::vector<uint8_t> map(mapLength, 0);
    // Map bytes 24 and 26 hold the type-list and name-list offsets. The name list sits at
    // mapLength, so it is empty.
    put16(map, 24, uint16_t(mapHeaderSize));
    put16(map, 26, uint16_t(mapLength));  // empty name list at the end
    // The count is stored as count − 1; with no resources at all it becomes 0xFFFF.
    put16(map, 28, uint16_t(int16_t(typeOrder.size()) - 1));
    size_t refList = typeListSize;  // from the start of the type list
    size_t resourceIndex = 0;
    for (size_t t = 0; t < typeOrder.size(); ++t) {
        size_t entryAt = mapHeaderSize + 2 + 8 * t;
        put32(map, entryAt, typeOrder[t]);
        put16(map, entryAt + 4, uint16_t(byType[t].size() - 1));
        // For example, with two types the type list is 2 + 16 = 18 bytes, so the first reference
        // list starts at 18 and the second 12 bytes per resource of the first type later.
        put16(map, entryAt + 6, uint16_t(refList));
        for (const Entry* entry : byType[t]) {
            size_t refAt = mapHeaderSize + refList;
            put16(map, refAt, uint16_t(entry->id));
            put16(map, refAt + 2, 0xFFFF);  // no name
            map[refAt + 4] = 0;             // attributes
            uint32_t offset = dataOffsets[resourceIndex++];
            // The 24-bit data offset fills bytes 5 to 7, after the attribute byte.
            map[refAt + 5] = uint8_t(offset >> 16);
            map[refAt + 6] = uint8_t(offset >> 8);
            map[refAt + 7] = uint8_t(offset);
            refList += 12;
        }
    }
    put32(file, 0, dataAreaOffset);
    put32(file, 4, mapOffset);
    put32(file, 8, dataLength);
    put32(file, 12, uint32_t(mapLength));
    // The map begins with a copy of the 16-byte file header.
    for (int i = 0; i < 16; ++i) map[size_t(i)] = file[size_t(i)];
    file.insert(file.end(), map.begin(), map.end());
    return true;
}

bool ResourceWriter::writeFile(const std::string& path, std::string& error) const {
    std::vector<uint8_t> bytes;
    if (!build(bytes, error)) return false;
    // The unique_ptr closes the file on every return. The fflush result is checked so that a
    // failure to flush buffered data is also reported.
    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out.get()) != bytes.size() ||
        std::fflush(out.get()) != 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

std::vector<uint8_t> encodeStringList(const std::vector<std::string>& entries) {
    std::vector<uint8_t> out;
    // The count is 16 bits, and each string is cut to 255 bytes.
    appendBigEndian16(out, uint16_t(entries.size()));
    for (const std::string& entry : entries) appendCounted(out, entry);
    return out;
}

DitlItem ditlText(uint8_t type, ItemRect rect, const std::string& text) {
    DitlItem item{rect, type, {}};
    // Only the text is stored, cut to 255 bytes; encodeItemList adds the length byte.
    item.data.assign(text.begin(), text.begin() + long(text.size() > 255 ? 255 : text.size()));
    return item;
}

DitlItem ditlPictureItem(ItemRect rect, int16_t pictureId) {
    DitlItem item{rect, ditlPicture, {}};
    appendBigEndian16(item.data, uint16_t(pictureId));
    return item;
}

std::vector<uint8_t> encodeItemList(const std::vector<DitlItem>& items) {
    std::vector<uint8_t> out;
    // The count is stored as count − 1, as in the map's type list.
    appendBigEndian16(out, uint16_t(int16_t(items.size()) - 1));
    for (const DitlItem& item : items) {
        appendBigEndian32(out, 0);
        appendBigEndian16(out, uint16_t(item.rect.top));
        appendBigEndian16(out, uint16_t(item.rect.left));
        appendBigEndian16(out, uint16_t(item.rect.bottom));
        appendBigEndian16(out, uint16_t(item.rect.right));
        out.push_back(item.type);
        size_t fixed;
        // Masking with 0x7F ignores the disabled bit when choosing the fixed data size.
        switch (item.type & 0x7F) {
            case ditlUser: fixed = 0; break;
            case ditlHelp: fixed = 6; break;
            case ditlControl:
            case ditlIcon:
            case ditlPicture: fixed = 2; break;
            default: fixed = SIZE_MAX; break;
        }
        std::vector<uint8_t> data = item.data;
        // Fixed-size types are zero-padded or cut to their size, so a picture item's 2-byte id
        // makes 4 + 8 + 1 + 1 + 2 = 16 bytes. Other types keep their data up to 255 bytes.
        if (fixed != SIZE_MAX) data.resize(fixed, 0);
        if (data.size() > 255) data.resize(255);
        out.push_back(uint8_t(data.size()));
        out.insert(out.end(), data.begin(), data.end());
        if (data.size() & 1) out.push_back(0);  // items start on even offsets
    }
    return out;
}

std::vector<uint8_t> encodeDialog(ItemRect bounds, const std::string& title, int16_t itemListId) {
    std::vector<uint8_t> out;
    appendBigEndian16(out, uint16_t(bounds.top));
    appendBigEndian16(out, uint16_t(bounds.left));
    appendBigEndian16(out, uint16_t(bounds.bottom));
    appendBigEndian16(out, uint16_t(bounds.right));
    appendBigEndian16(out, 5);  // window kind: movable modal
    out.push_back(1);           // visible
    out.push_back(0);
    out.push_back(0);  // no close box
    out.push_back(0);
    appendBigEndian32(out, 0);  // reference value
    appendBigEndian16(out, uint16_t(itemListId));
    appendCounted(out, title);
    return out;
}

std::vector<uint8_t> encodeVersion(uint8_t major, uint8_t minorAndBug, const std::string& shortText,
                                   const std::string& longText) {
    std::vector<uint8_t> out{major, minorAndBug, 0x80, 0};  // 0x80: final release
    appendBigEndian16(out, 0);                                // region: US
    appendCounted(out, shortText);
    appendCounted(out, longText);
    return out;
}
