// Opens arbitrary bytes as a resource file and asks for everything the plug-in asks of it: every
// resource of every type, string entries around each list's bounds, dialog templates and pictures.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

#include "data/bitmap.h"
#include "data/resource_file.h"

namespace {

std::string scratchPath() {
    return "/tmp/resource_file_fuzz." + std::to_string(getpid()) + ".dta";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = scratchPath();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return 0;
    std::fwrite(data, 1, size, out);
    std::fclose(out);

    ResourceFile file;
    const int opened = file.openPath(path);
    std::remove(path.c_str());  // the open file stays readable, and no run leaves it behind
    if (opened != 0) return 0;
    for (const ResourceType& type : file.types()) {
        for (const ResourceRef& ref : type.refs) {
            const int32_t id = ref.id;
            if (ResourceRef* loaded = file.getResource(type.type, id)) {
                volatile uint8_t sum = 0;
                for (uint32_t i = 0; i < loaded->length; ++i) sum = uint8_t(sum + loaded->data[i]);
                (void)sum;
                if (id & 1) file.releaseResource(loaded);  // leave some for close to free
            }
            if (type.type == resourceTypeStrings) {
                uint8_t entry[256];
                for (int32_t index = -1; index < 6; ++index) file.getIndexedString(id, index, entry);
                file.getIndexedString(id, 300, entry);
            }
            if (type.type == resourceTypeItemList || type.type == resourceTypeDialog) file.getDialogTemplate(id);
            if (type.type == resourceTypePicture) std::unique_ptr<Bitmap>(file.getPicture(id));
        }
    }
    return 0;
}
