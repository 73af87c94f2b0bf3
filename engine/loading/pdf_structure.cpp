#include "loading/pdf_structure.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFLogger.hh>

#include <exception>
#include <stdexcept>

#include "loading/flate.h"
#include "loading/invoice_names.h"
#include "model/errors.h"

namespace kolibra {

namespace {

// Collects decoded stream data and stops the decoding as soon as it would pass the limit, so a
// Flate bomb costs no more than the limit.
class TLimitedSink : public Pipeline {
 public:
  TLimitedSink(std::string& aOut, size_t aLimit)
      : Pipeline("embedded file", nullptr), fOut(aOut), fLimit(aLimit) {}

  void write(unsigned char const* aData, size_t aLength) override {
    if (aLength > fLimit - fOut.size()) {
      fOverflow = true;
      throw std::length_error("embedded file too large");
    }
    fOut.append(reinterpret_cast<const char*>(aData), aLength);
  }
  void finish() override {}

  bool Overflow() const { return fOverflow; }

 private:
  std::string& fOut;
  size_t fLimit;
  bool fOverflow = false;
};

// Nothing of qpdf's goes to the terminal: its warnings are English and meant for a developer.
// The process-wide logger is silenced too, as qpdf writes to it what it cannot tie to a file.
void SilenceQpdf() {
  [[maybe_unused]] static const bool silenced = [] {
    std::shared_ptr<QPDFLogger> logger = QPDFLogger::defaultLogger();
    logger->setInfo(logger->discard());
    logger->setWarn(logger->discard());
    logger->setError(logger->discard());
    return true;
  }();
}

// Flate with no parameters: qpdf reads it leniently (a failed checksum passes unnoticed), so
// it is inflated like the scan's streams instead, which refuses damaged data.
bool IsPlainFlate(QPDFObjectHandle aStream) {
  QPDFObjectHandle dict = aStream.getDict();
  QPDFObjectHandle filter = dict.getKey("/Filter");
  if (filter.isArray() && filter.getArrayNItems() == 1) filter = filter.getArrayItem(0);
  if (!filter.isName() || (filter.getName() != "/FlateDecode" && filter.getName() != "/Fl"))
    return false;
  QPDFObjectHandle parms = dict.getKey("/DecodeParms");
  if (parms.isArray() && parms.getArrayNItems() == 1) parms = parms.getArrayItem(0);
  return parms.isNull() || (parms.isDictionary() && parms.getKeys().empty());
}

// The stream's data, decrypted and decoded as far as qpdf goes (lossless filters only).
// aDecode false: decrypted only. aDecoded: the filters were applied.
bool PipeData(QPDFObjectHandle aStream, bool aDecode, TLimitedSink& aSink, bool& aDecoded) {
  try {
    return aStream.pipeStreamData(&aSink, &aDecoded, 0,
                                  aDecode ? qpdf_dl_specialized : qpdf_dl_none, true, false);
  } catch (const std::exception&) {
    return false;
  }
}

std::string DecodedData(QPDFObjectHandle aStream) {
  const bool plainFlate = IsPlainFlate(aStream);
  std::string data;
  TLimitedSink sink(data, kMaxInflatedSize);
  bool decoded = false;
  const bool ok = PipeData(aStream, !plainFlate, sink, decoded);
  if (sink.Overflow()) throw EKolibraError(InflatedTooLargeMessage(kMaxInflatedSize));
  if (!ok) throw EKolibraError("Der eingebettete Datenstrom ist beschaedigt.");
  // qpdf hands back the encoded bytes of a filter it does not know, which are no invoice.
  if (!plainFlate && !decoded && !aStream.getDict().getKey("/Filter").isNull())
    throw EKolibraError(
        "Der eingebettete Datenstrom ist mit einem Verfahren kodiert, das Kolibra nicht lesen "
        "kann (" +
        aStream.getDict().getKey("/Filter").unparse() + ").");
  return plainFlate ? InflateZlib(data) : data;
}

struct TFound {
  std::string name;
  QPDFObjectHandle stream;
  size_t rank;
};

}  // namespace

TPdfStructure::TPdfStructure(std::string_view aPdf) {
  SilenceQpdf();
  auto pdf = std::make_unique<QPDF>();
  pdf->setSuppressWarnings(true);
  pdf->setAttemptRecovery(true);
  try {
    pdf->processMemoryFile("PDF", aPdf.data(), aPdf.size());
  } catch (const QPDFExc& e) {
    fLocked = e.getErrorCode() == qpdf_e_password;
    return;
  } catch (const std::exception&) {
    return;
  }
  fPdf = std::move(pdf);
}

TPdfStructure::~TPdfStructure() = default;

std::optional<TEmbeddedInvoice> TPdfStructure::Invoice(size_t aRankBelow) {
  if (!fPdf) return std::nullopt;
  std::optional<TFound> best;
  try {
    QPDFEmbeddedFileDocumentHelper files(*fPdf);
    for (const auto& [key, spec] : files.getEmbeddedFiles()) {
      // A damaged entry is passed over like a file specification the scan cannot follow.
      try {
        std::string name = spec->getFilename();
        if (name.empty()) name = key;
        std::optional<size_t> rank = EmbeddedInvoiceNameRank(name);
        if (!rank || *rank >= aRankBelow || (best && best->rank <= *rank)) continue;
        QPDFObjectHandle stream = spec->getEmbeddedFileStream();
        if (!stream.isStream()) continue;
        best = TFound{std::move(name), stream, *rank};
      } catch (const std::exception&) {
      }
    }
  } catch (const std::exception&) {
    return std::nullopt;  // a name tree beyond repair
  }
  if (!best) return std::nullopt;
  return TEmbeddedInvoice{std::move(best->name), DecodedData(best->stream), best->rank};
}

}  // namespace kolibra
