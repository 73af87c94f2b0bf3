// The preview window with a 10,000-line invoice and the program's invoice report: painting one
// screen at any scroll position, and opening or closing one line's details (preparing the report
// again and keeping the place).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <memory>

#include "desktop.h"
#include "invoice_module.h"
#include "large_invoice.h"
#include "loading/reader.h"
#include "page_view.h"
#include "preview_form.h"

namespace kolibra {
namespace {

class QuietDesktop : public Desktop {
 public:
  void ShowMessage(const QString&, MessageKind, QWidget*) override {}
  QString AskOpenFile(const QString&, const QString&, const QString&, const QString&,
                      QWidget*) override {
    return {};
  }
  QString AskSaveFile(const QString&, const QString&, const QString&, QWidget*) override {
    return {};
  }
  bool AskPrint(QPrinter&, int, QWidget*) override { return false; }
  void Open(const std::string&) override {}
};

struct Preview {
  explicit Preview(int lines) : reader(bench::MakeLargeUblInvoice(lines), "gross.xml") {
    modul.SetInvoice(reader.Load());
    form = std::make_unique<TPreviewForm1>(modul, desktop);
    form->PrepareReport();
    form->show();
    OpenEveryLine();
  }

  // Every line's details open: the longest page but for "Alle Felder" (half a million values),
  // which stays closed.
  void OpenEveryLine() {
    modul.DrillDown().expandAll();
    modul.DrillDown().toggle({QStringLiteral("ghAlleFelder"), 0});
    form->PrepareReport();
  }

  TERechnung_Reader reader;
  TModul modul;
  QuietDesktop desktop;
  std::unique_ptr<TPreviewForm1> form;
};

Preview& TenThousandLines() {
  static int argc = 1;
  static char name[] = "kolibra-bench-viewer";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  static Preview preview(10000);
  return preview;
}

// One whole screen painted at scroll positions spread over the page (a scroll step repaints
// only the strip that comes into view, so this is the worst case of a step).
void BM_PaintScreen(benchmark::State& state) {
  Preview& p = TenThousandLines();
  QWidget* viewport = p.form->FPreview->viewport();
  QScrollBar* bar = p.form->FPreview->verticalScrollBar();
  QImage screen(viewport->size(), QImage::Format_ARGB32_Premultiplied);
  int step = 0;
  for (auto _ : state) {
    bar->setValue(static_cast<int>((step++ * 7919LL) % (bar->maximum() + 1)));
    viewport->render(&screen);
    benchmark::DoNotOptimize(screen.bits());
  }
  state.counters["page_px"] = bar->maximum() + viewport->height();
}
BENCHMARK(BM_PaintScreen)->Unit(benchmark::kMillisecond);

// A click on the heading of line 5,000: the report is prepared again and shown in place.
void BM_ToggleLine(benchmark::State& state) {
  Preview& p = TenThousandLines();
  const report::GroupInstance line{QStringLiteral("GroupHeader2"), 5000};
  for (auto _ : state) p.form->GroupClick(line);
  state.counters["objects"] = static_cast<double>(p.form->FPreview->Document().objects().size());
}
BENCHMARK(BM_ToggleLine)->Unit(benchmark::kMillisecond)->Iterations(4);

// As the invoice first shows (every line closed): a click on "Alle Positionen" opens or closes
// the 10,000 line summaries.
void BM_ToggleLinesSection(benchmark::State& state) {
  Preview& p = TenThousandLines();
  p.modul.DrillDown() = report::DrillDown();
  p.form->PrepareReport();
  const report::GroupInstance section{QStringLiteral("ghPositionen"), 0};
  for (auto _ : state) p.form->GroupClick(section);
  p.OpenEveryLine();
}
BENCHMARK(BM_ToggleLinesSection)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
}  // namespace kolibra
