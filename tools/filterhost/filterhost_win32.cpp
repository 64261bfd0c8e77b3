// filterhost: a small host for filter modules. It loads a module, reads its property list,
// and drives its selectors over an image the way a real host does, then writes the result.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "host/plugin_interface.h"
#include "host/row_threads.h"
#include "png_file.h"

namespace {

// Printed only when no module is named. The first word that does not start with a dash is the
// module, and a second such word stops the run.
const char usage[] =
    "usage: filterhost MODULE [--size WxH] [--mode rgb|rgba|gray|graya] [-o OUT.png]\n"
    "                  [--input IN.png] [--params FILE] [--dialog | --about]\n"
    "                  [--no-advance] [--fail-advance-at N] [--cancel-at-row N]\n"
    "                  [--image-mode MODE|N] [--planes N] [--no-handle-procs]\n"
    "                  [--foreign-params SIZE] [--garbage-params] [--no-prepare]\n";

// advanceState returns this on the one call that --fail-advance-at counts to, as if that tile
// could not be delivered.
constexpr int16_t advanceFailure = -1;  // what a host answers when it cannot deliver a tile

// Exit status 2 marks a run the host itself could not carry out. main returns 1 when a selector
// answered non-zero.
[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "filterhost: %s\n", message.c_str());
    std::exit(2);
}

// A zero in failAdvanceAt or cancelAtRow means off, since wholeNumber never lets either option be
// set below 1.
struct Options {
    std::string module;
    int width = 0, height = 0;
    std::string mode = "rgb";
    std::string output, input, params;
    bool dialog = false, about = false, noAdvance = false;
    int failAdvanceAt = 0, cancelAtRow = 0;
    int imageMode = -1, planes = -1;  // -1: what --mode gives
    bool handleProcs = true, garbageParams = false, prepare = true;
    int foreignParams = -1;  // bytes of a fenced parameter handle; -1: none
};

// A whole number in [low, high], or the run stops with the option named.
int wholeNumber(const std::string& option, const std::string& text, int low, int high) {
    // The empty test is needed because strtol leaves end at the terminating zero for "", so *end
    // alone would accept it. "12x" fails because end stops at 'x'. Values beyond long are clamped
    // by strtol and still fall outside [low, high].
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < low || value > high)
        fail(option + " takes a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
             ", not '" + text + "'");
    return int(value);
}

// The interface's image modes by name, or any number for modes no host should send.
int imageModeOf(const std::string& text) {
    // A name's index in this table is the mode number sent, so "rgb" gives 3. Any other text must
    // be a number in the 16-bit range, which lets a run send modes outside the table.
    static const char* const names[] = {"bitmap", "gray", "indexed", "rgb", "cmyk",
                                        "hsl", "hsb", "multichannel", "duotone", "lab"};
    for (int mode = 0; mode < 10; ++mode)
        if (text == names[mode]) return mode;
    return wholeNumber("--image-mode", text, -32768, 32767);
}

