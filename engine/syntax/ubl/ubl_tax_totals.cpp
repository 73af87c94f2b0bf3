// Tax total and breakdown, tax categories, the monetary total, allowances and charges.
#include "syntax/ubl/ubl_classes.h"

namespace kolibra {

// Only the first cac:TaxTotal of a document is read: the root builds one node.
const TNodeClass T_TaxTotal("T_TaxTotal", "cac:TaxTotal", 13,
                            {Prop("USt_Total", "cbc:TaxAmount"),
                             Prop("TaxSubtotals", "cac:TaxSubtotal")},
                            {Read("USt_Total"), List("TaxSubtotals", T_TaxSubtotal)});

// Each cac:TaxSubtotal in the TaxSubtotals list of T_TaxTotal becomes one of these nodes. The
// taxable base goes under USt_Summe, the tax under USt_Betrag, and the category is kept as its own
// child node.
const TNodeClass T_TaxSubtotal("T_TaxSubtotal", "cac:TaxSubtotal", 14,
                               {Prop("USt_Summe", "cbc:TaxableAmount"),
                                Prop("USt_Betrag", "cbc:TaxAmount"),
                                Prop("TaxCategory", "cac:TaxCategory")},
                               {Read("USt_Summe"), Read("USt_Betrag"),
                                Node("TaxCategory", T_TaxCategory)});

// This class is used both by a tax subtotal and by T_AllowanceCharge. Besides the category ID and
// rate, it reads the tax point date and the exemption reason as a code (USt_Grund_KE) and as text
// (USt_Grund), and builds the tax scheme as a nested node.
const TNodeClass T_TaxCategory(
    "T_TaxCategory", "cac:TaxCategory", 15,
    {Prop("USt_Kategorie", "cbc:ID"), Prop("USt_Prozent", "cbc:Percent"),
     Prop("TaxPointDate", "cbc:TaxPointDate"), Prop("USt_Grund_KE", "cbc:TaxExemptionReasonCode"),
     Prop("USt_Grund", "cbc:TaxExemptionReason"), Prop("TaxScheme", "cac:TaxScheme")},
    {Read("USt_Kategorie"), Read("USt_Prozent"), Read("TaxPointDate"), Read("USt_Grund_KE"),
     Read("USt_Grund"), Node("TaxScheme", T_TaxScheme)});

// This class covers a subset of T_TaxCategory, without a tax point date or exemption reason. It
// uses the same keys, USt_Kategorie and USt_Prozent, so that code reading a category finds the ID
// and rate under one name in both classes.
const TNodeClass T_ClassifiedTaxCategory("T_ClassifiedTaxCategory", "cac:ClassifiedTaxCategory", 21,
                                         {Prop("USt_Kategorie", "cbc:ID"),
                                          Prop("USt_Prozent", "cbc:Percent"),
                                          Prop("TaxScheme", "cac:TaxScheme")},
                                         {Read("USt_Kategorie"), Read("USt_Prozent"),
                                          Node("TaxScheme", T_TaxScheme)});

// The rounding amount is declared only: the flat read stores it under PayableRoundingAmount.
const TNodeClass T_LegalMonetaryTotal(
    "T_LegalMonetaryTotal", "cac:LegalMonetaryTotal", 17,
    {Prop("NETTO_BETRAG", "cbc:LineExtensionAmount"),
     Prop("STEUER_BETRAG", "cbc:TaxExclusiveAmount"),
     Prop("BRUTTO_BETRAG", "cbc:TaxInclusiveAmount"), Prop("Abschlag", "cbc:AllowanceTotalAmount"),
     Prop("Zuschlag", "cbc:ChargeTotalAmount"), Prop("PrepaidAmount", "cbc:PrepaidAmount"),
     Prop("PayableRoundingAmount", "cbc:PayableRoundingAmount"),
     Prop("FAELLIGBETRAG", "cbc:PayableAmount")},
    {Read("NETTO_BETRAG"), Read("STEUER_BETRAG"), Read("BRUTTO_BETRAG"), Read("PrepaidAmount"),
     Read("FAELLIGBETRAG"), Read("Abschlag"), Read("Zuschlag")});

// Document allowances and charges, those of a line, and the allowance inside a price.
const TNodeClass T_AllowanceCharge(
    "T_AllowanceCharge", "cac:AllowanceCharge", 47,
    {Prop("ChargeIndicator", "cbc:ChargeIndicator"),
     Prop("GrundCode", "cbc:AllowanceChargeReasonCode"), Prop("Grund", "cbc:AllowanceChargeReason"),
     Prop("Prozentsatz", "cbc:MultiplierFactorNumeric"), Prop("Zuschlag", "cbc:Amount"),
     Prop("Grundbetrag", "cbc:BaseAmount"), Prop("TaxCategory", "cac:TaxCategory")},
    {Read("ChargeIndicator"), Read("GrundCode"), Read("Grund"), Read("Prozentsatz"),
     Read("Zuschlag"), Read("Grundbetrag"), Node("TaxCategory", T_TaxCategory)});

}  // namespace kolibra
