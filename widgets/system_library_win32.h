// A system library loaded for the one call that needs it. The colour chooser's and the help
// program's libraries bring the common controls and the shell with them; importing them made
// every filter run, dialog or not, load them first (some 50 to 150 ms under Wine).
#pragma once

#include <windows.h>

class SystemLibrary {
public:
    explicit SystemLibrary(const char* name) : module_(LoadLibraryA(name)) {}
    ~SystemLibrary() {
        if (module_) FreeLibrary(module_);
    }
    SystemLibrary(const SystemLibrary&) = delete;
    SystemLibrary& operator=(const SystemLibrary&) = delete;

    // The named function as Function, or null when the library or the function is missing.
    template <typename Function>
    Function function(const char* name) const {
        return module_ ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module_, name)))
                       : nullptr;
    }

private:
    HMODULE module_;
};
