#include "data/resource_file.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "data/big_endian_reader.h"
#include "data/bitmap.h"
#include "data/mac_roman.h"
#include "data/picture_decoder.h"
#include "base/data_folder.h"
#include "base/memory.h"

namespace {

constexpr size_t headerSize = 16;
constexpr size_t mapFieldsSize = 30;  // up to and including the type count at offset 28
constexpr size_t typeEntrySize = 8;
constexpr size_t refEntrySize = 12;
// The farthest byte a map can address: a type list at a 16-bit offset, 32768 type entries, and
// reference lists at 16-bit offsets from it holding up to 32768 entries of 12 bytes.
constexpr size_t maxMapExtent = 0xFFFF + 0xFFFF + 32768 * refEntrySize + 2;

std::string number(uint64_t value) { return std::to_string(value); }

}  // namespace

int ResourceFile::open(const char* fileName) { return openPath(dataFilePath(fileName)); }

int ResourceFile::openPath(const std::string& path) {
    close();
    japanese_ = systemLanguageIsJapanese();
    openError_.clear();
    // Read only, and the file's attributes are left as they are: the data file is never written.
    file_.open(path.c_str(), fileRead);
    if (!file_.isOpen()) {
        file_.clearStatus();
        openError_ = "cannot open " + path;
        return -1;
    }
    std::string error;
    if (!readMap(error)) {
        types_.clear();
        openError_ = path + ": " + error;
        return -1;
    }
    return 0;
}

bool ResourceFile::readMap(std::string& error) {
    if (file_.length() < 0) {
        error = "file too large";
        return false;
    }
    const uint32_t fileLength = uint32_t(file_.length());
    if (fileLength < headerSize) {
        error = "file of " + number(fileLength) + " bytes is shorter than the 16-byte header";
        return false;
    }
    uint8_t headerBytes[headerSize];
    file_.seek(0, seekFromStart);
    if (file_.read(headerBytes, int32_t(headerSize)) != int32_t(headerSize)) {
        error = "cannot read the header";
        return false;
    }
    BigEndianReader header(headerBytes, headerSize);
    const uint32_t dataOffset = header.u32();
    const uint32_t mapOffset = header.u32();
    if (mapOffset > fileLength || fileLength - mapOffset < mapFieldsSize) {
        error = "map offset " + number(mapOffset) + " leaves no room for a map in a file of " +
                number(fileLength) + " bytes";
        return false;
    }

    // The map runs to the end of the file (its claimed length is not needed), but never further
    // than its offsets can reach, so a lying map offset cannot make us read a whole large file.
    std::vector<uint8_t> mapBytes(std::min<size_t>(fileLength - mapOffset, maxMapExtent));
    file_.seek(int32_t(mapOffset), seekFromStart);
    if (file_.read(mapBytes.data(), int32_t(mapBytes.size())) != int32_t(mapBytes.size())) {
        error = "cannot read the map at offset " + number(mapOffset);
        return false;
    }
    BigEndianReader map(mapBytes.data(), mapBytes.size());
    map.seek(24);
    const uint16_t typeListOffset = map.u16();
    map.seek(28);
    const int32_t typeCount = int32_t(map.s16()) + 1;
    if (typeCount < 0) {
        error = "negative type count " + number(uint64_t(int64_t(typeCount) & 0xFFFF));
        return false;
    }
    if (!map.seek(size_t(typeListOffset) + 2) || map.remaining() / typeEntrySize < size_t(typeCount)) {
        error = number(typeCount) + " types at map offset " + number(typeListOffset) +
                " reach past the end of the file";
        return false;
    }

    // Every reference list needs bytes of its own, apart from the type list and from the other
    // lists: no writer shares them, and shared lists would let a small file claim a billion
    // resources. All lists are checked before any is allocated.
    struct Span {
        size_t begin, end;
        int32_t type;  // -1: the type list
    };
    std::vector<Span> spans{{typeListOffset, size_t(typeListOffset) + 2 + size_t(typeCount) * typeEntrySize, -1}};
    types_.resize(size_t(typeCount));
    std::vector<size_t> refLists(types_.size());
    for (int32_t t = 0; t < typeCount; ++t) {
        ResourceType& type = types_[size_t(t)];
        map.seek(size_t(typeListOffset) + 2 + size_t(t) * typeEntrySize);
        type.type = map.u32();
        type.count = int32_t(map.s16()) + 1;
        const size_t refList = size_t(typeListOffset) + map.u16();
        if (type.count < 0) {
            error = "type " + number(uint64_t(t)) + " has a negative resource count";
            return false;
        }
        if (!map.seek(refList) || map.remaining() / refEntrySize < size_t(type.count)) {
            error = "reference list of type " + number(uint64_t(t)) + " at map offset " +
                    number(refList) + " reaches past the end of the file";
            return false;
        }
        refLists[size_t(t)] = refList;
        if (type.count > 0) spans.push_back({refList, refList + size_t(type.count) * refEntrySize, t});
    }
    // The type list sorts first: every reference list starts at or after it.
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.begin != b.begin ? a.begin < b.begin : a.type < b.type; });
    for (size_t i = 1; i < spans.size(); ++i) {
        // Sorted and apart so far, so the previous span reaches farthest.
        const Span &earlier = spans[i - 1], &list = spans[i];
        if (list.begin >= earlier.end) continue;
        error = "reference list of type " + number(uint64_t(list.type)) + " at map offset " +
                number(list.begin) + " overlaps " +
                (earlier.type < 0 ? std::string("the type list")
                                  : "the reference list of type " + number(uint64_t(earlier.type)));
        return false;
    }

    for (int32_t t = 0; t < typeCount; ++t) {
        ResourceType& type = types_[size_t(t)];
        map.seek(refLists[size_t(t)]);
        type.refs.resize(size_t(type.count));
        for (ResourceRef& ref : type.refs) {
            ref.id = map.s16();
            map.skip(3);  // name offset, attributes
            const uint64_t lengthPos = uint64_t(dataOffset) + map.u24();
            map.skip(4);  // handle
            if (lengthPos + 4 > fileLength) continue;  // not in the file: lookups fail
            uint8_t lengthBytes[4];
            file_.seek(int32_t(lengthPos), seekFromStart);
            if (file_.read(lengthBytes, 4) != 4) {
                file_.clearStatus();
                continue;
            }
            BigEndianReader lengthReader(lengthBytes, 4);
            ref.length = lengthReader.u32();
            ref.dataPos = uint32_t(lengthPos + 4);
            ref.inFile = ref.length <= fileLength - ref.dataPos;
        }
    }
    file_.clearStatus();
    return true;
}

