// What the program asks of the desktop: opening files and web addresses, a private folder for the
// files it writes on its own, and safe names for them.
#pragma once

#include <string>
#include <string_view>

namespace kolibra {

// Opens a path or web address with the program the desktop associates with it. Blank text does
// nothing; a failure of the desktop is ignored.
void ShellOpen(const std::string& text);

// Reduces a name taken from an invoice to a plain file name: no folder parts, no "..", no
// control characters, nothing a file system rejects; an empty result becomes "anhang.bin".
std::string SanitizeAttachmentName(std::string_view name);

// Whether opening a file of this name could run code instead of showing it (scripts, programs,
// desktop launchers). Such attachments are saved but not opened.
bool IsExecutableFileName(std::string_view name);

// The run's private folder under the user's temporary folder (created on first use, mode 0700).
// Throws EKolibraError when it cannot be created.
const std::string& PrivateTempDir();

// Writes bytes into folder under name without following links and without touching an existing
// file: a name that is taken gets " (2)", " (3)", ... before its extension. The content goes to a
// temporary file first, so no half-written file remains. Returns the full path.
std::string WriteNewFile(const std::string& folder, const std::string& name,
                         std::string_view bytes);

}  // namespace kolibra
