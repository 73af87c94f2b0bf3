// Arbitrary bytes read as a report template; a template that loads is prepared over three
// small datasets, with values from the input too, and written as HTML and PDF.
#include <QByteArray>
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "report/dataset.h"
#include "report/drill_down.h"
#include "report/html_writer.h"
#include "report/pdf_writer.h"
#include "report/preparation.h"
#include "report/report_error.h"
#include "report/template_loader.h"

namespace {

using namespace kolibra::report;

// A dataset over fixed rows; fields not in a row read as empty.
class TableDataset {
 public:
  using Row = std::map<QString, QString>;
  TableDataset(const QString& name, std::vector<Row> rows)
      : rows_(std::move(rows)), dataset_(name) {
    dataset_.onFirst = [this] { row_ = 0; };
    dataset_.onNext = [this] { ++row_; };
    dataset_.onPrior = [this] {
      if (row_ > 0) --row_;
    };
    dataset_.onCheckEof = [this] { return row_ >= rows_.size(); };
    dataset_.onGetValue = [this](const QString& field) {
      if (row_ >= rows_.size()) return QString();
      auto it = rows_[row_].find(field);
      return it == rows_[row_].end() ? QString() : it->second;
    };
  }
  UserDataset* get() { return &dataset_; }

 private:
  std::vector<Row> rows_;
  size_t row_ = 0;
  UserDataset dataset_;
};

// Field values come after the template, behind a zero byte (which no XML may hold): one line
// per value, three to a row of "Posten", the first one also the number in "Kopf". Without
// them a few fixed rows serve.
struct Datasets {
  explicit Datasets(const QByteArray& values)
      : posten(QStringLiteral("Posten"), Rows(values)),
        kopf(QStringLiteral("Kopf"),
             {{{"NUMMER", values.isNull() ? QStringLiteral("R-1")
                                          : QString::fromUtf8(values.split('\n').front())},
               {"DATUM", "01.02.2024"}}}) {}

  static std::vector<TableDataset::Row> Rows(const QByteArray& values) {
    if (values.isNull())
      return {{{"NAME", "Schraube"}, {"BETRAG", "1.190,5"}, {"ART", "Ware"}},
              {{"NAME", "Mutter\nlang"}, {"BETRAG", "-0.005"}, {"ART", "Ware"}},
              {{"NAME", "<&>\"'"}, {"BETRAG", ""}, {"ART", "Nachlass"}}};
    const QList<QByteArray> lines = values.split('\n');
    std::vector<TableDataset::Row> rows;
    for (qsizetype i = 0; i < lines.size(); i += 3)
      rows.push_back({{"NAME", QString::fromUtf8(lines[i])},
                      {"BETRAG", i + 1 < lines.size() ? QString::fromUtf8(lines[i + 1]) : ""},
                      {"ART", i + 2 < lines.size() ? QString::fromUtf8(lines[i + 2]) : ""}});
    return rows;
  }

  TableDataset posten;
  TableDataset kopf;
  TableDataset leer{QStringLiteral("Leer"), {}};
  std::vector<UserDataset*> all{posten.get(), kopf.get(), leer.get()};
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const qsizetype zero = input.indexOf('\0');
  const QByteArray xml = zero < 0 ? input : input.left(zero);
  const QByteArray values = zero < 0 ? QByteArray() : input.mid(zero + 1);
  ReportTemplate report;
  try {
    report = ParseTemplate(xml, QStringLiteral("fuzz.xml"));
  } catch (const ReportError&) {
    return 0;
  }
  Datasets datasets(values);
  DrillDown drillDown;
  try {
    const PreparedDocument document = PrepareReport(report, datasets.all, drillDown);
    HtmlDocument(document, report.name);
    PdfDocument(document, report.name);
  } catch (const ReportError&) {
  }
  return 0;
}
