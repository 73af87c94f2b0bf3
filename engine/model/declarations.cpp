/*
 * Converts declared property values between XML text and typed values, and keeps a process-wide
 * registry of node classes. A TNodeClass indexes its TPropDecl entries by property name, links its
 * reading steps to those declarations, and registers itself. On the read side,
 * TPropDecl::XMLConvertValue turns date texts into TDateTime. On the write side, ConvertValue
 * turns a typed TWriteValue into text, and WriteValue or WriteOwnerValue appends the element. The
 * registry's generation counter changes on every registration and removal, so callers can tell
 * when the list of classes has changed.
 */
#include "model/declarations.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <mutex>

#include "model/base_object.h"
#include "model/value_store.h"
#include "model/text.h"

namespace kolibra {

// The base class has no element, default id 0, and no properties or reading steps; its xmlName
// stays empty because the constructor prefixes only a non-empty name.
const TNodeClass TBase_Object_Class("TBase_Object", "", 0, {}, {});

namespace {

// Declared names are stored with the rule applied; an empty declared name stays empty for the
// class (a class without element) but gets the prefix as a property name.
bool HasKnownPrefix(std::string_view s) {
  return s.starts_with("rsm:") || s.starts_with("cac:") || s.starts_with("cbc:") ||
         s.starts_with("ubl:");
}

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Callers check AllDigits and a width of at most four digits first, so the int cannot overflow
// here.
int ToInt(std::string_view s) {
  int v = 0;
  for (char c : s) v = v * 10 + (c - '0');
  return v;
}

// Expects digits-dash-digits-dash-digits with widths of at most 4, 2 and 2; IsValidDate decides
// the ranges, so "5-1-3" is accepted as year 5.
bool ParseDatePart(std::string_view s, TDateTime& d) {
  size_t a = s.find('-');
  if (a == std::string_view::npos) return false;
  size_t b = s.find('-', a + 1);
  if (b == std::string_view::npos) return false;
  std::string_view y = s.substr(0, a), m = s.substr(a + 1, b - a - 1), dd = s.substr(b + 1);
  if (!AllDigits(y) || !AllDigits(m) || !AllDigits(dd)) return false;
  if (y.size() > 4 || m.size() > 2 || dd.size() > 2) return false;
  d.year = ToInt(y);
  d.month = ToInt(m);
  d.day = ToInt(dd);
  return IsValidDate(d.year, d.month, d.day);
}

// An optional fraction of up to three digits after '.' is stored in msec as its integer value; the
// rest must be h:m:s with at most two digits each.
bool ParseTimePart(std::string_view s, TDateTime& d) {
  std::string_view ms;
  if (size_t dot = s.find('.'); dot != std::string_view::npos) {
    ms = s.substr(dot + 1);
    s = s.substr(0, dot);
    if (!AllDigits(ms) || ms.size() > 3) return false;
  }
  size_t a = s.find(':');
  if (a == std::string_view::npos) return false;
  size_t b = s.find(':', a + 1);
  if (b == std::string_view::npos) return false;
  std::string_view h = s.substr(0, a), m = s.substr(a + 1, b - a - 1), sec = s.substr(b + 1);
  if (!AllDigits(h) || !AllDigits(m) || !AllDigits(sec)) return false;
  if (h.size() > 2 || m.size() > 2 || sec.size() > 2) return false;
  d.hour = ToInt(h);
  d.minute = ToInt(m);
  d.second = ToInt(sec);
  d.msec = ms.empty() ? 0 : ToInt(ms);
  // Hours must be 0–23, minutes and seconds 0–59.
  return d.hour < 24 && d.minute < 60 && d.second < 60;
}

// ISO 8601 date or date-time without time zone.
bool ParseIsoDateTime(std::string_view text, TDateTime& d) {
  std::string_view datePart, timePart;
  // A 'T' splits the text into date and time; otherwise a text holding '-' is a date only, and any
  // other text is a time only.
  if (size_t t = text.find('T'); t != std::string_view::npos) {
    datePart = text.substr(0, t);
    timePart = text.substr(t + 1);
  } else if (text.find('-') != std::string_view::npos) {
    datePart = text;
  } else {
    timePart = text;
  }
  datePart = trim_view(datePart);
  timePart = trim_view(timePart);
  d = TDateTime{1899, 12, 30};  // a bare time of day lies on the zero day
  if (!datePart.empty() && !ParseDatePart(datePart, d)) return false;
  if (!timePart.empty() && !ParseTimePart(timePart, d)) return false;
  // A blank text fails because both parts are empty after trimming.
  return !datePart.empty() || !timePart.empty();
}

// The CII form: yyyymmdd.
bool ParseCompactDate(std::string_view text, TDateTime& d) {
  text = trim_view(text);
  // Only exactly eight digits are accepted, read as 4+2+2.
  if (text.size() != 8 || !AllDigits(text)) return false;
  d = TDateTime{ToInt(text.substr(0, 4)), ToInt(text.substr(4, 2)), ToInt(text.substr(6, 2))};
  return IsValidDate(d.year, d.month, d.day);
}

// Rounds to two decimals, halves away from zero, on the shortest decimal form of the number,
// so that 2.345 gives 2.35 although its binary value lies a little below.
std::string FormatAmount(double x) {
  if (!std::isfinite(x)) return x != x ? "NaN" : (x < 0 ? "-INF" : "INF");
  char buf[64];
  // to_chars in fixed format without a precision writes the shortest form that round-trips, so
  // 2.345 yields the digits "2.345" rather than its longer binary expansion.
  auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
  std::string s(buf, res.ptr);
  bool neg = !s.empty() && s[0] == '-';
  if (neg) s.erase(0, 1);
  size_t dot = s.find('.');
  std::string ip = dot == std::string::npos ? s : s.substr(0, dot);
  std::string fp = dot == std::string::npos ? "" : s.substr(dot + 1);
  // Only the third decimal decides the rounding; for example, 9.995 gives ip "9" and fp "995", so
  // up is true; digits "999" carries to "1000", which yields "10.00".
  bool up = fp.size() > 2 && fp[2] >= '5';
  fp.resize(2, '0');
  std::string digits = ip + fp;
  if (up) {
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0)
      ++digits[i];
    else
      digits.insert(digits.begin(), '1');
  }
  std::string r = digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
  // A result that rounds to zero loses its sign: -0.001 gives "0.00".
  bool zero = r.find_first_not_of("0.") == std::string::npos;
  return (neg && !zero ? "-" : "") + r;
}

std::string PlainText(const TWriteValue& v) {
  if (auto s = std::get_if<std::string>(&v)) return *s;
  if (auto d = std::get_if<TDateTime>(&v)) return FormatDateTime(*d);
  if (auto x = std::get_if<double>(&v)) {
    char buf[64];
    // Plain doubles use the shortest round-trip form, with no fixed number of decimals.
    auto res = std::to_chars(buf, buf + sizeof buf, *x);
    return std::string(buf, res.ptr);
  }
  if (auto b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  // Any other alternative gives empty text, which WriteValue and WriteOwnerValue skip without
  // writing an element.
  return {};
}

pugi::xml_node AddElement(pugi::xml_node parent, std::string_view text, std::string_view name) {
  return TBase_Object::AddTextElement(parent, text, name);
}

}  // namespace

// "BuyerReference" becomes "ram:BuyerReference", while "cbc:ID" is kept as written.
std::string EffectiveXmlName(std::string_view declared) {
  if (HasKnownPrefix(declared)) return std::string(declared);
  return "ram:" + std::string(declared);
}

// name_ holds the effective element name; key_differs_ is true when the key form of the property
// name is non-empty and is not same() as the name itself.
TPropDecl::TPropDecl(TPropKind kind, std::string_view propName, std::string_view name,
                     std::string_view arg1, std::string_view arg2)
    : kind_(kind),
      prop_name_(propName),
      name_(EffectiveXmlName(name)),
      lower_prop_(lower(propName)),
      key_prop_(key(propName)),
      key_name_(key(name_)),
      key_differs_(!key_prop_.empty() && !same(key_prop_, propName)),
      arg1_(arg1),
      arg2_(arg2) {}

// The first call interns the key and publishes the pointer with release ordering, so a thread that
// loads it with acquire ordering also sees the interned key.
const TStoreKey* TLazyKey::Get(const std::string& text) const {
  const TStoreKey* k = key_.load(std::memory_order_acquire);
  if (!k) {
    k = InternKey(text, HashKey(text));
    key_.store(k, std::memory_order_release);
  }
  return k;
}

// Only Date declarations convert, and only text values; ISO 8601 is tried before the compact form,
// and text that neither parser accepts is returned unchanged.
TValue TPropDecl::XMLConvertValue(TValue v) const {
  if (kind_ != TPropKind::Date || !v.IsText()) return v;
  const std::string& text = v.AsText();
  TDateTime d;
  if (ParseIsoDateTime(text, d) || ParseCompactDate(text, d)) return TValue(d);
  return v;
}

// Date, amount, currency and boolean declarations require the matching alternative and throw
// EAssertionFailed otherwise; dates are written as yyyymmdd.
std::string TPropDecl::ConvertValue(const TWriteValue& v) const {
  switch (kind_) {
    case TPropKind::Date: {
      auto d = std::get_if<TDateTime>(&v);
      if (!d) throw EAssertionFailed("kein TDateTime");
      char buf[16];
      std::snprintf(buf, sizeof buf, "%04d%02d%02d", d->year, d->month, d->day);
      return buf;
    }
    case TPropKind::Betrag:
    case TPropKind::Currency: {
      auto x = std::get_if<double>(&v);
      if (!x) throw EAssertionFailed("kein double");
      return FormatAmount(*x);
    }
    case TPropKind::Boolean: {
      auto b = std::get_if<bool>(&v);
      if (!b) throw EAssertionFailed("kein boolean");
      return *b ? "true" : "false";
    }
    default:
      return PlainText(v);
  }
}

void TPropDecl::WriteValue(pugi::xml_node parent, const TWriteValue& v,
                           const ITwZugFerd_Writer* writer) const {
  // The writer check runs before the conversion, so these kinds throw without a writer even when
  // the value would convert to empty text.
  if ((kind_ == TPropKind::Betrag || kind_ == TPropKind::Currency || kind_ == TPropKind::Boolean) &&
      !writer)
    throw EAssertionFailed("aWriter = nil");
  std::string t = ConvertValue(v);
  if (t.empty()) return;
  switch (kind_) {
    case TPropKind::Date: {
      pugi::xml_node e = parent.append_child(name_.c_str());
      pugi::xml_node inner = AddElement(e, t, "udt:DateTimeString");
      inner.append_attribute("format") = "102";
      break;
    }
    case TPropKind::Boolean: {
      pugi::xml_node e = parent.append_child(name_.c_str());
      AddElement(e, t, "udt:Indicator");
      break;
    }
    default: {
      pugi::xml_node e = AddElement(parent, t, name_);
      // Def declarations with an arg1 add an attribute named arg1 whose value is arg2.
      if (kind_ == TPropKind::Def && !arg1_.empty())
        e.append_attribute(arg1_.c_str()) = arg2_.c_str();
      if (kind_ == TPropKind::Currency)
        e.append_attribute("currencyID") = writer->GetCurrencyCode().c_str();
      break;
    }
  }
}

// arg1 names an owner value holding the unit code, and arg2 is the fallback; unlike WriteValue, no
// writer is required.
void TPropDecl::WriteOwnerValue(pugi::xml_node parent, const TBase_Object& owner,
                                const TWriteValue& v, const ITwZugFerd_Writer* writer) const {
  std::string t = ConvertValue(v);
  if (t.empty()) return;
  pugi::xml_node e = AddElement(parent, t, name_);
  std::string code;
  if (!arg1_.empty()) code = trim(owner.Get_Value(arg1_).Text());
  if (code.empty()) code = arg2_;
  // If both the owner value and arg2 are blank, the attribute is written with empty text.
  e.append_attribute("unitCode") = upper(trim(code)).c_str();
}

namespace {

struct TClassRegistry {
  std::mutex lock;
  std::vector<const TNodeClass*> classes;
  std::atomic<uint64_t> generation{0};
};

// Built on first use: classes are constructed during static initialisation, in any order.
TClassRegistry& Registry() {
  static TClassRegistry* registry = new TClassRegistry;  // outlives every static class
  return *registry;
}

}  // namespace

TNodeClass::TNodeClass(std::string_view className_, std::string_view xmlName_, int defaultId_,
                       std::initializer_list<TPropDecl> props_,
                       std::initializer_list<TReadStep> reading_, TNodeClassHooks hooks_)
    : className(className_),
      xmlName(xmlName_.empty() ? std::string() : EffectiveXmlName(xmlName_)),
      localName(san(local_view(xmlName))),
      defaultId(defaultId_),
      props(props_),
      reading(reading_),
      hooks(hooks_) {
  // emplace keeps the first index, so with duplicate property names FindProp returns the earliest
  // declaration.
  for (size_t i = 0; i < props.size(); ++i) by_prop_.emplace(props[i].PropName(), i);
  // Reading asks for declarations only of classes bound to an element.
  if (!xmlName.empty())
    for (TReadStep& step : reading)
      if (step.kind != TReadStep::Kind::Derive) step.decl = FindProp(step.key);
  TClassRegistry& r = Registry();
  std::lock_guard<std::mutex> guard(r.lock);
  r.classes.push_back(this);
  // Each registration and each removal bumps generation, so a cache built from All() can detect
  // that it is stale.
  r.generation.fetch_add(1, std::memory_order_relaxed);
}

TNodeClass::~TNodeClass() {
  TClassRegistry& r = Registry();
  std::lock_guard<std::mutex> guard(r.lock);
  r.classes.erase(std::remove(r.classes.begin(), r.classes.end(), this), r.classes.end());
  r.generation.fetch_add(1, std::memory_order_relaxed);
}

std::vector<const TNodeClass*> TNodeClass::All() {
  TClassRegistry& r = Registry();
  std::lock_guard<std::mutex> guard(r.lock);
  // Returns a copy taken under the lock, so the caller can iterate it while classes register or
  // unregister.
  return r.classes;
}

uint64_t TNodeClass::Generation() {
  return Registry().generation.load(std::memory_order_relaxed);
}

size_t TNodeClass::NoCaseHash::operator()(std::string_view s) const {
  // FNV-1a over the bytes, with ASCII A–Z folded to lower case, so names that differ only in the
  // case of those letters hash alike.
  size_t h = 14695981039346656037ull;
  for (char c : s)
    h = (h ^ static_cast<unsigned char>((c >= 'A' && c <= 'Z') ? c + 32 : c)) * 1099511628211ull;
  return h;
}

bool TNodeClass::NoCaseEqual::operator()(std::string_view a, std::string_view b) const {
  return same(a, b);
}

const TPropDecl* TNodeClass::FindProp(std::string_view name) const {
  auto it = by_prop_.find(name);
  // Returns null when the class declares no property of that name.
  return it == by_prop_.end() ? nullptr : &props[it->second];
}

}  // namespace kolibra
