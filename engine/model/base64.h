// Base64 decoding of embedded attachments.
#pragma once

#include <string>
#include <string_view>

namespace kolibra {

// Decodes standard Base64; whitespace is skipped. Returns false at the first character that is
// not Base64, with what was decoded before it in out.
bool DecodeBase64(std::string_view text, std::string& out);

}  // namespace kolibra
