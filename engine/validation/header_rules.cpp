// Header rules: number, date, type, currency, specification and process identifiers, and the
// buyer's references, which fall back to searches of the flat field list.
#include "model/text.h"
#include "validation/validation.h"
#include "validation/value_checks.h"

namespace kolibra {

namespace {

bool ContainsNoCase(std::string_view text, std::string_view word) {
  return ascii_lower(text).find(word) != std::string::npos;
}

bool NamesPeppolOrXRechnung(std::string_view id) {
  return ContainsNoCase(id, "peppol") || ContainsNoCase(id, "xrechnung");
}

bool EndsWithKey(std::string_view n, std::string_view k) {
  return n == k || (n.size() > k.size() && n.ends_with(k) && n[n.size() - k.size() - 1] == '_');
}

}  // namespace

bool TERechnungValidation::IsKnownTypeCode(std::string_view code) {
  std::string_view t = trim_view(code);
  for (const char* c :
       {"80", "82", "84", "261", "326", "380", "381", "384", "386", "389", "875", "876", "877"})
    if (same(t, c)) return true;
  return false;
}

void TERechnungValidation::CheckHeader() {
  if (IsCII()) {
    const TBase_Object* doc = ChildObject(FInvoice, "ExchangedDocument");
    const TBase_Object* settlement = ChildObject(
        ChildObject(FInvoice, "SupplyChainTradeTransaction"), "ApplicableHeaderTradeSettlement");
    const TBase_Object* context = ChildObject(FInvoice, "ExchangedDocumentContext");

    RequireText(doc, "Rechnungsnummer", "VAL-H-001", "Kopf", "ExchangedDocument");
    std::string date = RequireText(doc, "Rechnungsdatum", "VAL-H-002", "Kopf", "ExchangedDocument");
    if (!date.empty() && !IsDate(date))
      AddError("VAL-H-003", "Kopf", "ExchangedDocument.Rechnungsdatum", date);
    std::string type = RequireText(doc, "Rechnungstyp", "VAL-H-004", "Kopf", "ExchangedDocument");
    if (!type.empty() && !IsKnownTypeCode(type))
      AddWarning("VAL-H-005", "Kopf", "ExchangedDocument.Rechnungstyp", type);
    std::string currency = GetText(settlement, "RechnungsWaehrung");
    if (currency.empty())
      AddError("VAL-H-006", "Kopf", "ApplicableHeaderTradeSettlement", "");
    else if (!IsCurrencyCode(currency))
      AddError("VAL-H-007", "Kopf", "ApplicableHeaderTradeSettlement.RechnungsWaehrung", currency);
    std::string spec = FirstText(ChildObject(context, "GuidelineSpecifiedDocumentContextParameter"),
                                 {"CustomizationID", "ID"});
    std::string process =
        FirstText(ChildObject(context, "BusinessProcessSpecifiedDocumentContextParameter"),
                  {"ProfileID", "ID"});
    if (spec.empty()) AddError("VAL-H-008", "Kopf", "ExchangedDocumentContext", "");
    if (process.empty() && NamesPeppolOrXRechnung(spec))
      AddWarning("VAL-H-009", "Kopf", "ExchangedDocumentContext", "");
    bool buyerReference = HasBuyerReference();
    bool orderNumber = HasOrderNumber();
    if (!buyerReference && !orderNumber)
      AddError("VAL-H-010", "Kopf", "ApplicableHeaderTradeAgreement", "");
    else if (buyerReference && !orderNumber)
      AddWarning("VAL-H-011", "Kopf", "ApplicableHeaderTradeAgreement.BuyerOrderReferencedDocument",
                 "");
    return;
  }

  std::string spec = RequireText(FInvoice, "CustomizationID", "VAL-H-101", "Kopf", "Invoice");
  if (GetText(FInvoice, "ProfileID").empty() && NamesPeppolOrXRechnung(spec))
    AddWarning("VAL-H-102", "Kopf", "Invoice", "");
  RequireText(FInvoice, "Rechnungsnummer", "VAL-H-103", "Kopf", "Invoice");
  std::string date = RequireText(FInvoice, "Rechnungsdatum", "VAL-H-104", "Kopf", "Invoice");
  if (!date.empty() && !IsDate(date)) AddError("VAL-H-105", "Kopf", "Invoice.Rechnungsdatum", date);
  std::string type = RequireText(FInvoice, "Rechnungstyp", "VAL-H-106", "Kopf", "Invoice");
  if (!type.empty() && !IsKnownTypeCode(type))
    AddWarning("VAL-H-107", "Kopf", "Invoice.Rechnungstyp", type);
  std::string currency = GetText(FInvoice, "DocumentCurrencyCode");
  if (currency.empty())
    AddError("VAL-H-108", "Kopf", "Invoice", "");
  else if (!IsCurrencyCode(currency))
    AddError("VAL-H-109", "Kopf", "Invoice.DocumentCurrencyCode", currency);
  bool buyerReference = HasBuyerReference();
  bool orderNumber = HasOrderNumber();
  if (!buyerReference && !orderNumber)
    AddError("VAL-H-110", "Kopf", "Invoice", "");
  else if (buyerReference && !orderNumber)
    AddWarning("VAL-H-111", "Kopf", "Invoice.OrderReference", "");
}

bool TERechnungValidation::HasBuyerReference() {
  if (IsCII()) {
    const TBase_Object* agreement = ChildObject(
        ChildObject(FInvoice, "SupplyChainTradeTransaction"), "ApplicableHeaderTradeAgreement");
    if (!FirstMeaningfulText(agreement, {"BuyerReference"}).empty()) return true;
  } else if (IsUBL()) {
    if (!FirstMeaningfulText(FInvoice, {"BuyerReference"}).empty()) return true;
  }
  TFieldMatch m =
      FindFieldBySuffix({"BuyerReference", "cbc:BuyerReference", "Invoice.BuyerReference",
                         "ApplicableHeaderTradeAgreement.BuyerReference"});
  if (m.found && IsMeaningful(m.value)) return true;
  m = FindFieldByWords({"buyerreference"}, {"buyerreference"});
  return m.found && IsMeaningful(m.value);
}

bool TERechnungValidation::HasOrderNumber() {
  if (IsCII()) {
    const TBase_Object* order =
        ChildObject(ChildObject(ChildObject(FInvoice, "SupplyChainTradeTransaction"),
                                "ApplicableHeaderTradeAgreement"),
                    "BuyerOrderReferencedDocument");
    if (!FirstMeaningfulText(order, {"Bestellnummer", "IssuerAssignedID", "ID"}).empty())
      return true;
  } else if (IsUBL()) {
    if (!FirstMeaningfulText(ChildObject(FInvoice, "OrderReference"), {"Bestellnummer", "ID"})
             .empty())
      return true;
  }
  TFieldMatch m = FindFieldBySuffix(
      {"SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.BuyerOrderReferencedDocument."
       "Bestellnummer",
       "SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.BuyerOrderReferencedDocument."
       "IssuerAssignedID",
       "SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.Info_Bestellung.Bestellnummer",
       "SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement.Info_Bestellung."
       "IssuerAssignedID",
       "ApplicableHeaderTradeAgreement.BuyerOrderReferencedDocument.Bestellnummer",
       "ApplicableHeaderTradeAgreement.BuyerOrderReferencedDocument.IssuerAssignedID",
       "ApplicableHeaderTradeAgreement.Info_Bestellung.Bestellnummer",
       "ApplicableHeaderTradeAgreement.Info_Bestellung.IssuerAssignedID",
       "Invoice.OrderReference.Bestellnummer", "Invoice.OrderReference.ID",
       "OrderReference.Bestellnummer", "OrderReference.ID", "cac:OrderReference.cbc:ID"});
  if (m.found && IsMeaningful(m.value)) return true;
  if (IsCII()) {
    m = FindFieldByWords({"applicableheadertradeagreement", "buyerorderreferenceddocument"},
                         {"bestellnummer", "issuerassignedid"});
    if (m.found && IsMeaningful(m.value)) return true;
    m = FindFieldByWords({"applicableheadertradeagreement", "info_bestellung"},
                         {"bestellnummer", "issuerassignedid"});
    return m.found && IsMeaningful(m.value);
  }
  if (IsUBL()) {
    m = FindFieldByWords({"invoice", "orderreference"}, {"bestellnummer", "id"});
    return m.found && IsMeaningful(m.value);
  }
  return false;
}

std::string TERechnungValidation::NormalizeKey(std::string_view text) {
  std::string r;
  for (char c : trim_view(text)) {
    bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (alnum || c == '_')
      r.push_back(c);
    else if (c == ' ' || c == '#' || c == '-' || c == '.' || c == '/' || c == ':')
      r.push_back('_');
  }
  std::string collapsed;
  for (char c : r)
    if (c != '_' || collapsed.empty() || collapsed.back() != '_') collapsed.push_back(c);
  size_t b = collapsed.find_first_not_of('_');
  if (b == std::string::npos) return {};
  size_t e = collapsed.find_last_not_of('_');
  return ascii_lower(std::string_view(collapsed).substr(b, e - b + 1));
}

const std::vector<std::string>& TERechnungValidation::NormalizedFieldNames() {
  if (!fNormalizedBuilt) {
    fNormalizedNames.reserve(FFields.size());
    for (const TField& f : FFields) fNormalizedNames.push_back(NormalizeKey(f.name));
    fNormalizedBuilt = true;
  }
  return fNormalizedNames;
}

TERechnungValidation::TFieldMatch TERechnungValidation::FindFieldBySuffix(
    std::initializer_list<std::string_view> candidates) {
  std::vector<std::string> keys;
  for (std::string_view c : candidates) keys.push_back(NormalizeKey(c));
  // Step 1, exact names: one pass notes the first entry of every candidate.
  std::vector<size_t> exact(keys.size(), FFields.size());
  for (size_t i = FFields.size(); i-- > 0;)
    for (size_t c = 0; c < keys.size(); ++c)
      if (!keys[c].empty() && FFields[i].name == keys[c]) exact[c] = i;
  for (size_t c = 0; c < keys.size(); ++c)
    if (exact[c] < FFields.size()) return {true, std::string(FFields[exact[c]].value), keys[c]};
  const std::vector<std::string>& names = NormalizedFieldNames();
  for (size_t i = 0; i < FFields.size(); ++i)
    for (const std::string& k : keys)
      if (!k.empty() && EndsWithKey(names[i], k))
        return {true, std::string(FFields[i].value), std::string(FFields[i].name)};
  return {};
}

TERechnungValidation::TFieldMatch TERechnungValidation::FindFieldByWords(
    std::initializer_list<std::string_view> words,
    std::initializer_list<std::string_view> suffixes) {
  std::vector<std::string> w, s;
  for (std::string_view x : words)
    if (std::string k = NormalizeKey(x); !k.empty()) w.push_back(std::move(k));
  for (std::string_view x : suffixes)
    if (std::string k = NormalizeKey(x); !k.empty()) s.push_back(std::move(k));
  const std::vector<std::string>& names = NormalizedFieldNames();
  for (size_t i = 0; i < FFields.size(); ++i) {
    const std::string& n = names[i];
    bool qualifies = true;
    for (const std::string& x : w) qualifies = qualifies && n.find(x) != std::string::npos;
    if (qualifies && suffixes.size() > 0) {
      bool suffix = false;
      for (const std::string& x : s) suffix = suffix || EndsWithKey(n, x);
      qualifies = suffix;
    }
    if (qualifies) return {true, std::string(FFields[i].value), std::string(FFields[i].name)};
  }
  return {};
}

}  // namespace kolibra
