// The second look for the embedded invoice, when the byte scan finds none: the PDF is parsed
// by libqpdf as a reader would (cross-reference tables and streams, object streams, incremental
// updates, a damaged cross-reference rebuilt, encryption with an empty password) and the
// embedded files are taken from the catalog's name tree, /Kids included.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QPDF;

namespace kolibra {

struct TEmbeddedInvoice {
  std::string name;   // UTF-8
  std::string bytes;  // the decoded stream data
  size_t rank = 0;    // the name's place in EmbeddedInvoiceNames()
};

class TPdfStructure {
 public:
  // Opens the PDF held in aPdf, which must outlive this object. Never throws for a damaged or
  // foreign file: it then simply has no embedded files.
  explicit TPdfStructure(std::string_view aPdf);
  ~TPdfStructure();
  TPdfStructure(const TPdfStructure&) = delete;
  TPdfStructure& operator=(const TPdfStructure&) = delete;

  // The file is encrypted and does not open without a password.
  bool Locked() const { return fLocked; }

  // The embedded file whose name ranks best among EmbeddedInvoiceNames(), counting only ranks
  // below aRankBelow; of equal names the first in the name tree. A file specification names its
  // file by /UF, else /F (else /Unix, /DOS, /Mac), else by its key in the name tree. Nothing
  // when no such file has a stream. Throws EKolibraError with a German message when that
  // stream cannot be decoded (damaged, or behind a filter qpdf does not know) or decodes to more
  // than 256 MiB.
  std::optional<TEmbeddedInvoice> Invoice(size_t aRankBelow);

 private:
  std::unique_ptr<QPDF> fPdf;  // nullptr when the file did not open
  bool fLocked = false;
};

}  // namespace kolibra
