// Invoice lines, sub-lines to any depth, order line references and prices.
#include <cmath>

#include "logging/logging.h"
#include "model/number_format.h"
#include "model/text.h"
#include "syntax/ubl/ubl_classes.h"

namespace kolibra {

namespace {

// The unit code of a quantity element; a quantity that names none counts in pieces.
std::string UnitCodeOf(pugi::xml_node quantity) {
  std::string code = trim(xml::Attr(quantity, "unitCode"));
  return code.empty() ? "C62" : code;
}

void ReadMenge(TBase_Object& self, pugi::xml_node own) {
  if (pugi::xml_node quantity = self.ReadProp(own, "Menge"))
    self.Set_Value("Unitcode", UnitCodeOf(quantity));
}

// The display unit; empty when the line has no quantity.
void DeriveEinheit(TBase_Object& self, pugi::xml_node) {
  self.Set_Value("Einheit", self.GetEinheitText(self.Get_Text("Unitcode")));
}

// The net price per unit of the base quantity, kept as German text. A base quantity that is no
// number or zero, or a price that is no number, gives no price per unit and a note in the log;
// the values read so far and the price's allowance stay.
void ReadPrice(TBase_Object& self, pugi::xml_node own) {
  double base = 1, price = 0;
  bool usable = true;
  if (pugi::xml_node quantity = self.ReadProp(own, "Basismenge")) {
    const std::string unit = UnitCodeOf(quantity);
    self.Set_Value("BasisUnitcode", unit);
    self.Set_Value("BasisEinheit", self.GetEinheitText(unit));
    usable = TryStrToFloatDE(self.Get_Text("Basismenge"), base) && base != 0;
  }
  if (self.ReadProp(own, "Netto_Preis"))
    usable = TryStrToFloatDE(self.Get_Text("Netto_Preis"), price) && usable;
  const double perUnit = usable ? price / base : NAN;
  if (std::isfinite(perUnit))
    self.Set_Value("NettopreisProEinheit", FloatToStrDE(perUnit));
  else
    AppLogging().Info("Nettopreis oder Basiseinheit fehlerhaft");
}

// The allowance on the price: its amount is the discount, its base amount the list price.
void DeriveDiscount(TBase_Object& self, pugi::xml_node) {
  const TBase_Object* allowance = self.Get_Value("AllowanceCharge").AsNode();
  if (!allowance) return;
  if (const TValue& amount = allowance->Get_Value("Zuschlag"); amount.HasText())
    self.Set_Value("Rabatt", amount.Clone());
  if (const TValue& listPrice = allowance->Get_Value("Grundbetrag"); listPrice.HasText())
    self.Set_Value("Listenpreis", listPrice.Clone());
}

}  // namespace

// Lines are built by the list rule from their own element; a sub-line's element holds the
// sub-lines below it, so no lookup may take place.
const TNodeClass T_InvoiceLine(
    "T_InvoiceLine", "cac:InvoiceLine", 18,
    {Prop("Ordnungszahl", "cbc:ID"), Prop("Note", "cbc:Note"),
     UnitProp("Menge", "cbc:InvoicedQuantity", "Unitcode", "C62"),
     Prop("Gesamtpreis", "cbc:LineExtensionAmount"), Prop("AccountingCost", "cbc:AccountingCost"),
     Prop("InvoicePeriod", "cac:InvoicePeriod"), Prop("Item", "cac:Item"),
     Prop("Price", "cac:Price"), Prop("SubInvoiceLines", "cac:SubInvoiceLine")},
    {Read("Ordnungszahl"), Read("AccountingCost"), Read("Note"), Derive(ReadMenge),
     Read("Gesamtpreis"), Node("OrderLineReference", T_OrderLineReference),
     Node("InvoicePeriod", T_InvoicePeriod), Node("Item", T_Item), Node("Price", T_Price),
     List("AllowanceCharges", T_AllowanceCharge), List("SubInvoiceLines", T_SubInvoiceLine),
     Derive(DeriveEinheit)},
    {.ownElement = true, .line = true});

// A sub-line reads its number like a line does.
const TNodeClass T_SubInvoiceLine(
    "T_SubInvoiceLine", "cac:SubInvoiceLine", 22,
    {Prop("Ordnungszahl", "cbc:ID"), UnitProp("Menge", "cbc:InvoicedQuantity", "Unitcode", "C62"),
     Prop("LineExtensionAmount", "cbc:LineExtensionAmount"), Prop("Item", "cac:Item"),
     Prop("Price", "cac:Price"), Prop("SubInvoiceLines", "cac:SubInvoiceLine")},
    {Read("Ordnungszahl"), Derive(ReadMenge), Read("LineExtensionAmount"), Node("Item", T_Item),
     Node("Price", T_Price), List("SubInvoiceLines", T_SubInvoiceLine)},
    {.ownElement = true, .line = true});

const TNodeClass T_OrderLineReference("T_OrderLineReference", "cac:OrderLineReference", 54,
                                      {Prop("Bestellpositionsnummer", "cbc:LineID")},
                                      {Read("Bestellpositionsnummer")});

const TNodeClass T_Price("T_Price", "cac:Price", 20,
                         {Prop("Netto_Preis", "cbc:PriceAmount"),
                          UnitProp("Basismenge", "cbc:BaseQuantity", "BasisUnitcode", "C62"),
                          Prop("AllowanceCharge", "cac:AllowanceCharge")},
                         {Derive(ReadPrice), Node("AllowanceCharge", T_AllowanceCharge),
                          Derive(DeriveDiscount)});

}  // namespace kolibra
