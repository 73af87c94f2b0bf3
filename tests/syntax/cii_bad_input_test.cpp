// Damaged and unusual CII documents: read without a crash, what is missing stays absent.
#include <gtest/gtest.h>

#include "cii_test_support.h"
#include "model/errors.h"

namespace kolibra::test::cii {
namespace {

// Passes only when LoadXml throws EKolibraError with exactly this message. A successful load
// records a failure labelled with `what`, and any other exception type fails the test.
void ExpectRejected(const std::string& xml, const char* what) {
  try {
    LoadXml(xml);
    ADD_FAILURE() << what << ": geladen statt abgewiesen";
  } catch (const EKolibraError& e) {
    EXPECT_STREQ(e.what(), "Das ist keine XRechnung!") << what;
  }
}

TEST(CiiBadInput, BareRootGivesEmptyNodes) {
  // A root with no children still produces ExchangedDocument and SupplyChainTradeTransaction
  // nodes, each holding no values.
  Loaded l = LoadXml("<rsm:CrossIndustryInvoice/>");
  const TBase_Object* document = NodeAt(l.root, "ExchangedDocument");
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->Values().size(), 0u);
  const TBase_Object* transaction = NodeAt(l.root, "SupplyChainTradeTransaction");
  ASSERT_NE(transaction, nullptr);
  EXPECT_EQ(transaction->Values().size(), 0u);
}

TEST(CiiBadInput, MissingTransactionParts) {
  // Only an empty agreement element is given, so the seller node is expected to exist while having
  // no values.
  Loaded l = LoadXml(Invoice("<ram:ApplicableHeaderTradeAgreement/>"));
  const TBase_Object* transaction = NodeAt(l.root, "SupplyChainTradeTransaction");
  ASSERT_NE(transaction, nullptr);
  const TBase_Object* agreement = NodeAt(transaction, "ApplicableHeaderTradeAgreement");
  ASSERT_NE(agreement, nullptr);
  // Child nodes of a present element exist, empty; their own children do not.
  const TBase_Object* seller = NodeAt(agreement, "SellerTradeParty");
  ASSERT_NE(seller, nullptr);
  EXPECT_EQ(seller->Values().size(), 0u);
  const TBase_Object* settlement = NodeAt(transaction, "ApplicableHeaderTradeSettlement");
  ASSERT_NE(settlement, nullptr);
  EXPECT_EQ(settlement->Values().size(), 0u);
  // With no line item elements, the line item collection is absent rather than present and empty.
  EXPECT_EQ(transaction->Values().Find("includedsupplychaintradelineitems"), nullptr);
}

// Elements under a prefix that names no invoice namespace are found as nodes, but their
// properties are not read; their texts remain among the generic values under their local names.
TEST(CiiBadInput, OtherPrefixesInside) {
  Loaded l = LoadXml(
      "<rsm:CrossIndustryInvoice><x:ExchangedDocument><x:ID>R-9</x:ID>"
      "<x:TypeCode>380</x:TypeCode></x:ExchangedDocument>"
      "<rsm:SupplyChainTradeTransaction><x:IncludedSupplyChainTradeLineItem/>"
      "</rsm:SupplyChainTradeTransaction></rsm:CrossIndustryInvoice>");
  const TBase_Object* document = NodeAt(l.root, "ExchangedDocument");
  ASSERT_NE(document, nullptr);
  // The foreign prefix stops ID from being read as the invoice number property, although its text
  // stays available under the key "ID".
  EXPECT_EQ(document->Values().Find("rechnungsnummer"), nullptr);
  EXPECT_EQ(document->Get_Text("ID"), "R-9");
  // The type code is found through the element name of its declaration.
  EXPECT_EQ(document->Get_Text("Rechnungsbezeichnung"), "Rechnung");
  EXPECT_EQ(NodeAt(l.root, "SupplyChainTradeTransaction")
                ->Values()
                .Find("includedsupplychaintradelineitems"),
            nullptr);
}

TEST(CiiBadInput, RepeatedElementsTakeTheFirst) {
  Loaded l = LoadXml(
      "<rsm:CrossIndustryInvoice><rsm:ExchangedDocument><ram:ID>ERST</ram:ID>"
      "<ram:ID>ZWEIT</ram:ID></rsm:ExchangedDocument><rsm:ExchangedDocument><ram:ID>DRITT</ram:ID>"
      "</rsm:ExchangedDocument></rsm:CrossIndustryInvoice>");
  // Both the first of two IDs and the first of two ExchangedDocument elements take precedence.
  // DRITT and ZWEIT are never read.
  EXPECT_EQ(Text(l.root, "ExchangedDocument.Rechnungsnummer"), "ERST");
}

TEST(CiiBadInput, EmptyElementsStayAbsent) {
  // Covers an empty Name, a city made only of spaces, an empty amount, and empty ID, TypeCode and
  // date elements.
  Loaded l = LoadXml(Invoice(
      "<ram:ApplicableHeaderTradeAgreement><ram:SellerTradeParty><ram:Name/>"
      "<ram:PostalTradeAddress><ram:CityName>  </ram:CityName></ram:PostalTradeAddress>"
      "</ram:SellerTradeParty></ram:ApplicableHeaderTradeAgreement>"
      "<ram:ApplicableHeaderTradeSettlement><ram:SpecifiedTradeSettlementHeaderMonetarySummation>"
      "<ram:DuePayableAmount/></ram:SpecifiedTradeSettlementHeaderMonetarySummation>"
      "</ram:ApplicableHeaderTradeSettlement>",
      "<ram:ID/><ram:TypeCode/><ram:IssueDateTime><udt:DateTimeString/></ram:IssueDateTime>"));
  const TBase_Object* document = NodeAt(l.root, "ExchangedDocument");
  EXPECT_EQ(document->Values().Find("rechnungsnummer"), nullptr);
  EXPECT_EQ(document->Values().Find("rechnungsdatum"), nullptr);
  // Unlike the other empty fields, an empty TypeCode is not absent but receives this fixed label.
  EXPECT_EQ(document->Get_Text("Rechnungsbezeichnung"), "Kein bekannter TypeCode");
  EXPECT_EQ(NodeAt(l.root, Path(kAgreement, "SellerTradeParty"))->Values().Find("name"), nullptr);
  EXPECT_EQ(
      NodeAt(l.root, Path(kAgreement, "SellerTradeParty.PostalTradeAddress"))->Values().Find("ort"),
      nullptr);
  EXPECT_EQ(NodeAt(l.root, Path(kSettlement, "Rechnungssummen"))->Values().Find("faelligbetrag"),
            nullptr);
}

TEST(CiiBadInput, AbsurdNumbersAreKeptAsWritten) {
  // 400 nines is far beyond the range of any floating-point or integer type.
  const std::string digits(400, '9');
  const struct {
    std::string amount;
    std::string stored;
  } cases[] = {
      {"1e400", "1e400"},
      {"NaN", "NaN"},
      {"-INF", "-INF"},
      {digits, digits},
      {digits + ".5", digits + ",5"},
      {"1.2.3", "1.2.3"},
  };
  for (const auto& c : cases) {
    Loaded l = LoadXml(Invoice(
        "<ram:IncludedSupplyChainTradeLineItem><ram:SpecifiedLineTradeAgreement>"
        "<ram:NetPriceProductTradePrice><ram:ChargeAmount>" +
        c.amount + "</ram:ChargeAmount><ram:BasisQuantity>" + c.amount +
        "</ram:BasisQuantity></ram:NetPriceProductTradePrice></ram:SpecifiedLineTradeAgreement>"
        "<ram:SpecifiedLineTradeDelivery><ram:BilledQuantity>" +
        c.amount +
        "</ram:BilledQuantity></ram:SpecifiedLineTradeDelivery>"
        "</ram:IncludedSupplyChainTradeLineItem><ram:ApplicableHeaderTradeSettlement>"
        "<ram:SpecifiedTradeSettlementHeaderMonetarySummation><ram:DuePayableAmount>" +
        c.amount +
        "</ram:DuePayableAmount></ram:SpecifiedTradeSettlementHeaderMonetarySummation>"
        "</ram:ApplicableHeaderTradeSettlement>"));
    // The same text is checked at three places: the due amount, the billed quantity and the net
    // price.
    EXPECT_EQ(Text(l.root, Path(kSettlement, "Rechnungssummen.Faelligbetrag")), c.stored)
        << c.amount.substr(0, 20);
    EXPECT_EQ(Text(l.root, Path(kLine1, "SpecifiedLineTradeDelivery.Info_Menge.Menge")), c.stored)
        << c.amount.substr(0, 20);
    const TBase_Object* net =
        NodeAt(l.root, Path(kLine1, "SpecifiedLineTradeAgreement.Netto_Preis_O"));
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->Get_Text("Netto_Preis"), c.stored) << c.amount.substr(0, 20);
    // No infinite or undefined price per unit is ever stored.
    const TValue* perUnit = net->Values().Find("nettopreisproeinheit");
    // A price per unit may be missing. When it is present, it must not contain an infinite or NaN
    // marker.
    if (perUnit) {
      EXPECT_EQ(perUnit->Text().find("INF"), std::string::npos);
      EXPECT_EQ(perUnit->Text().find("NAN"), std::string::npos);
    }
  }
}

