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
  // Whether a field shows the same value on every row, whatever any dataset's current row
  // (such as a heading's fixed condition); the engine then reads it once per walk.
  std::function<bool(const QString& field)> onIsConstant;
  // Moves to the row at which next() would first meet the end test, without reading the rows
  // between; for a walk of which nothing more shows (a closed group). Without it the engine
  // walks the rows.
  std::function<void()> onSkipToEnd;

  void first();
  void next();
  void prior();
  bool eof() const;
  QString value(const QString& field) const;
  bool isConstant(const QString& field) const;
  // False when the dataset cannot skip; the caller then walks on.
  bool skipToEnd();

 private:
  QString name_;
  int row_ = 0;  // only for the end of a dataset without an end test
};

}  // namespace kolibra::report