void ResourceFile::close() {
    for (ResourceType& type : types_) {
        for (ResourceRef& ref : type.refs) releaseResource(&ref);
    }
    for (uint8_t* data : unreleased_) release(data);
    unreleased_.clear();
    types_.clear();
    for (CachedList& slot : stringCache_) slot = CachedList{};
    nextSlot_ = 0;
    file_.close();
}

const ResourceRef* ResourceFile::findRef(uint32_t type, int32_t id) const {
    for (const ResourceType& entry : types_) {
        if (entry.type != type) continue;
        for (const ResourceRef& ref : entry.refs) {
            if (ref.id == id) return &ref;  // the first of duplicates wins
        }
        return nullptr;  // only the first type entry of that code counts
    }
    return nullptr;
}

bool ResourceFile::loadBytes(const ResourceRef& ref, std::vector<uint8_t>& bytes) {
    if (!ref.inFile) return false;
    bytes.assign(ref.length, 0);
    if (ref.length == 0) return true;
    file_.seek(int32_t(ref.dataPos), seekFromStart);
    bool complete = file_.read(bytes.data(), int32_t(ref.length)) == int32_t(ref.length);
    file_.clearStatus();
    return complete;
}

std::vector<uint8_t> ResourceFile::resourceBytes(uint32_t type, int32_t id) {
    std::vector<uint8_t> bytes;
    if (ResourceRef* ref = getResource(type, id)) {
        bytes.assign(ref->data, ref->data + ref->length);
        releaseResource(ref);
    }
    return bytes;
}

ResourceRef* ResourceFile::getResource(uint32_t type, int32_t id) {
    auto* ref = const_cast<ResourceRef*>(findRef(type, id));
    if (!ref || !ref->inFile) return nullptr;
    // One byte at least: an empty resource is still found, and some allocators refuse zero.
    auto* data = static_cast<uint8_t*>(allocate(ref->length ? ref->length : 1));
    if (!data) return nullptr;
    if (ref->length > 0) {
        file_.seek(int32_t(ref->dataPos), seekFromStart);
        int32_t delivered = file_.read(data, int32_t(ref->length));
        file_.clearStatus();
        if (delivered != int32_t(ref->length)) {
            release(data);
            return nullptr;
        }
    }
    if (ref->data) unreleased_.push_back(ref->data);
    ref->data = data;
    ref->handle = &ref->data;
    ++loadCount_;
    return ref;
}

void ResourceFile::releaseResource(ResourceRef* ref) {
    if (!ref) return;
    release(ref->data);
    ref->data = nullptr;
    ref->handle = nullptr;
}

