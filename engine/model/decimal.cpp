// The decimal rule: numbers under amount, price, quantity and percentage keys are stored with a
// decimal comma.
#include <array>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/base_object.h"
#include "model/text.h"

namespace kolibra {

namespace {

// clang-format off
constexpr std::array<std::string_view, 66> kNonNumericWords = {
    "currencyid", "currencycode", "documentcurrencycode", "taxcurrencycode", "unitcode",
    "schemeid", "schemeagencyid", "schemeversionid", "listid", "listagencyid", "listversionid",
    "format", "mimecode", "filename", "languageid", "encodingcode", "id", "globalid", "companyid",
    "endpointid", "profileid", "customizationid", "guidelineid", "typecode", "code", "date",
    "datetime", "datetimestring", "issuedate", "duedate", "taxpointdate", "receiveddate", "email",
    "electronicmail", "uriid", "uri", "url", "name", "description", "note", "content", "address",
    "streetname", "additionalstreetname", "lineone", "linetwo", "linethree", "cityname",
    "postcodecode", "postalzone", "countryid", "countrycode", "telephone", "completenumber", "fax",
    "iban", "bic", "accountid", "bankcode", "bankname", "reference", "documentreference", "version",
    "binaryobject", "embeddeddocumentbinaryobject", "attachmentbinaryobject"};

constexpr std::array<std::string_view, 49> kNumericWords = {
    "amount", "betrag", "price", "preis", "quantity", "menge", "percent", "prozent", "prozentsatz",
    "numeric", "rate", "basisamount", "baseamount", "actualamount", "appliedamount", "paidamount",
    "chargeamount", "lineextensionamount", "taxableamount", "taxamount", "taxtotalamount",
    "allowancetotalamount", "chargetotalamount", "prepaidamount", "payableamount",
    "payableroundingamount", "grandtotalamount", "linetotalamount", "totalallowancechargeamount",
    "basisquantity", "basequantity", "billedquantity", "invoicedquantity", "netto", "brutto",
    "faelligbetrag", "gesamtpreis", "listenpreis", "nettopreis", "basismenge", "listenmenge",
    "zuschlag", "abschlag", "rabatt", "conversionrate", "multiplierfactornumeric",
    "calculationpercent", "rateapplicablepercent", "ust_proz"};
// clang-format on

// Non-numeric words hold no '_', so a word is a token of a key exactly when one of the key's
// '_'-separated segments equals it.
bool HasNonNumericToken(std::string_view c) {
  static const std::unordered_set<std::string_view> words(kNonNumericWords.begin(),
                                                          kNonNumericWords.end());
  for (size_t start = 0;;) {
    size_t end = c.find('_', start);
    std::string_view segment =
        c.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (words.count(segment)) return true;
    if (end == std::string_view::npos) return false;
    start = end + 1;
  }
}

// A key contains a numeric word exactly when it contains one of the words that hold no other
// word of the list, so only those few are searched.
bool HasNumericWord(std::string_view c) {
  static const std::vector<std::string_view> minimal = [] {
    std::vector<std::string_view> r;
    for (std::string_view w : kNumericWords) {
      bool holdsOther = false;
      for (std::string_view o : kNumericWords)
        if (o != w && w.find(o) != std::string_view::npos) holdsOther = true;
      if (!holdsOther) r.push_back(w);
    }
    return r;
  }();
  for (std::string_view w : minimal)
    if (c.find(w) != std::string_view::npos) return true;
  return false;
}

bool ComputeNumericKey(std::string_view aKey, std::string_view aName);

}  // namespace

bool IsNumericKey(std::string_view aKey, std::string_view aName) {
  // The same few keys come up in every line of an invoice; the answers are kept, in a bounded
  // table, per thread.
  thread_local std::unordered_map<std::string, bool> known;
  std::string id;
  id.reserve(aKey.size() + 1 + aName.size());
  id.append(aKey).append("\x1f").append(aName);
  if (auto it = known.find(id); it != known.end()) return it->second;
  if (known.size() > 4096) known.clear();
  return known[std::move(id)] = ComputeNumericKey(aKey, aName);
}

namespace {

bool ComputeNumericKey(std::string_view aKey, std::string_view aName) {
  std::string k = key(aKey);
  std::string n = key(local_view(aName));
  std::string c = n.empty() ? k : key(k + "_" + n);
  if (c.empty()) return false;
  return !HasNonNumericToken(c) && HasNumericWord(c);
}

}  // namespace

bool IsPointDecimal(std::string_view t) {
  t = trim_view(t);
  if (t.empty()) return false;
  size_t i = 0;
  if (t[0] == '+' || t[0] == '-') i = 1;
  int points = 0, digits = 0;
  for (; i < t.size(); ++i) {
    char ch = t[i];
    if (ch >= '0' && ch <= '9')
      ++digits;
    else if (ch == '.')
      ++points;
    else
      return false;  // a sign inside, a comma, a letter
  }
  return points == 1 && digits > 0;
}

std::string LocalizeDecimal(std::string_view aKey, std::string_view aName, std::string_view aText) {
  std::string t = trim(aText);
  if (t.empty()) return t;
  if (IsPointDecimal(t) && IsNumericKey(aKey, aName))
    for (char& ch : t)
      if (ch == '.') ch = ',';
  return t;
}

}  // namespace kolibra
