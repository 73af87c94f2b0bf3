// The GiroCode: the text of an EPC QR code (EPC069-12, version 002, UTF-8) that a banking app
// reads as a SEPA credit transfer.
#pragma once

#include <string>
#include <string_view>

namespace kolibra {

// What the invoice says about one credit transfer, as the tree holds it.
struct TGiroCodeTransfer {
  std::string currency;
  std::string amount;  // decimal comma or point, as stored
  std::string name;    // the beneficiary
  std::string iban;
  std::string bic;         // optional
  std::string remittance;  // unstructured remittance information
};

// The code's lines separated by "\n": BCD, 002, 1, SCT, BIC, name (70 characters at most),
// IBAN without blanks, "EUR" with the amount (decimal point, two decimals), an empty purpose and
// an empty structured reference, the remittance (140 characters at most); empty fields at the
// end are left out. Empty when no code can be made: the currency is not EUR, the amount is not
// within 0.01 to 999999999.99, the IBAN is no valid IBAN, or the name is empty. A BIC that is
// no BIC is left out, since version 002 needs none. Line breaks and runs of blanks in the texts
// become one blank; if the code would exceed the 331 bytes the standard allows, the remittance
// and then the name are cut further.
std::string GiroCodePayload(const TGiroCodeTransfer& transfer);

// The first `count` characters (code points) of UTF-8 text; never cuts into a character.
std::string CutCodePoints(std::string_view text, std::size_t count);

}  // namespace kolibra
