// Values the CII classes derive while reading, and the rules that pick elements.
#include <gtest/gtest.h>

#include <algorithm>

#include "cii_test_support.h"
#include "logging/logging.h"
#include "syntax/cii/cii_classes.h"

namespace kolibra::test::cii {
namespace {

// Counts the log entries that equal the text wrapped in braces, so an entry with more words around
// the same message is not counted.
int LogCount(std::string_view text) {
  const auto& list = AppLogging().List();
  return static_cast<int>(std::count(list.begin(), list.end(), "{" + std::string(text) + "}"));
}

// The message logged when a line's net price per unit cannot be worked out. The price test below
// expects exactly one such entry for each case that gets no per-unit value, and none otherwise.
constexpr std::string_view kPriceMessage = "Nettopreis oder Basiseinheit fehlerhaft";

// The cases show that the code is read as a number: "0380" names the same type as "380". A number
// outside the known set, a non-number and a missing element all fall back to the same default
// text.
TEST(CiiDocument, TypeNameFollowsTheTypeCode) {
  const struct {
    const char* typeCode;  // nullptr: no TypeCode element
    const char* name;
  } cases[] = {
      {"380", "Rechnung"},
      {"381", "Gutschrift"},
      {"0380", "Rechnung"},
      {"877", "Schlussrechnung"},
      {"999", "Kein bekannter TypeCode"},
      {"abc", "Kein bekannter TypeCode"},
      {nullptr, "Kein bekannter TypeCode"},
  };
  // Each case builds only the ExchangedDocument part. The path read below shows that Invoice's
  // second argument fills that element; the empty first argument leaves the transaction without
  // content.
  for (const auto& c : cases) {
    std::string doc = "<ram:ID>R-1</ram:ID>";
    if (c.typeCode) doc += std::string("<ram:TypeCode>") + c.typeCode + "</ram:TypeCode>";
    Loaded l = LoadXml(Invoice("", doc));
    EXPECT_EQ(Text(l.root, "ExchangedDocument.Rechnungsbezeichnung"), c.name)
        << (c.typeCode ? c.typeCode : "(keiner)");
  }
}

// Only notes under a known prefix are listed. The x:IncludedNote between the two ram notes is
// skipped, so the list has two entries and the second ram note is at index 2.
TEST(CiiDocument, NotesAreListedInDocumentOrder) {
  Loaded l = LoadXml(Invoice("",
                             "<ram:ID>R-1</ram:ID>"
                             "<ram:IncludedNote><ram:Content>erste</ram:Content></ram:IncludedNote>"
                             "<x:IncludedNote><ram:Content>fremd</ram:Content></x:IncludedNote>"
                             "<ram:IncludedNote><ram:Content>zweite</ram:Content>"
                             "<ram:SubjectCode>AAK</ram:SubjectCode></ram:IncludedNote>"));
  // List indexes in these paths start at 1, and the entries keep the order of the XML.
  ASSERT_EQ(ListSize(l.root, "ExchangedDocument.IncludedNotes"), 2u);
  EXPECT_EQ(Text(l.root, "ExchangedDocument.IncludedNotes[1].Content"), "erste");
  EXPECT_EQ(Text(l.root, "ExchangedDocument.IncludedNotes[2].Content"), "zweite");
  EXPECT_EQ(Text(l.root, "ExchangedDocument.IncludedNotes[2].SubjectCode"), "AAK");

  // With no note at all, the document node carries no notes value, not an empty list. Find looks
  // the key up in lowercase, as in every Find call here.
  Loaded none = LoadXml(Invoice(""));
  EXPECT_EQ(NodeAt(none.root, "ExchangedDocument")->Values().Find("includednotes"), nullptr);
}

// The context has only the guideline parameter. Its ID is copied to CustomizationID, and no
// profile value is made from an element that is absent.
TEST(CiiDocument, ContextCopiesOnlyPresentIdentifiers) {
  const std::string guidelineOnly =
      "<?xml version=\"1.0\"?><rsm:CrossIndustryInvoice><rsm:ExchangedDocumentContext>"
      "<ram:GuidelineSpecifiedDocumentContextParameter><ram:ID>urn:cen.eu:en16931:2017</ram:ID>"
      "</ram:GuidelineSpecifiedDocumentContextParameter></rsm:ExchangedDocumentContext>"
      "</rsm:CrossIndustryInvoice>";
  // Here LoadXml gets a whole document rather than an Invoice skeleton.
  Loaded l = LoadXml(guidelineOnly);
  const TBase_Object* context = NodeAt(l.root, "ExchangedDocumentContext");
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->Get_Text("CustomizationID"), "urn:cen.eu:en16931:2017");
  EXPECT_EQ(context->Values().Find("profileid"), nullptr);
}

// A party's registrations by scheme: FC is the tax number, VA the VAT identifier.
class CiiTaxRegistration : public ::testing::Test {
 protected:
  // Wraps the given registrations in a party element with a name, placed inside the header trade
  // agreement.
  static std::string Party(const char* element, std::string_view registrations) {
    return std::string("<ram:ApplicableHeaderTradeAgreement><ram:") + element +
           "><ram:Name>P</ram:Name>" + std::string(registrations) + "</ram:" + element +
           "></ram:ApplicableHeaderTradeAgreement>";
  }
  // The scheme goes into the schemeID attribute of the registration's ID, which is what selects
  // the target node.
  static std::string Registration(std::string_view scheme, std::string_view id) {
    return "<ram:SpecifiedTaxRegistration><ram:ID schemeID=\"" + std::string(scheme) + "\">" +
           std::string(id) + "</ram:ID></ram:SpecifiedTaxRegistration>";
  }
};

// Registrations are sorted by scheme: FC goes to Steuernummer_O and VA to UmsatzsteuerID_O. The
// lowercase "va" is matched as well and stored in upper case, as the check of SchemeID shows.
TEST_F(CiiTaxRegistration, SellerCarriesTaxNumberAndVatIdentifier) {
  Loaded l = LoadXml(Invoice(
      Party("SellerTradeParty", Registration("FC", "201/113/40209") + Registration("va", "DE1"))));
  const std::string seller = Path(kAgreement, "SellerTradeParty");
  EXPECT_EQ(Text(l.root, Path(seller, "Steuernummer_O.Steuernummer")), "201/113/40209");
  EXPECT_EQ(Text(l.root, Path(seller, "Steuernummer_O.SchemeID")), "FC");
  EXPECT_EQ(Text(l.root, Path(seller, "UmsatzsteuerID_O.UmsatzsteuerID")), "DE1");
  EXPECT_EQ(Text(l.root, Path(seller, "UmsatzsteuerID_O.SchemeID")), "VA");
}

// The buyer is reached under the name Kaeufer. Its FC registration produces no tax number node,
// and its VAT node exists but holds no values.
TEST_F(CiiTaxRegistration, BuyerHasNoTaxNumberNode) {
  Loaded l = LoadXml(Invoice(Party("BuyerTradeParty", Registration("FC", "201/113/40209"))));
  const TBase_Object* buyer = NodeAt(l.root, Path(kAgreement, "Kaeufer"));
  ASSERT_NE(buyer, nullptr);
  const TBase_Object* vat = NodeAt(buyer, "UmsatzsteuerID_O");
  ASSERT_NE(vat, nullptr);
  EXPECT_EQ(vat->Values().size(), 0u);
  EXPECT_EQ(buyer->Values().Find("steuernummer_o"), nullptr);
  std::vector<std::string> rows;
  // With an empty prefix, the rows are the buyer's flattened values. None of them may mention the
  // tax number, so no tax number value is hidden deeper in the buyer's tree.
  buyer->CollectValues(&rows, "");
  for (const std::string& row : rows) EXPECT_EQ(row.find("steuernummer"), std::string::npos) << row;
}

// The party has two VA registrations. The second one also carries its own schemeID "XY" on the
// registration element and an unrelated child before its ID.
TEST_F(CiiTaxRegistration, LastMatchWinsAndRegistrationSchemeIsKept) {
  Loaded l = LoadXml(
      Invoice(Party("SellerTradeParty",
                    Registration("VA", "DE111") +
                        "<ram:SpecifiedTaxRegistration schemeID=\"XY\"><ram:Other>1</ram:Other>"
                        "<ram:ID schemeID=\"VA\">DE222</ram:ID></ram:SpecifiedTaxRegistration>")));
  const std::string vat = Path(kAgreement, "SellerTradeParty.UmsatzsteuerID_O");
  // The later registration overwrites the earlier one, so the VAT number is DE222 and not DE111.
  EXPECT_EQ(Text(l.root, Path(vat, "UmsatzsteuerID")), "DE222");
  // The registration element's own schemeID wins over the ID's VA, although VA is what routed the
  // value here.
  EXPECT_EQ(Text(l.root, Path(vat, "SchemeID")), "XY");
  // The generic values keep the first registration read.
  EXPECT_EQ(Text(l.root, Path(vat, "ID")), "DE111");
}

// Builds a header trade agreement that holds only the given referenced documents.
class CiiAttachments : public ::testing::Test {
 protected:
  static std::string Agreement(std::string_view references) {
    return "<ram:ApplicableHeaderTradeAgreement>" + std::string(references) +
           "</ram:ApplicableHeaderTradeAgreement>";
  }
};

// Attachments are the references with content and the external ones: a supporting document
// (916) at an address. A plain link or another kind of reference is none.
TEST_F(CiiAttachments, OnlyReferencesWithContentOrAnExternalDocumentAreListed) {
  // Of the four references, A has only type code 50 and C only a link, so neither is listed. B has
  // embedded content and D has a link plus type code 916. The spaces around 916 are ignored.
  Loaded l = LoadXml(Invoice(
      Agreement("<ram:AdditionalReferencedDocument><ram:IssuerAssignedID>A</ram:IssuerAssignedID>"
                "<ram:TypeCode>50</ram:TypeCode></ram:AdditionalReferencedDocument>"
                "<ram:AdditionalReferencedDocument><ram:IssuerAssignedID>B</ram:IssuerAssignedID>"
                "<ram:AttachmentBinaryObject "
                "mimeCode=\"application/pdf\">JVBERi0=</ram:AttachmentBinaryObject>"
                "</ram:AdditionalReferencedDocument>"
                "<ram:AdditionalReferencedDocument><ram:IssuerAssignedID>C</ram:IssuerAssignedID>"
                "<ram:URIID>https://example.org/c</ram:URIID></ram:AdditionalReferencedDocument>"
                "<ram:AdditionalReferencedDocument><ram:IssuerAssignedID>D</ram:IssuerAssignedID>"
                "<ram:URIID>https://example.org/d</ram:URIID><ram:TypeCode> 916 </ram:TypeCode>"
                "</ram:AdditionalReferencedDocument>")));
  // The list keeps document order: B comes before D, although D is checked first.
  const std::string list = Path(kAgreement, "AdditionalReferencedDocuments");
  ASSERT_EQ(ListSize(l.root, list), 2u);
  // Kennung holds the reference's IssuerAssignedID.
  EXPECT_EQ(Text(l.root, list + "[2].Kennung"), "D");
  EXPECT_EQ(Text(l.root, list + "[2].URIID"), "https://example.org/d");
  EXPECT_EQ(Text(l.root, list + "[1].Kennung"), "B");
  EXPECT_EQ(Text(l.root, list + "[1].AttachmentBinaryObject"), "JVBERi0=");
  // The mimeCode attribute of the embedded object is stored as a value named after the element
  // with the suffix _mimeCode.
  EXPECT_EQ(Text(l.root, list + "[1].AttachmentBinaryObject_mimeCode"), "application/pdf");
  // Without a file name attribute the name is the empty text.
  EXPECT_TRUE(At(l.root, list + "[1].Dateiname").IsText());
  EXPECT_EQ(Text(l.root, list + "[1].Dateiname"), "");
}

// A reference without content or link makes no list. The agreement then has no list value at all,
// not an empty one.
TEST_F(CiiAttachments, NoListWithoutEmbeddedContent) {
  Loaded l = LoadXml(Invoice(
      Agreement("<ram:AdditionalReferencedDocument><ram:IssuerAssignedID>A</ram:IssuerAssignedID>"
                "</ram:AdditionalReferencedDocument>")));
  const TBase_Object* agreement = NodeAt(l.root, kAgreement);
  ASSERT_NE(agreement, nullptr);
  EXPECT_EQ(agreement->Values().Find("additionalreferenceddocuments"), nullptr);
}

// The net price per unit and the logging of a price that cannot be worked out.
TEST(CiiNetPrice, PricePerUnitOrLogLine) {
  // Worked values: 12.50 / 10 gives 1,25. A missing base counts as 1, so 4.00 gives 4. 100 / 3 is
  // cut to 15 significant digits. -7.5 / 2.5 gives -3. A missing price gives 0 and logs nothing. A
  // base that is text, zero, empty or 1e-400 gives no per-unit value and one log line. So do NaN,
  // 1e400 and the quotient 1e300 / 1e-300. A price written with a comma is also read.
  const struct {
    const char* price;    // nullptr: no ChargeAmount element
    const char* base;     // nullptr: no BasisQuantity element
    const char* perUnit;  // nullptr: no NettopreisProEinheit
    const char* nettoPreis;
  } cases[] = {
      {"12.50", "10", "1,25", "12,50"},
      {"4.00", nullptr, "4", "4,00"},
      {"100", "3", "33,3333333333333", "100"},
      {"-7.5", "2.5", "-3", "-7,5"},
      {nullptr, "2", "0", nullptr},
      {"12.50", "abc", nullptr, "12,50"},
      {"12.50", "0", nullptr, "12,50"},
      {"0", "0.000", nullptr, "0"},
      {"12.50", "", nullptr, "12,50"},
      {"NaN", "1", nullptr, "NaN"},
      {"1e400", "1", nullptr, "1e400"},
      {"12.50", "1e-400", nullptr, "12,50"},
      {"1e300", "1e-300", nullptr, "1e300"},
      {"12,50", "10", "1,25", "12,50"},
  };
  // Every case also gives the line a billed quantity, so the check at the end of the loop can show
  // that a bad price does not stop the rest of the line from being read.
  for (const auto& c : cases) {
    std::string price = "<ram:NetPriceProductTradePrice>";
    if (c.price) price += std::string("<ram:ChargeAmount>") + c.price + "</ram:ChargeAmount>";
    if (c.base) price += std::string("<ram:BasisQuantity>") + c.base + "</ram:BasisQuantity>";
    price += "</ram:NetPriceProductTradePrice>";
    Loaded l =
        LoadXml(InvoiceWithLine("<ram:SpecifiedLineTradeAgreement>" + price +
                                "</ram:SpecifiedLineTradeAgreement><ram:SpecifiedLineTradeDelivery>"
                                "<ram:BilledQuantity unitCode=\"H87\">3</ram:BilledQuantity>"
                                "</ram:SpecifiedLineTradeDelivery>"));
    const std::string where =
        std::string(c.price ? c.price : "-") + " / " + (c.base ? c.base : "-");
    const TBase_Object* net =
        NodeAt(l.root, Path(kLine1, "SpecifiedLineTradeAgreement.Netto_Preis_O"));
    ASSERT_NE(net, nullptr) << where;
    // The per-unit value is looked up directly, because a missing value must be told apart from an
    // empty text.
    const TValue* perUnit = net->Values().Find("nettopreisproeinheit");
    if (c.perUnit) {
      ASSERT_NE(perUnit, nullptr) << where;
      EXPECT_EQ(perUnit->Text(), c.perUnit) << where;
      EXPECT_EQ(LogCount(kPriceMessage), 0) << where;
    } else {
      EXPECT_EQ(perUnit, nullptr) << where;
      EXPECT_EQ(LogCount(kPriceMessage), 1) << where;
    }
    // Netto_Preis is the charge amount as written, with a decimal point turned into a comma.
    // Amounts without a point ("100", "NaN", "1e400") stay as they are, and a missing price gives
    // the empty text.
    EXPECT_EQ(net->Get_Text("Netto_Preis"), c.nettoPreis ? c.nettoPreis : "") << where;
    // Whenever a BasisQuantity element exists, even an invalid one, the base unit code defaults to
    // C62. Without the element it stays empty.
    EXPECT_EQ(net->Get_Text("BasisUnitcode"), c.base ? "C62" : "") << where;
    // The rest of the line is read whatever the price.
    EXPECT_EQ(Text(l.root, Path(kLine1, "SpecifiedLineTradeDelivery.Info_Menge.Einheit")), "H87")
        << where;
  }
}

// An explicit unit code on the base quantity is kept, and the code is given its display name. The
// base quantity itself is copied as written.
TEST(CiiNetPrice, BaseUnitIsNamed) {
  Loaded l = LoadXml(
      InvoiceWithLine("<ram:SpecifiedLineTradeAgreement><ram:NetPriceProductTradePrice>"
                      "<ram:ChargeAmount>12.50</ram:ChargeAmount>"
                      "<ram:BasisQuantity unitCode=\"HUR\">10</ram:BasisQuantity>"
                      "</ram:NetPriceProductTradePrice></ram:SpecifiedLineTradeAgreement>"));
  const std::string net = Path(kLine1, "SpecifiedLineTradeAgreement.Netto_Preis_O");
  EXPECT_EQ(Text(l.root, Path(net, "BasisUnitcode")), "HUR");
  EXPECT_EQ(Text(l.root, Path(net, "BasisEinheit")), "Std.");
  EXPECT_EQ(Text(l.root, Path(net, "Basismenge")), "10");
}

// Only the gross price is set; its list price and both allowance entries are checked.
TEST(CiiGrossPrice, ListUnitAndAllowanceIndicator) {
  Loaded l = LoadXml(InvoiceWithLine(
      "<ram:SpecifiedLineTradeAgreement><ram:GrossPriceProductTradePrice>"
      "<ram:ChargeAmount>20.00</ram:ChargeAmount><ram:BasisQuantity>1</ram:BasisQuantity>"
      "<ram:AppliedTradeAllowanceCharge><ram:ChargeIndicator><udt:Indicator>true</udt:Indicator>"
      "</ram:ChargeIndicator><ram:ActualAmount>1.5</ram:ActualAmount>"
      "</ram:AppliedTradeAllowanceCharge>"
      "<ram:AppliedTradeAllowanceCharge><ram:ChargeIndicator><udt:Indicator>false</udt:Indicator>"
      "</ram:ChargeIndicator><ram:ActualAmount>9</ram:ActualAmount>"
      "</ram:AppliedTradeAllowanceCharge>"
      "</ram:GrossPriceProductTradePrice></ram:SpecifiedLineTradeAgreement>"));
  const std::string gross = Path(kLine1, "SpecifiedLineTradeAgreement.GrossPriceProductTradePrice");
  // The list price gets a decimal comma. Its unit defaults to C62 when BasisQuantity has no
  // unitCode, with the display name "Stk.".
  EXPECT_EQ(Text(l.root, Path(gross, "Listenpreis")), "20,00");
  EXPECT_EQ(Text(l.root, Path(gross, "ListenUnitcode")), "C62");
  EXPECT_EQ(Text(l.root, Path(gross, "ListenEinheit")), "Stk.");
  // A path without an index reaches the first AppliedTradeAllowanceCharge: the amount is 1,5 from
  // the first entry, not 9 from the second.
  EXPECT_EQ(Text(l.root, Path(gross, "AppliedTradeAllowanceCharge.Rabatt")), "1,5");
  EXPECT_EQ(Text(l.root, Path(gross, "AppliedTradeAllowanceCharge.ChargeIndicator.Indicator")),
            "true");
  // The per-unit price is derived only for the net price, never for the gross price node.
  EXPECT_EQ(NodeAt(l.root, gross)->Values().Find("nettopreisproeinheit"), nullptr);
}

// Worked values: the quantity gets a decimal comma unless it already holds a comma, so "1,234.56"
// stays unchanged. The unit code is stored as written, spaces included, but " kgm " still gets its
// name. That means the name lookup ignores spaces and case. An unknown code (H87, Kiste) is shown
// as its own name. An empty element leaves Menge unset but still gets the default unit.
TEST(CiiBilledQuantity, QuantityAndUnit) {
  const struct {
    const char* element;
    const char* menge;  // nullptr: no Menge
    const char* unitcode;
    const char* einheit;
  } cases[] = {
      {"<ram:BilledQuantity>2.5</ram:BilledQuantity>", "2,5", "C62", "Stk."},
      {"<ram:BilledQuantity unitCode=\"HUR\">8</ram:BilledQuantity>", "8", "HUR", "Std."},
      {"<ram:BilledQuantity unitCode=\" kgm \">1.250</ram:BilledQuantity>", "1,250", " kgm ", "kg"},
      {"<ram:BilledQuantity unitCode=\"XPK\">-3</ram:BilledQuantity>", "-3", "XPK", "Pack"},
      {"<ram:BilledQuantity unitCode=\"H87\">1</ram:BilledQuantity>", "1", "H87", "H87"},
      {"<ram:BilledQuantity unitCode=\"Kiste\">1</ram:BilledQuantity>", "1", "Kiste", "Kiste"},
      {"<ram:BilledQuantity>1,234.56</ram:BilledQuantity>", "1,234.56", "C62", "Stk."},
      {"<ram:BilledQuantity/>", nullptr, "C62", "Stk."},
  };
  for (const auto& c : cases) {
    Loaded l = LoadXml(InvoiceWithLine(std::string("<ram:SpecifiedLineTradeDelivery>") + c.element +
                                       "</ram:SpecifiedLineTradeDelivery>"));
    const TBase_Object* q = NodeAt(l.root, Path(kLine1, "SpecifiedLineTradeDelivery.Info_Menge"));
    ASSERT_NE(q, nullptr) << c.element;
    // Without a quantity, Menge must be absent rather than an empty text, so the missing case uses
    // Find.
    if (c.menge)
      EXPECT_EQ(q->Get_Text("Menge"), c.menge) << c.element;
    else
      EXPECT_EQ(q->Values().Find("menge"), nullptr) << c.element;
    EXPECT_EQ(q->Get_Text("Unitcode"), c.unitcode) << c.element;
    EXPECT_EQ(q->Get_Text("Einheit"), c.einheit) << c.element;
  }
}

// The quantity node writes its own XML. It adds exactly one BilledQuantity element to the parent,
// with the stored text as content and the unit code in upper case.
TEST(CiiBilledQuantity, WritesItsQuantityItself) {
  Loaded l = LoadXml(
      InvoiceWithLine("<ram:SpecifiedLineTradeDelivery><ram:BilledQuantity unitCode=\"kgm\">1.5"
                      "</ram:BilledQuantity></ram:SpecifiedLineTradeDelivery>"));
  const TBase_Object* q = NodeAt(l.root, Path(kLine1, "SpecifiedLineTradeDelivery.Info_Menge"));
  ASSERT_NE(q, nullptr);
  pugi::xml_document out;
  pugi::xml_node parent = out.append_child("ram:SpecifiedLineTradeDelivery");
  q->SaveTo(parent, nullptr);
  pugi::xml_node written = parent.first_child();
  EXPECT_STREQ(written.name(), "ram:BilledQuantity");
  // The text is written as stored, with a comma: it is not turned back into a decimal point.
  EXPECT_STREQ(written.child_value(), "1,5");
  EXPECT_STREQ(written.attribute("unitCode").value(), "KGM");
  EXPECT_EQ(written.next_sibling(), pugi::xml_node());

  // Without a unit the default unit is written; without a quantity nothing.
  auto bare = TBase_Object::Create(T_BilledQuantity);
  bare->Set_Value("Menge", "2");
  pugi::xml_node second = out.append_child("ram:SpecifiedLineTradeDelivery");
  bare->SaveTo(second, nullptr);
  // With only a quantity set, the written element gets the default unit code C62.
  EXPECT_STREQ(second.first_child().attribute("unitCode").value(), "C62");
  pugi::xml_node third = out.append_child("ram:SpecifiedLineTradeDelivery");
  // With no quantity, nothing is written at all, not even an empty element.
  TBase_Object::Create(T_BilledQuantity)->SaveTo(third, nullptr);
  EXPECT_EQ(third.first_child(), pugi::xml_node());
}

// A line's allowances and charges are all kept, as its amount is worked out from all of them.
TEST(CiiAllowances, DocumentLevelAndLineLevelListAll) {
  const std::string allowance =
      "<ram:SpecifiedTradeAllowanceCharge><ram:ChargeIndicator><udt:Indicator>false"
      "</udt:Indicator></ram:ChargeIndicator><ram:ActualAmount>1.00</ram:ActualAmount>"
      "</ram:SpecifiedTradeAllowanceCharge>";
  const std::string charge =
      "<ram:SpecifiedTradeAllowanceCharge><ram:ChargeIndicator><udt:Indicator>true"
      "</udt:Indicator></ram:ChargeIndicator><ram:ActualAmount>2.00</ram:ActualAmount>"
      "</ram:SpecifiedTradeAllowanceCharge>";
  // The line puts the charge before the allowance, and the header puts them the other way round.
  // Each list must therefore keep its own document order.
  Loaded l = LoadXml(Invoice(
      "<ram:IncludedSupplyChainTradeLineItem><ram:SpecifiedLineTradeSettlement>" + charge +
      allowance + "</ram:SpecifiedLineTradeSettlement></ram:IncludedSupplyChainTradeLineItem>" +
      "<ram:ApplicableHeaderTradeSettlement>" + allowance + charge +
      "</ram:ApplicableHeaderTradeSettlement>"));
  const std::string list = Path(kSettlement, "SpecifiedTradeAllowanceCharges");
  ASSERT_EQ(ListSize(l.root, list), 2u);
  // Zuschlag holds the ActualAmount with a decimal comma, for allowances and charges alike. The
  // indicator tells them apart.
  EXPECT_EQ(Text(l.root, list + "[1].ChargeIndicator"), "false");
  EXPECT_EQ(Text(l.root, list + "[1].Zuschlag"), "1,00");
  EXPECT_EQ(Text(l.root, list + "[2].ChargeIndicator"), "true");
  const std::string line =
      Path(kLine1, "SpecifiedLineTradeSettlement.SpecifiedTradeAllowanceCharges");
  ASSERT_EQ(ListSize(l.root, line), 2u);
  EXPECT_EQ(Text(l.root, line + "[1].ChargeIndicator"), "true");
  EXPECT_EQ(Text(l.root, line + "[1].Zuschlag"), "2,00");
  EXPECT_EQ(Text(l.root, line + "[2].ChargeIndicator"), "false");
  EXPECT_EQ(Text(l.root, line + "[2].Zuschlag"), "1,00");
}

// The charge's tax may come as AppliedTradeTax or as ApplicableTradeTax. Both are read into the
// same ApplicableTradeTax node.
TEST(CiiLogisticsCharge, TaxIsReadFromItsOwnElement) {
  const struct {
    const char* tax;
    const char* percent;
  } cases[] = {
      {"<ram:AppliedTradeTax><ram:TypeCode>VAT</ram:TypeCode>"
       "<ram:RateApplicablePercent>19</ram:RateApplicablePercent></ram:AppliedTradeTax>",
       "19"},
      {"<ram:ApplicableTradeTax><ram:TypeCode>VAT</ram:TypeCode>"
       "<ram:RateApplicablePercent>7</ram:RateApplicablePercent></ram:ApplicableTradeTax>",
       "7"},
      {"", ""},
  };
  for (const auto& c : cases) {
    Loaded l = LoadXml(Invoice(
        std::string("<ram:ApplicableHeaderTradeSettlement><ram:SpecifiedLogisticsServiceCharge>"
                    "<ram:Description>Fracht</ram:Description>"
                    "<ram:AppliedAmount>4.90</ram:AppliedAmount>") +
        c.tax + "</ram:SpecifiedLogisticsServiceCharge></ram:ApplicableHeaderTradeSettlement>"));
    // The charge is reached as the first entry of its list.
    const std::string charge = Path(kSettlement, "SpecifiedLogisticsServiceCharge[1]");
    EXPECT_EQ(Text(l.root, Path(charge, "Zuschlag")), "4,90") << c.tax;
    // The tax node exists even when the charge has no tax element; its percent is then the empty
    // text.
    ASSERT_NE(NodeAt(l.root, Path(charge, "ApplicableTradeTax")), nullptr) << c.tax;
    EXPECT_EQ(Text(l.root, Path(charge, "ApplicableTradeTax.USt_Prozent")), c.percent) << c.tax;
  }
}

// Known type codes get a display name. An unknown code and a missing TypeCode both get the same
// fallback text.
TEST(CiiPaymentMeans, CodeNameAccountsAndCard) {
  const struct {
    const char* code;
    const char* name;
  } cases[] = {
      {"<ram:TypeCode>58</ram:TypeCode>", "SEPA-Überweisung"},
      {"<ram:TypeCode>48</ram:TypeCode>", "Bankkarte"},
      {"<ram:TypeCode>97</ram:TypeCode>", "Kein bekannter Code"},
      {"", "Kein bekannter Code"},
  };
  for (const auto& c : cases) {
    Loaded l = LoadXml(Invoice(
        std::string("<ram:ApplicableHeaderTradeSettlement>"
                    "<ram:SpecifiedTradeSettlementPaymentMeans>") +
        c.code +
        "<ram:ApplicableTradeSettlementFinancialCard><ram:ID>XXXX1234</ram:ID>"
        "<ram:CardholderName>Erika Muster</ram:CardholderName>"
        "</ram:ApplicableTradeSettlementFinancialCard>"
        "<ram:PayeePartyCreditorFinancialAccount><ram:IBANID>DE01</ram:IBANID>"
        "<ram:ProprietaryID>123</ram:ProprietaryID></ram:PayeePartyCreditorFinancialAccount>"
        "<ram:PayeePartyCreditorFinancialAccount><ram:IBANID>DE02</ram:IBANID>"
        "</ram:PayeePartyCreditorFinancialAccount>"
        "</ram:SpecifiedTradeSettlementPaymentMeans></ram:ApplicableHeaderTradeSettlement>"));
    // The path name of the list is used exactly as the loader builds it.
    const std::string means = Path(kSettlement, "SpecifiedTradeSettlementPaymentMeanss[1]");
    EXPECT_EQ(Text(l.root, Path(means, "CODEERKLAERUNG")), c.name) << c.code;
    // Of the two creditor accounts, the Info_IBAN node holds the first one. Its ProprietaryID
    // becomes Kontonummer.
    EXPECT_EQ(Text(l.root, Path(means, "Info_IBAN.IBAN")), "DE01") << c.code;
    EXPECT_EQ(Text(l.root, Path(means, "Info_IBAN.Kontonummer")), "123") << c.code;
    EXPECT_EQ(Text(l.root, Path(means, "ApplicableTradeSettlementFinancialCard.Kartennummer")),
              "XXXX1234")
        << c.code;
    EXPECT_EQ(Text(l.root, Path(means, "ApplicableTradeSettlementFinancialCard.Karteninhaber")),
              "Erika Muster")
        << c.code;
  }
}

// Several optional settlement parts are read in one document. Each check below reads a different
// one of them.
TEST(CiiSettlement, FurtherReferencesAndPeriods) {
  Loaded l = LoadXml(Invoice(
      "<ram:ApplicableHeaderTradeSettlement>"
      "<ram:InvoiceIssuerReference>IR-1</ram:InvoiceIssuerReference>"
      "<ram:TaxApplicableTradeCurrencyExchange><ram:SourceCurrencyCode>EUR</ram:SourceCurrencyCode>"
      "<ram:TargetCurrencyCode>SEK</ram:TargetCurrencyCode>"
      "<ram:ConversionRate>11.25</ram:ConversionRate></ram:TaxApplicableTradeCurrencyExchange>"
      "<ram:SpecifiedAdvancePayment><ram:PaidAmount>100.00</ram:PaidAmount>"
      "<ram:FormattedReceivedDateTime><qdt:DateTimeString format=\"102\">20240101"
      "</qdt:DateTimeString></ram:FormattedReceivedDateTime></ram:SpecifiedAdvancePayment>"
      "<ram:SpecifiedTradeSettlementHeaderMonetarySummation>"
      "<ram:RoundingAmount>0.01</ram:RoundingAmount>"
      "</ram:SpecifiedTradeSettlementHeaderMonetarySummation>"
      "</ram:ApplicableHeaderTradeSettlement>"));
  EXPECT_EQ(Text(l.root, Path(kSettlement, "InvoiceIssuerReference")), "IR-1");
  EXPECT_EQ(
      Text(l.root, Path(kSettlement, "TaxApplicableTradeCurrencyExchange.TargetCurrencyCode")),
      "SEK");
  // Rates and amounts get a decimal comma, like the other numbers.
  EXPECT_EQ(Text(l.root, Path(kSettlement, "TaxApplicableTradeCurrencyExchange.ConversionRate")),
            "11,25");
  EXPECT_EQ(Text(l.root, Path(kSettlement, "SpecifiedAdvancePayment.Vorauszahlungsbetrag")),
            "100,00");
  // The advance payment's date is kept in its compact form, unlike the dotted form the report
  // shows for the invoice date.
  EXPECT_EQ(Text(l.root, Path(kSettlement, "SpecifiedAdvancePayment.ReceivedDate")), "20240101");
  // The header monetary summation is reached under the name Rechnungssummen, and its rounding
  // amount becomes Rundungsbetrag.
  EXPECT_EQ(Text(l.root, Path(kSettlement, "Rechnungssummen.Rundungsbetrag")), "0,01");
}

}  // namespace
}  // namespace kolibra::test::cii