Options parseOptions(int argc, char** argv) {
    Options o;
    // Options are read left to right, so a repeated option keeps its last value.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Consumes the next argument as this option's value, or stops the run if there is none.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) fail(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--size") {
            std::string size = value();
            // "640x480" gives 640 and 480. The 32767 limit is there because main stores both sides
            // in the 16-bit filterRect.
            if (std::sscanf(size.c_str(), "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 ||
                o.height <= 0 || o.width > 32767 || o.height > 32767)
                fail("bad size '" + size + "'");
        } else if (arg == "--mode") {
            o.mode = value();
            if (o.mode != "rgb" && o.mode != "rgba" && o.mode != "gray" && o.mode != "graya")
                fail("bad mode '" + o.mode + "'");
        } else if (arg == "-o") {
            o.output = value();
        } else if (arg == "--input") {
            o.input = value();
        } else if (arg == "--params") {
            o.params = value();
        } else if (arg == "--dialog") {
            o.dialog = true;
        } else if (arg == "--about") {
            o.about = true;
        } else if (arg == "--no-advance") {
            o.noAdvance = true;
        } else if (arg == "--fail-advance-at") {
            o.failAdvanceAt = wholeNumber(arg, value(), 1, 1 << 30);
        } else if (arg == "--cancel-at-row") {
            o.cancelAtRow = wholeNumber(arg, value(), 1, 1 << 30);
        } else if (arg == "--image-mode") {
            o.imageMode = imageModeOf(value());
        } else if (arg == "--planes") {
            // The upper bound here is 4; main also refuses more planes than the chosen --mode has
            // channels.
            o.planes = wholeNumber(arg, value(), 0, 4);
        } else if (arg == "--no-handle-procs") {
            o.handleProcs = false;
        } else if (arg == "--foreign-params") {
            o.foreignParams = wholeNumber(arg, value(), 1, 1 << 20);
        } else if (arg == "--garbage-params") {
            o.garbageParams = true;
        } else if (arg == "--no-prepare") {
            o.prepare = false;
        } else if (!arg.empty() && arg[0] == '-') {
            fail("unknown option " + arg);
        } else if (o.module.empty()) {
            o.module = arg;
        } else {
            fail("unexpected argument " + arg);
        }
    }
    if (o.module.empty()) {
        std::fputs(usage, stderr);
        std::exit(2);
    }
    return o;
}

// ---- Property list --------------------------------------------------------------------------

struct PropertyList {
    std::string name, category, entryPoint;
};

// Reverses the four bytes, so a key stored as 'e','m','a','n' reads back as "name".
std::string fourCC(const uint8_t* p) { return std::string{char(p[3]), char(p[2]), char(p[1]), char(p[0])}; }

bool readPropertyList(HMODULE module, PropertyList& list) {
    HRSRC info = FindResourceA(module, MAKEINTRESOURCEA(16000), "PIPL");
    if (!info) return false;
    DWORD size = SizeofResource(module, info);
    auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(module, info)));
    // The header must hold at least 10 bytes, since the entry count is read from bytes 6 to 9.
    if (!bytes || size < 10) return false;
    uint32_t count;
    std::memcpy(&count, bytes + 6, 4);
    size_t at = 10;
    // Each entry is a 16-byte header, with its key at +4 and its data length at +12, followed by
    // the data. The loop stops after count entries, or as soon as a header would run past the
    // resource.
    for (uint32_t i = 0; i < count && at + 16 <= size; ++i) {
        std::string key = fourCC(bytes + at + 4);
        uint32_t length;
        std::memcpy(&length, bytes + at + 12, 4);
        const uint8_t* data = bytes + at + 16;
        // Data running past the resource's end rejects the whole list, not just this entry.
        if (length > size - at - 16) return false;
        // Name and category are counted strings: the first byte is the text length and must be
        // below the data length. For example, 8 data bytes can carry at most 7 characters.
        if ((key == "name" || key == "catg") && length >= 1 && data[0] < length) {
            (key == "name" ? list.name : list.category).assign(reinterpret_cast<const char*>(data + 1), data[0]);
        } else if (key == "wx86") {
            // The entry point is the text up to the first zero byte, or all of the data if there
            // is none.
            list.entryPoint.assign(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), length));
        }
        // Data is padded to a multiple of 4. A length of 5 gives (5+3)&~3 = 8, so the next entry
        // starts 24 bytes further on.
        at += 16 + ((length + 3) & ~3u);
    }
    // Only the entry point is required; name and category may stay empty.
    return !list.entryPoint.empty();
}

// ---- The image and the host's callbacks ------------------------------------------------------

