// The preview window with a 10,000-line invoice: painting one screen at any scroll position, and
// opening or closing one line's details (preparing the report again and keeping the place).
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
#include "report/template_loader.h"

namespace kolibra {
namespace {

class QuietDesktop : public Desktop {
 public:
  void ShowMessage(const QString&, MessageKind, QWidget*) override {}
  QString AskOpenFile(const QString&, const QString&, const QString&, QWidget*) override {
    return {};
  }
  QString AskSaveFile(const QString&, const QString&, const QString&, QWidget*) override {
    return {};
  }
  void Open(const std::string&) override {}
};

// The lines section as the invoice report lays it out: a heading, a summary per line that opens
// the line's details, and details of a dozen fields.
const char* kLinesTemplate = R"(<report name="Positionen">
  <style name="Kopf" fill="#808080" size="10" bold="true" color="white" frame="all"/>
  <style name="Wert" fill="#F0F0F0" size="10"/>
  <group name="ghPositionen" height="8" condition='Position."NICHTS"' open="true">
    <memo name="Titel" x="13" y="1" w="182" h="6" style="Kopf" text="Alle Positionen"/>
    <group name="GroupHeader2" height="14" condition='Position."ZAEHLER"' open="false">
      <memo name="OZ" x="13" y="1" w="26" h="5" text='[Position."ORDNUNGSZAHL"]'/>
      <memo name="Text" x="39" y="1" w="71" h="5" stretch="true" text='[Position."BEZEICHNUNG"]'/>
      <memo name="Menge" x="110" y="1" w="22" h="5" align="right" text='[Position."MENGE"]'/>
      <memo name="ME" x="132" y="1" w="13" h="5" text='[Position."EINHEIT"]'/>
      <memo name="Preis" x="145" y="1" w="25" h="5" align="right" format="%2.2n"
            text='[Position."NETTO_PREIS"]'/>
      <memo name="Gesamt" x="170" y="1" w="25" h="5" align="right" format="%2.2n"
            text='[Position."GESAMTPREIS"]'/>
      <data name="mdPositionen" dataset="Position" height="38">
        <line name="Linie" x="13" y="0" w="182" h="0"/>
        <memo name="L1" x="13" y="2" w="50" h="4" size="8" text="Artikelnummer"/>
        <memo name="V1" x="13" y="6" w="50" h="5" style="Wert" text='[Position."ARTIKELNUMMER"]'/>
        <memo name="L2" x="67" y="2" w="50" h="4" size="8" text="Umsatzsteuer"/>
        <memo name="V2" x="67" y="6" w="50" h="5" style="Wert" text='[Position."UST_PROZENT"]'/>
        <memo name="L3" x="13" y="13" w="50" h="4" size="8" text="Beschreibung"/>
        <memo name="V3" x="13" y="17" w="104" h="5" style="Wert" stretch="true"
              text='[Position."BESCHREIBUNG"]'/>
        <memo name="L4" x="120" y="2" w="50" h="5" size="9" text="Nettopreis"/>
        <memo name="V4" x="170" y="2" w="25" h="5" align="right" format="%2.2n"
              text='[Position."NETTO_PREIS"]'/>
        <memo name="L5" x="120" y="8" w="50" h="5" size="9" text="Basismenge"/>
        <memo name="V5" x="170" y="8" w="25" h="5" align="right" text='[Position."BASISMENGE"]'/>
        <memo name="L6" x="120" y="14" w="50" h="5" size="9" text="Einheitscode"/>
        <memo name="V6" x="170" y="14" w="25" h="5" align="right" text='[Position."UNITCODE"]'/>
      </data>
    </group>
  </group>
</report>)";

struct Preview {
  explicit Preview(int lines)
      : reader(bench::MakeLargeUblInvoice(lines), "gross.xml"),
        modul(report::ParseTemplate(kLinesTemplate, QStringLiteral("positionen.xml"))) {
    modul.SetInvoice(reader.Load());
    form = std::make_unique<TPreviewForm1>(modul, desktop);
    form->PrepareReport();
    form->show();
    form->ExpandMIClick();  // every line's details open: the longest page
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

}  // namespace
}  // namespace kolibra
