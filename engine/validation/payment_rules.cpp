// Payment rules: due date or terms and a payment means when something is to be paid, and the
// IBAN of every payment means.
#include <string>

#include "model/text.h"
#include "validation/validation.h"

namespace kolibra {

bool TERechnungValidation::IsIban(std::string_view text) {
  std::string s;
  for (char c : trim_view(text)) {
    if (c == ' ' || c == '-') continue;
    s.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c);
  }
  if (s.size() < 15 || s.size() > 34) return false;
  auto letter = [](char c) { return c >= 'A' && c <= 'Z'; };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (!letter(s[0]) || !letter(s[1]) || !digit(s[2]) || !digit(s[3])) return false;
  std::string rotated = s.substr(4) + s.substr(0, 4);
  int r = 0;
  for (char c : rotated) {
    if (digit(c))
      r = (10 * r + (c - '0')) % 97;
    else if (letter(c))
      r = (100 * r + (c - 'A' + 10)) % 97;
    else
      return false;
  }
  return r == 1;
}

bool TERechnungValidation::LooksLikeIban(std::string_view text) {
  std::string_view t = trim_view(text);
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  return t.size() >= 4 && letter(t[0]) && letter(t[1]) && digit(t[2]) && digit(t[3]);
}

void TERechnungValidation::CheckPayment() {
  bool cii = IsCII();
  const TBase_Object* settlement =
      cii ? ChildObject(ChildObject(FInvoice, "SupplyChainTradeTransaction"),
                        "ApplicableHeaderTradeSettlement")
          : nullptr;
  TAmount due = 0;
  std::string dueDate, terms;
  const TNodeList* means = nullptr;
  if (cii) {
    due = AmountOrZero(GetText(ChildObject(settlement, "Rechnungssummen"), "Faelligbetrag"));
    const TBase_Object* paymentTerms = ChildObject(settlement, "SpecifiedTradePaymentTerms");
    dueDate = GetText(paymentTerms, "Faelligkeitsdatum");
    terms = GetText(paymentTerms, "Zahlungsbedingungen");
    means = ChildList(settlement, "SpecifiedTradeSettlementPaymentMeanss");
  } else {
    due = AmountOrZero(GetText(ChildObject(FInvoice, "LegalMonetaryTotal"), "FAELLIGBETRAG"));
    dueDate = GetText(FInvoice, "DueDate");
    terms = GetText(ChildObject(FInvoice, "PaymentTerms"), "Zahlungsbedingungen");
    means = ChildList(FInvoice, "PaymentMeanss");
  }
  if (due > 0 && dueDate.empty() && terms.empty())
    AddError(
        cii ? "VAL-Z-001" : "VAL-Z-101", "Zahlung",
        cii ? "ApplicableHeaderTradeSettlement.SpecifiedTradePaymentTerms" : "Invoice.PaymentTerms",
        "");
  if (due > 0 && (!means || means->empty()))
    AddWarning(cii ? "VAL-Z-002" : "VAL-Z-102", "Zahlung",
               cii ? "ApplicableHeaderTradeSettlement" : "Invoice", "");
  if (!means) return;
  for (size_t i = 0; i < means->size(); ++i) {
    const TBase_Object* m = (*means)[i].get();
    if (!m) continue;
    std::string index = "[" + std::to_string(i + 1) + "]";
    std::string path =
        cii ? "SpecifiedTradeSettlementPaymentMeans" + index : "PaymentMeans" + index;
    std::string code = GetText(m, "Bankcode");
    std::string iban, otherAccount;
    if (code == "59") {
      // A direct debit draws on the buyer's account (BT-91); a seller's account has no place.
      const TBase_Object* debtor =
          cii ? ChildObject(m, "PayerPartyDebtorFinancialAccount")
              : ChildObject(ChildObject(m, "PaymentMandate"), "PayerFinancialAccount");
      iban = GetText(debtor, "IBANLastschrift");
    } else {
      const TBase_Object* account = ChildObject(m, cii ? "Info_IBAN" : "PayeeFinancialAccount");
      iban = GetText(account, "IBAN");
      // A credit transfer may name a national account number instead (CII's own element).
      if (cii) otherAccount = GetText(account, "Kontonummer");
    }
    // UBL's account identifier may hold a national account number; CII has an element of its
    // own for the IBAN, and a SEPA transfer needs one.
    bool mustBeIban = cii || code == "58" || LooksLikeIban(iban);
    if (!iban.empty() && mustBeIban && !IsIban(iban))
      AddError(cii ? "VAL-Z-003" : "VAL-Z-103", "Zahlung", path + ".IBAN", iban);
    if (iban.empty() && (code == "58" || code == "59" || (code == "30" && otherAccount.empty())))
      AddWarning(cii ? "VAL-Z-004" : "VAL-Z-104", "Zahlung", path, "");
  }
}

}  // namespace kolibra