struct HostState {
    Image image;
    FilterRecord record{};
    std::vector<uint8_t> inBuffer, outBuffer;
    // The rectangle of the last output buffer handed out. commitOutput writes back there even if
    // the plug-in has since changed outRect.
    Rect16 deliveredOut{};
    int advanceCalls = 0, abortCalls = 0;
    int failAdvanceAt = 0, cancelAtRow = 0;
    int32_t lastDone = 0, lastTotal = 0;
};
HostState host;

int rectWidth(const Rect16& r) { return r.right - r.left; }
int rectHeight(const Rect16& r) { return r.bottom - r.top; }

// Empty rectangles (left equal to right, or top equal to bottom) count as inside.
bool insideImage(const Rect16& r) {
    return r.left >= 0 && r.top >= 0 && r.right <= host.image.width && r.bottom <= host.image.height &&
           r.left <= r.right && r.top <= r.bottom;
}

// Copies a buffer of the given planes to or from the image.
void transfer(const Rect16& r, int loPlane, int hiPlane, uint8_t* buffer, bool toImage) {
    // The buffer packs only planes loPlane to hiPlane of each pixel, rows back to back. For planes
    // 0 to 2 of an RGBA image, each cell is 3 bytes and alpha is skipped.
    const int planes = hiPlane - loPlane + 1, channels = host.image.channels;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            uint8_t* pixel = &host.image.pixels[(size_t(y) * host.image.width + x) * channels];
            uint8_t* cell = buffer + (size_t(y - r.top) * rectWidth(r) + (x - r.left)) * planes;
            for (int p = 0; p < planes; ++p) {
                if (toImage) pixel[loPlane + p] = cell[p];
                else cell[p] = pixel[loPlane + p];
            }
        }
    }
}

// Copies the plug-in's output tile into the image, then clears both data pointers. A second commit
// with nothing new handed out therefore writes nothing.
void commitOutput() {
    FilterRecord& r = host.record;
    if (r.outData && insideImage(host.deliveredOut))
        transfer(host.deliveredOut, r.outLoPlane, r.outHiPlane, static_cast<uint8_t*>(r.outData), true);
    r.outData = r.inData = nullptr;
}

// Hands the plug-in the buffers for the rectangles and planes it asked for.
int16_t PLUGIN_CDECL advanceState() {
    FilterRecord& r = host.record;
    // The previous tile is committed before a new request, so its results reach the image before
    // the buffers are refilled.
    commitOutput();
    // Only the Nth call fails: with --fail-advance-at 3, calls 1, 2 and 4 onward deliver normally.
    if (++host.advanceCalls == host.failAdvanceAt) return advanceFailure;
    // A bad rectangle or plane range gets no buffers; the data pointers are already null from the
    // commit above.
    if (!insideImage(r.inRect) || !insideImage(r.outRect) || r.inLoPlane < 0 ||
        r.inHiPlane >= r.planes || r.outLoPlane < 0 || r.outHiPlane >= r.planes)
        return filterBadParameters;
    auto deliver = [](const Rect16& rect, int lo, int hi, std::vector<uint8_t>& buffer, void*& data, int32_t& rowBytes) {
        const int planes = hi - lo + 1;
        // With a 16-pixel-wide tile and planes 0 to 2, rowBytes is 48.
        rowBytes = rectWidth(rect) * planes;
        buffer.assign(size_t(rowBytes) * rectHeight(rect) + 1, 0);
        transfer(rect, lo, hi, buffer.data(), false);
        // An empty tile gets a null pointer rather than the one-byte buffer.
        data = rowBytes && rectHeight(rect) ? buffer.data() : nullptr;
    };
    deliver(r.inRect, r.inLoPlane, r.inHiPlane, host.inBuffer, r.inData, r.inRowBytes);
    // The output buffer is filled from the image too, so bytes the plug-in leaves alone are
    // written back unchanged.
    deliver(r.outRect, r.outLoPlane, r.outHiPlane, host.outBuffer, r.outData, r.outRowBytes);
    host.deliveredOut = r.outRect;
    return noErr;
}

