// Party rules: seller and buyer exist, have a name and an electronic address, a complete
// postal address and contact data; the seller has a tax identifier.
#include "model/text.h"
#include "validation/validation.h"
#include "validation/value_checks.h"

namespace kolibra {

void TERechnungValidation::CheckParties() {
  if (IsCII()) {
    const TBase_Object* agreement = ChildObject(
        ChildObject(FInvoice, "SupplyChainTradeTransaction"), "ApplicableHeaderTradeAgreement");
    CheckCiiParty(ChildObject(agreement, "SellerTradeParty"),
                  "ApplicableHeaderTradeAgreement.SellerTradeParty", true);
    CheckCiiParty(ChildObject(agreement, "Kaeufer"),
                  "ApplicableHeaderTradeAgreement.BuyerTradeParty", false);
    return;
  }
  CheckUblParty(ChildObject(ChildObject(FInvoice, "AccountingSupplierParty"), "Party"),
                "AccountingSupplierParty.Party", true);
  CheckUblParty(ChildObject(ChildObject(FInvoice, "AccountingCustomerParty"), "Party"),
                "AccountingCustomerParty.Party", false);
}

void TERechnungValidation::CheckUblParty(const TBase_Object* party, const std::string& path,
                                         bool isSeller) {
  if (!party) {
    AddError("VAL-P-001", "Stammdaten", path, "");
    return;
  }
  std::string name = GetText(ChildObject(party, "PartyLegalEntity"), "RegistrationName");
  if (name.empty()) name = GetText(ChildObject(party, "PartyName"), "Name");
  if (name.empty()) AddError("VAL-P-002", "Stammdaten", path, "");
  std::string endpoint = GetText(party, "EndpointID");
  if (!endpoint.empty() && GetText(party, "EndpointID_schemeID").empty())
    AddWarning("VAL-P-003", "Stammdaten", path + ".EndpointID", endpoint);
  if (endpoint.empty()) AddWarning("VAL-P-004", "Stammdaten", path, "");
  CheckAddress(ChildObject(party, "PostalAddress"), path + ".PostalAddress", "Zeile1");
  CheckContact(ChildObject(party, "Contact"), path + ".Contact");
  if (isSeller && !SellerNeedsNoTaxId()) {
    bool taxId = false;
    if (const TNodeList* schemes = ChildList(party, "PartyTaxSchemes"))
      for (const auto& scheme : *schemes)
        taxId = taxId || !GetText(scheme.get(), "SteuerID").empty();
    if (!taxId) AddError("VAL-P-005", "Stammdaten", path, "");
  }
}

void TERechnungValidation::CheckCiiParty(const TBase_Object* party, const std::string& path,
                                         bool isSeller) {
  if (!party) {
    AddError("VAL-P-101", "Stammdaten", path, "");
    return;
  }
  if (GetText(party, "Name").empty()) AddError("VAL-P-102", "Stammdaten", path, "");
  if (GetText(ChildObject(party, "Info_Adresse"), "EndpointID").empty())
    AddWarning("VAL-P-103", "Stammdaten", path, "");
  CheckAddress(ChildObject(party, "PostalTradeAddress"), path + ".PostalTradeAddress", "Zeile1");
  CheckContact(ChildObject(party, "Kontaktdaten"), path + ".DefinedTradeContact");
  if (isSeller && !SellerNeedsNoTaxId() &&
      GetText(ChildObject(party, "UmsatzsteuerID_O"), "UmsatzsteuerID").empty() &&
      GetText(ChildObject(party, "Steuernummer_O"), "Steuernummer").empty())
    AddError("VAL-P-104", "Stammdaten", path, "");
}

bool TERechnungValidation::SellerNeedsNoTaxId() const {
  // Outside the scope of VAT the seller names no VAT identifier.
  if (BreakdownHasCategory("O", false)) return true;
  // A tax representative with a VAT identifier of its own answers for the seller. The CII
  // reader builds no node for the representative; the root lists the identifier under its
  // full path, which names this one element only.
  if (IsCII()) {
    const TValue* id = FInvoice->Values().Find(
        "crossindustryinvoice_supplychaintradetransaction_applicableheadertradeagreement_"
        "sellertaxrepresentativetradeparty_specifiedtaxregistration_id");
    return id && !trim(id->Text()).empty();
  }
  const TBase_Object* representative = ChildObject(FInvoice, "TaxRepresentativeParty");
  return !GetText(ChildObject(representative, "PartyTaxScheme"), "SteuerID").empty();
}

void TERechnungValidation::CheckAddress(const TBase_Object* address, const std::string& path,
                                        std::string_view streetKey) {
  if (!address) {
    AddError("VAL-A-001", "Adresse", path, "");
    return;
  }
  if (GetText(address, streetKey).empty()) AddError("VAL-A-002", "Adresse", path, "");
  if (GetText(address, "Ort").empty()) AddError("VAL-A-003", "Adresse", path, "");
  if (GetText(address, "PLZ").empty()) AddError("VAL-A-004", "Adresse", path, "");
  // CII keeps the country code in the address, UBL in its Country node.
  std::string country = GetText(address, "Land");
  if (country.empty()) country = GetText(ChildObject(address, "Country"), "Land");
  if (country.empty())
    AddError("VAL-A-005", "Adresse", path, "");
  else if (!IsCountryCode(country))
    AddError("VAL-A-006", "Adresse", path + ".Land", country);
}

void TERechnungValidation::CheckContact(const TBase_Object* contact, const std::string& path) {
  if (!contact) {
    AddWarning("VAL-C-001", "Kontakt", path, "");
    return;
  }
  // UBL keeps the e-mail in the contact, CII in its e-mail communication node.
  std::string email = FirstText(contact, {"Email", "ElectronicMail"});
  if (email.empty())
    email = FirstText(ChildObject(contact, "EmailURIUniversalCommunication"),
                      {"Email", "ElectronicMail"});
  if (!email.empty() && !IsEmail(email)) AddWarning("VAL-C-002", "Kontakt", path, email);
}

}  // namespace kolibra
