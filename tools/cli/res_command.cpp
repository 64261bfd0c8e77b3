// aurelind res list | strings | pict | dialog: the resources of a data file.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "commands.h"
#include "data/big_endian_reader.h"
#include "data/mac_roman.h"
#include "data/resource_file.h"
#include "resource_arguments.h"
#include "terminal_text.h"

namespace {

// Data-file text, converted for the terminal.
std::string shown(const uint8_t* characters, size_t count) {
    // The bytes are decoded with windowsTextToUtf8, then passed through printableText for the
    // terminal.
    return printableText(windowsTextToUtf8(characters, count));
}

// Spells a four-character type code from its high byte down, for example 0x41424344 as "ABCD". Any
// byte outside 0x20 to 0x7E becomes '?', whether char is signed or not.
std::string typeName(uint32_t type) {
    std::string name;
    for (int shift = 24; shift >= 0; shift -= 8) {
        char c = char(type >> shift);
        name += c >= 0x20 && c < 0x7F ? c : '?';
    }
    return name;
}

int list(const ResourceArguments& arguments) {
    ResourceFile file;
    std::string error;
    if (!openResourceFile(arguments, file, error)) return failure(error);
    // Resources that reach past the file's end are listed with "-" and counted; the listing
    // finishes before that count turns into a failure.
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
        return failure(arguments.path + ": " + std::to_string(outside) +
                    " resources reach past the end of the file (shown as -)");
    return 0;
}

int strings(const ResourceArguments& arguments) {
    ResourceFile file;
    std::string error;
    if (!openResourceFile(arguments, file, error)) return failure(error);
    const int32_t id = int32_t(arguments.id);
    ResourceRef* ref = file.getResource(resourceTypeStrings, id);
    if (!ref) return failure(arguments.path + " has no STR# " + std::to_string(id));
    BigEndianReader reader(ref->data, ref->length);
    // The first two bytes, read big-endian, give the entry count; the resource is released right
    // after, and the entries are then fetched by index.
    const uint16_t count = reader.u16();
    file.releaseResource(ref);
    // Entries are numbered from 1; a count of 0 prints nothing and returns 0.
    for (int32_t index = 1; index <= count; ++index) {
        // An entry is a length byte followed by up to 255 characters, so 256 bytes hold any entry.
        uint8_t entry[256];
        // getIndexedString returns 1 for an entry it could read; any other value means the list
        // ends before count entries.
        if (file.getIndexedString(id, index, entry) != 1)
            return failure("STR# " + std::to_string(id) + " claims " + std::to_string(count) +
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

int dialog(const ResourceArguments& arguments) {
    ResourceFile file;
    std::string error;
    if (!openResourceFile(arguments, file, error)) return failure(error);
    const int32_t id = int32_t(arguments.id);
    // The DITL is looked up only so that a missing one is reported clearly; getDialogTemplate then
    // builds the template for the same id.
    ResourceRef* itemList = file.getResource(resourceTypeItemList, id);
    if (!itemList) return failure(arguments.path + " has no DITL " + std::to_string(id));
    file.releaseResource(itemList);
    DialogTemplate dialog = file.getDialogTemplate(id);
    // title is NUL-terminated, unlike the item texts, which carry their length in their first
    // byte.
    std::printf("title: %s\n",
                shown(reinterpret_cast<const uint8_t*>(dialog.title), std::strlen(dialog.title)).c_str());
    std::printf("rect: x %d y %d width %d height %d\n", dialog.x, dialog.y, dialog.width, dialog.height);
    std::printf("items: %zu\n", dialog.items.size());
    // Items are numbered from 1; pictures add their id, and the three text kinds add their
    // length-prefixed text.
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

void addResCommands(CommandLine& line) {
    // One ResourceArguments is shared by list, strings, pict and dialog; the chosen subcommand's
    // options fill it.
    auto arguments = std::make_shared<ResourceArguments>();
    CLI::App* res = addCommand(line, line.app, "res", "Read the resources of a data file such as ZK/ZKX.DTA",
                               "aurelind res strings dist/ZK/ZKX.DTA 128");
    CLI::App* listCommand =
        addCommand(line, *res, "list", "Print type, id and length of every resource",
                   "aurelind res list dist/ZK/ZKX.DTA", [arguments] { return list(*arguments); });
    addResourceFile(*listCommand, *arguments);
    CLI::App* stringsCommand =
        addCommand(line, *res, "strings", "Print a string list (STR#), one entry a line, as UTF-8",
                   "aurelind res strings dist/ZK/ZKX.DTA 132", [arguments] { return strings(*arguments); });
    addResourceFile(*stringsCommand, *arguments);
    addResourceId(*stringsCommand, *arguments);
    addResPictCommand(line, *res, arguments);
    CLI::App* dialogCommand =
        addCommand(line, *res, "dialog", "Print a dialog template: title, rectangle and items",
                   "aurelind res dialog dist/ZK/ZKX.DTA 134", [arguments] { return dialog(*arguments); });
    addResourceFile(*dialogCommand, *arguments);
    addResourceId(*dialogCommand, *arguments);
}
