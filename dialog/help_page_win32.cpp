/*
 * Finds the program that the system associates with the help page, using FindExecutableA looked up
 * in shell32 at run time, and launches it on the page's full path.
 */
#include "dialog/help_page_win32.h"

#include <windows.h>

#include "base/data_folder.h"
#include "dialog/help_command_line.h"
#include "widgets/system_library_win32.h"

void openHelpPage() {
    const SystemLibrary library("shell32.dll");
    const auto findExecutable = library.function<HINSTANCE(WINAPI*)(LPCSTR, LPCSTR, LPSTR)>("FindExecutableA");
    if (!findExecutable) return;
    char program[MAX_PATH] = {};
    const INT_PTR found = reinterpret_cast<INT_PTR>(findExecutable(helpPageName, dataFolderPath().c_str(), program));
    // FindExecutableA reports failure as 32 or less; an empty program name is treated the same.
    if (found <= 32 || program[0] == 0) return;
    const std::string command = helpCommandLine(program, dataFilePath(helpPageName));
    WinExec(command.c_str(), SW_SHOWNORMAL);
}
