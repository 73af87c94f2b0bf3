// Opening an invoice file the way every front end does: a name ending in ".pdf" is scanned for
// the embedded invoice, anything else is read as XML.
#pragma once

#include <memory>
#include <string>

#include "loading/reader.h"

namespace kolibra {

bool IsPdfFileName(const std::string& path);

// The reader for the file, or nullptr when a PDF carries no usable invoice. File errors and
// damaged PDF streams throw EKolibraError with a German message.
std::unique_ptr<TERechnung_Reader> OpenInvoiceReader(const std::string& path);
// The same, telling whether an update of the PDF replaced the invoice it first held.
std::unique_ptr<TERechnung_Reader> OpenInvoiceReader(const std::string& path, bool& aReplaced);

// Reads a whole file; throws EKolibraError with a German message when it cannot.
std::string ReadFileBytes(const std::string& path);

}  // namespace kolibra
