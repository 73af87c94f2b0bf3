// Number formats of memos, written like "%2.2n": width, decimals and kind (n with thousands
// separators, f without, k with thousands separators and at least the decimals given, keeping
// every further one but trailing zeros). Output is German unless the template names other
// separators.
#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

namespace kolibra::report {

struct NumberFormat {
  int width = 0;  // minimum length, padded with blanks on the left
  int decimals = 2;
  bool thousands = true;
  bool keep = false;  // k: never rounds; decimals are the least shown, not the most
  QChar decimalSeparator = u',';
  QChar thousandsSeparator = u'.';

  // Reads "%W.Dn", "%.Dn", "%Wn", "%n" and the same with f and k; nothing for anything else.
  static std::optional<NumberFormat> Parse(QStringView pattern);

  // Formats a value that arrives as text: German ("1.190,5", "1190,5") or with a decimal point
  // ("1190.5"). Rounds half away from zero on the decimal digits themselves, so "0,125" becomes
  // "0,13"; with k "0,125" stays and "19,00" at no decimals becomes "19". A text that is no
  // number, the empty text included, comes back unchanged.
  QString apply(const QString& value) const;
};

}  // namespace kolibra::report
