// The one reading of whole numbers for the CLI: command-line arguments and the integer fields of
// preset files alike, so that "-0", "+3", " 7" or "1e3" mean the same wherever they appear.
#pragma once

#include <cstdint>
#include <string>

// Decimal digits, with a leading '-' only when min is negative: no '+', no blanks, nothing after
// the digits. False when text is anything else or lies outside [min, max]; error then reads
// "<what> must be a whole number from <min> to <max>, not '<text>'".
bool parseInteger(const std::string& what, const std::string& text, int64_t min, int64_t max,
                  int64_t& value, std::string& error);
