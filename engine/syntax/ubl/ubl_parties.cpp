// Parties, addresses, contacts, tax schemes and the delivery of a UBL invoice.
#include "model/text.h"
#include "syntax/ubl/ubl_classes.h"

namespace kolibra {

namespace {

// A party answers its VAT identifier and tax number from its tax schemes: the first scheme
// "VAT" (letter case counts) gives the VAT identifier, the first of any other scheme the tax
// number.
TValue PartyGetValues(const TBase_Object& self, std::string_view name) {
  // A value the object holds itself wins. The tax schemes are searched only when the inherited
  // lookup gives no text, so a UmsatzsteuerID or Steuernummer that was read directly is never
  // replaced.
  TValue result = self.InheritedGetValues(name);
  if (result.HasText()) return result;
  // When the inherited result has no text and there is no PartyTaxSchemes list, the answer is a
  // fresh empty text, not the inherited result.
  const TNodeList* schemes = self.Get_Value("PartyTaxSchemes").AsNodeList();
  if (!schemes) return TValue(std::string());
  // Example: schemes VAT/DE1 and OTHER/201 give UmsatzsteuerID DE1 and Steuernummer 201. With
  // schemes OTHER/1 and OTHER/2, Steuernummer is 1.
  for (const auto& scheme : *schemes) {
    // Null entries in the list are passed over rather than dereferenced.
    if (!scheme) continue;
    const bool vat = scheme->GetValues("Tax_ID").Text() == "VAT";
    // The first scheme of the wanted kind returns at once; later schemes of the same kind are
    // never looked at.
    if (vat && same(name, "UmsatzsteuerID")) return scheme->GetValues("SteuerID");
    if (!vat && same(name, "Steuernummer")) return scheme->GetValues("SteuerID");
  }
  // Also the answer for every name other than UmsatzsteuerID and Steuernummer when the inherited
  // lookup gave no text.
  return TValue(std::string());
}

// The bank's reference of a direct debit is the creditor identifier (BT-90): the party
// identifier with the scheme "SEPA", which need not be the first one.
void DeriveCreditorId(TBase_Object& self, pugi::xml_node own) {
  // Scans the party element's own children rather than the PartyIdentification value, which is a
  // single node, so a SEPA identifier is found in any position.
  for (pugi::xml_node c = own.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element || !same(c.name(), "cac:PartyIdentification")) continue;
    // Only the first cbc:ID of each identification is checked. Its schemeID is trimmed before the
    // exact comparison, so " SEPA " matches.
    pugi::xml_node id = xml::FirstChildNamed(c, "cbc:ID");
    if (!id || !same(trim(xml::Attr(id, "schemeID")), "SEPA")) continue;
    const std::string text = trim(xml::TextContent(id));
    // A SEPA identifier with blank text does not end the search; the next identification is tried.
    if (text.empty()) continue;
    // The first usable match wins. Without one, Bankreferenzkennung is left untouched.
    self.Set_Value("Bankreferenzkennung", TValue(text));
    return;
  }
}

// Works on one identification element: Bankreferenzkennung is read only when its first cbc:ID is
// marked SEPA, so any other identifier leaves the node without it. The test matches
// DeriveCreditorId, except that the text is not checked for being empty here.
void ReadCreditorId(TBase_Object& self, pugi::xml_node own) {
  pugi::xml_node id = xml::FirstChildNamed(own, "cbc:ID");
  if (id && same(trim(xml::Attr(id, "schemeID")), "SEPA"))
    self.ReadProp(own, "Bankreferenzkennung");
}

}  // namespace

// Only a wrapper around one T_Party; lookups of the VAT identifier and tax number go to the inner
// party.
const TNodeClass T_AccountingSupplierParty("T_AccountingSupplierParty",
                                           "cac:AccountingSupplierParty", 1,
                                           {Prop("Party", "cac:Party")}, {Node("Party", T_Party)});

const TNodeClass T_AccountingCustomerParty("T_AccountingCustomerParty",
                                           "cac:AccountingCustomerParty", 2,
                                           {Prop("Party", "cac:Party")}, {Node("Party", T_Party)});

