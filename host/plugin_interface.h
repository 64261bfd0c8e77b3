// The host interface of a filter plug-in: the filter record, selector codes, result codes and
// callback types, written from what this plug-in and our test host use. The 32-bit layout is the
// one real hosts use, so every field's offset is pinned below; the bytes in between belong to
// the host and are declared as reserved space of exactly the right size.
#pragma once

#include <cstdint>

#if defined(_WIN32)
#define PLUGIN_CDECL __cdecl
#else
#define PLUGIN_CDECL
#endif

using Handle = char**;  // the address of a master pointer to the data
using Fixed = int32_t;  // 16.16 fixed point

enum : int16_t {
    filterSelectorAbout = 0,
    filterSelectorParameters = 1,
    filterSelectorPrepare = 2,
    filterSelectorStart = 3,
    filterSelectorContinue = 4,
    filterSelectorFinish = 5,
};

enum : int16_t {
    noErr = 0,
    filterDialogCanceled = 1,  // also: host without advanceState at start
    installationIncomplete = -50,
    memFullErr = -108,
    userCanceledErr = -128,
    filterBadParameters = -30100,
    filterBadMode = -30101,
};

enum : int16_t {
    plugInModeBitmap = 0,
    plugInModeGrayScale = 1,
    plugInModeIndexedColor = 2,
    plugInModeRGBColor = 3,
    plugInModeCMYKColor = 4,
    plugInModeHSLColor = 5,
    plugInModeHSBColor = 6,
    plugInModeMultichannel = 7,
    plugInModeDuotone = 8,
    plugInModeLabColor = 9,
};

using TestAbortProc = uint8_t(PLUGIN_CDECL*)(void);
using ProgressProc = void(PLUGIN_CDECL*)(int32_t done, int32_t total);
using AdvanceStateProc = int16_t(PLUGIN_CDECL*)(void);
using NewHandleProc = Handle(PLUGIN_CDECL*)(int32_t size);
using DisposeHandleProc = void(PLUGIN_CDECL*)(Handle handle);
using GetHandleSizeProc = int32_t(PLUGIN_CDECL*)(Handle handle);

// The first of the host's handle services. The plug-in uses only the size query, to learn how
// much of a handle the host made may be read.
struct HandleProcs {
    int16_t handleProcsVersion;
    int16_t numHandleProcs;
    NewHandleProc newProc;
    DisposeHandleProc disposeProc;
    GetHandleSizeProc getSizeProc;  // the third service
};
constexpr int16_t handleProcsWithSize = 3;

struct Rect16 {
    int16_t top, left, bottom, right;
};

#pragma pack(push, 4)
struct FilterRecord {
    int32_t serialNumber;          //   0
    TestAbortProc abortProc;       //   4
    ProgressProc progressProc;     //   8
    Handle parameters;             //  12
    uint8_t hostReserved16[4];     //  16 image size
    int16_t planes;                //  20
    Rect16 filterRect;             //  22
    uint8_t hostReserved30[18];    //  30 colours, maxSpace
    int32_t bufferSpace;           //  48
    Rect16 inRect;                 //  52
    int16_t inLoPlane;             //  60
    int16_t inHiPlane;             //  62
    Rect16 outRect;                //  64
    int16_t outLoPlane;            //  72
    int16_t outHiPlane;            //  74
    void* inData;                  //  76
    int32_t inRowBytes;            //  80
    void* outData;                 //  84
    int32_t outRowBytes;           //  88
    uint8_t isFloating;            //  92
    uint8_t haveMask;              //  93
    uint8_t autoMask;              //  94
    uint8_t hostReserved95;        //  95
    Rect16 maskRect;               //  96
    uint8_t hostReserved104[24];   // 104 mask buffer, colours
    int16_t imageMode;             // 128
    uint8_t hostReserved130[78];   // 130 resolution, monitor, host proc tables
    HandleProcs* handleProcs;      // 208
    uint8_t hostReserved212[12];   // 212 layout wishes, filter case
    AdvanceStateProc advanceState; // 224
    uint8_t hostReserved228[20];   // 228
    Fixed inputRate;               // 248
    Fixed maskRate;                // 252
    uint8_t hostReserved256[256];  // 256 later fields this plug-in never reads
};
#pragma pack(pop)

#if UINTPTR_MAX == 0xFFFFFFFFu
#include <cstddef>
static_assert(offsetof(FilterRecord, abortProc) == 4);
static_assert(offsetof(FilterRecord, progressProc) == 8);
static_assert(offsetof(FilterRecord, parameters) == 12);
static_assert(offsetof(FilterRecord, planes) == 20);
static_assert(offsetof(FilterRecord, filterRect) == 22);
static_assert(offsetof(FilterRecord, bufferSpace) == 48);
static_assert(offsetof(FilterRecord, inRect) == 52);
static_assert(offsetof(FilterRecord, inLoPlane) == 60);
static_assert(offsetof(FilterRecord, inHiPlane) == 62);
static_assert(offsetof(FilterRecord, outRect) == 64);
static_assert(offsetof(FilterRecord, outLoPlane) == 72);
static_assert(offsetof(FilterRecord, outHiPlane) == 74);
static_assert(offsetof(FilterRecord, inData) == 76);
static_assert(offsetof(FilterRecord, inRowBytes) == 80);
static_assert(offsetof(FilterRecord, outData) == 84);
static_assert(offsetof(FilterRecord, outRowBytes) == 88);
static_assert(offsetof(FilterRecord, haveMask) == 93);
static_assert(offsetof(FilterRecord, maskRect) == 96);
static_assert(offsetof(FilterRecord, imageMode) == 128);
static_assert(offsetof(FilterRecord, handleProcs) == 208);
static_assert(offsetof(FilterRecord, advanceState) == 224);
static_assert(offsetof(HandleProcs, getSizeProc) == 12);
static_assert(offsetof(FilterRecord, inputRate) == 248);
static_assert(offsetof(FilterRecord, maskRate) == 252);
#endif

// The module's single export.
using PluginEntryProc = void(PLUGIN_CDECL*)(int16_t selector, FilterRecord* filterRecord,
                                            intptr_t* data, int16_t* result);
