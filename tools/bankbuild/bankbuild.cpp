// bankbuild PRESETS OUT [SHEETS]: writes the factory banks Bank1.sdx … Bank5.sdx into the folder
// OUT from the preset files in PRESETS/bank1 … bank5, and, given SHEETS, a contact sheet of each
// bank there (bank1.png … bank5.png).
#include <cstdio>
#include <string>
#include <vector>

#include "contact_sheet.h"
#include "data/preset_bank.h"
#include "factory_banks.h"
#include "png_file.h"

// Four a row, as the browser pages them, and wide enough for the names.
constexpr int sheetColumns = 4, sheetCellWidth = 150;

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fputs("usage: bankbuild PRESETS OUT [SHEETS]\n", stderr);
        return 2;
    }
    const std::string out = argv[2];
    for (int number = 1; number <= factoryBankCount; ++number) {
        std::vector<PresetRecord> presets;
        std::string error;
        const bool built = readPresetFolder(factoryBankFolder(argv[1], number), presets, error) &&
                           writeBank(out + "/" + bankFileName(number - 1), presets, error) &&
                           (argc == 3 || writePng(std::string(argv[3]) + "/bank" + std::to_string(number) + ".png",
                                                  contactSheet(presets, sheetColumns, sheetCellWidth), error));
        if (!built) {
            std::fprintf(stderr, "bankbuild: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
