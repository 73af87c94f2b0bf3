// The CII header trade agreement and the documents it refers to.
#include "model/text.h"
#include "syntax/cii/cii_classes.h"

namespace kolibra {

namespace {

// Attachments are the references that carry their content, and the external ones: a supporting
// document (916) at an address. Tender, lot or object references and other links are not listed.
bool IsAttachment(pugi::xml_node c, const std::string& content, const std::string& address,
                  const std::string& type) {
  // Embedded content alone qualifies; an element without it needs an address and a type code that
  // trims to "916". The names passed in are the effective XML names.
  if (xml::FirstChildNamed(c, content)) return true;
  return xml::FirstChildNamed(c, address) &&
         trim(xml::TextContent(xml::FirstChildNamed(c, type))) == "916";
}

// Each direct child element with the referenced document's XML name that passes IsAttachment
// becomes a node read by T_AdditionalReferencedDocument; other references are left out of the
// list.
void ReadAttachments(TBase_Object& self, pugi::xml_node own) {
  const std::string& name = T_AdditionalReferencedDocument.GetXmlNodeName();
  const std::string content = EffectiveXmlName("AttachmentBinaryObject");
  const std::string address = EffectiveXmlName("URIID");
  const std::string type = EffectiveXmlName("TypeCode");
  auto list = std::make_unique<TNodeList>();
  for (pugi::xml_node c = own.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && same(c.name(), name) &&
        IsAttachment(c, content, address, type))
      list->push_back(TBase_Object::CreateRead(T_AdditionalReferencedDocument, c));
  // The property is set only when at least one attachment was found, so an invoice without any
  // leaves it unset rather than holding an empty list.
  if (!list->empty()) self.Set_Value("AdditionalReferencedDocuments", std::move(list));
}

// When the binary object element is read, its filename attribute is stored as Dateiname; without
// the element nothing is set.
void ReadAttachmentContent(TBase_Object& self, pugi::xml_node own) {
  if (pugi::xml_node content = self.ReadProp(own, "AttachmentBinaryObject"))
    self.Set_Value("Dateiname", std::string(xml::Attr(content, "filename")));
}

}  // namespace

// Each Prop pairs a property name with its XML element name; the read steps fill simple values by
// Read and sub-objects by Node with their class. AdditionalReferencedDocuments has no Node step:
// Derive(ReadAttachments) fills it with the filtered list.
const TNodeClass T_ApplicableHeaderTradeAgreement(
    "T_ApplicableHeaderTradeAgreement", "ApplicableHeaderTradeAgreement", 6,
    {Prop("BuyerReference", "BuyerReference"), Prop("SellerTradeParty", "SellerTradeParty"),
     Prop("Kaeufer", "BuyerTradeParty"),
     Prop("SellerOrderReferencedDocument", "SellerOrderReferencedDocument"),
     Prop("Info_Bestellung", "BuyerOrderReferencedDocument"),
     Prop("Info_Vertrag", "ContractReferencedDocument"),
     Prop("AdditionalReferencedDocuments", "AdditionalReferencedDocument"),
     Prop("Info_Projekt", "SpecifiedProcuringProject")},
    {Read("BuyerReference"), Node("SellerTradeParty", T_SellerTradeParty),
     Node("Kaeufer", T_BuyerTradeParty),
     Node("SellerOrderReferencedDocument", T_SellerOrderReferencedDocument),
     Node("BuyerOrderReferencedDocument", T_BuyerOrderReferencedDocument),
     Node("Info_Vertrag", T_ContractReferencedDocument),
     Node("Info_Projekt", T_SpecifiedProcuringProject), Derive(ReadAttachments)});

// A single order number, read from IssuerAssignedID.
const TNodeClass T_SellerOrderReferencedDocument("T_SellerOrderReferencedDocument",
                                                 "SellerOrderReferencedDocument", 51,
                                                 {Prop("Auftragsnummer", "IssuerAssignedID")},
                                                 {Read("Auftragsnummer")});

// Also the order reference of a line.
const TNodeClass T_BuyerOrderReferencedDocument(
    "T_BuyerOrderReferencedDocument", "BuyerOrderReferencedDocument", 47,
    {Prop("Bestellnummer", "IssuerAssignedID"), DateProp("Bestelldatum", "FormattedIssueDateTime"),
     Prop("Bestellpositionsnummer", "LineID")},
    {Read("Bestellnummer"), Read("Bestellpositionsnummer"), Read("Bestelldatum")});

// The contract number and its issue date, each read directly.
const TNodeClass T_ContractReferencedDocument("T_ContractReferencedDocument",
                                              "ContractReferencedDocument", 61,
                                              {Prop("Vertragsnummer", "IssuerAssignedID"),
                                               Prop("IssueDate", "FormattedIssueDateTime")},
                                              {Read("Vertragsnummer"), Read("IssueDate")});

// The project identifier and name, read from ID and Name.
const TNodeClass T_SpecifiedProcuringProject("T_SpecifiedProcuringProject",
                                             "SpecifiedProcuringProject", 62,
                                             {Prop("Projektkennung", "ID"),
                                              Prop("Projektname", "Name")},
                                             {Read("Projektkennung"), Read("Projektname")});

// After the plain reads, Derive(ReadAttachmentContent) adds Dateiname from the embedded object's
// filename attribute; the document date is declared with DateProp.
const TNodeClass T_AdditionalReferencedDocument(
    "T_AdditionalReferencedDocument", "AdditionalReferencedDocument", 29,
    {Prop("Kennung", "IssuerAssignedID"), Prop("URIID", "URIID"), Prop("Beschreibung", "Name"),
     Prop("ReferenceTypeCode", "ReferenceTypeCode"),
     DateProp("Dokumentendatum", "FormattedIssueDateTime"), Prop("TypeCode", "TypeCode"),
     Prop("AttachmentBinaryObject", "AttachmentBinaryObject")},
    {Read("Kennung"), Read("URIID"), Read("Beschreibung"), Read("ReferenceTypeCode"),
     Read("Dokumentendatum"), Read("TypeCode"), Derive(ReadAttachmentContent)});

}  // namespace kolibra
