// The CII header trade settlement: payment means and accounts, tax breakdown, allowances and
// charges, logistics charges, totals, payment terms and the further settlement references.
#include "syntax/cii/cii_classes.h"

namespace kolibra {

namespace {

// Stores under CODEERKLAERUNG the name GetPaymentMeansName gives for the payment means type code;
// this step follows Read("Bankcode") in the list, which supplies that code.
void DerivePaymentMeansName(TBase_Object& self, pugi::xml_node) {
  // An empty Bankcode is still passed on, and the result is stored in any case.
  self.Set_Value("CODEERKLAERUNG", TBase_Object::GetPaymentMeansName(self.Get_Text("Bankcode")));
}

// The tax of a logistics charge is written "ram:AppliedTradeTax", the element the declaration
// names; a charge that writes "ram:ApplicableTradeTax" instead is still read.
void ReadLogisticsChargeTax(TBase_Object& self, pugi::xml_node own) {
  // GetValueBase gives the element name declared for ApplicableTradeTax, which in
  // T_SpecifiedLogisticsServiceCharge is AppliedTradeTax.
  pugi::xml_node tax = xml::FirstChildNamed(own, self.GetValueBase("ApplicableTradeTax"));
  // If that element is found, it is read as the tax node's own element; otherwise the tax class is
  // read from the charge element, where its own name ApplicableTradeTax is looked for. The key is
  // set in either case.
  self.Set_Value("ApplicableTradeTax", tax ? TBase_Object::CreateReadOwn(T_ApplicableTradeTax, tax)
                                           : TBase_Object::CreateRead(T_ApplicableTradeTax, own));
}

}  // namespace

// Plain values such as the currencies and the payment reference are read first, then the single
// child nodes such as Rechnungssummen, and last the four lists: tax breakdown, payment means,
// allowances and charges, and logistics charges.
const TNodeClass T_ApplicableHeaderTradeSettlement(
    "T_ApplicableHeaderTradeSettlement", "ApplicableHeaderTradeSettlement", 15,
    {Prop("Bankreferenzkennung", "CreditorReferenceID"),
     Prop("Verwendungszweck", "PaymentReference"), Prop("UstWaehrung", "TaxCurrencyCode"),
     Prop("RechnungsWaehrung", "InvoiceCurrencyCode"),
     Prop("InvoiceIssuerReference", "InvoiceIssuerReference"),
     Prop("Geschaeftpartner", "InvoicerTradeParty"), Prop("Zahlungsempfänger", "PayeeTradeParty"),
     Prop("TaxApplicableTradeCurrencyExchange", "TaxApplicableTradeCurrencyExchange"),
     Prop("SpecifiedTradeSettlementPaymentMeanss", "SpecifiedTradeSettlementPaymentMeans"),
     Prop("ApplicableTradeTaxs", "ApplicableTradeTax"),
     Prop("BillingSpecifiedPeriod", "BillingSpecifiedPeriod"),
     Prop("SpecifiedTradeAllowanceCharges", "SpecifiedTradeAllowanceCharge"),
     Prop("SpecifiedLogisticsServiceCharge", "SpecifiedLogisticsServiceCharge"),
     Prop("SpecifiedTradePaymentTerms", "SpecifiedTradePaymentTerms"),
     Prop("Rechnungssummen", "SpecifiedTradeSettlementHeaderMonetarySummation"),
     Prop("InvoiceReferencedDocument", "InvoiceReferencedDocument"),
     Prop("ReceivableSpecifiedTradeAccountingAccount", "ReceivableSpecifiedTradeAccountingAccount"),
     Prop("SpecifiedAdvancePayment", "SpecifiedAdvancePayment")},
    {Read("Bankreferenzkennung"), Read("Verwendungszweck"), Read("UstWaehrung"),
     Read("RechnungsWaehrung"), Read("InvoiceIssuerReference"),
     Node("Rechnungssummen", T_SpecifiedTradeSettlementHeaderMonetarySummation),
     Node("SpecifiedTradePaymentTerms", T_SpecifiedTradePaymentTerms),
     Node("TaxApplicableTradeCurrencyExchange", T_TaxApplicableTradeCurrencyExchange),
     Node("InvoiceReferencedDocument", T_InvoiceReferencedDocument),
     Node("ReceivableSpecifiedTradeAccountingAccount", T_ReceivableSpecifiedTradeAccountingAccount),
     Node("SpecifiedAdvancePayment", T_SpecifiedAdvancePayment),
     Node("BillingSpecifiedPeriod", T_BillingSpecifiedPeriod),
     List("ApplicableTradeTaxs", T_ApplicableTradeTax),
     List("SpecifiedTradeSettlementPaymentMeanss", T_SpecifiedTradeSettlementPaymentMeans),
     List("SpecifiedTradeAllowanceCharges", T_SpecifiedTradeAllowanceCharge),
     List("SpecifiedLogisticsServiceCharge", T_SpecifiedLogisticsServiceCharge)});

// The payee's account sits under Info_IBAN and its bank under Info_BIC, each as a child node; the
// payer's account and the payment card are further child nodes with their own keys.
const TNodeClass T_SpecifiedTradeSettlementPaymentMeans(
    "T_SpecifiedTradeSettlementPaymentMeans", "SpecifiedTradeSettlementPaymentMeans", 11,
    {Prop("Bankcode", "TypeCode"), Prop("Information", "Information"),
     Prop("ApplicableTradeSettlementFinancialCard", "ApplicableTradeSettlementFinancialCard"),
     Prop("PayerPartyDebtorFinancialAccount", "PayerPartyDebtorFinancialAccount"),
     Prop("Info_IBAN", "PayeePartyCreditorFinancialAccount"),
     Prop("Info_BIC", "PayeeSpecifiedCreditorFinancialInstitution")},
    {Read("Bankcode"), Read("Information"), Derive(DerivePaymentMeansName),
     Node("ApplicableTradeSettlementFinancialCard", T_ApplicableTradeSettlementFinancialCard),
     Node("PayerPartyDebtorFinancialAccount", T_PayerPartyDebtorFinancialAccount),
     Node("Info_IBAN", T_PayeePartyCreditorFinancialAccount),
     Node("Info_BIC", T_PayeeSpecifiedCreditorFinancialInstitution)});

// Kontonummer is taken from ProprietaryID and Bankname from AccountName, next to the IBAN.
const TNodeClass T_PayeePartyCreditorFinancialAccount(
    "T_PayeePartyCreditorFinancialAccount", "PayeePartyCreditorFinancialAccount", 9,
    {Prop("IBAN", "IBANID"), Prop("Bankname", "AccountName"), Prop("Kontonummer", "ProprietaryID")},
    {Read("IBAN"), Read("Bankname"), Read("Kontonummer")});

// Only the BIC of the payee's institution is read.
const TNodeClass T_PayeeSpecifiedCreditorFinancialInstitution(
    "T_PayeeSpecifiedCreditorFinancialInstitution", "PayeeSpecifiedCreditorFinancialInstitution",
    10, {Prop("BIC", "BICID")}, {Read("BIC")});

// The payer's IBAN is kept under a key of its own, IBANLastschrift, not IBAN as in the payee
// account.
const TNodeClass T_PayerPartyDebtorFinancialAccount("T_PayerPartyDebtorFinancialAccount",
                                                    "PayerPartyDebtorFinancialAccount", 53,
                                                    {Prop("IBANLastschrift", "IBANID")},
                                                    {Read("IBANLastschrift")});

// A payment card contributes its number and its holder's name.
const TNodeClass T_ApplicableTradeSettlementFinancialCard(
    "T_ApplicableTradeSettlementFinancialCard", "ApplicableTradeSettlementFinancialCard", 54,
    {Prop("Kartennummer", "ID"), Prop("Karteninhaber", "CardholderName")},
    {Read("Kartennummer"), Read("Karteninhaber")});

// The header tax breakdown, the tax of a line and the tax of a logistics charge.
const TNodeClass T_ApplicableTradeTax(
    "T_ApplicableTradeTax", "ApplicableTradeTax", 12,
    {Prop("USt_Betrag", "CalculatedAmount"), Prop("USt_Typ", "TypeCode"),
     Prop("USt_Grund", "ExemptionReason"), Prop("TaxPointDate", "TaxPointDate"),
     Prop("DueDateTypeCode", "DueDateTypeCode"), Prop("USt_Summe", "BasisAmount"),
     Prop("USt_Kategorie", "CategoryCode"), Prop("USt_Grund_KE", "ExemptionReasonCode"),
     Prop("USt_Prozent", "RateApplicablePercent")},
    {Read("USt_Typ"), Read("USt_Kategorie"), Read("USt_Grund"), Read("TaxPointDate"),
     Read("DueDateTypeCode"), Read("USt_Summe"), Read("USt_Prozent"), Read("USt_Betrag"),
     Read("USt_Grund_KE")});

// The header totals: only USt_Total is declared with CurrencyProp, while the other amounts use
// Prop; Steuer_Betrag is taken from TaxBasisTotalAmount, and Zuschlag and Abschlag hold the charge
// and allowance totals.
const TNodeClass T_SpecifiedTradeSettlementHeaderMonetarySummation(
    "T_SpecifiedTradeSettlementHeaderMonetarySummation",
    "SpecifiedTradeSettlementHeaderMonetarySummation", 13,
    {Prop("Netto_Betrag", "LineTotalAmount"), Prop("Zuschlag", "ChargeTotalAmount"),
     Prop("Abschlag", "AllowanceTotalAmount"), Prop("Steuer_Betrag", "TaxBasisTotalAmount"),
     CurrencyProp("USt_Total", "TaxTotalAmount"), Prop("Rundungsbetrag", "RoundingAmount"),
     Prop("Brutto_Betrag", "GrandTotalAmount"), Prop("Vorauszahlungsbetrag", "TotalPrepaidAmount"),
     Prop("Faelligbetrag", "DuePayableAmount")},
    {Read("Zuschlag"), Read("Abschlag"), Read("Netto_Betrag"), Read("Steuer_Betrag"),
     Read("USt_Total"), Read("Brutto_Betrag"), Read("Vorauszahlungsbetrag"), Read("Faelligbetrag"),
     Read("Rundungsbetrag")});

// The due date is a DateProp, while the terms text and the mandate reference are plain values.
const TNodeClass T_SpecifiedTradePaymentTerms(
    "T_SpecifiedTradePaymentTerms", "SpecifiedTradePaymentTerms", 14,
    {Prop("Zahlungsbedingungen", "Description"), DateProp("Faelligkeitsdatum", "DueDateDateTime"),
     Prop("Mandatsreferenznr", "DirectDebitMandateID")},
    {Read("Mandatsreferenznr"), Read("Faelligkeitsdatum"), Read("Zahlungsbedingungen")});

// The preceding invoice's number is kept as VorgaengerRechnungsnummer and its date under
// IssueDate, as in the delivery advice classes.
const TNodeClass T_InvoiceReferencedDocument("T_InvoiceReferencedDocument",
                                             "InvoiceReferencedDocument", 65,
                                             {Prop("VorgaengerRechnungsnummer", "IssuerAssignedID"),
                                              Prop("IssueDate", "FormattedIssueDateTime")},
                                             {Read("VorgaengerRechnungsnummer"),
                                              Read("IssueDate")});

// All four values of the currency exchange are read under keys equal to their element names.
const TNodeClass T_TaxApplicableTradeCurrencyExchange(
    "T_TaxApplicableTradeCurrencyExchange", "TaxApplicableTradeCurrencyExchange", 66,
    {Prop("SourceCurrencyCode", "SourceCurrencyCode"),
     Prop("TargetCurrencyCode", "TargetCurrencyCode"), Prop("ConversionRate", "ConversionRate"),
     Prop("ConversionRateDateTime", "ConversionRateDateTime")},
    {Read("SourceCurrencyCode"), Read("TargetCurrencyCode"), Read("ConversionRate"),
     Read("ConversionRateDateTime")});

// Used by the header settlement and by each line settlement, reading the same ID and TypeCode in
// both.
const TNodeClass T_ReceivableSpecifiedTradeAccountingAccount(
    "T_ReceivableSpecifiedTradeAccountingAccount", "ReceivableSpecifiedTradeAccountingAccount", 30,
    {Prop("ID", "ID"), Prop("TypeCode", "TypeCode")}, {Read("ID"), Read("TypeCode")});

// Vorauszahlungsbetrag here is the paid amount of one advance payment; it is a different node from
// the header total of the same key, which is taken from TotalPrepaidAmount.
const TNodeClass T_SpecifiedAdvancePayment("T_SpecifiedAdvancePayment", "SpecifiedAdvancePayment",
                                           68,
                                           {Prop("Vorauszahlungsbetrag", "PaidAmount"),
                                            Prop("ReceivedDate", "FormattedReceivedDateTime"),
                                            Prop("IncludedTradeTax", "IncludedTradeTax")},
                                           {Read("Vorauszahlungsbetrag"), Read("ReceivedDate")});

// Start and Ende are DateProps; the period appears as one node in the header settlement and as one
// node in each line settlement.
const TNodeClass T_BillingSpecifiedPeriod("T_BillingSpecifiedPeriod", "BillingSpecifiedPeriod", 26,
                                          {DateProp("Start", "StartDateTime"),
                                           DateProp("Ende", "EndDateTime")},
                                          {Read("Start"), Read("Ende")});

// Document-level and line-level allowances and charges.
const TNodeClass T_SpecifiedTradeAllowanceCharge(
    "T_SpecifiedTradeAllowanceCharge", "SpecifiedTradeAllowanceCharge", 27,
    {BoolProp("ChargeIndicator", "ChargeIndicator"), Prop("Prozentsatz", "CalculationPercent"),
     BetragProp("Grundbetrag", "BasisAmount"), BetragProp("Zuschlag", "ActualAmount"),
     Prop("GrundCode", "ReasonCode"), Prop("Grund", "Reason"),
     Prop("CategoryTradeTax", "CategoryTradeTax")},
    {Read("ChargeIndicator"), Read("Prozentsatz"), Read("Grundbetrag"), Read("Zuschlag"),
     Read("GrundCode"), Read("Grund"), Node("CategoryTradeTax", T_CategoryTradeTax)});

// The rate is kept as USt_Proz, whereas T_ApplicableTradeTax keeps the same RateApplicablePercent
// as USt_Prozent, so code reading a rate must use the key of the class at hand.
const TNodeClass T_CategoryTradeTax("T_CategoryTradeTax", "CategoryTradeTax", 31,
                                    {Prop("USt_Typ", "TypeCode"),
                                     Prop("USt_Kategorie", "CategoryCode"),
                                     Prop("USt_Proz", "RateApplicablePercent")},
                                    {Read("USt_Typ"), Read("USt_Kategorie"), Read("USt_Proz")});

// Zuschlag holds the AppliedAmount; the tax is read by ReadLogisticsChargeTax rather than by a
// Node step, so that both tax element names are accepted.
const TNodeClass T_SpecifiedLogisticsServiceCharge(
    "T_SpecifiedLogisticsServiceCharge", "SpecifiedLogisticsServiceCharge", 67,
    {Prop("Beschreibung", "Description"), Prop("Zuschlag", "AppliedAmount"),
     Prop("ApplicableTradeTax", "AppliedTradeTax")},
    {Read("Beschreibung"), Read("Zuschlag"), Derive(ReadLogisticsChargeTax)});

}  // namespace kolibra
