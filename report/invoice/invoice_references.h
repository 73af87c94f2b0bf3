// Values of the invoice that the report shows beyond the fixed fields: references, further
// parties, a line's further details, payment terms in words. Read from each element's own path,
// never from a look-alike elsewhere in the tree.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/base_object.h"

namespace kolibra {

// One row of "Referenzen und weitere Angaben": what it is and its value, ready to show.
struct TReference {
  std::string caption;
  std::string value;
};

// The value of the element at a path below the node ("A/B/C", local names), as the node
// stores it: the first such element; empty when there is none.
std::string PathText(const TBase_Object* node, std::string_view path);

// The nodes of the elements at a path below the node ("A/B", local names), every one of a list.
std::vector<const TBase_Object*> PathNodes(const TBase_Object* node, std::string_view path);

// 2018-02-08 or 20180208 (format 102) as 08.02.2018; another text stays as it is.
std::string GermanDate(std::string_view text);
// 1234.5 as 1.234,50: two decimals at least, each further one kept; no number stays as it is.
std::string GermanAmount(std::string_view text);

// Credit notes and self-billed invoices: the buyer is not the one who pays the seller.
bool IsCreditNoteType(std::string_view typeCode);
bool IsSelfBillingType(std::string_view typeCode);

// The actual delivery date (BT-72), dd.mm.yyyy.
std::string DeliveryDate(const TBase_Object* invoice, bool cii);
// The preceding invoice(s) (BT-25, BT-26): "R-1 vom 31.01.2018", one per line.
std::string PrecedingInvoices(const TBase_Object* invoice, bool cii);
// The rows of "Referenzen und weitere Angaben" the invoice has values for (the delivery date,
// the preceding invoice and the order numbers stand under "Rechnungsdaten").
std::vector<TReference> References(const TBase_Object* invoice, bool cii);
// A line's further details (note, order line, accounting, the buyer's and the standard item
// identifier, attributes, origin; the seller's item number has its own field): "Caption:
// value", one per line; empty when the line has none.
std::string LineDetails(const TBase_Object* line, bool cii);

// Payment terms with XRechnung's "#SKONTO#TAGE=14#PROZENT=2.00#..." lines read as German
// sentences first, the original text below; text without such a line stays as it is.
std::string ReadablePaymentTerms(std::string_view terms);

}  // namespace kolibra
