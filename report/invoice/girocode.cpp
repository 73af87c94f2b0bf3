#include "girocode.h"

#include "model/text.h"
#include "validation/amount.h"
#include "validation/validation.h"

namespace kolibra {

namespace {

constexpr std::size_t kMaxName = 70;
constexpr std::size_t kMaxRemittance = 140;
constexpr std::size_t kMaxPayload = 331;       // bytes
constexpr TAmount kMaxCents = 99'999'999'999;  // 999999999.99
constexpr TAmount kCentScale = kAmountScale / 100;

bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
  return static_cast<unsigned char>(c) <= ' ' || c == '\x7f';
}

// A line of the code must not break; control characters and runs of blanks become one blank.
std::string OneLine(std::string_view text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (IsBlank(c)) {
      blank = true;
      continue;
    }
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

// Letters and digits only, upper case: IBAN and BIC are written without blanks.
std::string Compact(std::string_view text) {
  std::string out;
  for (char c : text)
    if (!IsBlank(c) && c != '-') out += c;
  return upper(out);
}

// Six letters (bank and country), then two and optionally three more letters or digits.
bool IsBic(std::string_view bic) {
  if (bic.size() != 8 && bic.size() != 11) return false;
  for (std::size_t i = 0; i < bic.size(); ++i) {
    if (i < 6 ? !IsUpper(bic[i]) : (!IsUpper(bic[i]) && !IsDigit(bic[i]))) return false;
  }
  return true;
}

// "EUR" and the amount in cents written with a decimal point; empty outside the EPC's range.
std::string EuroAmount(std::string_view text) {
  TAmount amount = 0;
  if (!TryParseAmount(text, amount) || amount <= 0) return {};
  const TAmount cents = (amount + kCentScale / 2) / kCentScale;  // half away from zero
  if (cents < 1 || cents > kMaxCents) return {};
  const std::string fraction = std::to_string(cents % 100);
  return "EUR" + std::to_string(cents / 100) + "." + (fraction.size() == 1 ? "0" : "") + fraction;
}

// A cut may end on the blank between two words.
std::string Field(std::string_view text, std::size_t count) {
  std::string field = CutCodePoints(OneLine(text), count);
  if (!field.empty() && field.back() == ' ') field.pop_back();
  return field;
}

// Cuts the last character of UTF-8 text, and a blank that then ends it.
void DropLastCodePoint(std::string& text) {
  while (!text.empty()) {
    const bool lead = (static_cast<unsigned char>(text.back()) & 0xC0) != 0x80;
    text.pop_back();
    if (lead) break;
  }
  if (!text.empty() && text.back() == ' ') text.pop_back();
}

std::string Join(const std::string& bic, const std::string& name, const std::string& iban,
                 const std::string& amount, const std::string& remittance) {
  std::string payload = "BCD\n002\n1\nSCT\n" + bic + "\n" + name + "\n" + iban + "\n" + amount +
                        "\n\n\n" + remittance;
  while (!payload.empty() && payload.back() == '\n') payload.pop_back();
  return payload;
}

}  // namespace

std::string CutCodePoints(std::string_view text, std::size_t count) {
  std::size_t end = 0, seen = 0;
  while (end < text.size()) {
    if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && seen++ == count) break;
    ++end;
  }
  return std::string(text.substr(0, end));
}

std::string GiroCodePayload(const TGiroCodeTransfer& transfer) {
  if (OneLine(transfer.currency) != "EUR") return {};
  const std::string amount = EuroAmount(transfer.amount);
  const std::string iban = Compact(transfer.iban);
  std::string name = Field(transfer.name, kMaxName);
  if (amount.empty() || !TERechnungValidation::IsIban(iban) || name.empty()) return {};
  std::string bic = Compact(transfer.bic);
  if (!IsBic(bic)) bic.clear();
  std::string remittance = Field(transfer.remittance, kMaxRemittance);
  std::string payload = Join(bic, name, iban, amount, remittance);
  while (payload.size() > kMaxPayload && !remittance.empty()) {
    DropLastCodePoint(remittance);
    payload = Join(bic, name, iban, amount, remittance);
  }
  while (payload.size() > kMaxPayload && !name.empty()) {
    DropLastCodePoint(name);
    payload = Join(bic, name, iban, amount, remittance);
  }
  return payload;
}

}  // namespace kolibra
