// Large invoices for the benchmarks, generated in memory.
#pragma once

#include <string>

namespace kolibra::bench {

// A complete UBL invoice with the given number of lines; every line and the totals add up.
// Without the order reference the validation searches the whole field list for one.
std::string MakeLargeUblInvoice(int lines, bool orderReference = true);

}  // namespace kolibra::bench
