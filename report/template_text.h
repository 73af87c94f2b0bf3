// Texts of the template with field references written as [Dataset."FIELD"].
#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace kolibra::report {

// One dataset field, as written in the template: Dataset."FIELD".
struct FieldRef {
  QString dataset;
  QString field;

  bool operator==(const FieldRef&) const = default;
};

// Reads `Dataset."FIELD"` (the whole text, blanks around it allowed); nothing for any other text.
std::optional<FieldRef> ParseFieldRef(QStringView text);

// A text cut into literal pieces and field references. A bracket that does not hold a field
// reference stays literal text, so captions may contain brackets.
class TemplateText {
 public:
  struct Part {
    QString literal;                // used when `field` is empty
    std::optional<FieldRef> field;  // replaced by the field's value
  };

  TemplateText() = default;
  explicit TemplateText(const QString& text);

  const QString& source() const { return source_; }
  const std::vector<Part>& parts() const { return parts_; }
  bool hasFields() const;

 private:
  QString source_;
  std::vector<Part> parts_;
};

}  // namespace kolibra::report