int ResourceFile::getIndexedString(int32_t id, int32_t index, uint8_t* out) {
    CachedList* list = nullptr;
    for (CachedList& slot : stringCache_) {
        if (slot.id == id) list = &slot;
    }
    if (!list) {
        ResourceRef* ref = getResource(resourceTypeStrings, id);
        if (!ref) return 0;
        list = &stringCache_[nextSlot_];
        list->id = id;
        list->bytes.assign(ref->data, ref->data + ref->length);
        releaseResource(ref);
        nextSlot_ = (nextSlot_ + 1) % 10;
    }

    BigEndianReader reader(list->bytes.data(), list->bytes.size());
    const uint16_t count = reader.u16();
    if (count == 0 || index <= 0 || index > count) {
        out[0] = 0;
        return 0;
    }
    for (int32_t i = 1; i < index; ++i) reader.skip(reader.u8());
    const uint8_t length = reader.u8();
    const uint8_t* characters = reader.bytes(length);
    if (!characters) {  // the list claims more than it holds
        out[0] = 0;
        return 0;
    }
    out[0] = length;
    std::memcpy(out + 1, characters, length);
    if (!japanese_) convertMacRomanText(out + 1, length);
    return 1;
}

DialogTemplate ResourceFile::getDialogTemplate(int32_t id) {
    DialogTemplate result;
    std::vector<uint8_t> itemList;
    const ResourceRef* itemRef = findRef(resourceTypeItemList, id);
    if (!itemRef || !loadBytes(*itemRef, itemList)) return result;

    BigEndianReader reader(itemList.data(), itemList.size());
    const int32_t count = int32_t(reader.s16()) + 1;
    // Every item takes at least 14 bytes, so a count the list cannot hold is cut to what fits.
    if (count > 0) result.items.reserve(std::min(size_t(count), reader.remaining() / 14));
    for (int32_t i = 0; i < count; ++i) {
        const size_t start = reader.position();
        reader.skip(4);  // reserved
        const int16_t top = reader.s16(), left = reader.s16();
        const int16_t bottom = reader.s16(), right = reader.s16();
        const uint8_t type = reader.u8() & 0x7F;  // bit 7 marks a disabled item
        const uint8_t dataLength = reader.u8();
        if (reader.overrun()) break;

        DialogItem item{};
        item.x = left;
        item.y = top;
        item.width = int16_t(right - left);
        item.height = int16_t(bottom - top);
        const size_t textItemSize = 14 + size_t(dataLength) + (dataLength & 1);
        size_t itemSize;
        bool makesEntry = true;
        switch (type) {
            case 0: item.kind = dialogItemUser; itemSize = 14; break;
            case 1: makesEntry = false; itemSize = 20; break;  // help item
            case 4: item.kind = dialogItemButton; itemSize = textItemSize; break;
            case 5:  // check box
            case 6:  // radio button
                makesEntry = false;
                itemSize = textItemSize;
                break;
            case 7:   // control
            case 32:  // icon
                makesEntry = false;
                itemSize = 16;
                break;
            case 8: item.kind = dialogItemStaticText; itemSize = textItemSize; break;
            case 16: item.kind = dialogItemEditText; itemSize = textItemSize; break;
            case 64:
                item.kind = dialogItemPicture;
                item.pictureId = reader.s16();
                itemSize = 16;
                break;
            default: itemSize = 0; break;
        }
        if (itemSize == 0) break;  // an unknown type ends the list
        if (item.kind == dialogItemButton || item.kind == dialogItemStaticText ||
            item.kind == dialogItemEditText) {
            const uint8_t* text = reader.bytes(dataLength);
            if (!text) break;
            item.text[0] = dataLength;
            std::memcpy(item.text + 1, text, dataLength);
        }
        if (reader.overrun()) break;
        if (makesEntry) result.items.push_back(item);
        if (!reader.seek(start + itemSize)) break;
    }

    std::vector<uint8_t> dialog;
    const ResourceRef* dialogRef = findRef(resourceTypeDialog, id);
    if (!dialogRef || !loadBytes(*dialogRef, dialog)) return result;
    BigEndianReader bounds(dialog.data(), dialog.size());
    const int16_t top = bounds.s16(), left = bounds.s16();
    const int16_t bottom = bounds.s16(), right = bounds.s16();
    if (bounds.overrun()) return result;
    result.x = left;
    result.y = top;
    result.width = int16_t(right - left);
    result.height = int16_t(bottom - top);
    bounds.seek(20);
    const uint8_t titleLength = bounds.u8();
    const uint8_t* title = bounds.bytes(titleLength);
    if (title) {
        std::memcpy(result.title, title, titleLength);
        result.title[titleLength] = 0;
    }
    return result;
}

Bitmap* ResourceFile::getPicture(int32_t id) {
    ResourceRef* ref = getResource(resourceTypePicture, id);
    if (!ref) return nullptr;
    // A picture that lies keeps what was decoded before the lie; it is the caller's to show.
    auto* bitmap = new (std::nothrow) Bitmap;
    if (bitmap) playPicture(ref->data, ref->length, *bitmap);
    releaseResource(ref);
    return bitmap;
}
