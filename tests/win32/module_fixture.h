// Loads private copies of the built plug-in, each in a folder of its own, so a test controls
// what the module finds beside it.
#pragma once

#include <windows.h>

#include <string>

#include "host/plugin_interface.h"

struct ModuleCopy {
    std::string folder;  // with trailing backslash
    std::string path;
    HMODULE module = nullptr;
    PluginEntryProc entry = nullptr;

    // Copies the module into a fresh folder; withDataFolder/withDataFile create ZK\ZKX.DTA.
    static ModuleCopy make(bool withDataFolder, bool withDataFile);
    bool load();
    void unload();
    void addDataFolder() const;
    void addDataFile() const;
};

std::string builtModulePath();
std::string artifactPath(const std::string& name);

// Saves what the window shows as a BMP file: all of it, its client area, or a screen rectangle.
bool saveWindowPicture(HWND window, const std::string& path);
bool saveClientPicture(HWND window, const std::string& path);
bool saveScreenPicture(RECT screenRect, const std::string& path);