// getValues installs PartyGetValues, so UmsatzsteuerID and Steuernummer can be asked of a party
// although neither has a property entry. DeriveCreditorId is the last rule, after every child node
// is built.
const TNodeClass T_Party(
    "T_Party", "cac:Party", 3,
    {Prop("EndpointID", "cbc:EndpointID"), Prop("PartyIdentification", "cac:PartyIdentification"),
     Prop("PartyName", "cac:PartyName"), Prop("PostalAddress", "cac:PostalAddress"),
     Prop("PartyTaxSchemes", "cac:PartyTaxScheme"),
     Prop("PartyLegalEntity", "cac:PartyLegalEntity"), Prop("Contact", "cac:Contact")},
    {Read("EndpointID"), Node("PartyIdentification", T_PartyIdentification),
     Node("PartyName", T_PartyName), Node("PostalAddress", T_PostalAddress),
     Node("PartyLegalEntity", T_PartyLegalEntity), Node("Contact", T_Contact),
     List("PartyTaxSchemes", T_PartyTaxScheme), Derive(DeriveCreditorId)},
    {.getValues = PartyGetValues});

const TNodeClass T_PartyIdentification("T_PartyIdentification", "cac:PartyIdentification", 4,
                                       {Prop("Bankreferenzkennung", "cbc:ID")},
                                       {Derive(ReadCreditorId)});

const TNodeClass T_PartyName("T_PartyName", "cac:PartyName", 35, {Prop("Name", "cbc:Name")},
                             {Read("Name")});

// Street names fill Zeile1 and Zeile2. A cac:AddressLine goes through its own node into Zeile3,
// and the country code through T_Country into Land.
const TNodeClass T_PostalAddress(
    "T_PostalAddress", "cac:PostalAddress", 5,
    {Prop("Zeile1", "cbc:StreetName"), Prop("Zeile2", "cbc:AdditionalStreetName"),
     Prop("Ort", "cbc:CityName"), Prop("PLZ", "cbc:PostalZone"),
     Prop("CountrySubentity", "cbc:CountrySubentity"), Prop("AddressLine", "cac:AddressLine"),
     Prop("Country", "cac:Country")},
    {Read("Zeile1"), Read("Zeile2"), Read("Ort"), Read("PLZ"), Read("CountrySubentity"),
     Node("AddressLine", T_AddressLine), Node("Country", T_Country)});

// The delivery address: a postal address whose subdivision is called Region.
const TNodeClass T_Address("T_Address", "cac:Address", 41,
                           {Prop("Zeile1", "cbc:StreetName"),
                            Prop("Zeile2", "cbc:AdditionalStreetName"), Prop("Ort", "cbc:CityName"),
                            Prop("PLZ", "cbc:PostalZone"), Prop("Region", "cbc:CountrySubentity"),
                            Prop("AddressLine", "cac:AddressLine"), Prop("Country", "cac:Country")},
                           {Read("Zeile1"), Read("Zeile2"), Read("Ort"), Read("PLZ"),
                            Read("Region"), Node("AddressLine", T_AddressLine),
                            Node("Country", T_Country)});

// The address classes build this as one node, so a single address line is kept as Zeile3.
const TNodeClass T_AddressLine("T_AddressLine", "cac:AddressLine", 40, {Prop("Zeile3", "cbc:Line")},
                               {Read("Zeile3")});

const TNodeClass T_Country("T_Country", "cac:Country", 7, {Prop("Land", "cbc:IdentificationCode")},
                           {Read("Land")});

const TNodeClass T_PartyLegalEntity("T_PartyLegalEntity", "cac:PartyLegalEntity", 6,
                                    {Prop("RegistrationName", "cbc:RegistrationName"),
                                     Prop("CompanyID", "cbc:CompanyID"),
                                     Prop("CompanyLegalForm", "cbc:CompanyLegalForm")},
                                    {Read("RegistrationName"), Read("CompanyID"),
                                     Read("CompanyLegalForm")});

