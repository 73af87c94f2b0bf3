#include "invoice_module.h"

#include <QRegularExpression>
#include <unordered_map>

#include "report/html_writer.h"
#include "report/pdf_writer.h"
#include "report/preparation.h"
#include "report/template_loader.h"

namespace kolibra {

namespace {

// The UTF-8 form of a field name. The names come from the template and are asked for on every
// row; each is converted once. The cache keeps a copy of every name it knows, so the text a
// pointer shows cannot be freed and replaced while its entry exists.
std::string_view FieldName(const QString& field) {
  struct Known {
    QString name;
    std::string utf8;
  };
  thread_local std::unordered_map<const QChar*, Known> known;
  auto it = known.find(field.constData());
  if (it != known.end() && it->second.name.size() == field.size() &&
      it->second.name.constData() == field.constData())
    return it->second.utf8;
  if (known.size() >= 4096) known.clear();
  Known& k = known[field.constData()];
  k = {field, field.toStdString()};
  return k.utf8;
}

}  // namespace

TModul::TModul() : TModul(report::LoadTemplate(kInvoiceTemplateResource)) {}

TModul::TModul(report::ReportTemplate aTemplate) : fTemplate(std::move(aTemplate)) {
  BindDatasets();
}

void TModul::BindDatasets() {
  for (const TInvoiceDatasetInfo& info : TInvoiceDatasets::Datasets()) {
    auto ds = std::make_unique<report::UserDataset>(QString::fromUtf8(info.name));
    const TInvoiceDataset id = info.id;
    // TradeAgreement has no rows of its own: it is read from within other bands.
    if (id != TInvoiceDataset::TradeAgreement) {
      ds->onFirst = [this, id] { fData.First(id); };
      ds->onNext = [this, id] { fData.Next(id); };
      ds->onPrior = [this, id] { fData.Prior(id); };
      ds->onCheckEof = [this, id] { return fData.Eof(id); };
    }
    ds->onGetValue = [this, id](const QString& field) {
      return QString::fromStdString(fData.GetValue(id, FieldName(field)).Text());
    };
    fDatasets.push_back(std::move(ds));
  }
}

void TModul::SetInvoice(const TBase_Object* invoice) {
  fData.SetInvoice(invoice);
  if (!invoice) return;
  const QString n = QString::fromStdString(fData.ExportBaseName());
  fHtmlFileName = n + ".html";
  fPdfFileName = n + ".pdf";
  fCaption = "Kolibra (" + n + ")";
  fStatusText = QString::fromStdString(invoice->FileName());
}

QString TModul::DocumentTitle() const {
  const TBase_Object* invoice = Invoice();
  if (!invoice) return {};
  // The name only: a folder path would tell the recipient of an export about the sender's disk.
  const QString path = QString::fromStdString(invoice->FileName());
  return path.mid(path.lastIndexOf(QRegularExpression(QStringLiteral("[/\\\\]"))) + 1);
}

report::PreparedDocument TModul::Prepare() {
  std::vector<report::UserDataset*> datasets;
  for (auto& ds : fDatasets) datasets.push_back(ds.get());
  return report::PrepareReport(fTemplate, datasets, fDrillDown);
}

void TModul::ExportHtml(const QString& path) {
  report::WriteHtml(Prepare(), path, DocumentTitle());
}

void TModul::ExportPdf(const QString& path) {
  report::WritePdf(Prepare(), path, DocumentTitle());
}

std::vector<TAttachmentContent> TModul::AttachmentsFor(const QString& objectName,
                                                       const QString& shownText) const {
  if (objectName != "AnhaengeDATEINAME") return {};
  return fData.FindAttachments(shownText.toStdString());
}

}  // namespace kolibra
