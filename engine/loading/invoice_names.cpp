/*
 * Lists the embedded invoice file names in order of preference; a name's rank is its index in that
 * list, compared with ASCII case ignored, so "Factur-X.xml" ranks 0.
 */
#include "loading/invoice_names.h"

#include "model/text.h"

namespace kolibra {

const std::vector<std::string_view>& EmbeddedInvoiceNames() {
  static const std::vector<std::string_view> names = {"factur-x.xml", "zugferd-invoice.xml",
                                                      "xrechnung.xml"};
  return names;
}

std::optional<size_t> EmbeddedInvoiceNameRank(std::string_view aName) {
  const std::vector<std::string_view>& names = EmbeddedInvoiceNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (same(aName, names[i])) return i;
  return std::nullopt;
}

}  // namespace kolibra
