#include "loading/pdf_extract.h"

#include <memory>

#include "loading/flate.h"
#include "loading/invoice_file.h"
#include "loading/pdf_file_spec.h"
#include "loading/pdf_objects.h"
#include "loading/pdf_structure.h"
#include "model/errors.h"
#include "model/text.h"

namespace kolibra {

namespace {

bool IsFileSpec(std::string_view aBody) {
  return aBody.find("/Type/Filespec") != std::string_view::npos ||
         aBody.find("/Type /Filespec") != std::string_view::npos;
}

struct TCandidate {
  std::string name;
  TPdfStream stream;
  size_t rank;
};

std::string StreamBytes(std::string_view aPdf, const TPdfStream& aStream) {
  std::string_view data = aStream.data.in(aPdf);
  return aStream.flate ? InflateZlib(data) : std::string(data);
}

// The byte scan: the first file specification in file order with the best invoice name, its
// stream the first object of the referenced number. With aNewest the last of each instead, as an
// incremental update appends the objects that replace earlier ones.
std::optional<TCandidate> ScanForInvoice(std::string_view aPdf, bool aNewest) {
  TWordPositions endobjs(aPdf, "endobj", true);
  TPdfObjectScanner objects(aPdf, endobjs);
  TEmbeddedFileReference reference;
  // Built on the first reference only: most PDFs have no file specification at all.
  std::unique_ptr<TPdfObjectIndex> index;
  std::optional<TCandidate> best;
  TTextRange body;
  while (objects.Next(body)) {
    std::string_view spec = body.in(aPdf);
    if (!IsFileSpec(spec)) continue;
    std::string name = FileSpecName(spec);
    std::optional<std::string_view> digits = reference.FirstIn(spec);
    if (!digits) continue;
    std::optional<uint32_t> n = ParseObjectNumber(*digits);
    if (!n) continue;
    if (!index) index = std::make_unique<TPdfObjectIndex>(aPdf, endobjs, aNewest);
    std::optional<TPdfStream> stream = index->Stream(*n);
    // A filter the scan does not decode is left to the parsed look, which decodes it.
    if (!stream || stream->otherFilter) continue;
    if (name.empty()) name = "attachment_" + std::to_string(*n) + ".bin";
    std::optional<size_t> rank = EmbeddedInvoiceNameRank(name);
    if (!rank || (best && (aNewest ? best->rank < *rank : best->rank <= *rank))) continue;
    best = TCandidate{std::move(name), *stream, *rank};
    if (*rank == 0 && !aNewest) break;
  }
  return best;
}

// An incremental update appends a cross-reference section with its own "startxref".
bool HasSeveralRevisions(std::string_view aPdf) {
  const size_t first = aPdf.find("startxref");
  return first != std::string_view::npos &&
         aPdf.find("startxref", first + 1) != std::string_view::npos;
}

// A file of one revision: the scan, and the parsed PDF only where the scan finds no
// factur-x.xml.
std::optional<std::string> ExtractFromSingleRevision(std::string_view aPdf, std::string& aName) {
  std::optional<TCandidate> scanned = ScanForInvoice(aPdf, false);
  if (!scanned || scanned->rank > 0) {
    TPdfStructure structure(aPdf);
    std::optional<TEmbeddedInvoice> parsed =
        structure.Invoice(scanned ? scanned->rank : EmbeddedInvoiceNames().size());
    if (parsed) {
      aName = std::move(parsed->name);
      return std::move(parsed->bytes);
    }
    if (!scanned && structure.Locked()) throw EKolibraError(kVerschluesselt);
  }
  if (!scanned) return std::nullopt;
  std::string bytes = StreamBytes(aPdf, scanned->stream);
  aName = std::move(scanned->name);
  return bytes;
}

// A file with updates: the parsed PDF knows which objects the newest revision holds; where it
// lists no invoice, the scan takes the last definitions in the file. The invoice counts as
// replaced when the one the file first held, as the scan of the first definitions finds it,
// differs.
std::optional<std::string> ExtractFromUpdatedFile(std::string_view aPdf, std::string& aName,
                                                  bool& aReplaced) {
  std::optional<std::string> bytes;
  TPdfStructure structure(aPdf);
  if (std::optional<TEmbeddedInvoice> parsed = structure.Invoice(EmbeddedInvoiceNames().size())) {
    aName = std::move(parsed->name);
    bytes = std::move(parsed->bytes);
  } else if (std::optional<TCandidate> newest = ScanForInvoice(aPdf, true)) {
    bytes = StreamBytes(aPdf, newest->stream);
    aName = std::move(newest->name);
  } else if (structure.Locked()) {
    throw EKolibraError(kVerschluesselt);
  }
  if (!bytes) return std::nullopt;
  if (std::optional<TCandidate> original = ScanForInvoice(aPdf, false)) {
    try {
      aReplaced = StreamBytes(aPdf, original->stream) != *bytes;
    } catch (const EKolibraError&) {
      aReplaced = true;  // the first invoice was damaged, the one shown is not
    }
  }
  return bytes;
}

}  // namespace

std::optional<std::string> ExtractEmbeddedInvoice(std::string_view aPdf, std::string& aName) {
  bool replaced = false;
  return ExtractEmbeddedInvoice(aPdf, aName, replaced);
}

std::optional<std::string> ExtractEmbeddedInvoice(std::string_view aPdf, std::string& aName,
                                                  bool& aReplaced) {
  aName.clear();
  aReplaced = false;
  if (HasSeveralRevisions(aPdf)) return ExtractFromUpdatedFile(aPdf, aName, aReplaced);
  return ExtractFromSingleRevision(aPdf, aName);
}

std::optional<std::string> ExtractEmbeddedInvoiceFromFile(const std::string& aFileName,
                                                          std::string& aName, bool& aReplaced) {
  return ExtractEmbeddedInvoice(ReadFileBytes(aFileName), aName, aReplaced);
}

std::optional<std::string> ExtractEmbeddedInvoiceFromFile(const std::string& aFileName,
                                                          std::string& aName) {
  bool replaced = false;
  return ExtractEmbeddedInvoiceFromFile(aFileName, aName, replaced);
}

}  // namespace kolibra
