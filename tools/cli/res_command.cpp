// aurelind res list FILE | res strings FILE ID | res pict FILE ID -o OUT.png | res dialog FILE ID
#include <cstdio>
#include <cstring>
#include <string>

#include "commands.h"
#include "data/big_endian_reader.h"
#include "data/mac_roman.h"
#include "data/resource_file.h"
#include "resource_arguments.h"
#include "terminal_text.h"

namespace {

const char usage[] =
    "usage: aurelind res list FILE | res strings FILE ID | res pict FILE ID -o OUT.png | "
    "res dialog FILE ID";

int fail(const std::string& message, int status = 1) { return failure("res", message, status); }

// Data-file text, converted for the terminal.
std::string shown(const uint8_t* characters, size_t count) {
    return printableText(windowsTextToUtf8(characters, count));
}

std::string typeName(uint32_t type) {
    std::string name;
    for (int shift = 24; shift >= 0; shift -= 8) {
        char c = char(type >> shift);
        name += c >= 0x20 && c < 0x7F ? c : '?';
    }
    return name;
}

bool openFile(ResourceFile& file, const char* path, std::string& error) {
    if (file.openPath(path) == 0) return true;
    error = file.openError();
    return false;
}

int list(int argc, char** argv) {
    if (argc != 1) return fail(usage, 2);
    ResourceFile file;
    std::string error;
    if (!openFile(file, argv[0], error)) return fail(error);
    int outside = 0;
    for (const ResourceType& type : file.types()) {
        for (const ResourceRef& ref : type.refs) {
            if (ref.inFile) {
                std::printf("%s %6d %10u\n", typeName(type.type).c_str(), ref.id, ref.length);
            } else {
                std::printf("%s %6d %10s\n", typeName(type.type).c_str(), ref.id, "-");
                ++outside;
            }
        }
    }
    if (outside)
        return fail(std::string(argv[0]) + ": " + std::to_string(outside) +
                    " resources reach past the end of the file (shown as -)");
    return 0;
}

int strings(int argc, char** argv) {
    if (argc != 2) return fail(usage, 2);
    ResourceFile file;
    int32_t id;
    std::string error;
    if (int status = openResourceArguments(argv[0], argv[1], file, id, error)) return fail(error, status);
    ResourceRef* ref = file.getResource(resourceTypeStrings, id);
    if (!ref) return fail(std::string(argv[0]) + " has no STR# " + argv[1]);
    BigEndianReader reader(ref->data, ref->length);
    const uint16_t count = reader.u16();
    file.releaseResource(ref);
    for (int32_t index = 1; index <= count; ++index) {
        uint8_t entry[256];
        if (file.getIndexedString(id, index, entry) != 1)
            return fail(std::string("STR# ") + argv[1] + " claims " + std::to_string(count) +
                        " entries but entry " + std::to_string(index) + " runs past its end");
        std::printf("%d: %s\n", index, shown(entry + 1, entry[0]).c_str());
    }
    return 0;
}

const char* itemKindName(int32_t kind) {
    switch (kind) {
        case dialogItemButton: return "button";
        case dialogItemPicture: return "picture";
        case dialogItemStaticText: return "text";
        case dialogItemEditText: return "edit";
        case dialogItemUser: return "user";
        default: return "?";
    }
}

int dialog(int argc, char** argv) {
    if (argc != 2) return fail(usage, 2);
    ResourceFile file;
    int32_t id;
    std::string error;
    if (int status = openResourceArguments(argv[0], argv[1], file, id, error)) return fail(error, status);
    ResourceRef* itemList = file.getResource(resourceTypeItemList, id);
    if (!itemList) return fail(std::string(argv[0]) + " has no DITL " + argv[1]);
    file.releaseResource(itemList);
    DialogTemplate dialog = file.getDialogTemplate(id);
    std::printf("title: %s\n",
                shown(reinterpret_cast<const uint8_t*>(dialog.title), std::strlen(dialog.title)).c_str());
    std::printf("rect: x %d y %d width %d height %d\n", dialog.x, dialog.y, dialog.width, dialog.height);
    std::printf("items: %zu\n", dialog.items.size());
    for (size_t i = 0; i < dialog.items.size(); ++i) {
        const DialogItem& item = dialog.items[i];
        std::printf("%zu %s x %d y %d width %d height %d", i + 1, itemKindName(item.kind), item.x, item.y,
                    item.width, item.height);
        if (item.kind == dialogItemPicture) std::printf(" picture %d", item.pictureId);
        if (item.kind == dialogItemButton || item.kind == dialogItemStaticText || item.kind == dialogItemEditText)
            std::printf(" \"%s\"", shown(item.text + 1, item.text[0]).c_str());
        std::printf("\n");
    }
    return 0;
}

}  // namespace

int runResCommand(int argc, char** argv) {
    if (argc >= 1) {
        if (std::strcmp(argv[0], "list") == 0) return list(argc - 1, argv + 1);
        if (std::strcmp(argv[0], "strings") == 0) return strings(argc - 1, argv + 1);
        if (std::strcmp(argv[0], "pict") == 0) return runResPictCommand(argc - 1, argv + 1);
        if (std::strcmp(argv[0], "dialog") == 0) return dialog(argc - 1, argv + 1);
    }
    return fail(usage, 2);
}
