// The names under which a PDF carries its invoice XML as an embedded file.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace kolibra {

// Best first: Factur-X and ZUGFeRD 2.1 and later, then ZUGFeRD 2.0 (and 1.0, whose
// "ZUGFeRD-invoice.xml" differs only in case), then the XRechnung profile.
const std::vector<std::string_view>& EmbeddedInvoiceNames();

// The place of aName in EmbeddedInvoiceNames(), ASCII case ignored; nothing for any other name.
std::optional<size_t> EmbeddedInvoiceNameRank(std::string_view aName);

}  // namespace kolibra
