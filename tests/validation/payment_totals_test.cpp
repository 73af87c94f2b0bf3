// Payment rules and totals rules of both syntaxes.
#include "rule_case.h"

namespace kolibra::test {
namespace {

// Path prefix of the header settlement node in the CII tree; the payment paths here and the totals
// prefix below are built from it.
const std::string kSet = "SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement";
// Totals node under the settlement; Remove(i, kSum) in the totals rows drops every header sum in
// one step.
const std::string kSum = kSet + ".Rechnungssummen";

TEST(PaymentRules, Cii) {
  // Each row starts from a fresh CleanCiiInvoice, so no spoil reaches the next row; the findings
  // are compared as an ordered list of CODE|PFAD|WERT strings.
  RunCases(CleanCiiInvoice,
           {
               {"nothing on when or how to pay",
                [](auto& i) {
                  // Dropping both terms and means gives two findings, one anchored at "Zahlung"
                  // and one at the settlement node.
                  Remove(i, kSet + ".SpecifiedTradePaymentTerms");
                  Remove(i, kSet + ".SpecifiedTradeSettlementPaymentMeanss");
                },
                {"VAL-Z-001|Zahlung|", "VAL-Z-002|ApplicableHeaderTradeSettlement|"}},
               {"terms text instead of a due date",
                [](auto& i) {
                  // Terms given only as free text still count as information on when to pay, so no
                  // finding is expected.
                  Set(i, kSet + ".SpecifiedTradePaymentTerms",
                      Node({{"Zahlungsbedingungen", "Zahlbar sofort"}}));
                },
                {}},
               {"nothing due",
                [](auto& i) {
                  // Due is 0,00 because all 119,00 are prepaid, so neither terms nor means are
                  // required.
                  Remove(i, kSet + ".SpecifiedTradePaymentTerms");
                  Remove(i, kSet + ".SpecifiedTradeSettlementPaymentMeanss");
                  Set(i, kSum + ".Faelligbetrag", "0,00");
                  Set(i, kSum + ".Vorauszahlungsbetrag", "119,00");
                },
                {}},
               {"bad IBAN",
                [](auto& i) {
                  // The two digits before the last four are swapped against the valid IBAN in the
                  // IsIban test; the finding carries the value as written, spaces kept.
                  Set(i, kSet + ".SpecifiedTradeSettlementPaymentMeanss[1].Info_IBAN.IBAN",
                      "DE89 3704 0044 0532 0310 00");
                },
                {"VAL-Z-003|Zahlung|DE89 3704 0044 0532 0310 00"}},
               {"transfer without IBAN",
                [](auto& i) {
                  // An empty account node counts as a transfer with no IBAN.
                  Set(i, kSet + ".SpecifiedTradeSettlementPaymentMeanss[1].Info_IBAN", Node({}));
                },
                {"VAL-Z-004|Zahlung|"}},
           });
}

TEST(PaymentRules, Ubl) {
  // UBL rows use the flat keys of the UBL tree, with the sums under LegalMonetaryTotal.
  RunCases(CleanUblInvoice,
           {
               {"0.01 due and nothing on when or how",
                [](auto& i) {
                  Remove(i, "PaymentTerms");
                  Remove(i, "PaymentMeanss");
                  // 0.01 due plus 118.99 prepaid make 119.00, so even one cent due requires terms
                  // and means.
                  Set(i, "LegalMonetaryTotal.FAELLIGBETRAG", "0.01");
                  Set(i, "LegalMonetaryTotal.PrepaidAmount", "118.99");
                },
                {"VAL-Z-101|Zahlung|", "VAL-Z-102|Invoice|"}},
               {"due date instead of terms",
                [](auto& i) {
                  Remove(i, "PaymentTerms");
                  // A due date alone stands in for the removed terms.
                  Set(i, "DueDate", "2024-03-31");
                },
                {}},
               {"credit note owes nothing",
                [](auto& i) {
                  Remove(i, "PaymentTerms");
                  Remove(i, "PaymentMeanss");
                  // 119.00 − 238.00 prepaid = −119.00; a negative amount due needs no payment
                  // information.
                  Set(i, "LegalMonetaryTotal.FAELLIGBETRAG", "-119.00");
                  Set(i, "LegalMonetaryTotal.PrepaidAmount", "238.00");
                },
                {}},
               {"means codes and IBANs",
                [](auto& i) {
                  // Only two findings follow: "48" needs no IBAN, "58" has a bad one (103), "59"
                  // has none (104), "058" is not taken as 58 and is not checked, and the
                  // lower-case, spaced IBAN under "30" raises nothing.
                  Set(i, "PaymentMeanss",
                      List(Node({{"Bankcode", "48"}}),  // card
                           Node({{"Bankcode", "58"},    // bad IBAN
                                 {"PayeeFinancialAccount", Node({{"IBAN", "DE00123"}})}}),
                           Node({{"Bankcode", "058"}}),  // not exact
                           Node({{"Bankcode", "59"}}),   // no IBAN
                           Node({{"Bankcode", "30"},
                                 {"PayeeFinancialAccount",
                                  Node({{"IBAN", "gb82 west 1234 5698 7654 32"}})}})));
                },
                {"VAL-Z-103|Zahlung|DE00123", "VAL-Z-104|Zahlung|"}},
           });
}

TEST(TotalsRules, Cii) {
  // Clean CII sums are 100,00 net, 19,00 tax and 119,00 gross and due; each row below shifts some
  // of them, and removing the totals node gives four Summen findings.
  RunCases(
      CleanCiiInvoice,
      {
          {"no totals node",
           [](auto& i) { Remove(i, kSum); },
           {"VAL-S-001|Summen|", "VAL-S-002|Summen|", "VAL-S-003|Summen|", "VAL-S-004|Summen|"}},
          {"tax adds up within 0.02",
           [](auto& i) { Set(i, kSum + ".Brutto_Betrag", "119,02"); },
           {}},
          {"tax does not add up",
           [](auto& i) {
             // 119,03 is 0,03 above 100,00 + 19,00, beyond the 0,02 that let 119,02 pass; due is
             // raised with it so that only the tax sum rule fires.
             Set(i, kSum + ".Brutto_Betrag", "119,03");
             Set(i, kSum + ".Faelligbetrag", "119,03");
           },
           {"VAL-S-005|Summen|119,03"}},
          {"prepaid and rounding",
           [](auto& i) {
             // 119,00 − 19,00 prepaid + 0,01 rounding = 100,01 due.
             Set(i, kSum + ".Vorauszahlungsbetrag", "19,00");
             Set(i, kSum + ".Rundungsbetrag", "0,01");
             Set(i, kSum + ".Faelligbetrag", "100,01");
           },
           {}},
          {"amount due ignores the prepaid amount",
           [](auto& i) { Set(i, kSum + ".Vorauszahlungsbetrag", "19,00"); },
           {"VAL-S-006|Summen|119,00"}},
          {"line sum differs",
           [](auto& i) {
             Set(i,
                 "SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[2]."
                 "SpecifiedLineTradeSettlement.SpecifiedTradeSettlementLineMonetarySummation."
                 "Gesamtpreis",
                 "39,97");
             Set(i,
                 "SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[2]."
                 "SpecifiedLineTradeAgreement.Netto_Preis_O.Netto_Preis",
                 "39,97");
           },
           {"VAL-S-007|Summen|100,00"}},
          {"thousands dot and decimal comma",
           [](auto& i) {
             // The dot groups thousands and the comma is the decimal point, so 1.000,00 + 190,00 =
             // 1.190,00 reconciles; the tax group is raised to the same figures.
             Set(i, kSum + ".Steuer_Betrag", "1.000,00");
             Set(i, kSum + ".USt_Total", "190,00");
             Set(i, kSum + ".Brutto_Betrag", "1.190,00");
             Set(i, kSum + ".Faelligbetrag", "1.190,00");
             Set(i, kSet + ".ApplicableTradeTaxs[1].USt_Summe", "1.000,00");
             Set(i, kSet + ".ApplicableTradeTaxs[1].USt_Betrag", "190,00");
           },
           {}},
      });
}

TEST(TotalsRules, Ubl) {
  RunCases(CleanUblInvoice,
           {
               {"no tax total",
                [](auto& i) { Remove(i, "TaxTotal"); },
                {"VAL-T-101|Umsatzsteuer|", "VAL-T-102|Umsatzsteuer|"}},
               {"totals that do not parse",
                [](auto& i) {
                  // "119 EUR" does not parse and is reported exactly as written.
                  Set(i, "LegalMonetaryTotal.BRUTTO_BETRAG", "119 EUR");
                  Set(i, "LegalMonetaryTotal.NETTO_BETRAG", "hundert");
                },
                {"VAL-S-105|Summen|119 EUR", "VAL-S-106|Summen|119.00"}},
               {"prepaid 19.00, due 100.00",
                [](auto& i) {
                  // 119.00 − 19.00 prepaid = 100.00 due.
                  Set(i, "LegalMonetaryTotal.PrepaidAmount", "19.00");
                  Set(i, "LegalMonetaryTotal.FAELLIGBETRAG", "100.00");
                },
                {}},
               {"rounding under its flat key",
                [](auto& i) {
                  // The rounding amount is read from its flat key: 119.00 − 0.03 = 118.97.
                  Set(i, "LegalMonetaryTotal.PayableRoundingAmount", "-0.03");
                  Set(i, "LegalMonetaryTotal.FAELLIGBETRAG", "118.97");
                },
                {}},
               {"line sum off by 0.005 passes",
                [](auto& i) { Set(i, "LegalMonetaryTotal.NETTO_BETRAG", "100.005"); },
                {}},
               {"line without amount is left out of the sum",
                [](auto& i) {
                  Remove(i, "InvoiceLines[2].Gesamtpreis");
                  Set(i, "LegalMonetaryTotal.NETTO_BETRAG", "60.00");
                },
                {"VAL-L-105|Position 2|"}},
               {"no lines", [](auto& i) { Remove(i, "InvoiceLines"); }, {"VAL-L-101|Invoice|"}},
           });
}

}  // namespace
}  // namespace kolibra::test
