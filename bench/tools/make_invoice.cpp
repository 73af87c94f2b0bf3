// Writes one of the benchmarks' generated invoices to a file, for measuring whole programs on it:
//   kolibra-make-invoice LINES FILE
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "large_invoice.h"

int main(int argc, char** argv) {
  const int lines = argc == 3 ? std::atoi(argv[1]) : 0;
  if (lines <= 0) {
    std::cerr << "Aufruf: kolibra-make-invoice POSITIONEN DATEI\n";
    return 2;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << kolibra::bench::MakeLargeUblInvoice(lines);
  out.close();
  if (!out) {
    std::cerr << "Die Datei „" << argv[2] << "“ konnte nicht geschrieben werden.\n";
    return 1;
  }
  return 0;
}
