// The CII parties: seller, buyer, ship-to, with address, contact, legal organisation and tax
// registrations.
#include "model/text.h"
#include "syntax/cii/cii_classes.h"

namespace kolibra {

namespace {

// A tax registration class is read from the party's element: of every registration, the
// identifier whose scheme is the class's scheme (compared ignoring case); a later match
// overwrites an earlier one.
std::unique_ptr<TBase_Object> ReadTaxRegistration(const TNodeClass& cls, pugi::xml_node party) {
  // A node is created even when the party has no matching registration, so the caller always
  // receives an object, which then has no values.
  auto node = TBase_Object::Create(cls);
  // The first declared property supplies the scheme attribute name, the scheme value and the key
  // the identifier is stored under; for T_SpecifiedTaxRegistration these are schemeID, VA and
  // UmsatzsteuerID.
  const TPropDecl& decl = cls.props.front();
  const char* attr = decl.AttrName().c_str();
  for (pugi::xml_node reg = party.first_child(); reg; reg = reg.next_sibling()) {
    // Only element children named like the class's own element count, so the party's other
    // children are passed over.
    if (reg.type() != pugi::node_element || !same(reg.name(), cls.GetXmlNodeName())) continue;
    // Inside a registration, the first element child whose scheme attribute equals the class's
    // scheme is taken as the identifier.
    pugi::xml_node id = reg.find_child([&](pugi::xml_node c) {
      return c.type() == pugi::node_element && c.attribute(attr) &&
             same(c.attribute(attr).value(), decl.AttrValue());
    });
    // A registration of the other scheme is skipped, which lets the seller hold a Steuernummer and
    // an UmsatzsteuerID read from sibling elements of the same name.
    if (!id) continue;
    // The identifier element's values are read first, and its text is then set explicitly under
    // the property key.
    node->ReadNodeValues(id, "", false, false);
    node->Set_Value(decl.PropName(), xml::TextContent(id));
    pugi::xml_attribute scheme = reg.attribute(attr);
    // SchemeID comes from the registration element's own attribute and falls back to the class's
    // scheme; for example, a registration whose ID has schemeID VA and text X1 gives
    // UmsatzsteuerID X1 and SchemeID VA, while the FC class finds no match in it.
    node->Set_Value("SchemeID", scheme ? std::string(scheme.value()) : decl.AttrValue());
  }
  return node;
}

// Stores the registration node under Steuernummer_O, the key the seller declares for it.
void ReadSteuernummer(TBase_Object& self, pugi::xml_node own) {
  self.Set_Value("Steuernummer_O", ReadTaxRegistration(T_Steuernummer, own));
}

// The seller and buyer both use this; the ship-to party reads no tax registration.
void ReadUmsatzsteuerID(TBase_Object& self, pugi::xml_node own) {
  self.Set_Value("UmsatzsteuerID_O", ReadTaxRegistration(T_SpecifiedTaxRegistration, own));
}

}  // namespace

// Both tax registrations are built by Derive steps, because Steuernummer_O and UmsatzsteuerID_O
// name the same element and only the scheme tells them apart; only the seller reads
// CompanyLegalForm, which comes from Description.
const TNodeClass T_SellerTradeParty(
    "T_SellerTradeParty", "SellerTradeParty", 5,
    {Prop("ID", "ID"), Prop("GlobalID", "GlobalID"), Prop("Name", "Name"),
     Prop("CompanyLegalForm", "Description"),
     Prop("SpecifiedLegalOrganization", "SpecifiedLegalOrganization"),
     Prop("Kontaktdaten", "DefinedTradeContact"), Prop("PostalTradeAddress", "PostalTradeAddress"),
     Prop("Info_Adresse", "URIUniversalCommunication"),
     Prop("Steuernummer_O", "SpecifiedTaxRegistration"),
     Prop("UmsatzsteuerID_O", "SpecifiedTaxRegistration")},
    {Read("ID"), Read("GlobalID"), Read("Name"), Read("CompanyLegalForm"),
     Node("PostalTradeAddress", T_PostalTradeAddress),
     Node("Info_Adresse", T_URIUniversalCommunication), Node("Kontaktdaten", T_DefinedTradeContact),
     Derive(ReadSteuernummer), Derive(ReadUmsatzsteuerID),
     Node("SpecifiedLegalOrganization", T_SpecifiedLegalOrganization)});

// Like the seller but without legal form and without Steuernummer.
const TNodeClass T_BuyerTradeParty(
    "T_BuyerTradeParty", "BuyerTradeParty", 2,
    {Prop("ID", "ID"), Prop("GlobalID", "GlobalID"), Prop("Name", "Name"),
     Prop("SpecifiedLegalOrganization", "SpecifiedLegalOrganization"),
     Prop("Kontaktdaten", "DefinedTradeContact"), Prop("PostalTradeAddress", "PostalTradeAddress"),
     Prop("Info_Adresse", "URIUniversalCommunication"),
     Prop("UmsatzsteuerID_O", "SpecifiedTaxRegistration")},
    {Read("ID"), Read("GlobalID"), Read("Name"), Node("PostalTradeAddress", T_PostalTradeAddress),
     Node("Info_Adresse", T_URIUniversalCommunication), Node("Kontaktdaten", T_DefinedTradeContact),
     Derive(ReadUmsatzsteuerID), Node("SpecifiedLegalOrganization", T_SpecifiedLegalOrganization)});

// The ship-to party is read from ShipToTradeParty and has no tax registration.
const TNodeClass T_DeliverTradeParty(
    "T_DeliverTradeParty", "ShipToTradeParty", 32,
    {Prop("ID", "ID"), Prop("GlobalID", "GlobalID"), Prop("Name", "Name"),
     Prop("SpecifiedLegalOrganization", "SpecifiedLegalOrganization"),
     Prop("PostalTradeAddress", "PostalTradeAddress"),
     Prop("Info_Adresse", "URIUniversalCommunication"),
     Prop("Kontaktdaten", "DefinedTradeContact")},
    {Read("ID"), Read("GlobalID"), Read("Name"), Node("PostalTradeAddress", T_PostalTradeAddress),
     Node("Info_Adresse", T_URIUniversalCommunication), Node("Kontaktdaten", T_DefinedTradeContact),
     Node("SpecifiedLegalOrganization", T_SpecifiedLegalOrganization)});

// Shared by all three parties; the three address lines are kept as Zeile1 to Zeile3.
const TNodeClass T_PostalTradeAddress("T_PostalTradeAddress", "PostalTradeAddress", 1,
                                      {Prop("PLZ", "PostcodeCode"), Prop("Zeile1", "LineOne"),
                                       Prop("Zeile2", "LineTwo"), Prop("Zeile3", "LineThree"),
                                       Prop("Ort", "CityName"), Prop("Land", "CountryID"),
                                       Prop("Bundesland", "CountrySubDivisionName")},
                                      {Read("PLZ"), Read("Zeile1"), Read("Zeile2"), Read("Zeile3"),
                                       Read("Ort"), Read("Land"), Read("Bundesland")});

// The URIID goes to EndpointID; the contact's email class reads an element of the same name under
// the key Email.
const TNodeClass T_URIUniversalCommunication("T_URIUniversalCommunication",
                                             "URIUniversalCommunication", 58,
                                             {Prop("EndpointID", "URIID")}, {Read("EndpointID")});

// Phone, fax and email each come as a child node of the contact, next to the person and department
// names.
const TNodeClass T_DefinedTradeContact(
    "T_DefinedTradeContact", "DefinedTradeContact", 42,
    {Prop("Ansprechpartner", "PersonName"), Prop("DepartmentName", "DepartmentName"),
     Prop("TelephoneUniversalCommunication", "TelephoneUniversalCommunication"),
     Prop("FaxUniversalCommunication", "FaxUniversalCommunication"),
     Prop("EmailURIUniversalCommunication", "EmailURIUniversalCommunication")},
    {Read("Ansprechpartner"), Read("DepartmentName"),
     Node("TelephoneUniversalCommunication", T_TelephoneUniversalCommunication),
     Node("FaxUniversalCommunication", T_FaxUniversalCommunication),
     Node("EmailURIUniversalCommunication", T_EmailURIUniversalCommunication)});

// Phone and fax both read CompleteNumber but keep it under different keys, Telefonnummer and
// Faxnummer.
const TNodeClass T_TelephoneUniversalCommunication("T_TelephoneUniversalCommunication",
                                                   "TelephoneUniversalCommunication", 43,
                                                   {Prop("Telefonnummer", "CompleteNumber")},
                                                   {Read("Telefonnummer")});

const TNodeClass T_FaxUniversalCommunication("T_FaxUniversalCommunication",
                                             "FaxUniversalCommunication", 44,
                                             {Prop("Faxnummer", "CompleteNumber")},
                                             {Read("Faxnummer")});

const TNodeClass T_EmailURIUniversalCommunication("T_EmailURIUniversalCommunication",
                                                  "EmailURIUniversalCommunication", 45,
                                                  {Prop("Email", "URIID")}, {Read("Email")});

// CompanyID comes from ID and RegistrationName from TradingBusinessName.
const TNodeClass T_SpecifiedLegalOrganization("T_SpecifiedLegalOrganization",
                                              "SpecifiedLegalOrganization", 52,
                                              {Prop("CompanyID", "ID"),
                                               Prop("RegistrationName", "TradingBusinessName")},
                                              {Read("CompanyID"), Read("RegistrationName")});

// Both registration classes are built by the party (ReadTaxRegistration), not by the lookup of
// their own element.
const TNodeClass T_Steuernummer("T_Steuernummer", "SpecifiedTaxRegistration", 3,
                                {DefProp("Steuernummer", "ID", "schemeID", "FC")}, {});

// Same element and identifier as T_Steuernummer; only the scheme VA and the key UmsatzsteuerID
// differ, and its step list is empty as well.
const TNodeClass T_SpecifiedTaxRegistration("T_SpecifiedTaxRegistration",
                                            "SpecifiedTaxRegistration", 4,
                                            {DefProp("UmsatzsteuerID", "ID", "schemeID", "VA")},
                                            {});

}  // namespace kolibra