// Each entry of the PartyTaxSchemes list of T_Party, whose Tax_ID and SteuerID PartyGetValues uses
// to tell the VAT identifier from the tax number.
const TNodeClass T_PartyTaxScheme("T_PartyTaxScheme", "cac:PartyTaxScheme", 36,
                                  {Prop("SteuerID", "cbc:CompanyID"),
                                   Prop("TaxScheme", "cac:TaxScheme")},
                                  {Read("SteuerID"), Node("TaxScheme", T_TaxScheme)});

const TNodeClass T_TaxScheme("T_TaxScheme", "cac:TaxScheme", 16, {Prop("Tax_ID", "cbc:ID")},
                             {Read("Tax_ID")});

const TNodeClass T_Contact("T_Contact", "cac:Contact", 34,
                           {Prop("Ansprechpartner", "cbc:Name"),
                            Prop("Telefonnummer", "cbc:Telephone"),
                            Prop("Email", "cbc:ElectronicMail")},
                           {Read("Ansprechpartner"), Read("Telefonnummer"), Read("Email")});

// Shares DeriveCreditorId with T_Party, so a payee's SEPA creditor identifier is found in any of
// its identifications. It has no PartyGetValues lookup.
const TNodeClass T_PayeeParty(
    "T_PayeeParty", "cac:PayeeParty", 37,
    {Prop("PartyIdentification", "cac:PartyIdentification"), Prop("PartyName", "cac:PartyName"),
     Prop("PartyLegalEntity", "cac:PartyLegalEntity")},
    {Node("PartyIdentification", T_PartyIdentification), Node("PartyName", T_PartyName),
     Node("PartyLegalEntity", T_PartyLegalEntity), Derive(DeriveCreditorId)});

// Unlike T_Party, it keeps a single PartyTaxScheme node rather than a list, and it has no derived
// values.
const TNodeClass T_TaxRepresentativeParty(
    "T_TaxRepresentativeParty", "cac:TaxRepresentativeParty", 38,
    {Prop("PartyName", "cac:PartyName"), Prop("PostalAddress", "cac:PostalAddress"),
     Prop("PartyTaxScheme", "cac:PartyTaxScheme")},
    {Node("PartyName", T_PartyName), Node("PostalAddress", T_PostalAddress),
     Node("PartyTaxScheme", T_PartyTaxScheme)});

const TNodeClass T_Delivery("T_Delivery", "cac:Delivery", 39,
                            {Prop("ActualDeliveryDate", "cbc:ActualDeliveryDate"),
                             Prop("DeliveryLocation", "cac:DeliveryLocation"),
                             Prop("DeliveryParty", "cac:DeliveryParty")},
                            {Read("ActualDeliveryDate"),
                             Node("DeliveryLocation", T_DeliveryLocation),
                             Node("DeliveryParty", T_DeliveryParty)});

// Its address is built with T_Address, which stores the subdivision as Region.
const TNodeClass T_DeliveryLocation("T_DeliveryLocation", "cac:DeliveryLocation", 42,
                                    {Prop("ID", "cbc:ID"), Prop("Name", "cbc:Name"),
                                     Prop("Description", "cbc:Description"),
                                     Prop("Address", "cac:Address")},
                                    {Read("ID"), Read("Name"), Read("Description"),
                                     Node("Address", T_Address)});

// No DeriveCreditorId here, so a creditor identifier comes only from the one PartyIdentification
// node and its own SEPA check.
const TNodeClass T_DeliveryParty(
    "T_DeliveryParty", "cac:DeliveryParty", 43,
    {Prop("PartyIdentification", "cac:PartyIdentification"), Prop("PartyName", "cac:PartyName"),
     Prop("PostalAddress", "cac:PostalAddress"), Prop("PartyLegalEntity", "cac:PartyLegalEntity"),
     Prop("Contact", "cac:Contact")},
    {Node("PartyIdentification", T_PartyIdentification), Node("PartyName", T_PartyName),
     Node("PartyLegalEntity", T_PartyLegalEntity), Node("PostalAddress", T_PostalAddress),
     Node("Contact", T_Contact)});

}  // namespace kolibra
