// The CII line items: document line, product, prices, billed quantity and line settlement.
#include <cmath>

#include "logging/logging.h"
#include "model/number_format.h"
#include "model/text.h"
#include "syntax/cii/cii_classes.h"

namespace kolibra {

namespace {

// Unit code used when a quantity element carries no unitCode attribute, both on read and on save,
// and given as default to the three UnitProp declarations below.
constexpr const char* kDefaultUnitCode = "C62";

// Only a missing attribute gives the default: unitCode="" is present, so it yields an empty code.
std::string UnitCodeOf(pugi::xml_node quantity) {
  pugi::xml_attribute a = quantity.attribute("unitCode");
  return a ? std::string(a.value()) : std::string(kDefaultUnitCode);
}

// Stores the unit code of a quantity element and its display text.
void StoreUnit(TBase_Object& self, pugi::xml_node quantity, std::string_view codeKey,
               std::string_view textKey) {
  std::string code = UnitCodeOf(quantity);
  // The display text is looked up before code is moved into the value store; swapping these two
  // steps would look up the text of a moved-from string.
  std::string text = self.GetEinheitText(code);
  self.Set_Value(codeKey, std::move(code));
  self.Set_Value(textKey, std::move(text));
}

// The price per unit is the net price divided by the base quantity (1 when none is given).
// A price or base quantity that is no number, and a base quantity of zero, give no price per
// unit and a line in the program log; everything else of the price is still read.
void ReadNetPrice(TBase_Object& self, pugi::xml_node own) {
  // base starts at 1 and price at 0, so a missing base quantity divides by 1 and a missing net
  // price yields a price per unit of 0.
  double base = 1, price = 0;
  bool ok = true;
  // ReadProp stores the base quantity and returns its element, which is then needed for the unit
  // attribute.
  if (pugi::xml_node q = self.ReadProp(own, "Basismenge")) {
    StoreUnit(self, q, "BasisUnitcode", "BasisEinheit");
    ok = TryStrToFloatDE(self.Get_Text("Basismenge"), base) && base != 0;
  }
  // TryStrToFloatDE is evaluated before && ok, so the net price is still parsed when the base
  // quantity has already failed; ok stays false either way.
  if (self.ReadProp(own, "Netto_Preis"))
    ok = TryStrToFloatDE(self.Get_Text("Netto_Preis"), price) && ok;
  // Example: Netto_Preis 12.5 with Basismenge 10 gives 1.25; with Basismenge 0, or a text that
  // does not parse, perUnit becomes NaN.
  const double perUnit = ok ? price / base : NAN;
  // isfinite also turns away an infinite result, such as a large price over a tiny base quantity,
  // so no such value is stored.
  if (std::isfinite(perUnit))
    self.Set_Value("NettopreisProEinheit", FloatToStrDE(perUnit));
  else
    AppLogging().Info("Nettopreis oder Basiseinheit fehlerhaft");
}

// Stores unit code and unit text only when the gross price carries a base quantity; the list price
// itself is read by the next step.
void ReadListQuantity(TBase_Object& self, pugi::xml_node own) {
  if (pugi::xml_node q = self.ReadProp(own, "Listenmenge"))
    StoreUnit(self, q, "ListenUnitcode", "ListenEinheit");
}

// The quantity is the own element's text (an empty element gives none); its unit is the
// element's attribute.
void ReadBilledQuantity(TBase_Object& self, pugi::xml_node own) {
  // own is the BilledQuantity element itself; its trimmed text goes through LocalizeDecimal, which
  // also receives the key and the XML node name.
  std::string menge = LocalizeDecimal("Menge", self.GetXmlNodeName(), trim(xml::TextContent(own)));
  // An empty result sets nothing, so Menge keeps whatever value it had.
  if (!menge.empty()) self.Set_Value("Menge", std::move(menge));
  // The unit is stored even without a quantity, falling back to the default code when the
  // attribute is missing.
  StoreUnit(self, own, "Unitcode", "Einheit");
}

// Writes the quantity with its unit code (the default unit when it has none).
void SaveBilledQuantity(const TBase_Object& self, pugi::xml_node parent, const ITwZugFerd_Writer*) {
  std::string menge = self.Get_Text("Menge");
  // Without a quantity no element is written at all, not even one carrying only the unit.
  if (!parent || menge.empty()) return;
  // The stored code is trimmed and uppercased, so " c62" is written as C62; an empty code becomes
  // the default.
  std::string code = upper(trim(self.Get_Text("Unitcode")));
  if (code.empty()) code = kDefaultUnitCode;
  // AddTextElement returns the new element, and the unitCode attribute is appended to that
  // element.
  TBase_Object::AddTextElement(parent, menge, "ram:BilledQuantity").append_attribute("unitCode") =
      code.c_str();
}

}  // namespace

// Each line item is built from five child nodes; it is the only class in these files that sets the
// line option.
const TNodeClass T_IncludedSupplyChainTradeLineItem(
    "T_IncludedSupplyChainTradeLineItem", "IncludedSupplyChainTradeLineItem", 20,
    {Prop("AssociatedDocumentLineDocument", "AssociatedDocumentLineDocument"),
     Prop("SpecifiedTradeProduct", "SpecifiedTradeProduct"),
     Prop("SpecifiedLineTradeAgreement", "SpecifiedLineTradeAgreement"),
     Prop("SpecifiedLineTradeDelivery", "SpecifiedLineTradeDelivery"),
     Prop("SpecifiedLineTradeSettlement", "SpecifiedLineTradeSettlement")},
    {Node("AssociatedDocumentLineDocument", T_AssociatedDocumentLineDocument),
     Node("SpecifiedTradeProduct", T_SpecifiedTradeProduct),
     Node("SpecifiedLineTradeAgreement", T_SpecifiedLineTradeAgreement),
     Node("SpecifiedLineTradeDelivery", T_SpecifiedLineTradeDelivery),
     Node("SpecifiedLineTradeSettlement", T_SpecifiedLineTradeSettlement)},
    {.line = true});

// Ordnungszahl holds the line's LineID and Untertyp its LineStatusReasonCode.
const TNodeClass T_AssociatedDocumentLineDocument(
    "T_AssociatedDocumentLineDocument", "AssociatedDocumentLineDocument", 16,
    {Prop("Ordnungszahl", "LineID"), Prop("ParentLineID", "ParentLineID"),
     Prop("Code", "LineStatusCode"), Prop("Untertyp", "LineStatusReasonCode"),
     Prop("Bezeichnung", "IncludedNote")},
    // The parent and the kind of a line (GROUP, DETAIL, INFORMATION) place it in the structure.
    {Read("Ordnungszahl"), Read("ParentLineID"), Read("Untertyp")});

// A product holds several classifications and characteristics as lists but only one origin country
// node; StandardItemID comes from GlobalID.
const TNodeClass T_SpecifiedTradeProduct(
    "T_SpecifiedTradeProduct", "SpecifiedTradeProduct", 18,
    {Prop("StandardItemID", "GlobalID"), Prop("Artikelnummer", "SellerAssignedID"),
     Prop("ArtikelnummerKaeufer", "BuyerAssignedID"), Prop("Bezeichnung", "Name"),
     Prop("Beschreibung", "Description"),
     Prop("DesignatedProductClassifications", "DesignatedProductClassification"),
     Prop("OriginTradeCountry", "OriginTradeCountry"),
     Prop("ApplicableProductCharacteristics", "ApplicableProductCharacteristic")},
    {Read("Artikelnummer"), Read("ArtikelnummerKaeufer"), Read("StandardItemID"),
     Read("Bezeichnung"), Read("Beschreibung"),
     List("DesignatedProductClassifications", T_DesignatedProductClassification),
     Node("OriginTradeCountry", T_OriginTradeCountry),
     List("ApplicableProductCharacteristics", T_ApplicableProductCharacteristic)});

// An item attribute (BT-160, BT-161); an item may have several.
const TNodeClass T_ApplicableProductCharacteristic("T_ApplicableProductCharacteristic",
                                                   "ApplicableProductCharacteristic", 71,
                                                   {Prop("PropertyName", "Description"),
                                                    Prop("PropertyValue", "Value")},
                                                   {Read("PropertyName"), Read("PropertyValue")});

const TNodeClass T_DesignatedProductClassification("T_DesignatedProductClassification",
                                                   "DesignatedProductClassification", 69,
                                                   {Prop("ItemClassificationCode", "ClassCode")},
                                                   {Read("ItemClassificationCode")});

const TNodeClass T_OriginTradeCountry("T_OriginTradeCountry", "OriginTradeCountry", 70,
                                      {Prop("Land", "ID")}, {Read("Land")});

// The net price node lives under Netto_Preis_O, next to the line's gross price and buyer order
// reference.
const TNodeClass T_SpecifiedLineTradeAgreement(
    "T_SpecifiedLineTradeAgreement", "SpecifiedLineTradeAgreement", 19,
    {Prop("Info_Bestellung", "BuyerOrderReferencedDocument"),
     Prop("GrossPriceProductTradePrice", "GrossPriceProductTradePrice"),
     Prop("Netto_Preis_O", "NetPriceProductTradePrice")},
    {Node("BuyerOrderReferencedDocument", T_BuyerOrderReferencedDocument),
     Node("GrossPriceProductTradePrice", T_GrossPriceProductTradePrice),
     Node("Netto_Preis_O", T_NetPriceProductTradePrice)});

// There are no Read steps: ReadNetPrice reads both values itself, because the price per unit needs
// the amount and the base quantity together.
const TNodeClass T_NetPriceProductTradePrice("T_NetPriceProductTradePrice",
                                             "NetPriceProductTradePrice", 22,
                                             {BetragProp("Netto_Preis", "ChargeAmount"),
                                              UnitProp("Basismenge", "BasisQuantity",
                                                       "BasisUnitcode", kDefaultUnitCode)},
                                             {Derive(ReadNetPrice)});

// The list quantity's unit goes to ListenUnitcode and ListenEinheit, apart from the net price's
// Basis keys; a price allowance or charge hangs below as a child node.
const TNodeClass T_GrossPriceProductTradePrice(
    "T_GrossPriceProductTradePrice", "GrossPriceProductTradePrice", 57,
    {Prop("Listenpreis", "ChargeAmount"),
     UnitProp("Listenmenge", "BasisQuantity", "ListenUnitcode", kDefaultUnitCode),
     Prop("AppliedTradeAllowanceCharge", "AppliedTradeAllowanceCharge")},
    {Derive(ReadListQuantity), Read("Listenpreis"),
     Node("AppliedTradeAllowanceCharge", T_AppliedTradeAllowanceCharge)});

// The amount of the price allowance or charge is stored under Rabatt; whether it is a charge is
// read into the nested T_ChargeIndicator node.
const TNodeClass T_AppliedTradeAllowanceCharge(
    "T_AppliedTradeAllowanceCharge", "AppliedTradeAllowanceCharge", 56,
    {Prop("ChargeIndicator", "ChargeIndicator"), Prop("Rabatt", "ActualAmount")},
    {Read("Rabatt"), Node("ChargeIndicator", T_ChargeIndicator)});

// The declared "udt:Indicator" becomes "ram:udt:Indicator", which documents do not contain; the
// generic read of the element stores the indicator under its local name all the same.
const TNodeClass T_ChargeIndicator("T_ChargeIndicator", "ChargeIndicator", 55,
                                   {Prop("Indicator", "udt:Indicator")}, {Read("Indicator")});

// The billed quantity is a child node under Info_Menge rather than a value of the delivery itself.
const TNodeClass T_SpecifiedLineTradeDelivery("T_SpecifiedLineTradeDelivery",
                                              "SpecifiedLineTradeDelivery", 23,
                                              {Prop("Info_Menge", "BilledQuantity")},
                                              {Node("Info_Menge", T_BilledQuantity)});

// Reading runs only through ReadBilledQuantity, and writing runs through SaveBilledQuantity, which
// is given as saveTo.
const TNodeClass T_BilledQuantity("T_BilledQuantity", "BilledQuantity", 24,
                                  {UnitProp("Menge", "BilledQuantity", "Unitcode",
                                            kDefaultUnitCode)},
                                  {Derive(ReadBilledQuantity)}, {.saveTo = SaveBilledQuantity});

// A line has one tax node and one billing period, but its allowances and charges form a list, as
// at header level.
const TNodeClass T_SpecifiedLineTradeSettlement(
    "T_SpecifiedLineTradeSettlement", "SpecifiedLineTradeSettlement", 25,
    {Prop("ApplicableTradeTax", "ApplicableTradeTax"),
     Prop("BillingSpecifiedPeriod", "BillingSpecifiedPeriod"),
     Prop("SpecifiedTradeAllowanceCharges", "SpecifiedTradeAllowanceCharge"),
     Prop("SpecifiedTradeSettlementLineMonetarySummation",
          "SpecifiedTradeSettlementLineMonetarySummation"),
     Prop("ReceivableSpecifiedTradeAccountingAccount",
          "ReceivableSpecifiedTradeAccountingAccount")},
    {Node("ApplicableTradeTax", T_ApplicableTradeTax),
     Node("BillingSpecifiedPeriod", T_BillingSpecifiedPeriod),
     List("SpecifiedTradeAllowanceCharges", T_SpecifiedTradeAllowanceCharge),
     Node("SpecifiedTradeSettlementLineMonetarySummation",
          T_SpecifiedTradeSettlementLineMonetarySummation),
     Node("ReceivableSpecifiedTradeAccountingAccount",
          T_ReceivableSpecifiedTradeAccountingAccount)});

// Gesamtpreis, taken from LineTotalAmount, is the only value read here.
const TNodeClass T_SpecifiedTradeSettlementLineMonetarySummation(
    "T_SpecifiedTradeSettlementLineMonetarySummation",
    "SpecifiedTradeSettlementLineMonetarySummation", 28,
    {BetragProp("Gesamtpreis", "LineTotalAmount"),
     BetragProp("TotalAllowanceChargeAmount", "TotalAllowanceChargeAmount")},
    {Read("Gesamtpreis")});

}  // namespace kolibra
