/*
 * Makes and removes private copies of the built plug-in, each in its own temporary folder, and
 * saves screen areas as BMP files for test artifacts. ModuleCopy::make creates the folder and
 * copies the module into it. load binds the exported entry point, and unload frees the module
 * before deleting the whole folder. The picture functions turn a window or its client area into a
 * screen rectangle and copy it out through a DIB section.
 */
#include "module_fixture.h"

#include <cstdio>
#include <vector>

#include "draw/gdi_scope_win32.h"

namespace {
int copies = 0;

// Expects folder to end in a backslash; it recurses into subfolders, then removes the folder
// itself once it is empty.
void removeTree(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) removeTree(folder + name + "\\");
            else DeleteFileA((folder + name).c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}
}  // namespace

std::string builtModulePath() { return std::string(AURELIND_DIST_DIR) + "\\Aurelind.8bf"; }

std::string artifactPath(const std::string& name) {
    std::string folder = AURELIND_ARTIFACT_DIR;
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder + "\\" + name;
}

ModuleCopy ModuleCopy::make(bool withDataFolder, bool withDataFile) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    ModuleCopy copy;
    // The process id keeps concurrent test processes apart and the counter keeps copies within one
    // process apart; for example, the second copy made in process 1234 gets the folder ending
    // -1234-2.
    copy.folder = std::string(temp) + "aurelind-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                  std::to_string(++copies) + "\\";
    removeTree(copy.folder);  // a folder left by an earlier process with the same id
    CreateDirectoryA(copy.folder.c_str(), nullptr);
    // A distinct file name per copy, so the loader never hands back an earlier instance.
    copy.path = copy.folder + "Aurelind" + std::to_string(copies) + ".8bf";
    CopyFileA(builtModulePath().c_str(), copy.path.c_str(), FALSE);
    if (withDataFolder) copy.addDataFolder();
    if (withDataFile) copy.addDataFile();
    return copy;
}

void ModuleCopy::addDataFolder() const { CreateDirectoryA((folder + "ZK").c_str(), nullptr); }

void ModuleCopy::addDataFile() const {
    addDataFolder();
    std::string source = std::string(AURELIND_DIST_DIR) + "\\ZK\\ZKX.DTA";
    std::string target = folder + "ZK\\ZKX.DTA";
    if (!CopyFileA(source.c_str(), target.c_str(), FALSE)) {
        // Without a built data file an empty one still satisfies the installation check.
        FILE* f = std::fopen(target.c_str(), "wb");
        if (f) std::fclose(f);
    }
}

bool ModuleCopy::load() {
    module = LoadLibraryA(path.c_str());
    if (!module) return false;
    entry = reinterpret_cast<PluginEntryProc>(reinterpret_cast<void*>(GetProcAddress(module, "ENTRYPOINT")));
    return entry != nullptr;
}

void ModuleCopy::unload() {
    // The module is freed before its folder is removed, because Windows does not let a loaded
    // module's file be deleted.
    if (module) FreeLibrary(module);
    module = nullptr;
    entry = nullptr;
    removeTree(folder);
}

bool saveWindowPicture(HWND window, const std::string& path) {
    RECT r;
    if (!GetWindowRect(window, &r)) return false;
    return saveScreenPicture(r, path);
}

bool saveClientPicture(HWND window, const std::string& path) {
    RECT r;
    if (!GetClientRect(window, &r)) return false;
    // Converts the client rectangle's two corners to screen coordinates, which saveScreenPicture
    // copies from.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return saveScreenPicture(r, path);
}

bool saveScreenPicture(RECT r, const std::string& path) {
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (width <= 0 || height <= 0) return false;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    // Each 24-bit row is padded to a multiple of 4 bytes; for example, width 5 gives 15 bytes,
    // rounded up to 16.
    const DWORD rowBytes = (width * 3 + 3) & ~3u, imageBytes = rowBytes * height;
    info.bmiHeader = bitmapInfoHeader(width, height, 24, imageBytes);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    // Completes any batched GDI drawing into the DIB before its bits are read directly.
    GdiFlush();
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    // The pixels follow the two headers directly, with no colour table at 24 bits.
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    file.bfSize = file.bfOffBits + imageBytes;
    bool written = false;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        written = std::fwrite(&file, sizeof file, 1, f) == 1 &&
                  std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, f) == 1 &&
                  std::fwrite(bits, 1, imageBytes, f) == imageBytes;
        std::fclose(f);
    }
    // The DIB is selected out before it is deleted, and the DCs are then freed.
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return written;
}
