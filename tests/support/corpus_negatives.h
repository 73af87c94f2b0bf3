// The files of the shared corpus that are no EN 16931 invoice, with the message each gets.
#pragma once

#include <map>
#include <string>

#include "model/errors.h"

namespace kolibra::test {

inline const std::map<std::string, std::string>& CorpusNegatives() {
  static const std::map<std::string, std::string> negatives = {
      // XML: ZUGFeRD 1.0 and its release candidate, no invoice, a wrong root.
      {"akretion__zugferd-comfort.xml", kZugferd1},
      {"zfcs__ZUGFeRD-invoice-pdflib.xml", kZugferd1},
      {"horstoeko__xml_invalid_1.xml", kKeineXRechnung},
      {"mustang__invalidV2Root.xml", kKeineXRechnung},
      // PDF without an embedded file of an invoice name.
      {"horstoeko__pdf_plain.pdf", kKeineZugferd},
      {"zfcs-zf24__EN16931_Einfach_fx_validation_report.pdf", kKeineZugferd},
      {"zfcs__PDFWithPassword.pdf", kKeineZugferd},  // opens with the empty user password
      {"mustang__corrupt-factur-x-waytoosmall.pdf", kKeineZugferd},
      {"mustang__ORDER-X_EX01_ORDER_FULL_DATA-COMFORT.pdf", kKeineZugferd},  // order-x.xml
      // PDF with ZUGFeRD 1.0 (ZUGFeRD-invoice.xml holding an rsm:CrossIndustryDocument).
      {"zfc-zf10__ZUGFeRD_1p0_BASIC_Einfach.pdf", kZugferd1},
      {"zfc-zf10__ZUGFeRD_1p0_COMFORT_Rabatte.pdf", kZugferd1},
      {"zfc-zf10__ZUGFeRD_1p0_EXTENDED_Warenrechnung.pdf", kZugferd1},
      {"zfc__acme_invoice-42_ZUGFeRD.pdf", kZugferd1},
      {"zfc__additional-data-sample-1.pdf", kZugferd1},
      {"mustang__zugferd_invoice.pdf", kZugferd1},
      {"zfc__fail3.pdf", kZugferd1},
  };
  return negatives;
}

}  // namespace kolibra::test