// Every call is counted. With --cancel-at-row N, the Nth call and every later one answer cancel.
uint8_t PLUGIN_CDECL abortProc() {
    ++host.abortCalls;
    return host.cancelAtRow && host.abortCalls >= host.cancelAtRow;
}

// Only the latest report is kept; main prints it after the start selector.
void PLUGIN_CDECL progressProc(int32_t done, int32_t total) {
    host.lastDone = done;
    host.lastTotal = total;
}

// ---- Images and the stored parameter block -------------------------------------------------

int channelsOf(const std::string& mode) {
    // Any other text gives 2, and parseOptions lets only "graya" through as that other text.
    return mode == "rgb" ? 3 : mode == "rgba" ? 4 : mode == "gray" ? 1 : 2;
}

// Converts a loaded picture to the run's mode, keeping its alpha when the mode has one.
Image convert(const Image& in, int channels) {
    Image out;
    out.width = in.width;
    out.height = in.height;
    out.channels = channels;
    out.pixels.resize(size_t(in.width) * in.height * channels);
    for (size_t i = 0; i < size_t(in.width) * in.height; ++i) {
        const uint8_t* s = &in.pixels[i * in.channels];
        uint8_t rgba[4];
        if (in.channels <= 2) rgba[0] = rgba[1] = rgba[2] = s[0];
        else std::memcpy(rgba, s, 3);
        rgba[3] = in.channels == 2 ? s[1] : in.channels == 4 ? s[3] : 255;
        uint8_t* d = &out.pixels[i * channels];
        if (channels >= 3) {
            std::memcpy(d, rgba, 3);
            if (channels == 4) d[3] = rgba[3];
        } else {
            d[0] = uint8_t((rgba[0] * 299 + rgba[1] * 587 + rgba[2] * 114) / 1000);
            if (channels == 2) d[1] = rgba[3];
        }
    }
    return out;
}

// ---- The host's handles ---------------------------------------------------------------------

// The host's own handle form: a master pointer to the data. The host remembers the size of
// every handle it made and tells it through its handle services.
std::map<Handle, int32_t> hostHandleSizes;

Handle hostHandle(const std::vector<uint8_t>& bytes) {
    auto** master = static_cast<char**>(std::calloc(1, sizeof(char*)));
    *master = static_cast<char*>(std::calloc(1, bytes.size() ? bytes.size() : 1));
    std::memcpy(*master, bytes.data(), bytes.size());
    hostHandleSizes[master] = int32_t(bytes.size());
    return master;
}

// Memory that ends where a no-access page begins, so a read or write past it faults.
uint8_t* fencedBytes(size_t size) {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    // Rounds the size up to whole pages and commits one more page to make no-access. With
    // 4096-byte pages and 536 bytes, span is 4096 and the result is base+3560, so byte 535 is the
    // last before the fence.
    const size_t page = system.dwPageSize, span = (size + page - 1) / page * page;
    auto* base = static_cast<uint8_t*>(VirtualAlloc(nullptr, span + page, MEM_COMMIT, PAGE_READWRITE));
    DWORD old;
    if (!base || !VirtualProtect(base + span, page, PAGE_NOACCESS, &old)) fail("cannot fence memory");
    return base + span - size;
}

// A handle whose master pointer and data both end at a no-access page.
Handle fencedHostHandle(const std::vector<uint8_t>& bytes) {
    auto** master = reinterpret_cast<char**>(fencedBytes(sizeof(char*)));
    *master = reinterpret_cast<char*>(fencedBytes(bytes.size()));
    std::memcpy(*master, bytes.data(), bytes.size());
    // Registered like hostHandle's handles, so handleSizeProc reports the fenced size.
    hostHandleSizes[master] = int32_t(bytes.size());
    return master;
}

