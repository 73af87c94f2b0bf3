// Value checks shared by the rule groups. Each trims its argument first.
#pragma once

#include <string_view>

namespace kolibra {

// Empty, a year-month-day date (a time part after it is ignored), eight digits yyyymmdd, a
// German date or date-time (dd.mm.yyyy[ hh:nn[:ss]]), or yyyy-mm-dd, dd.mm.yyyy, yyyy/mm/dd.
bool IsDate(std::string_view text);
// Three upper-case letters A to Z.
bool IsCurrencyCode(std::string_view text);
// Two upper-case letters A to Z.
bool IsCountryCode(std::string_view text);
// Something before the first "@", a "." after it that does not follow the "@" directly, no
// space anywhere.
bool IsEmail(std::string_view text);

}  // namespace kolibra