TEST(CiiBadInput, DatesThatAreNoDatesStayText) {
  // The cases are month 13, 30 February, a plain word, and a date followed by a zone offset.
  for (const char* date : {"20241345", "2024-02-30", "gestern", "20240101+01:00"}) {
    Loaded l = LoadXml(Invoice("", std::string("<ram:IssueDateTime><udt:DateTimeString>") + date +
                                       "</udt:DateTimeString></ram:IssueDateTime>"));
    const TValue& v = At(l.root, "ExchangedDocument.Rechnungsdatum");
    // A date that cannot be parsed is kept as text equal to the input, not dropped.
    EXPECT_TRUE(v.IsText()) << date;
    EXPECT_EQ(v.Text(), date);
  }
}

TEST(CiiBadInput, DeepNestingIsRefused) {
  // Wraps the text "x" in `depth` nested Content elements inside a note, after a valid ID.
  auto nested = [](int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
      open += "<ram:Content>";
      close += "</ram:Content>";
    }
    return Invoice(
        "", "<ram:ID>R-1</ram:ID><ram:IncludedNote>" + open + "x" + close + "</ram:IncludedNote>");
  };
  // 10,000 levels are rejected with the general "keine XRechnung" message. The 300 levels loaded
  // next are still accepted, and their innermost text is read as the note's content.
  ExpectRejected(nested(10000), "10.000 Ebenen");
  Loaded l = LoadXml(nested(300));
  EXPECT_EQ(Text(l.root, "ExchangedDocument.Rechnungsnummer"), "R-1");
  EXPECT_EQ(Text(l.root, "ExchangedDocument.IncludedNotes[1].Content"), "x");
}

