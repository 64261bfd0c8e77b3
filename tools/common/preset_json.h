// Presets as JSON documents for export and import: every field of the record by the parameter
// block's own names, the name as UTF-8, and the thumbnail as the name of a PNG file beside it.
// An empty thumbnail name means the preset brings no picture: the importer renders one from the
// parameters, as the plug-in does when it stores the current settings (the factory presets are
// kept that way, so that their pictures always match their settings).
#pragma once

#include <istream>
#include <string>

#include <nlohmann/json.hpp>

#include "data/preset_format.h"

nlohmann::json presetToJson(const PresetRecord& record, const std::string& thumbnailName);

// Reads a document from untrusted text: false with a reason for text that is not JSON or nests
// deeper than any preset does (a deep nest would otherwise exhaust the stack later on).
bool parsePresetJson(std::istream& in, nlohmann::json& document, std::string& error);

// Fills record from a document presetToJson wrote (the thumbnail's pixels stay zero; its file
// name goes to thumbnailName). False with a reason naming the field for anything else: a field
// missing or unknown, an integer that is not whole or outside its field's range, a name a bank
// cannot hold.
bool jsonToPreset(const nlohmann::json& document, PresetRecord& record, std::string& thumbnailName,
                  std::string& error);
