// Format rules: values that look by their key like a unit, currency, country, e-mail or date,
// wherever they occur in the invoice.
#include "model/text.h"
#include "validation/validation.h"
#include "validation/value_checks.h"

namespace kolibra {

namespace {

bool EndsWithAny(std::string_view key, std::initializer_list<const char*> suffixes) {
  for (const char* s : suffixes)
    if (ends_with_nocase(key, s)) return true;
  return false;
}

bool IsUnitKey(std::string_view k) {
  return EndsWithAny(k, {"unitcode", "_unitcode", ".unitcode"});
}

bool IsCurrencyKey(std::string_view k) {
  return EndsWithAny(k, {"currencycode", "_currencycode", ".currencycode", "currencyid",
                         "_currencyid", ".currencyid"});
}

bool IsCountryKey(std::string_view k) {
  return EndsWithAny(k, {"countryid", "_countryid", ".countryid", "country_id", "_land", ".land",
                         "identificationcode", "_identificationcode", ".identificationcode"});
}

bool IsEmailKey(std::string_view k) {
  if (EndsWithAny(k, {".email", "_email", ".emailaddress", "_emailaddress", ".electronicmail",
                      "_electronicmail", ".electronicmailaddress", "_electronicmailaddress"}))
    return true;
  if (same(k, "email")) return true;
  return ascii_lower(k).find("emailuriuniversalcommunication") != std::string::npos &&
         EndsWithAny(k, {".uriid", "_uriid"});
}

bool IsDateKey(std::string_view k) {
  return EndsWithAny(k, {".date", "_date", "date", ".datum", "_datum", "datum", ".datetime",
                         "_datetime", "datetime", ".datetimestring", "_datetimestring",
                         "datetimestring", "issuedatetime", "duedatetime", "occurrencedatetime",
                         "issue_date_time", "due_date_time", "occurrence_date_time"});
}

size_t CharacterCount(std::string_view s) {
  size_t n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace

bool TERechnungValidation::IsMetaKey(std::string_view key) {
  return EndsWithAny(key,
                     {"_format",         ".format",         "_schemeid",        ".schemeid",
                      "_schemeagencyid", ".schemeagencyid", "_schemeversionid", ".schemeversionid",
                      "_listid",         ".listid",         "_listagencyid",    ".listagencyid",
                      "_listversionid",  ".listversionid",  "_mimecode",        ".mimecode",
                      "_filename",       ".filename",       "_languageid",      ".languageid",
                      "_encodingcode",   ".encodingcode"});
}

void TERechnungValidation::CheckFormats() {
  for (const TField& f : FFields) {
    const std::string& K = f.name;
    const std::string& V = f.value;
    bool meta = IsMetaKey(K);
    if (IsUnitKey(K) && !IsUnitCode(V)) AddError("VAL-F-001", "Format", K, V);
    if (IsCurrencyKey(K) && !IsCurrencyCode(V)) AddError("VAL-F-002", "Format", K, V);
    if (!meta && IsCountryKey(K) && CharacterCount(trim_view(V)) < 4 && !IsCountryCode(V))
      AddWarning("VAL-F-003", "Format", K, V);
    if (!meta && IsEmailKey(K) && !IsEmail(V)) AddWarning("VAL-F-004", "Format", K, V);
    if (!meta && IsDateKey(K) && !IsDate(V)) AddWarning("VAL-F-005", "Format", K, V);
  }
}

}  // namespace kolibra
