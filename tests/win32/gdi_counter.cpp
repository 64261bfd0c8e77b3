/*
 * Tracks live GDI objects and device contexts by patching this executable's own import table so
 * that the listed create, delete and release functions go through counting wrappers. Create
 * wrappers call the saved real function and add a non-null result to a shared set. Delete and
 * release wrappers erase the handle, then call the real function. GdiCounter installs the
 * redirection once per process, empties the set and turns counting on, and its destructor turns
 * counting off. Calls made through other modules' imports are never seen.
 */
#include "gdi_counter.h"

#include <windows.h>

#include <cstring>
#include <mutex>
#include <set>

namespace {

std::mutex guard;
// A set, so a handle returned twice, such as an own-DC window's DC, is held once.
std::set<void*> live;
bool counting = false;

// A null result means the creation failed and is not counted, and handles made while counting is
// off are never recorded.
void created(void* handle) {
    if (!handle) return;
    std::lock_guard<std::mutex> lock(guard);
    if (counting) live.insert(handle);
}

// Erasing a handle that was never recorded, such as one made before the counter started, leaves
// the set unchanged, so stray deletions cannot lower the count.
void gone(void* handle) {
    std::lock_guard<std::mutex> lock(guard);
    live.erase(handle);
}

// The real functions, taken from the import table before it is redirected.
struct Real {
    // Each field is filled by redirectImports from the slot it overwrites. A function this
    // executable never imports keeps a null field, but its wrapper is then never installed, so
    // nothing calls it.
    decltype(&CreateSolidBrush) createSolidBrush;
    decltype(&CreatePen) createPen;
    decltype(&CreateFontA) createFontA;
    decltype(&CreateFontIndirectA) createFontIndirectA;
    decltype(&CreateCompatibleDC) createCompatibleDC;
    decltype(&CreateCompatibleBitmap) createCompatibleBitmap;
    decltype(&CreateDIBitmap) createDIBitmap;
    decltype(&CreateDIBSection) createDIBSection;
    decltype(&CreatePalette) createPalette;
    decltype(&CreateRectRgn) createRectRgn;
    decltype(&CreateEllipticRgn) createEllipticRgn;
    decltype(&GetDC) getDC;
    decltype(&DeleteObject) deleteObject;
    decltype(&DeleteDC) deleteDC;
    decltype(&ReleaseDC) releaseDC;
} real;

HBRUSH WINAPI countSolidBrush(COLORREF c) { HBRUSH h = real.createSolidBrush(c); created(h); return h; }
HPEN WINAPI countPen(int s, int w, COLORREF c) { HPEN h = real.createPen(s, w, c); created(h); return h; }
HFONT WINAPI countFontA(int a, int b, int c, int d, int e, DWORD f, DWORD g, DWORD h2, DWORD i, DWORD j,
                        DWORD k, DWORD l, DWORD m, LPCSTR n) {
    HFONT h = real.createFontA(a, b, c, d, e, f, g, h2, i, j, k, l, m, n);
    created(h);
    return h;
}
HFONT WINAPI countFontIndirectA(const LOGFONTA* f) { HFONT h = real.createFontIndirectA(f); created(h); return h; }
HDC WINAPI countCompatibleDC(HDC dc) { HDC h = real.createCompatibleDC(dc); created(h); return h; }
HBITMAP WINAPI countCompatibleBitmap(HDC dc, int w, int h2) {
    HBITMAP h = real.createCompatibleBitmap(dc, w, h2);
    created(h);
    return h;
}
HBITMAP WINAPI countDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                             const BITMAPINFO* info, UINT usage) {
    HBITMAP h = real.createDIBitmap(dc, header, init, bits, info, usage);
    created(h);
    return h;
}
HBITMAP WINAPI countDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                               DWORD offset) {
    HBITMAP h = real.createDIBSection(dc, info, usage, bits, section, offset);
    created(h);
    return h;
}
HPALETTE WINAPI countPalette(const LOGPALETTE* p) { HPALETTE h = real.createPalette(p); created(h); return h; }
HRGN WINAPI countRectRgn(int a, int b, int c, int d) { HRGN h = real.createRectRgn(a, b, c, d); created(h); return h; }
HRGN WINAPI countEllipticRgn(int a, int b, int c, int d) {
    HRGN h = real.createEllipticRgn(a, b, c, d);
    created(h);
    return h;
}
// Own-DC windows hand out the same DC again and again: a DC counts once, until released.
HDC WINAPI countGetDC(HWND w) { HDC h = real.getDC(w); created(h); return h; }
// The handle leaves the set before the real call frees it, so a value another thread gets back
// right after the free is not erased; the same order holds in the two wrappers below.
BOOL WINAPI countDeleteObject(HGDIOBJ h) { gone(h); return real.deleteObject(h); }
BOOL WINAPI countDeleteDC(HDC h) { gone(h); return real.deleteDC(h); }
int WINAPI countReleaseDC(HWND w, HDC h) { gone(h); return real.releaseDC(w, h); }