// The root is found by its name "rsm:CrossIndustryInvoice" (in any letter case), or by the CII
// namespace under any prefix.
TEST(CiiBadInput, RootNames) {
  // The rejected roots are: no prefix and no namespace, another prefix without a namespace,
  // unclosed XML, and an empty string.
  ExpectRejected("<CrossIndustryInvoice><ExchangedDocument/></CrossIndustryInvoice>",
                 "ohne Präfix und Namensraum");
  ExpectRejected("<ns0:CrossIndustryInvoice/>", "anderes Präfix ohne Namensraum");
  ExpectRejected("<rsm:CrossIndustryInvoice>", "nicht wohlgeformt");
  ExpectRejected("", "leer");
  // The accepted roots are: the usual name in upper case, the CII namespace under the prefix ns0,
  // and the CII namespace as the default with ID in a default namespace of its own.
  const char* loadable[] = {
      "<RSM:CROSSINDUSTRYINVOICE><rsm:ExchangedDocument><ram:ID>R-7</ram:ID>"
      "</rsm:ExchangedDocument></RSM:CROSSINDUSTRYINVOICE>",
      "<ns0:CrossIndustryInvoice "
      "xmlns:ns0=\"urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100\" "
      "xmlns:ns1=\"urn:un:unece:uncefact:data:standard:"
      "ReusableAggregateBusinessInformationEntity:100\"><ns0:ExchangedDocument>"
      "<ns1:ID>R-7</ns1:ID></ns0:ExchangedDocument></ns0:CrossIndustryInvoice>",
      "<CrossIndustryInvoice "
      "xmlns=\"urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100\">"
      "<ExchangedDocument><ID xmlns=\"urn:un:unece:uncefact:data:standard:"
      "ReusableAggregateBusinessInformationEntity:100\">R-7</ID></ExchangedDocument>"
      "</CrossIndustryInvoice>",
  };
  for (const char* xml : loadable) {
    Loaded l = LoadXml(xml);
    EXPECT_EQ(Text(l.root, "ExchangedDocument.Rechnungsnummer"), "R-7") << xml;
  }
}

}  // namespace
}  // namespace kolibra::test::cii
