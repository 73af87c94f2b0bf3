// The program-wide number format: German, fixed, whatever the process locale.
#pragma once

#include <string>
#include <string_view>

namespace kolibra {

// Reads a number written with a decimal comma ("1,25", "-3", "1,5E3"); no thousands
// separators, surrounding blanks allowed. False for anything else, a point included.
bool TryStrToFloatDE(std::string_view text, double& value);

// General form with at most 15 significant digits and a decimal comma ("1,25", "50").
std::string FloatToStrDE(double value);

// Fixed form with the given decimals, decimal comma and thousands points ("1.234,50").
std::string FormatFloatDE(double value, int decimals, bool thousands = true);

}  // namespace kolibra
