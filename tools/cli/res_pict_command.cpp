// aurelind res pict FILE ID -o OUT.png: one picture of a resource file, decoded as the plug-in
// decodes it, as a PNG. 8-bit pictures are shown in the shared palette's colours.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "commands.h"
#include "data/bitmap.h"
#include "data/picture_decoder.h"
#include "data/resource_file.h"
#include "data/shared_palette.h"
#include "png_file.h"
#include "resource_arguments.h"
#include "staged_file.h"
#include "terminal_text.h"

namespace {

// Expands a bitmap into packed RGB rows, top row first. 8-bit pixels are indices looked up in the
// shared palette, and any other depth is read as 24-bit.
Image imageFromBitmap(const Bitmap& bitmap) {
    BitmapSize size = bitmap.size();
    Image image;
    image.width = size.width;
    image.height = size.height;
    image.channels = 3;
    image.pixels.resize(static_cast<size_t>(size.width) * size.height * 3);
    int32_t step = 0;
    // step is the signed byte distance between rows, so the rows may lie in either direction from
    // top; y is widened first so that y*step is computed in ptrdiff_t.
    const uint8_t* top = bitmap.topRow(step);
    uint8_t* out = image.pixels.data();
    for (int32_t y = 0; y < size.height; ++y) {
        const uint8_t* row = top + static_cast<ptrdiff_t>(y) * step;
        for (int32_t x = 0; x < size.width; ++x) {
            if (size.depth == 8) {
                PaletteColour c = sharedPaletteColour(row[x]);
                *out++ = c.red;
                *out++ = c.green;
                *out++ = c.blue;
            } else {  // 24 bits: blue, green, red
                *out++ = row[3 * x + 2];
                *out++ = row[3 * x + 1];
                *out++ = row[3 * x];
            }
        }
    }
    return image;
}

int pict(const ResourceArguments& arguments) {
    const int32_t id = int32_t(arguments.id);
    const std::string& path = arguments.path;
    ResourceFile file;
    std::string error;
    if (!openResourceFile(arguments, file, error)) return failure(error);
    ResourceRef* ref = file.getResource(resourceTypePicture, id);
    if (!ref) return failure(path + " has no PICT " + std::to_string(id));

    Bitmap bitmap;
    // The resource is released as soon as the picture has played, before either check, so every
    // path after this holds nothing of the file.
    bool played = playPicture(ref->data, ref->length, bitmap, &error);
    file.releaseResource(ref);
    const std::string name = "PICT " + std::to_string(id) + " of " + path;
    if (!played) return failure(name + " is damaged: " + error);
    // A picture that plays without error but leaves no pixels is reported apart from a damaged
    // one.
    if (bitmap.empty()) return failure(name + " holds no pixel data");

    StagedFile staged(arguments.outputPath);
    // Each step runs only if the one before it succeeded, and commit comes last.
    if (!staged.open(error) || !writeStagedPng(staged, imageFromBitmap(bitmap), error) || !staged.commit(error))
        return failure(error);
    return 0;
}

}  // namespace

void addResPictCommand(CommandLine& line, CLI::App& res, const std::shared_ptr<ResourceArguments>& arguments) {
    CLI::App* command =
        addCommand(line, res, "pict", "Write a picture (PICT) as a PNG file, 8-bit ones in the shared palette",
                   "aurelind res pict dist/ZK/ZKX.DTA 6002 -o picture.png", [arguments] { return pict(*arguments); });
    addResourceFile(*command, *arguments);
    addResourceId(*command, *arguments);
    // -o fills the outputPath of the ResourceArguments shared with the other res subcommands.
    command->add_option("-o,--output", arguments->outputPath, "The PNG file")->required()->type_name("OUT.png");
}
