// The factory banks, built from readable preset files: the folder of bank N holds one JSON file
// per preset, in the CLI's preset form, and the files' names in byte order give the presets'
// order in BankN.sdx.
#pragma once

#include <string>
#include <vector>

#include "data/preset_format.h"

constexpr int factoryBankCount = 5;

// The folder of factory bank number (1-5) below the presets folder: "bank1" … "bank5".
std::string factoryBankFolder(const std::string& presetsFolder, int number);

// Every *.json file of folder as a preset, its thumbnail rendered from its settings. False with a
// reason naming the file for a file that is not a preset, and for a folder without presets.
bool readPresetFolder(const std::string& folder, std::vector<PresetRecord>& presets, std::string& error);

// Writes presets as a bank file at path through the bank object. The bank appears only when every
// preset is in it; a failure leaves what was at path as it was.
bool writeBank(const std::string& path, const std::vector<PresetRecord>& presets, std::string& error);