// An address no memory stands behind.
Handle garbageHandle() {
    // The memory is reserved but not committed, so any access through this address faults. It is
    // not in hostHandleSizes either.
    void* reserved = VirtualAlloc(nullptr, 65536, MEM_RESERVE, PAGE_NOACCESS);
    if (!reserved) fail("cannot reserve memory");
    return static_cast<Handle>(reserved);
}

Handle PLUGIN_CDECL newHandleProc(int32_t size) {
    // A negative size gives a null handle; size 0 gives a valid empty handle.
    return size < 0 ? nullptr : hostHandle(std::vector<uint8_t>(size_t(size)));
}

void PLUGIN_CDECL disposeHandleProc(Handle handle) {
    auto found = hostHandleSizes.find(handle);
    if (found == hostHandleSizes.end()) return;
    std::free(*handle);
    std::free(handle);
    hostHandleSizes.erase(found);
}

// The size of a handle the host made; 0 for any other.
int32_t PLUGIN_CDECL handleSizeProc(Handle handle) {
    auto found = hostHandleSizes.find(handle);
    return found == hostHandleSizes.end() ? 0 : found->second;
}

HandleProcs handleServices = {1, 3, newHandleProc, disposeHandleProc, handleSizeProc};

constexpr size_t parameterBlockSize = 536;

}  // namespace