struct Redirect {
    const char* name;
    void* wrapper;
    void** original;
};

// Points this program's import of each named function at its wrapper.
void redirectImports() {
    const Redirect redirects[] = {
        {"CreateSolidBrush", (void*)countSolidBrush, (void**)&real.createSolidBrush},
        {"CreatePen", (void*)countPen, (void**)&real.createPen},
        {"CreateFontA", (void*)countFontA, (void**)&real.createFontA},
        {"CreateFontIndirectA", (void*)countFontIndirectA, (void**)&real.createFontIndirectA},
        {"CreateCompatibleDC", (void*)countCompatibleDC, (void**)&real.createCompatibleDC},
        {"CreateCompatibleBitmap", (void*)countCompatibleBitmap, (void**)&real.createCompatibleBitmap},
        {"CreateDIBitmap", (void*)countDIBitmap, (void**)&real.createDIBitmap},
        {"CreateDIBSection", (void*)countDIBSection, (void**)&real.createDIBSection},
        {"CreatePalette", (void*)countPalette, (void**)&real.createPalette},
        {"CreateRectRgn", (void*)countRectRgn, (void**)&real.createRectRgn},
        {"CreateEllipticRgn", (void*)countEllipticRgn, (void**)&real.createEllipticRgn},
        {"GetDC", (void*)countGetDC, (void**)&real.getDC},
        {"DeleteObject", (void*)countDeleteObject, (void**)&real.deleteObject},
        {"DeleteDC", (void*)countDeleteDC, (void**)&real.deleteDC},
        {"ReleaseDC", (void*)countReleaseDC, (void**)&real.releaseDC},
    };
    // The DOS header's e_lfanew leads to the NT headers, whose import directory holds one
    // descriptor per imported module; the array ends with a zero Name.
    auto* base = reinterpret_cast<uint8_t*>(GetModuleHandleA(nullptr));
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    auto* module = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
    for (; module->Name; ++module) {
        // OriginalFirstThunk names each import and FirstThunk holds the address the loader bound
        // for it, so the two arrays are walked in step until a zero entry.
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // Ordinal imports carry no name to compare, so they always stay direct.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            for (const Redirect& r : redirects) {
                if (std::strcmp(reinterpret_cast<const char*>(byName->Name), r.name) != 0) continue;
                DWORD old;
                // Import slots may be read-only, so the slot is made writable for the swap and its
                // earlier protection is restored afterwards.
                VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &old);
                *r.original = reinterpret_cast<void*>(slots->u1.Function);
                slots->u1.Function = reinterpret_cast<uintptr_t>(r.wrapper);
                VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, old, &old);
            }
        }
    }
}

}  // namespace

GdiCounter::GdiCounter() {
    // A second patch would save the wrappers themselves as the real functions and make each
    // wrapper call itself, so installation runs once however many counters are made.
    static std::once_flag installed;
    std::call_once(installed, redirectImports);
    std::lock_guard<std::mutex> lock(guard);
    live.clear();
    counting = true;
}

GdiCounter::~GdiCounter() {
    std::lock_guard<std::mutex> lock(guard);
    counting = false;
    live.clear();
}

// For example, a brush, a pen, a screen DC and a memory DC give 4; deleting the brush and the
// memory DC and releasing the screen DC leaves 1.
size_t GdiCounter::alive() const {
    std::lock_guard<std::mutex> lock(guard);
    return live.size();
}
