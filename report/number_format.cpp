/*
 * Turns memo patterns into NumberFormat values and formats number texts with them, working on
 * decimal digits as text rather than on floating point. apply splits the text with ReadNumber into
 * sign, integer and fraction digits. It then either trims trailing zeros (k) or rounds with Round,
 * groups the integer digits in threes and pads to the width. A text that ReadNumber rejects comes
 * back unchanged.
 */
#include "report/number_format.h"

namespace kolibra::report {

namespace {

// Upper bounds that Parse accepts for decimals and width; a larger value makes the whole pattern
// invalid.
constexpr int kMaxDecimals = 18;
constexpr int kMaxWidth = 64;

// A number read from text: sign, integer digits and fraction digits, nothing else.
struct DecimalDigits {
  bool negative = false;
  QString integer;
  QString fraction;
};

bool IsDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

// Thousands groups must be three digits each, so "1.19" is never read as 119.
bool ValidGroups(QStringView integer, QChar separator) {
  qsizetype at = integer.indexOf(separator);
  if (at < 0) return true;
  // The first group may have one to three digits: "1.190" passes, while ".190" and "1190.000"
  // fail. Each later group, measured up to the next separator or the end, must be exactly three
  // digits.
  if (at == 0 || at > 3) return false;
  while (at >= 0) {
    const qsizetype next = integer.indexOf(separator, at + 1);
    if ((next < 0 ? integer.size() : next) - at - 1 != 3) return false;
    at = next;
  }
  return true;
}

std::optional<DecimalDigits> ReadNumber(QStringView text) {
  text = text.trimmed();
  DecimalDigits d;
  if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+')) {
    d.negative = text[0] == u'-';
    text = text.mid(1);
  }
  if (text.isEmpty()) return {};
  for (QChar c : text)
    if (!IsDigit(c) && c != u',' && c != u'.') return {};
  QStringView integer = text, fraction;
  QChar group;
  // With a comma the text is read as German. With exactly one point, that point is the decimal
  // one, so "1.190" reads as 1.19. With several points they are thousands separators and there is
  // no fraction, so "1.190.000" reads as 1190000.
  const qsizetype comma = text.indexOf(u',');
  const qsizetype points = text.count(u'.');
  if (comma >= 0) {
    // German: a decimal comma, points only as thousands separators before it.
    if (text.indexOf(u',', comma + 1) >= 0 || text.indexOf(u'.', comma) >= 0) return {};
    integer = text.left(comma);
    fraction = text.mid(comma + 1);
    group = u'.';
  } else if (points == 1) {
    const qsizetype point = text.indexOf(u'.');
    integer = text.left(point);
    fraction = text.mid(point + 1);
  } else if (points > 1) {
    group = u'.';
  }
  if (!group.isNull()) {
    if (!ValidGroups(integer, group)) return {};
    d.integer = integer.toString().remove(group);
  } else {
    d.integer = integer.toString();
  }
  d.fraction = fraction.toString();
  // A text of separators only, such as ".", is no number, while ",5" gets the integer 0.
  if (d.integer.isEmpty() && d.fraction.isEmpty()) return {};
  if (d.integer.isEmpty()) d.integer = QStringLiteral("0");
  return d;
}

// Rounds to `decimals` places, half away from zero, working on the digits.
void Round(DecimalDigits& d, int decimals) {
  // Too few digits are only padded: "1,5" at two decimals gets the fraction "50".
  if (d.fraction.size() <= decimals) {
    d.fraction = d.fraction.leftJustified(decimals, u'0');
    return;
  }
  const bool up = d.fraction[decimals] >= u'5';
  // The carry runs through the integer and kept fraction digits joined together. For 9,995 at two
  // decimals the digits are "999" plus one; the nines become zeros and a 1 is prepended, giving
  // "1000", which splits into integer "10" and fraction "00".
  QString digits = d.integer + d.fraction.left(decimals);
  if (up) {
    qsizetype i = digits.size() - 1;
    while (i >= 0 && digits[i] == u'9') digits[i--] = u'0';
    if (i < 0)
      digits.prepend(u'1');
    else
      digits[i] = QChar(digits[i].unicode() + 1);
  }
  d.integer = digits.left(digits.size() - decimals);
  d.fraction = digits.right(decimals);
}

}  // namespace

// "%10.2f" gives width 10, two decimals and no thousands separators. "%.n" fails because the
// decimals after the point are empty.
std::optional<NumberFormat> NumberFormat::Parse(QStringView pattern) {
  if (pattern.size() < 2 || pattern[0] != u'%') return {};
  const QChar kind = pattern.back();
  if (kind != u'n' && kind != u'f' && kind != u'k') return {};
  QStringView spec = pattern.mid(1, pattern.size() - 2);
  NumberFormat f;
  f.thousands = kind != u'f';
  f.keep = kind == u'k';
  const qsizetype point = spec.indexOf(u'.');
  QStringView width = point < 0 ? spec : spec.left(point);
  auto readInt = [](QStringView s, int max, int& out) {
    if (s.isEmpty()) return true;
    bool ok = false;
    const int v = s.toInt(&ok);
    // The test on the first character lets only plain digit runs through, turning away texts such
    // as "+5" that pass the other checks.
    if (!ok || v < 0 || v > max || !IsDigit(s[0])) return false;
    out = v;
    return true;
  };
  if (!readInt(width, kMaxWidth, f.width)) return {};
  if (point >= 0) {
    QStringView decimals = spec.mid(point + 1);
    if (decimals.isEmpty() || !readInt(decimals, kMaxDecimals, f.decimals)) return {};
  }
  return f;
}

QString NumberFormat::apply(const QString& value) const {
  auto number = ReadNumber(value);
  if (!number) return value;
  if (keep) {
    // Only zeros beyond the least decimals go: the value stays exactly as the invoice gives it.
    qsizetype digits = number->fraction.size();
    while (digits > decimals && number->fraction[digits - 1] == u'0') --digits;
    number->fraction.truncate(digits);
    number->fraction = number->fraction.leftJustified(decimals, u'0');
  } else {
    Round(*number, decimals);
  }
  qsizetype lead = 0;
  while (lead + 1 < number->integer.size() && number->integer[lead] == u'0') ++lead;
  const QString integer = number->integer.mid(lead);
  QString out;
  out.reserve(integer.size() * 4 / 3 + number->fraction.size() + 2);
  for (qsizetype i = 0; i < integer.size(); ++i) {
    // A separator goes before each digit that has a multiple of three digits after it: 1234567
    // becomes 1.234.567.
    if (thousands && i > 0 && (integer.size() - i) % 3 == 0) out += thousandsSeparator;
    out += integer[i];
  }
  if (!number->fraction.isEmpty()) {
    out += decimalSeparator;
    out += number->fraction;
  }
  // No "-0,00": the sign stays only when a digit other than zero is left.
  const bool zero = integer == u"0" && number->fraction.count(u'0') == number->fraction.size();
  if (number->negative && !zero) out.prepend(u'-');
  // Padding only: a longer result is never cut, so the width is a minimum.
  return out.rightJustified(width, u' ');
}

}  // namespace kolibra::report
