/*
 * Implements the out-of-line parts of TValue together with the date and list helpers used by
 * Text(). The unique_ptr constructors release ownership into the union, and FreeOwned later
 * deletes the pointer that matches kind_.
 */
#include "model/value.h"

#include <cstdio>

#include "model/base_object.h"

namespace kolibra {

bool IsValidDate(int year, int month, int day) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Years run from 1 to 9999. A month outside 1 to 12 is rejected before it could index the days
  // table.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  int dim = days[month - 1];
  // Gregorian rule: a year divisible by 100 is a leap year only if it is also divisible by 400.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && leap) dim = 29;
  return day <= dim;
}

std::string FormatDateTime(const TDateTime& d) {
  char buf[40];
  // Midnight prints the date alone, zero-padded as dd.mm.yyyy. Milliseconds never appear.
  if (d.IsMidnight())
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.day, d.month, d.year);
  else
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d:%02d", d.day, d.month, d.year, d.hour,
                  d.minute, d.second);
  return buf;
}

std::string StringListText(const TStringList& lines) {
  std::string r;
  for (const auto& l : lines) {
    r += l;
    r += "\r\n";
  }
  return r;
}

TValue::TValue(std::unique_ptr<TBase_Object> node) noexcept
    : kind_(node ? Kind::Node : Kind::Empty) {
  // The kind is already set from the null check, so a null pointer leaves the value empty with
  // nothing to free.
  if (node) node_ = node.release();
}
TValue::TValue(std::unique_ptr<TNodeList> list) noexcept
    : kind_(list ? Kind::NodeList : Kind::Empty) {
  if (list) list_ = list.release();
}
TValue::TValue(std::unique_ptr<TStringList> lines) noexcept
    : kind_(lines ? Kind::StringList : Kind::Empty) {
  if (lines) lines_ = lines.release();
}

void TValue::FreeOwned() noexcept {
  switch (kind_) {
    case Kind::Node:
      delete node_;
      break;
    case Kind::NodeList:
      delete list_;
      break;
    case Kind::StringList:
      delete lines_;
      break;
    default:
      break;
  }
}

std::string TValue::Text() const {
  switch (kind()) {
    case Kind::Text:
      return text_;
    case Kind::DateTime:
      return FormatDateTime(date_);
    case Kind::StringList:
      // A string list moved from keeps its kind with a null pointer, so this case yields an empty
      // text.
      return lines_ ? StringListText(*lines_) : std::string();
    default:
      return {};
  }
}

const std::string& TValue::EmptyText() {
  // A function-local static gives AsText a reference that outlives any call, even for non-text
  // values.
  static const std::string empty;
  return empty;
}

const TValue& TValue::EmptyValue() {
  static const TValue empty;
  return empty;
}

}  // namespace kolibra
