#include "dialog/help_page_win32.h"

#include <windows.h>
#include <shellapi.h>

#include "base/data_folder.h"
#include "dialog/help_command_line.h"

void openHelpPage() {
    char program[MAX_PATH] = {};
    const INT_PTR found = reinterpret_cast<INT_PTR>(
        FindExecutableA(helpPageName, dataFolderPath().c_str(), program));
    if (found <= 32 || program[0] == 0) return;
    const std::string command = helpCommandLine(program, dataFilePath(helpPageName));
    WinExec(command.c_str(), SW_SHOWNORMAL);
}
