// Taking the invoice out of a ZUGFeRD / Factur-X / XRechnung PDF, under the best of
// EmbeddedInvoiceNames().
//
// First a scan of the raw bytes, which does not parse the PDF: it finds the file
// specifications, follows the /EF reference of one with an invoice name to the embedded file's
// stream and inflates it when it is FlateDecode-compressed; a stream behind any other filter is
// passed over. Unless that finds "factur-x.xml", the PDF is then parsed (TPdfStructure), which
// also reaches object streams, name trees with /Kids, other forms of /EF, the other filters and
// encrypted files that open without a password; a better name found there wins, an equal one
// leaves the scan's result. A file changed by incremental updates is parsed first, so that the
// objects of its newest revision count, not those an update replaced.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "loading/invoice_names.h"
#include "loading/pdf_strings.h"

namespace kolibra {

// Said where an incremental update of the PDF replaced the invoice it first held.
inline constexpr const char* kRechnungGeaendert =
    "Die Rechnung wurde nach dem Erstellen der PDF-Datei geändert.";

// The embedded invoice of a PDF held in memory, or nothing when neither look finds a file with
// an invoice name and a stream. aName receives the embedded file's name (UTF-8) when bytes come
// back and is emptied otherwise. Throws EKolibraError with a German message for a broken
// hexadecimal name, for an invoice stream that cannot be decoded (damaged, or an unknown
// filter) or would decode to more than 256 MiB, and for a PDF that needs a password and shows no
// invoice to the scan.
std::optional<std::string> ExtractEmbeddedInvoice(std::string_view aPdf, std::string& aName);

// The same, telling in aReplaced whether an incremental update of the PDF replaced the invoice
// it first held: the one that comes back is always that of the newest revision.
std::optional<std::string> ExtractEmbeddedInvoice(std::string_view aPdf, std::string& aName,
                                                  bool& aReplaced);

// The same for a file; reading errors throw EKolibraError as well.
std::optional<std::string> ExtractEmbeddedInvoiceFromFile(const std::string& aFileName,
                                                          std::string& aName);
std::optional<std::string> ExtractEmbeddedInvoiceFromFile(const std::string& aFileName,
                                                          std::string& aName, bool& aReplaced);

}  // namespace kolibra
