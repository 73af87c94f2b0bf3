// The decimal rule: numbers under amount, price, quantity and percentage keys are stored with a
// decimal comma.
#include <array>
#include <string_view>

#include "model/base_object.h"
#include "model/text.h"

namespace kolibra {

namespace {

constexpr std::array<std::string_view, 66> kNonNumericWords = {"currencyid",
                                                               "currencycode",
                                                               "documentcurrencycode",
                                                               "taxcurrencycode",
                                                               "unitcode",
                                                               "schemeid",
                                                               "schemeagencyid",
                                                               "schemeversionid",
                                                               "listid",
                                                               "listagencyid",
                                                               "listversionid",
                                                               "format",
                                                               "mimecode",
                                                               "filename",
                                                               "languageid",
                                                               "encodingcode",
                                                               "id",
                                                               "globalid",
                                                               "companyid",
                                                               "endpointid",
                                                               "profileid",
                                                               "customizationid",
                                                               "guidelineid",
                                                               "typecode",
                                                               "code",
                                                               "date",
                                                               "datetime",
                                                               "datetimestring",
                                                               "issuedate",
                                                               "duedate",
                                                               "taxpointdate",
                                                               "receiveddate",
                                                               "email",
                                                               "electronicmail",
                                                               "uriid",
                                                               "uri",
                                                               "url",
                                                               "name",
                                                               "description",
                                                               "note",
                                                               "content",
                                                               "address",
                                                               "streetname",
                                                               "additionalstreetname",
                                                               "lineone",
                                                               "linetwo",
                                                               "linethree",
                                                               "cityname",
                                                               "postcodecode",
                                                               "postalzone",
                                                               "countryid",
                                                               "countrycode",
                                                               "telephone",
                                                               "completenumber",
                                                               "fax",
                                                               "iban",
                                                               "bic",
                                                               "accountid",
                                                               "bankcode",
                                                               "bankname",
                                                               "reference",
                                                               "documentreference",
                                                               "version",
                                                               "binaryobject",
                                                               "embeddeddocumentbinaryobject",
                                                               "attachmentbinaryobject"};

constexpr std::array<std::string_view, 49> kNumericWords = {"amount",
                                                            "betrag",
                                                            "price",
                                                            "preis",
                                                            "quantity",
                                                            "menge",
                                                            "percent",
                                                            "prozent",
                                                            "prozentsatz",
                                                            "numeric",
                                                            "rate",
                                                            "basisamount",
                                                            "baseamount",
                                                            "actualamount",
                                                            "appliedamount",
                                                            "paidamount",
                                                            "chargeamount",
                                                            "lineextensionamount",
                                                            "taxableamount",
                                                            "taxamount",
                                                            "taxtotalamount",
                                                            "allowancetotalamount",
                                                            "chargetotalamount",
                                                            "prepaidamount",
                                                            "payableamount",
                                                            "payableroundingamount",
                                                            "grandtotalamount",
                                                            "linetotalamount",
                                                            "totalallowancechargeamount",
                                                            "basisquantity",
                                                            "basequantity",
                                                            "billedquantity",
                                                            "invoicedquantity",
                                                            "netto",
                                                            "brutto",
                                                            "faelligbetrag",
                                                            "gesamtpreis",
                                                            "listenpreis",
                                                            "nettopreis",
                                                            "basismenge",
                                                            "listenmenge",
                                                            "zuschlag",
                                                            "abschlag",
                                                            "rabatt",
                                                            "conversionrate",
                                                            "multiplierfactornumeric",
                                                            "calculationpercent",
                                                            "rateapplicablepercent",
                                                            "ust_proz"};

bool HasToken(std::string_view c, std::string_view w) {
  if (c == w) return true;
  if (c.size() > w.size()) {
    if (c.substr(0, w.size()) == w && c[w.size()] == '_') return true;
    if (c.substr(c.size() - w.size()) == w && c[c.size() - w.size() - 1] == '_') return true;
  }
  for (size_t p = c.find(w); p != std::string_view::npos; p = c.find(w, p + 1))
    if (p > 0 && c[p - 1] == '_' && p + w.size() < c.size() && c[p + w.size()] == '_') return true;
  return false;
}

}  // namespace

bool IsNumericKey(std::string_view aKey, std::string_view aName) {
  std::string k = key(aKey);
  std::string n = key(local_view(aName));
  std::string c = n.empty() ? k : key(k + "_" + n);
  if (c.empty()) return false;
  for (std::string_view w : kNonNumericWords)
    if (HasToken(c, w)) return false;
  for (std::string_view w : kNumericWords)
    if (c.find(w) != std::string::npos) return true;
  return false;
}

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
