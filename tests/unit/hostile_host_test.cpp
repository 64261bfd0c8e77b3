// What the module does with what a careless or hostile host hands in: parameter handles it did
// not make, blocks that cannot be stored ones, and images it cannot render.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "base/sky_parameters.h"
#include "host/parameter_handle.h"
#include "host/plugin_handle.h"
#include "host/selectors.h"

namespace {

// A handle of the host's own: a master pointer to bytes the host owns, with its size told
// through the host's handle services when the case offers them.
struct HostHandle {
    std::vector<uint8_t> bytes;
    char* master = nullptr;
    Handle handle() {
        master = reinterpret_cast<char*>(bytes.data());
        return &master;
    }
};

int32_t toldSize = 0;
int32_t PLUGIN_CDECL tellSize(Handle) { return toldSize; }

std::vector<uint8_t> blockBytes(const SkyParameters& block, size_t size) {
    std::vector<uint8_t> bytes(size, 0xA5);
    std::memcpy(bytes.data(), &block, std::min(size, sizeof block));
    return bytes;
}

SkyParameters edited() {
    SkyParameters block = defaultParameters();
    block.seed = 777;
    block.cameraPitch = 1e34f;  // extreme but storable
    return block;
}

TEST(StoredBlock, VersionAndFiniteFloatsDecide) {
    EXPECT_TRUE(isStoredBlock(defaultParameters()));
    EXPECT_TRUE(isStoredBlock(edited()));
    SkyParameters wrongVersion = defaultParameters();
    wrongVersion.version = 2;
    SkyParameters nanColour = defaultParameters();
    nanColour.layers[3].layerColor.blue = NAN;
    SkyParameters infinitePitch = defaultParameters();
    infinitePitch.cameraPitch = INFINITY;
    for (const SkyParameters* block : {&wrongVersion, &nanColour, &infinitePitch})
        EXPECT_FALSE(isStoredBlock(*block));
}

TEST(AdoptParameters, ForeignHandlesAreReadOnlyWhenWholeAndNeverWritten) {
    struct Case {
        const char* name;
        size_t size;         // bytes the host's handle really has
        bool offersSize;     // the host's handle services tell the size
        SkyParameters block;  // what the host's bytes begin with
        bool copied;         // the module's new handle holds the host's block, else defaults
    };
    SkyParameters random;
    std::memset(&random, 0x7F, sizeof random);  // version 0x7F7F7F7F, floats NaN
    const Case cases[] = {
        {"whole block, size told", 536, true, edited(), true},
        {"larger handle, size told", 1000, true, edited(), true},
        {"whole block, size unknown", 536, false, edited(), false},
        {"8-byte handle", 8, true, edited(), false},
        {"100-byte handle", 100, true, edited(), false},
        {"random bytes", 536, true, random, false},
    };
    HandleProcs procs{};
    procs.numHandleProcs = 8;
    procs.getSizeProc = tellSize;
    for (const Case& c : cases) {
        HostHandle host{blockBytes(c.block, c.size)};
        const std::vector<uint8_t> before = host.bytes;
        FilterRecord record{};
        record.handleProcs = c.offersSize ? &procs : nullptr;
        toldSize = int32_t(c.size);
        Handle foreign = host.handle();
        record.parameters = foreign;
        ASSERT_TRUE(adoptParameters(record)) << c.name;
        const Handle adopted = record.parameters;  // the record is packed: no references into it
        ASSERT_NE(adopted, foreign) << c.name << ": the module works on a handle of its own";
        EXPECT_EQ(reinterpret_cast<PluginHandle*>(adopted)->tag, pluginHandleTag) << c.name;
        const SkyParameters expected = c.copied ? c.block : defaultParameters();
        EXPECT_EQ(std::memcmp(&parameterBlock(record), &expected, sizeof expected), 0) << c.name;
        EXPECT_EQ(host.bytes, before) << c.name << ": the host's handle is never written";
    }
}

TEST(AdoptParameters, OwnHandlesAreKeptByteForByteUnlessNoStoredBlock) {
    SkyParameters broken = edited();
    broken.version = 0;
    const struct {
        SkyParameters block;
        SkyParameters expected;
    } cases[] = {{edited(), edited()}, {broken, defaultParameters()}};
    for (const auto& c : cases) {
        FilterRecord record{};
        Handle own = newHandle(sizeof(SkyParameters));
        std::memcpy(*own, &c.block, sizeof c.block);
        record.parameters = own;
        ASSERT_TRUE(adoptParameters(record));
        const Handle kept = record.parameters;
        EXPECT_EQ(kept, own);
        EXPECT_EQ(std::memcmp(*own, &c.expected, sizeof c.expected), 0);
    }
}

TEST(AdoptParameters, ATaggedHandleOverAShortBlockIsNotTheModulesOwn) {
    // A master record that carries the tag over memory the allocator does not know as a
    // whole block: treated as foreign, so neither read nor written.
    std::vector<uint8_t> data = blockBytes(edited(), 100);
    PluginHandle forged{data.data(), pluginHandleTag};
    FilterRecord record{};
    record.parameters = reinterpret_cast<Handle>(&forged);
    ASSERT_TRUE(adoptParameters(record));
    const Handle adopted = record.parameters;
    EXPECT_NE(adopted, reinterpret_cast<Handle>(&forged));
    const SkyParameters defaults = defaultParameters();
    EXPECT_EQ(std::memcmp(*adopted, &defaults, sizeof defaults), 0);
}

TEST(ImageModes, OnlyRgbAndGrayWithTheirPlanesAreRendered) {
    const struct {
        int16_t mode;
        int16_t planes;
        bool renderable;
    } cases[] = {
        {plugInModeRGBColor, 3, true},       {plugInModeRGBColor, 4, true},
        {plugInModeGrayScale, 1, true},      {plugInModeGrayScale, 2, true},
        {plugInModeRGBColor, 2, false},      {plugInModeGrayScale, 0, false},
        {plugInModeBitmap, 1, false},        {plugInModeIndexedColor, 3, false},
        {plugInModeCMYKColor, 4, false},     {plugInModeLabColor, 3, false},
        {plugInModeMultichannel, 3, false},  {plugInModeDuotone, 1, false},
        {plugInModeHSLColor, 3, false},      {77, 3, false},
    };
    for (const auto& c : cases) {
        for (int16_t selector : {filterSelectorPrepare, filterSelectorStart}) {
            FilterRecord record{};
            record.imageMode = c.mode;
            record.planes = c.planes;
            record.bufferSpace = 1234;
            record.filterRect = Rect16{0, 0, 2, 2};
            PluginGlobals globals{0, &record, 0, 0};
            runSelector(selector, globals, nullptr);
            const char* what = selector == filterSelectorPrepare ? "prepare" : "start";
            const Handle parameters = record.parameters;
            const int32_t bufferSpace = record.bufferSpace;
            if (c.renderable) {
                // Start without advanceState answers 1, after the block was made.
                EXPECT_EQ(globals.result, selector == filterSelectorPrepare ? 0 : 1) << what << " mode " << c.mode;
                EXPECT_NE(parameters, nullptr);
            } else {
                EXPECT_EQ(globals.result, filterBadMode) << what << " mode " << c.mode << ", " << c.planes << " planes";
                EXPECT_EQ(parameters, nullptr) << "nothing is written";
                EXPECT_EQ(bufferSpace, 1234);
            }
        }
    }
}

}  // namespace
