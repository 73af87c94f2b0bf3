// The exception base of the program: every failure carries a German message for the user.
#pragma once

#include <stdexcept>
#include <string>

namespace kolibra {

class EKolibraError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Texts of the loading failures.
inline constexpr const char* kKeineXRechnung = "Das ist keine XRechnung!";
inline constexpr const char* kKeineZugferd = "Das ist keine ZUGfERD/XRechnung!";
inline constexpr const char* kVerschluesselt = "Die PDF-Datei ist verschluesselt.";
inline constexpr const char* kZugferd1 =
    "Das ist eine ZUGFeRD-1.0-Rechnung; dieses Format wird nicht unterstuetzt.";

}  // namespace kolibra
