// The CII document: root, document context, exchanged document with its notes, transaction.
#include "syntax/cii/cii_classes.h"

namespace kolibra {

namespace {

// The context answers for the identifiers of its two parameters.
void CopyContextIds(TBase_Object& self, pugi::xml_node) {
  // copy takes the value stored under valueKey on the named child node and stores a clone of it
  // under the same key on the context itself.
  auto copy = [&self](std::string_view childKey, std::string_view valueKey) {
    TBase_Object* child = self.Get_Value(childKey).AsNode();
    // When the context holds no such child node, nothing is copied.
    if (!child) return;
    const TValue& v = child->Get_Value(valueKey);
    // A value without text is skipped, so an empty ID never overwrites what the context already
    // holds.
    if (v.HasText()) self.Set_Value(valueKey, v.Clone());
  };
  copy("BusinessProcessSpecifiedDocumentContextParameter", "ProfileID");
  copy("GuidelineSpecifiedDocumentContextParameter", "CustomizationID");
}

// Stores under Rechnungsbezeichnung the name GetTypeCodeName gives for the type code; the value is
// set whatever that call returns, including for an empty Rechnungstyp.
void DeriveTypeName(TBase_Object& self, pugi::xml_node) {
  self.Set_Value("Rechnungsbezeichnung",
                 TBase_Object::GetTypeCodeName(self.Get_Text("Rechnungstyp")));
}

}  // namespace

// The root reads BuyerReference itself and leaves context, document and transaction to child
// nodes; it is the only class in these files with the root option set.
const TNodeClass T_CrossIndustryInvoice(
    "T_CrossIndustryInvoice", "rsm:CrossIndustryInvoice", 48,
    {Prop("BusinessProcessSpecifiedDocumentContextParameter",
          "BusinessProcessSpecifiedDocumentContextParameter"),
     Prop("GuidelineSpecifiedDocumentContextParameter",
          "GuidelineSpecifiedDocumentContextParameter")},
    {Read("BuyerReference"), Node("ExchangedDocumentContext", T_ExchangedDocumentContext),
     Node("ExchangedDocument", T_ExchangedDocument),
     Node("SupplyChainTradeTransaction", T_SupplyChainTradeTransaction)},
    {.root = true});

// Derive(CopyContextIds) stands after the two Node steps that create the parameter children it
// copies from.
const TNodeClass T_ExchangedDocumentContext(
    "T_ExchangedDocumentContext", "rsm:ExchangedDocumentContext", 49,
    {Prop("BusinessProcessSpecifiedDocumentContextParameter",
          "BusinessProcessSpecifiedDocumentContextParameter"),
     Prop("GuidelineSpecifiedDocumentContextParameter",
          "GuidelineSpecifiedDocumentContextParameter")},
    {Node("BusinessProcessSpecifiedDocumentContextParameter",
          T_BusinessProcessSpecifiedDocumentContextParameter),
     Node("GuidelineSpecifiedDocumentContextParameter",
          T_GuidelineSpecifiedDocumentContextParameter),
     Derive(CopyContextIds)});

const TNodeClass T_BusinessProcessSpecifiedDocumentContextParameter(
    "T_BusinessProcessSpecifiedDocumentContextParameter",
    "BusinessProcessSpecifiedDocumentContextParameter", 59, {Prop("ProfileID", "ID")},
    {Read("ProfileID")});

const TNodeClass T_GuidelineSpecifiedDocumentContextParameter(
    "T_GuidelineSpecifiedDocumentContextParameter", "GuidelineSpecifiedDocumentContextParameter",
    60, {Prop("CustomizationID", "ID")}, {Read("CustomizationID")});

// Derive(DeriveTypeName) comes last, after Rechnungstyp has been read; the notes become a list
// under IncludedNotes, one T_IncludedNote per IncludedNote element.
const TNodeClass T_ExchangedDocument(
    "T_ExchangedDocument", "rsm:ExchangedDocument", -99,
    {Prop("Rechnungsnummer", "ID"), Prop("Rechnungstyp", "TypeCode"),
     DateProp("Rechnungsdatum", "IssueDateTime"), Prop("IncludedNotes", "IncludedNote")},
    {Read("Rechnungsnummer"), Read("Rechnungsdatum"), Read("Rechnungstyp"),
     List("IncludedNotes", T_IncludedNote), Derive(DeriveTypeName)});

const TNodeClass T_IncludedNote("T_IncludedNote", "IncludedNote", 21,
                                {Prop("ContentCode", "ContentCode"), Prop("Content", "Content"),
                                 Prop("SubjectCode", "SubjectCode")},
                                {Read("ContentCode"), Read("Content"), Read("SubjectCode")});

// Line items are a list under IncludedSupplyChainTradeLineItems, while agreement, delivery and
// settlement are each one child node.
const TNodeClass T_SupplyChainTradeTransaction(
    "T_SupplyChainTradeTransaction", "rsm:SupplyChainTradeTransaction", 50,
    {Prop("IncludedSupplyChainTradeLineItems", "IncludedSupplyChainTradeLineItem"),
     Prop("ApplicableHeaderTradeAgreement", "ApplicableHeaderTradeAgreement"),
     Prop("ApplicableHeaderTradeDelivery", "ApplicableHeaderTradeDelivery"),
     Prop("ApplicableHeaderTradeSettlement", "ApplicableHeaderTradeSettlement")},
    {Node("ApplicableHeaderTradeAgreement", T_ApplicableHeaderTradeAgreement),
     Node("ApplicableHeaderTradeDelivery", T_ApplicableHeaderTradeDelivery),
     Node("ApplicableHeaderTradeSettlement", T_ApplicableHeaderTradeSettlement),
     List("IncludedSupplyChainTradeLineItems", T_IncludedSupplyChainTradeLineItem)});

}  // namespace kolibra
