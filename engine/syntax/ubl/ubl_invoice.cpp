// The root of a UBL invoice: header values, notes and the invoice type name.
#include "model/text.h"
#include "syntax/ubl/ubl_classes.h"

namespace kolibra {

namespace {

// Every note of the document itself, untrimmed, in document order; notes of lines are not
// among them. No notes leave Bemerkung absent.
void ReadNotes(TBase_Object& self, pugi::xml_node own) {
  auto lines = std::make_unique<TStringList>();
  // Walks only the direct children of the root element; text, comments and other non-element nodes
  // between them fail the type check and are skipped.
  for (pugi::xml_node c = own.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && same(c.name(), "cbc:Note"))
      lines->push_back(xml::TextContent(c));
  // The filled list passes to the value; an empty one is destroyed with the function's scope.
  if (!lines->empty()) self.Set_Value("Bemerkung", std::move(lines));
}

// Needs Rechnungstyp to be set before it runs. In the rule list of T_UBL_Invoice,
// Read("Rechnungstyp") comes well before Derive(DeriveTypeName). The XML node is not needed.
void DeriveTypeName(TBase_Object& self, pugi::xml_node) {
  // Set whatever text Rechnungstyp holds, so the name is whatever GetTypeCodeName gives for that
  // text.
  self.Set_Value("Rechnungsbezeichnung",
                 TBase_Object::GetTypeCodeName(self.Get_Text("Rechnungstyp")));
}

}  // namespace

// The first list maps each property name to its element, and the second gives the rules that build
// the values. Bemerkung has a property entry but no Read rule, because ReadNotes collects every
// note instead. PaymentMeanss, AdditionalDocumentReferences, AllowanceCharges and InvoiceLines are
// built with List; every other child element becomes one node.
const TNodeClass T_UBL_Invoice(
    "T_UBL_Invoice", "ubl:Invoice", 23,
    {Prop("CustomizationID", "cbc:CustomizationID"),
     Prop("ProfileID", "cbc:ProfileID"),
     Prop("Rechnungsnummer", "cbc:ID"),
     DateProp("Rechnungsdatum", "cbc:IssueDate"),
     Prop("DueDate", "cbc:DueDate"),
     Prop("Rechnungstyp", "cbc:InvoiceTypeCode"),
     Prop("Bemerkung", "cbc:Note"),
     Prop("TaxPointDate", "cbc:TaxPointDate"),
     Prop("DocumentCurrencyCode", "cbc:DocumentCurrencyCode"),
     Prop("TaxCurrencyCode", "cbc:TaxCurrencyCode"),
     Prop("AccountingCost", "cbc:AccountingCost"),
     Prop("BuyerReference", "cbc:BuyerReference"),
     Prop("InvoicePeriod", "cac:InvoicePeriod"),
     Prop("OrderReference", "cac:OrderReference"),
     Prop("BillingReference", "cac:BillingReference"),
     Prop("DespatchDocumentReference", "cac:DespatchDocumentReference"),
     Prop("ReceiptDocumentReference", "cac:ReceiptDocumentReference"),
     Prop("OriginatorDocumentReference", "cac:OriginatorDocumentReference"),
     Prop("ContractDocumentReference", "cac:ContractDocumentReference"),
     Prop("AdditionalDocumentReferences", "cac:AdditionalDocumentReference"),
     Prop("ProjectReference", "cac:ProjectReference"),
     Prop("AccountingSupplierParty", "cac:AccountingSupplierParty"),
     Prop("AccountingCustomerParty", "cac:AccountingCustomerParty"),
     Prop("PayeeParty", "cac:PayeeParty"),
     Prop("TaxRepresentativeParty", "cac:TaxRepresentativeParty"),
     Prop("Delivery", "cac:Delivery"),
     Prop("PaymentMeanss", "cac:PaymentMeans"),
     Prop("PaymentTerms", "cac:PaymentTerms"),
     Prop("AllowanceCharges", "cac:AllowanceCharge"),
     Prop("TaxTotal", "cac:TaxTotal"),
     Prop("LegalMonetaryTotal", "cac:LegalMonetaryTotal"),
     Prop("InvoiceLines", "cac:InvoiceLine")},
    {Read("CustomizationID"),
     Read("ProfileID"),
     Read("Rechnungsnummer"),
     Read("Rechnungsdatum"),
     Read("DueDate"),
     Read("Rechnungstyp"),
     Read("TaxPointDate"),
     Read("DocumentCurrencyCode"),
     Read("TaxCurrencyCode"),
     Read("AccountingCost"),
     Read("BuyerReference"),
     Node("InvoicePeriod", T_InvoicePeriod),
     Node("OrderReference", T_OrderReference),
     Node("BillingReference", T_BillingReference),
     Node("DespatchDocumentReference", T_DespatchDocumentReference),
     Node("ReceiptDocumentReference", T_ReceiptDocumentReference),
     Node("OriginatorDocumentReference", T_OriginatorDocumentReference),
     Node("ContractDocumentReference", T_ContractDocumentReference),
     Node("ProjectReference", T_ProjectReference),
     Node("AccountingSupplierParty", T_AccountingSupplierParty),
     Node("AccountingCustomerParty", T_AccountingCustomerParty),
     Node("PayeeParty", T_PayeeParty),
     Node("TaxRepresentativeParty", T_TaxRepresentativeParty),
     Node("Delivery", T_Delivery),
     Node("PaymentTerms", T_PaymentTerms),
     Node("TaxTotal", T_TaxTotal),
     Node("LegalMonetaryTotal", T_LegalMonetaryTotal),
     List("InvoiceLines", T_InvoiceLine),
     List("AdditionalDocumentReferences", T_AdditionalDocumentReference),
     List("AllowanceCharges", T_AllowanceCharge),
     List("PaymentMeanss", T_PaymentMeans),
     Derive(ReadNotes),
     Derive(DeriveTypeName)},
    {.root = true});

}  // namespace kolibra
