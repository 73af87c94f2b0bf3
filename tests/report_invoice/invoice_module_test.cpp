#include <gtest/gtest.h>

#include "invoice_module.h"
#include "invoice_test_util.h"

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
  ASSERT_FALSE(modul.Data().Validierung().empty());
  EXPECT_EQ(modul.Data().Validierung()[0].substr(0, 6), "Fehler");  // VAL-000
  modul.SetInvoice(loaded.root);
  report::PreparedDocument doc = modul.Prepare();
  bool found = false;
  for (const auto& o : doc.objects()) found |= o.text == "123456XX";
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace kolibra
