// Sky files in either form: the 536-byte parameter block the host keeps, byte for byte, or the
// JSON document `bank export` writes. What a file holds decides its form, not its name.
#pragma once

#include <string>

#include "data/preset_format.h"

enum class SkyForm { block, json };

struct SkyFile {
    SkyForm form = SkyForm::block;
    PresetRecord record{};  // the settings, and for JSON the preset's name; the thumbnail stays 0
    std::string thumbnail;  // the JSON's thumbnail file name
};

// False, with a reason naming the file, unless it holds exactly one block or one whole sky as
// JSON.
bool readSkyFile(const std::string& path, SkyFile& sky, std::string& error);

// The sky in the given form, staged: the file appears whole or not at all.
bool writeSkyFile(const std::string& path, const SkyFile& sky, SkyForm form, std::string& error);

// The JSON text writeSkyFile writes.
std::string skyJsonText(const SkyFile& sky);