int main(int argc, char** argv) {
    // Binary mode stops the C runtime from turning each \n into \r\n.
    _setmode(_fileno(stdout), _O_BINARY);  // plain line ends, whatever the console
    Options options = parseOptions(argc, argv);

    HMODULE module = LoadLibraryA(options.module.c_str());
    if (!module) fail("cannot load " + options.module + " (error " + std::to_string(GetLastError()) + ")");
    PropertyList properties;
    if (!readPropertyList(module, properties)) fail("no filter property list in " + options.module);
    std::printf("name %s\ncategory %s\nentry %s\n", properties.name.c_str(), properties.category.c_str(),
                properties.entryPoint.c_str());
    auto entry = reinterpret_cast<PluginEntryProc>(
        reinterpret_cast<void*>(GetProcAddress(module, properties.entryPoint.c_str())));
    if (!entry) fail("the module exports no " + properties.entryPoint);

    std::string error;
    if (!options.input.empty()) {
        Image loaded;
        if (!readPng(options.input, loaded, error)) fail(error);
        host.image = convert(loaded, channelsOf(options.mode));
        // The input image decides the size; --size, if given, must match it exactly.
        if (options.width && (options.width != loaded.width || options.height != loaded.height))
            fail("--size differs from the input image");
    } else {
        host.image.width = options.width ? options.width : 640;
        host.image.height = options.height ? options.height : 480;
        host.image.channels = channelsOf(options.mode);
        // Without --input, a 640x480 image with every channel set to 255, alpha included.
        host.image.pixels.assign(size_t(host.image.width) * host.image.height * host.image.channels, 255);
    }

    FilterRecord& r = host.record;
    r.serialNumber = 0;
    r.abortProc = abortProc;
    r.progressProc = progressProc;
    r.planes = int16_t(host.image.channels);
    r.filterRect = Rect16{0, 0, int16_t(host.image.height), int16_t(host.image.width)};
    // The mode follows the channel count unless --image-mode overrides it; --planes may lower the
    // plane count below the channel count.
    r.imageMode = host.image.channels >= 3 ? plugInModeRGBColor : plugInModeGrayScale;
    if (options.imageMode != -1) r.imageMode = int16_t(options.imageMode);
    if (options.planes != -1) {
        if (options.planes > host.image.channels) fail("--planes is more than --mode has");
        r.planes = int16_t(options.planes);
    }
    // --no-handle-procs and --no-advance leave these callbacks null, for plug-ins that must cope
    // without them.
    r.handleProcs = options.handleProcs ? &handleServices : nullptr;
    r.advanceState = options.noAdvance ? nullptr : advanceState;
    host.failAdvanceAt = options.failAdvanceAt;
    host.cancelAtRow = options.cancelAtRow;

    // The stored block, handed in as a handle of the host's own: whole, fenced to a size the
    // run chooses, or an address with no memory behind it.
    std::vector<uint8_t> stored;
    if (!options.params.empty()) {
        if (FILE* f = std::fopen(options.params.c_str(), "rb")) {
            // One byte more than the block is read, so a longer file shows up as 537 bytes read
            // and fails as "or more".
            stored.resize(parameterBlockSize + 1);
            size_t got = std::fread(stored.data(), 1, stored.size(), f);
            std::fclose(f);
            if (got != parameterBlockSize)
                fail("parameter file " + options.params + " is " + std::to_string(got) +
                     (got > parameterBlockSize ? " or more" : "") + " bytes, not 536");
            stored.resize(parameterBlockSize);
        } else {
            // A missing file is not fatal, and the file is still written at the end if a whole
            // block came back.
            std::fprintf(stderr, "filterhost: no parameter file %s; the plug-in starts from its defaults\n",
                         options.params.c_str());
        }
    }
    // --garbage-params wins over --foreign-params, which wins over a plain stored block.
    if (options.garbageParams) {
        r.parameters = garbageHandle();
    } else if (options.foreignParams > 0) {
        // Cuts the block to the chosen size or pads it with 0xA5. For example, --foreign-params
        // 100 keeps the file's first 100 bytes; with no file it gives 100 bytes of 0xA5.
        stored.resize(size_t(options.foreignParams), 0xA5);
        r.parameters = fencedHostHandle(stored);
    } else if (!stored.empty()) {
        r.parameters = hostHandle(stored);
    }

    // Shared across all selectors, so a value the plug-in stores there in one call is what it sees
    // in the next.
    intptr_t data = 0;
    bool allZero = true;
    auto call = [&](int16_t selector) {
        // Preset so that a selector which never writes its result prints 32767 and makes the exit
        // status 1.
        int16_t result = 0x7FFF;
        entry(selector, &r, &data, &result);
        std::printf("selector %d result %d\n", selector, result);
        std::fflush(stdout);
        allZero = allZero && result == 0;
        return result;
    };

    if (options.about) {
        call(filterSelectorAbout);
    } else {
        // Each step needs the one before to answer 0: parameters (only with --dialog), then
        // prepare (unless --no-prepare), then start. Finish follows only a successful start.
        bool go = !options.dialog || call(filterSelectorParameters) == 0;
        if (go && options.prepare) go = call(filterSelectorPrepare) == 0;
        if (go) {
            int16_t started = call(filterSelectorStart);
            // Writes back the last tile advanceState handed out, since no later advance call
            // committed it.
            commitOutput();
            if (started == 0) call(filterSelectorFinish);
            if (host.lastTotal) std::printf("progress %d total %d\n", host.lastDone, host.lastTotal);
            // The image is written even when start failed, as long as the steps before it
            // succeeded.
            if (!options.output.empty() && !writePng(options.output, host.image, error, processorCount()))
                fail(error);
        }
    }

    // Only a whole block is stored: one of the host's own handles may be shorter.
    auto own = hostHandleSizes.find(r.parameters);
    // A handle outside the map, such as one the plug-in put there itself, is taken as whole. One
    // of the host's own shorter than 536 bytes, as with --foreign-params 100, is not written back.
    bool whole = r.parameters && !options.garbageParams &&
                 (own == hostHandleSizes.end() || own->second >= int32_t(parameterBlockSize));
    if (!options.params.empty() && whole) {
        FILE* f = std::fopen(options.params.c_str(), "wb");
        if (!f || std::fwrite(*r.parameters, 1, parameterBlockSize, f) != parameterBlockSize) fail("cannot write " + options.params);
        std::fclose(f);
    }
    // 0 only when every selector called answered 0.
    return allZero ? 0 : 1;
}
