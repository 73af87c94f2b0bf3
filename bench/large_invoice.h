// Large invoices for the benchmarks, generated in memory.
#pragma once

#include <string>

namespace kolibra::bench {

// A complete UBL invoice with the given number of lines; every line and the totals add up.
std::string MakeLargeUblInvoice(int lines);

}  // namespace kolibra::bench
