// Taking the invoice out of a ZUGFeRD / Factur-X PDF. The PDF is not parsed: a scan of its raw
// bytes finds the file specifications, follows the /EF reference of the one named
// "factur-x.xml" to the embedded file's stream and inflates it when it is FlateDecode-compressed.
// Cross-reference tables, object streams and encryption are not looked at, so an invoice
// inside a compressed object stream or an encrypted file is not found.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "loading/pdf_strings.h"

namespace kolibra {

// The names an embedded invoice goes by, best first (compared ignoring ASCII case).
const std::vector<std::string_view>& EmbeddedInvoiceNames();

// The embedded invoice of a PDF held in memory, or nothing when no file specification with an
// invoice name leads to a stream that can be cut out. aName receives the embedded file's name
// (UTF-8) when bytes come back and is emptied otherwise. Throws EKolibraError with a German
// message for a broken hexadecimal name and for a stream that cannot be inflated or would
// inflate to more than 256 MiB.
std::optional<std::string> ExtractEmbeddedInvoice(std::string_view aPdf, std::string& aName);

// The same for a file; reading errors throw EKolibraError as well.
std::optional<std::string> ExtractEmbeddedInvoiceFromFile(const std::string& aFileName,
                                                          std::string& aName);

}  // namespace kolibra
