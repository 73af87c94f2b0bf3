/*
 * Wraps each step around an optional callback and keeps its own row count only so that a dataset
 * without an end test still ends.
 */
#include "report/dataset.h"

namespace kolibra::report {

void UserDataset::first() {
  row_ = 0;
  if (onFirst) onFirst();
}

void UserDataset::next() {
  ++row_;
  if (onNext) onNext();
}

void UserDataset::prior() {
  if (row_ > 0) --row_;
  if (onPrior) onPrior();
}

bool UserDataset::eof() const {
  // Without an end test, eof stays false until next() has run once, giving exactly one row.
  return onCheckEof ? onCheckEof() : row_ > 0;
}

QString UserDataset::value(const QString& field) const {
  return onGetValue ? onGetValue(field) : QString();
}

bool UserDataset::isConstant(const QString& field) const {
  return onIsConstant && onIsConstant(field);
}

bool UserDataset::skipToEnd() {
  if (!onSkipToEnd) return false;
  onSkipToEnd();
  return true;
}

}  // namespace kolibra::report
