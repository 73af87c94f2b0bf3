/*
 * Tests that TModul takes its export file names, caption, status text and document title from the
 * path of the loaded invoice, and that these stay when SetInvoice(nullptr) is called. With no
 * invoice, the first validation finding begins with "Fehler". A second test swaps templates forty
 * times on one module. After each swap, Prepare must show the field of the current template, not a
 * value left over from a template it replaced.
 */
#include <gtest/gtest.h>

#include "invoice_module.h"
#include "invoice_test_util.h"
#include "report/template_loader.h"

namespace kolibra {
namespace {

TEST(InvoiceModule, NamesCaptionAndExportsFollowTheInvoice) {
  auto loaded = test::LoadXml(test::ReadFile(test::Fixture("corpus/xrts__01.01a-INVOICE_ubl.xml")),
                              "/tmp/ordner/01.01a-INVOICE_ubl.xml");
  TModul modul;
  modul.SetInvoice(loaded.root);
  EXPECT_EQ(modul.HtmlFileName(), "01.01a-INVOICE_ubl.html");
  EXPECT_EQ(modul.PdfFileName(), "01.01a-INVOICE_ubl.pdf");
  EXPECT_EQ(modul.Caption(), "Kolibra (01.01a-INVOICE_ubl)");
  EXPECT_EQ(modul.StatusText(), "/tmp/ordner/01.01a-INVOICE_ubl.xml");
  EXPECT_EQ(modul.DocumentTitle(), "01.01a-INVOICE_ubl.xml");
  // no invoice: the names stay
  modul.SetInvoice(nullptr);
  EXPECT_EQ(modul.Caption(), "Kolibra (01.01a-INVOICE_ubl)");
  // Checked before the first entry is read, so an empty list ends the test instead of indexing
  // past the end.
  ASSERT_FALSE(modul.Data().Validierung().empty());
  EXPECT_EQ(modul.Data().Validierung()[0].substr(0, 6), "Fehler");  // VAL-000
  // The invoice is set again before Prepare, so the prepared document comes from the loaded
  // invoice and not from the empty state.
  modul.SetInvoice(loaded.root);
  report::PreparedDocument doc = modul.Prepare();
  bool found = false;
  for (const auto& o : doc.objects()) found |= o.text == "123456XX";
  EXPECT_TRUE(found);
}

// Templates replaced one after the other free their field names, and a new name may get the
// text of an old one's place: each template still shows its own field.
TEST(InvoiceModule, ATemplateReplacedByAnotherShowsTheNewFields) {
  auto loaded = test::LoadXml(test::ReadFile(test::Fixture("corpus/xrts__01.01a-INVOICE_ubl.xml")),
                              "rechnung.xml");
  TModul modul;
  modul.SetInvoice(loaded.root);
  // Two names of the same length with different values.
  const std::string fields[] = {"STEUER_BETRAG", "BRUTTO_BETRAG"};
  // Without different values, a memo that kept the old field's text would pass unnoticed.
  ASSERT_NE(modul.Data().GetValue(TInvoiceDataset::TradeSettlement, fields[0]).Text(),
            modul.Data().GetValue(TInvoiceDataset::TradeSettlement, fields[1]).Text());
  // i % 2 alternates the two names: even rounds use STEUER_BETRAG and odd rounds use
  // BRUTTO_BETRAG. Each template frees the name the next one reuses.
  for (int i = 0; i < 40; ++i) {
    const std::string& field = fields[i % 2];
    const QString xml = QStringLiteral(
                            "<report name='T' font='Arial'><page width='210' height='100'/>"
                            "<data name='d' dataset='TradeSettlement' height='10'>"
                            "<memo name='M' x='0' y='0' w='100' h='5' "
                            "text='[TradeSettlement.\"%1\"]'/></data></report>")
                            .arg(QString::fromStdString(field));
    modul.SetTemplate(report::ParseTemplate(xml.toUtf8(), QStringLiteral("t.xml")));
    EXPECT_EQ(test::Shown(modul.Prepare(), QStringLiteral("M")),
              std::vector<QString>{QString::fromStdString(
                  modul.Data().GetValue(TInvoiceDataset::TradeSettlement, field).Text())})
        << field;
  }
}

}  // namespace
}  // namespace kolibra
