// Gives the elements and attributes of the invoice namespaces their usual prefixes, and reads a
// UBL credit note through the invoice names, before the tree is built.
#pragma once

#include <pugixml.hpp>

namespace kolibra {

// Only a document whose root element is in the CII, UBL Invoice or UBL CreditNote namespace is
// touched; a document written with the usual prefixes keeps every name.
void NormalizeInvoiceNamespaces(pugi::xml_document& doc);

}  // namespace kolibra
