#include "invoice_module.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cstdint>
#include <vector>

#include "loading/pdf_extract.h"
#include "report/html_writer.h"
#include "report/pdf_writer.h"
#include "report/preparation.h"
#include "report/template_loader.h"

namespace kolibra {

namespace {

// A field name as the template gives it, its UTF-8 form, and the value it showed last. The names
// come from the template and are asked for on every row; each is converted once. Conditions,
// units and rates repeat row after row, so an unchanged value is not converted again.
struct KnownField {
  QString name;
  std::string utf8;
  bool shown = false;
  std::string text;
  QString value;
};

// A slot per address of the name's text. Each slot keeps a copy of its name, so the text it
// points to cannot be freed and given to another name while the slot holds it.
KnownField& Known(const QString& field) {
  thread_local std::vector<KnownField> known(512);
  const auto address = reinterpret_cast<std::uintptr_t>(field.constData());
  KnownField& k = known[((address >> 4) ^ (address >> 13)) % known.size()];
  if (k.name.constData() == field.constData() && k.name.size() == field.size()) return k;
  k = {field, field.toStdString(), false, {}, {}};
  return k;
}

QString Shown(KnownField& field, const TValue& value) {
  std::string other;
  const std::string& text = value.IsText() ? value.AsText() : (other = value.Text());
  // Long texts seldom repeat, and an attachment's would stay in memory.
  if (text.size() > 256) return QString::fromStdString(text);
  if (!field.shown || text != field.text) {
    field.value = QString::fromStdString(text);
    field.text = text;
    field.shown = true;
  }
  return field.value;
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
      ds->onSkipToEnd = [this, id] { fData.SkipToEnd(id); };
    }
    ds->onGetValue = [this, id](const QString& field) {
      KnownField& known = Known(field);
      return Shown(known, fData.GetValue(id, known.utf8));
    };
    ds->onIsConstant = [id](const QString& field) {
      return TInvoiceDatasets::IsConstant(id, field.toStdString());
    };
    fDatasets.push_back(std::move(ds));
  }
}

void TModul::SetInvoice(const TBase_Object* invoice, const std::string& openedFile) {
  fData.SetInvoice(invoice);
  if (!invoice) return;
  const QString n = QString::fromStdString(fData.ExportBaseName());
  fCaption = "Kolibra (" + n + ")";
  fStatusText = QString::fromStdString(invoice->FileName());
  // Every ZUGFeRD PDF embeds the same file name: named after it, the exports of several PDFs
  // would overwrite each other.
  QString exportName = n;
  if (!openedFile.empty() && openedFile != invoice->FileName()) {
    const QString opened = QString::fromStdString(openedFile);
    exportName = QFileInfo(opened).completeBaseName();
    fStatusText = opened + " → " + fStatusText;
  }
  fHtmlFileName = exportName + ".html";
  fPdfFileName = exportName + ".pdf";
}

void TModul::NoteInvoiceReplaced() {
  fStatusText += QStringLiteral(" – ") + QString::fromUtf8(kRechnungGeaendert);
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
