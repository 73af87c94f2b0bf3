#include "loading/pdf_extract.h"

#include <memory>

#include "loading/flate.h"
#include "loading/invoice_file.h"
#include "loading/pdf_file_spec.h"
#include "loading/pdf_objects.h"
#include "model/text.h"

namespace kolibra {

namespace {

bool IsFileSpec(std::string_view aBody) {
  return aBody.find("/Type/Filespec") != std::string_view::npos ||
         aBody.find("/Type /Filespec") != std::string_view::npos;
}

// The place of aName in EmbeddedInvoiceNames(), or nothing for any other name.
std::optional<size_t> InvoiceNameRank(std::string_view aName) {
  const std::vector<std::string_view>& names = EmbeddedInvoiceNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (same(aName, names[i])) return i;
  return std::nullopt;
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

}  // namespace

const std::vector<std::string_view>& EmbeddedInvoiceNames() {
  static const std::vector<std::string_view> names = {"factur-x.xml"};
  return names;
}

std::optional<std::string> ExtractEmbeddedInvoice(std::string_view aPdf, std::string& aName) {
  aName.clear();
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
    if (!stream) continue;
    if (name.empty()) name = "attachment_" + std::to_string(*n) + ".bin";
    std::optional<size_t> rank = InvoiceNameRank(name);
    if (!rank || (best && best->rank <= *rank)) continue;
    best = TCandidate{std::move(name), *stream, *rank};
    if (*rank == 0) break;
  }
  if (!best) return std::nullopt;
  std::string bytes = StreamBytes(aPdf, best->stream);
  aName = std::move(best->name);
  return bytes;
}

std::optional<std::string> ExtractEmbeddedInvoiceFromFile(const std::string& aFileName,
                                                          std::string& aName) {
  return ExtractEmbeddedInvoice(ReadFileBytes(aFileName), aName);
}

}  // namespace kolibra
