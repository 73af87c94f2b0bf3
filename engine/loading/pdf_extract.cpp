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

// The byte scan: the first file specification in file order with the best invoice name.
std::optional<TCandidate> ScanForInvoice(std::string_view aPdf) {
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
    if (!index) index = std::make_unique<TPdfObjectIndex>(aPdf, endobjs);
    std::optional<TPdfStream> stream = index->Stream(*n);
    // A filter the scan does not decode is left to the parsed look, which decodes it.
    if (!stream || stream->otherFilter) continue;
    if (name.empty()) name = "attachment_" + std::to_string(*n) + ".bin";
    std::optional<size_t> rank = EmbeddedInvoiceNameRank(name);
    if (!rank || (best && best->rank <= *rank)) continue;
    best = TCandidate{std::move(name), *stream, *rank};
    if (*rank == 0) break;
  }
  return best;
}

}  // namespace

std::optional<std::string> ExtractEmbeddedInvoice(std::string_view aPdf, std::string& aName) {
  aName.clear();
  std::optional<TCandidate> scanned = ScanForInvoice(aPdf);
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

std::optional<std::string> ExtractEmbeddedInvoiceFromFile(const std::string& aFileName,
                                                          std::string& aName) {
  return ExtractEmbeddedInvoice(ReadFileBytes(aFileName), aName);
}

}  // namespace kolibra
