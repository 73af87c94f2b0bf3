// A dataset the report reads: a name and callbacks for first, next, prior, the end test and
// field values. The caller owns the rows; the engine only walks them.
#pragma once

#include <QString>
#include <functional>

namespace kolibra::report {

class UserDataset {
 public:
  explicit UserDataset(QString name) : name_(std::move(name)) {}

  const QString& name() const { return name_; }

  // Callbacks; any may be left empty. Without an end test the dataset has exactly one row.
  std::function<void()> onFirst;
  std::function<void()> onNext;
  std::function<void()> onPrior;
  std::function<bool()> onCheckEof;  // true when the current row is past the end
  std::function<QString(const QString& field)> onGetValue;

  void first();
  void next();
  void prior();
  bool eof() const;
  QString value(const QString& field) const;

 private:
  QString name_;
  int row_ = 0;  // only for the end of a dataset without an end test
};

}  // namespace kolibra::report
