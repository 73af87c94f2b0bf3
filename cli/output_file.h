// Writing a result file so that a failure never leaves a half-written file behind.
#pragma once

#include <string>
#include <string_view>

namespace kolibra::cli {

// Writes aBytes to a temporary file in aPath's folder and renames it to aPath, replacing an
// older file. Throws EKolibraError with a German message; the temporary file is removed then.
void WriteFileReplacing(const std::string& aPath, std::string_view aBytes);

}  // namespace kolibra::cli
