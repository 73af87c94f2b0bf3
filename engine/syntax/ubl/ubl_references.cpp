// Periods, document references and attachments of a UBL invoice.
#include "model/text.h"
#include "syntax/ubl/ubl_classes.h"

namespace kolibra {

namespace {

// The file name belongs to the embedded object: it is stored, empty when the attribute is
// missing, whenever that element is there, and only then.
void ReadEmbeddedDocument(TBase_Object& self, pugi::xml_node own) {
  // ReadProp supplies the child element; the filename attribute is trimmed before it is stored, so
  // a name made only of white space is stored as empty.
  if (pugi::xml_node object = self.ReadProp(own, "EmbeddedDocumentBinaryObject"))
    self.Set_Value("Dateiname", trim(xml::Attr(object, "filename")));
}

}  // namespace

// The first list maps each property key to its element, and the second says how each key is
// filled. Start and Ende are declared with DateProp, while DescriptionCode is a plain Prop.
const TNodeClass T_InvoicePeriod("T_InvoicePeriod", "cac:InvoicePeriod", 8,
                                 {DateProp("Start", "cbc:StartDate"),
                                  DateProp("Ende", "cbc:EndDate"),
                                  Prop("DescriptionCode", "cbc:DescriptionCode")},
                                 {Read("Start"), Read("Ende"), Read("DescriptionCode")});

// The order reference element's cbc:ID is stored under Bestellnummer, and its cbc:SalesOrderID
// under Auftragsnummer.
const TNodeClass T_OrderReference("T_OrderReference", "cac:OrderReference", 9,
                                  {Prop("Bestellnummer", "cbc:ID"),
                                   Prop("Auftragsnummer", "cbc:SalesOrderID")},
                                  {Read("Bestellnummer"), Read("Auftragsnummer")});

// List turns the cac:InvoiceDocumentReference children into nodes of T_InvoiceDocumentReference,
// kept under InvoiceDocumentReferences, rather than reading a single value.
const TNodeClass T_BillingReference(
    "T_BillingReference", "cac:BillingReference", 25,
    {Prop("InvoiceDocumentReferences", "cac:InvoiceDocumentReference")},
    {List("InvoiceDocumentReferences", T_InvoiceDocumentReference)});

// IssueDate is declared with Prop here, not with DateProp as the dates of T_InvoicePeriod are.
const TNodeClass T_InvoiceDocumentReference(
    "T_InvoiceDocumentReference", "cac:InvoiceDocumentReference", 24,
    {Prop("ID", "cbc:ID"), Prop("IssueDate", "cbc:IssueDate")}, {Read("ID"), Read("IssueDate")});

// This class and the four that follow differ only in their name, element and number; each reads
// just the cbc:ID of its element.
const TNodeClass T_DespatchDocumentReference("T_DespatchDocumentReference",
                                             "cac:DespatchDocumentReference", 26,
                                             {Prop("ID", "cbc:ID")}, {Read("ID")});

const TNodeClass T_ReceiptDocumentReference("T_ReceiptDocumentReference",
                                            "cac:ReceiptDocumentReference", 27,
                                            {Prop("ID", "cbc:ID")}, {Read("ID")});

const TNodeClass T_OriginatorDocumentReference("T_OriginatorDocumentReference",
                                               "cac:OriginatorDocumentReference", 28,
                                               {Prop("ID", "cbc:ID")}, {Read("ID")});

const TNodeClass T_ContractDocumentReference("T_ContractDocumentReference",
                                             "cac:ContractDocumentReference", 29,
                                             {Prop("ID", "cbc:ID")}, {Read("ID")});

const TNodeClass T_ProjectReference("T_ProjectReference", "cac:ProjectReference", 30,
                                    {Prop("ID", "cbc:ID")}, {Read("ID")});

// The identifier is stored under Kennung and the description under Beschreibung. Node builds the
// attachment as a child object under Attachment, which is where CheckAttachments looks for the
// embedded object of each reference.
const TNodeClass T_AdditionalDocumentReference(
    "T_AdditionalDocumentReference", "cac:AdditionalDocumentReference", 31,
    {Prop("Kennung", "cbc:ID"), Prop("TypeCode", "cbc:DocumentTypeCode"),
     Prop("DocumentType", "cbc:DocumentType"), Prop("IssueDate", "cbc:IssueDate"),
     Prop("Beschreibung", "cbc:DocumentDescription"), Prop("Attachment", "cac:Attachment")},
    {Read("Kennung"), Read("TypeCode"), Read("DocumentType"), Read("IssueDate"),
     Read("Beschreibung"), Node("Attachment", T_Attachment)});

// The declaration "Attachment" names the external reference, whose node is stored under
// ExternalReference.
const TNodeClass T_Attachment(
    "T_Attachment", "cac:Attachment", 32,
    {Prop("EmbeddedDocumentBinaryObject", "cbc:EmbeddedDocumentBinaryObject"),
     Prop("Attachment", "cac:ExternalReference")},
    {Derive(ReadEmbeddedDocument), Node("ExternalReference", T_ExternalReference)});

// Only the URI of the external reference is declared and read.
const TNodeClass T_ExternalReference("T_ExternalReference", "cac:ExternalReference", 33,
                                     {Prop("URI", "cbc:URI")}, {Read("URI")});

}  // namespace kolibra
