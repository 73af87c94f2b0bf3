#include "model/value.h"

#include <cstdio>

#include "model/base_object.h"

namespace kolibra {

bool IsValidDate(int year, int month, int day) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  int dim = days[month - 1];
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && leap) dim = 29;
  return day <= dim;
}

std::string FormatDateTime(const TDateTime& d) {
  char buf[40];
  if (d.IsMidnight())
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.day, d.month, d.year);
  else
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d:%02d", d.day, d.month, d.year, d.hour,
                  d.minute, d.second);
  return buf;
}

bool TValue::HasText() const {
  switch (kind()) {
    case Kind::Text:
      return !std::get<std::string>(v_).empty();
    case Kind::DateTime:
      return true;
    case Kind::StringList:
      return !std::get<std::unique_ptr<TStringList>>(v_)->empty();
    default:
      return false;
  }
}

std::string StringListText(const TStringList& lines) {
  std::string r;
  for (const auto& l : lines) {
    r += l;
    r += "\r\n";
  }
  return r;
}

TValue::TValue() = default;
TValue::TValue(std::string text) : v_(std::move(text)) {}
TValue::TValue(TDateTime d) : v_(d) {}
TValue::TValue(std::unique_ptr<TBase_Object> node) {
  if (node) v_ = std::move(node);
}
TValue::TValue(std::unique_ptr<TNodeList> list) {
  if (list) v_ = std::move(list);
}
TValue::TValue(std::unique_ptr<TStringList> lines) {
  if (lines) v_ = std::move(lines);
}
TValue::TValue(TValue&&) noexcept = default;
TValue& TValue::operator=(TValue&&) noexcept = default;
TValue::~TValue() = default;

std::string TValue::Text() const {
  switch (kind()) {
    case Kind::Text:
      return std::get<std::string>(v_);
    case Kind::DateTime:
      return FormatDateTime(std::get<TDateTime>(v_));
    case Kind::StringList:
      return StringListText(*std::get<std::unique_ptr<TStringList>>(v_));
    default:
      return {};
  }
}

const std::string& TValue::AsText() const {
  static const std::string empty;
  return IsText() ? std::get<std::string>(v_) : empty;
}

const TDateTime* TValue::AsDateTime() const {
  return std::get_if<TDateTime>(&v_);
}

TBase_Object* TValue::AsNode() const {
  auto p = std::get_if<std::unique_ptr<TBase_Object>>(&v_);
  return p ? p->get() : nullptr;
}

const TNodeList* TValue::AsNodeList() const {
  auto p = std::get_if<std::unique_ptr<TNodeList>>(&v_);
  return p ? p->get() : nullptr;
}

const TStringList* TValue::AsStringList() const {
  auto p = std::get_if<std::unique_ptr<TStringList>>(&v_);
  return p ? p->get() : nullptr;
}

TValue TValue::Clone() const {
  if (IsText()) return TValue(std::get<std::string>(v_));
  if (IsDateTime()) return TValue(std::get<TDateTime>(v_));
  return TValue();
}

const TValue& TValue::EmptyValue() {
  static const TValue empty;
  return empty;
}

}  // namespace kolibra
