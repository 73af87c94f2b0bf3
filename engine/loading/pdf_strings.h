// Decoding the string tokens of a PDF: literal "(...)" and hexadecimal "<...>" strings.
#pragma once

#include <string>
#include <string_view>

namespace kolibra {

// A literal or hexadecimal string token as UTF-8 text: bytes starting with the marker FE FF are
// UTF-16BE, other bytes ISO-8859-1. Any other token comes back unchanged. Throws EKolibraError
// for a hexadecimal string with a non-hex digit.
std::string DecodePdfString(std::string_view token);

// The content of a literal string (without its parentheses) with the backslash escapes
// resolved, octal ones included ("\\055" gives "-"; writers such as PDF libraries in Python
// escape every "-" and "." of a file name that way).
std::string UnescapePdfLiteral(std::string_view s);

// The bytes of a hexadecimal string token, with or without its angle brackets. White space is
// skipped and a final odd digit ignored; any other non-hex character throws EKolibraError.
std::string HexToBytes(std::string_view token);

}  // namespace kolibra
