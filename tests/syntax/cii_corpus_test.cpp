// Every CII invoice of the shared corpus loads, and the report finds its key data. The expected
// values are read from the XML by local names, so a document under other prefixes is checked too.
#include <gtest/gtest.h>

#include <filesystem>

#include "cii_test_support.h"
#include "model/errors.h"
#include "model/text.h"

namespace kolibra::test::cii {
namespace {

constexpr std::string_view kCiiNamespace =
    "urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100";

// The first child element of that local name, whatever its prefix.
pugi::xml_node Child(pugi::xml_node parent, std::string_view local) {
  for (pugi::xml_node c : parent.children())
    if (c.type() == pugi::node_element && local_view(c.name()) == local) return c;
  return {};
}

// A CII invoice: the root "CrossIndustryInvoice" in the CII namespace, under any prefix.
bool IsCiiInvoice(pugi::xml_node root) {
  std::string_view name = root.name();
  size_t colon = name.find(':');
  std::string xmlns = colon == std::string_view::npos
                          ? std::string("xmlns")
                          : "xmlns:" + std::string(name.substr(0, colon));
  return local_view(name) == "CrossIndustryInvoice" &&
         root.attribute(xmlns.c_str()).value() == kCiiNamespace;
}

std::string TextOf(pugi::xml_node n) {
  return n ? trim(n.text().get()) : std::string();
}

// The date display form of a CII date (yyyymmdd).
std::string GermanDate(const std::string& compact) {
  if (compact.size() != 8) return compact;
  return compact.substr(6, 2) + "." + compact.substr(4, 2) + "." + compact.substr(0, 4);
}

std::string DecimalComma(std::string amount) {
  if (amount.find(',') == std::string::npos)
    for (char& c : amount)
      if (c == '.') c = ',';
  return amount;
}

// What the report shows of an invoice, read straight from the XML.
struct Expected {
  std::string number, date, seller, buyer, due;
  size_t lines = 0;
};

Expected FromXml(pugi::xml_node root) {
  Expected e;
  pugi::xml_node document = Child(root, "ExchangedDocument");
  e.number = TextOf(Child(document, "ID"));
  e.date = GermanDate(TextOf(Child(Child(document, "IssueDateTime"), "DateTimeString")));
  pugi::xml_node transaction = Child(root, "SupplyChainTradeTransaction");
  pugi::xml_node agreement = Child(transaction, "ApplicableHeaderTradeAgreement");
  e.seller = TextOf(Child(Child(agreement, "SellerTradeParty"), "Name"));
  e.buyer = TextOf(Child(Child(agreement, "BuyerTradeParty"), "Name"));
  e.due = DecimalComma(TextOf(Child(Child(Child(transaction, "ApplicableHeaderTradeSettlement"),
                                          "SpecifiedTradeSettlementHeaderMonetarySummation"),
                                    "DuePayableAmount")));
  for (pugi::xml_node c : transaction.children())
    if (c.type() == pugi::node_element &&
        local_view(c.name()) == "IncludedSupplyChainTradeLineItem")
      ++e.lines;
  return e;
}

// The same data as the report reads it: by field name from the start nodes.
Expected FromTree(const TBase_Object* root) {
  auto field = [](const TBase_Object* node, const char* name) {
    return node ? node->GetValues(name).Text() : std::string();
  };
  Expected e;
  const TBase_Object* document = NodeAt(root, "ExchangedDocument");
  e.number = field(document, "RECHNUNGSNUMMER");
  e.date = field(document, "RECHNUNGSDATUM");
  e.seller = field(NodeAt(root, Path(kAgreement, "SellerTradeParty")), "NAME");
  e.buyer = field(NodeAt(root, Path(kAgreement, "Kaeufer")), "NAME");
  e.due = field(NodeAt(root, kSettlement), "FAELLIGBETRAG");
  e.lines = ListSize(root, "SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems");
  return e;
}

TEST(CiiCorpus, EveryInvoiceLoadsWithItsKeyData) {
  if (!CorpusAvailable()) GTEST_SKIP() << "Korpus nicht vorhanden: " << KOLIBRA_CORPUS;
  const std::vector<std::string> files = CorpusFiles("cii");
  ASSERT_FALSE(files.empty());
  int loaded = 0;
  for (const std::string& file : files) {
    const std::string name = std::filesystem::path(file).filename().string();
    const std::string bytes = ReadFile(file);
    pugi::xml_document doc;
    const bool wellFormed = doc.load_buffer(bytes.data(), bytes.size());
    pugi::xml_node root = doc.document_element();
    if (!wellFormed || !IsCiiInvoice(root)) {
      // Other roots (an earlier ZUGFeRD, no invoice at all) are refused with a message.
      try {
        LoadXml(bytes, name);
        ADD_FAILURE() << name << ": geladen statt abgewiesen";
      } catch (const EKolibraError& e) {
        const std::string message = e.what();
        EXPECT_TRUE(message == kKeineXRechnung || message == kZugferd1) << name << ": " << message;
      }
      continue;
    }
    Loaded l;
    try {
      l = LoadXml(bytes, name);
    } catch (const std::exception& e) {
      ADD_FAILURE() << name << ": " << e.what();
      continue;
    }
    ++loaded;
    const Expected want = FromXml(root);
    const Expected got = FromTree(l.root);
    EXPECT_EQ(got.number, want.number) << name;
    EXPECT_EQ(got.date, want.date) << name;
    EXPECT_EQ(got.seller, want.seller) << name;
    EXPECT_EQ(got.buyer, want.buyer) << name;
    EXPECT_EQ(got.due, want.due) << name;
    EXPECT_EQ(got.lines, want.lines) << name;
  }
  EXPECT_GT(loaded, 0);
}

}  // namespace
}  // namespace kolibra::test::cii
