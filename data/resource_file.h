// The data file: a resource file in the classic Mac layout (big-endian; resources addressed by
// a four-character type and a signed 16-bit id). The map is read once at open and every offset
// and length in it is checked against the file, so a corrupt or truncated file gives failed
// lookups, never a read outside the file or an allocation of a size it merely claims.
//
//   layout and open ............ open, readMap
//   lookup ..................... getResource, releaseResource
//   string lists ............... getIndexedString (ten-list cache, Mac Roman → Windows text)
//   dialog templates ........... getDialogTemplate (DLOG bounds and title, DITL items)
//   pictures ................... getPicture (played by the picture decoder)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/file_stream.h"
#include "data/preset_format.h"  // fourCharCode

class Bitmap;

struct ResourceRef {
    int32_t id = 0;              // the file's 16-bit id, sign-extended
    uint8_t* data = nullptr;     // loaded bytes, null while not loaded
    uint8_t** handle = nullptr;  // &data while loaded
    uint32_t dataPos = 0;        // file offset of the first data byte, after the length word
    uint32_t length = 0;
    bool inFile = false;         // false when the claimed bytes reach past the end of the file
};

struct ResourceType {
    int32_t count = 0;
    uint32_t type = 0;
    std::vector<ResourceRef> refs;
};

struct DialogItem {
    int16_t x, y, width, height;
    int32_t kind;       // 1 button, 2 picture, 3 static text, 4 edit text, 5 user item
    int16_t pictureId;  // pictures only
    uint8_t text[256];  // counted string: length byte first
};

enum : int32_t {
    dialogItemButton = 1,
    dialogItemPicture = 2,
    dialogItemStaticText = 3,
    dialogItemEditText = 4,
    dialogItemUser = 5,
};

struct DialogTemplate {
    std::vector<DialogItem> items;
    int16_t x = 0, y = 0, width = 0, height = 0;
    char title[256] = {};  // zero-terminated
};

constexpr uint32_t resourceTypeStrings = fourCharCode("STR#");
constexpr uint32_t resourceTypeDialog = fourCharCode("DLOG");
constexpr uint32_t resourceTypeItemList = fourCharCode("DITL");
constexpr uint32_t resourceTypePicture = fourCharCode("PICT");
constexpr uint32_t resourceTypeVersion = fourCharCode("vers");

class ResourceFile {
public:
    ResourceFile() = default;
    ~ResourceFile() { close(); }
    ResourceFile(const ResourceFile&) = delete;
    ResourceFile& operator=(const ResourceFile&) = delete;

    // fileName in the data folder. 0, or -1 when the file cannot be opened or its map is
    // unreadable; the object then has no types and every lookup fails.
    int open(const char* fileName);
    int openPath(const std::string& path);
    void close();

    // A fresh copy of the resource's bytes, or null. The caller releases it; an earlier copy
    // that was not released stays allocated until close.
    ResourceRef* getResource(uint32_t type, int32_t id);
    void releaseResource(ResourceRef* ref);
    // A copy of the resource's bytes that needs no releasing; empty when the file has none.
    std::vector<uint8_t> resourceBytes(uint32_t type, int32_t id);

    // Entry index (from 1) of string list id, as a counted string in out (at most 256 bytes),
    // converted to Windows text. 1 on success; 0 with out unchanged when there is no such list,
    // 0 with an empty string when the index is outside it.
    int getIndexedString(int32_t id, int32_t index, uint8_t* out);

    // The decoded picture, owned by the caller, or null when there is no such PICT.
    Bitmap* getPicture(int32_t id);

    // Items of DITL id with the bounds and title of DLOG id. Without the DITL: no items, a zero
    // rectangle and an empty title.
    DialogTemplate getDialogTemplate(int32_t id);

    const std::vector<ResourceType>& types() const { return types_; }
    // Why the last open failed, for the tools; empty after a good open.
    const std::string& openError() const { return openError_; }
    // Successful loads so far: shows whether the string cache reloaded a list.
    int32_t loadCount() const { return loadCount_; }
    // Japanese systems show the text unconverted; asked of the system at open.
    void setJapaneseSystem(bool japanese) { japanese_ = japanese; }

private:
    struct CachedList {
        int32_t id = -1;  // -1: empty slot
        std::vector<uint8_t> bytes;
    };

    bool readMap(std::string& error);
    const ResourceRef* findRef(uint32_t type, int32_t id) const;
    // Copies the bytes of a resource, checked against the file; false when they cannot be read.
    bool loadBytes(const ResourceRef& ref, std::vector<uint8_t>& bytes);

    FileStream file_;
    std::vector<ResourceType> types_;
    std::vector<uint8_t*> unreleased_;  // older copies, freed at close
    // The cache keeps copies of the lists, so a caller releasing the same resource cannot pull
    // the bytes out from under it.
    CachedList stringCache_[10];
    int nextSlot_ = 0;
    bool japanese_ = false;
    int32_t loadCount_ = 0;
    std::string openError_;
};
