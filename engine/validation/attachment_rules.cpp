// Attachment rules: every embedded attachment carries a file name and a MIME type.
#include <string>

#include "validation/validation.h"

namespace kolibra {

void TERechnungValidation::CheckAttachments() {
  bool cii = IsCII();
  // CII keeps its referenced documents two levels below the transaction, while UBL keeps them in a
  // list directly on the invoice.
  const TNodeList* refs =
      cii ? ChildList(ChildObject(ChildObject(FInvoice, "SupplyChainTradeTransaction"),
                                  "ApplicableHeaderTradeAgreement"),
                      "AdditionalReferencedDocuments")
          : ChildList(FInvoice, "AdditionalDocumentReferences");
  if (!refs) return;
  const char* object = cii ? "AttachmentBinaryObject" : "EmbeddedDocumentBinaryObject";
  for (size_t i = 0; i < refs->size(); ++i) {
    const TBase_Object* ref = (*refs)[i].get();
    if (!ref) continue;
    const TBase_Object* holder = cii ? ref : ChildObject(ref, "Attachment");
    // References without embedded content, such as those carrying only an external URI, are never
    // warned about.
    if (GetText(holder, object).empty()) continue;
    // The position in the path is 1-based, so the first reference is reported as [1].
    std::string path =
        std::string(cii ? "AdditionalReferencedDocument[" : "AdditionalDocumentReference[") +
        std::to_string(i + 1) + "]";
    // The element's attributes are stored next to it, under the object name followed by
    // "_filename" or "_mimeCode".
    if (GetText(holder, std::string(object) + "_filename").empty())
      AddWarning(cii ? "VAL-D-001" : "VAL-D-101", "Anhaenge", path, "");
    if (GetText(holder, std::string(object) + "_mimeCode").empty())
      AddWarning(cii ? "VAL-D-002" : "VAL-D-102", "Anhaenge", path, "");
  }
}

}  // namespace kolibra
