// The report template as data: page, styles and bands holding memos, lines, QR codes and rules.
// Sizes are millimetres from the top left corner of the band; font sizes are points.
#pragma once

#include <QRectF>
#include <QString>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "report/look.h"
#include "report/number_format.h"
#include "report/qr_code.h"
#include "report/template_text.h"

namespace kolibra::report {

// A test on one dataset field, compared as text.
struct Condition {
  FieldRef field;
  bool equal = true;  // false: holds when the value differs
  QString value;

  bool holds(const QString& actual) const { return (actual == value) == equal; }
};

// Fill and font changes of a memo while its condition holds.
struct Highlight {
  Condition when;
  Look look;
};

struct ObjectBase {
  QString name;
  QRectF rect;
  bool visible = true;
  bool printable = true;  // false: shown in the preview, left out of PDF and HTML
  bool shift = true;      // moves down when a growing object above it grows
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct Memo : ObjectBase {
  TemplateText text;
  QString style;  // empty: none
  Look look;
  HAlign align = HAlign::Left;
  VAlign valign = VAlign::Top;
  bool wordWrap = true;
  bool stretch = false;  // grows to the height of its text, never shrinks
  bool suppressRepeated = false;
  int maxLength = 0;  // shows at most this many characters, then says how long the text was; 0: all
  std::optional<NumberFormat> format;  // applied to each field value of the text
  std::vector<Highlight> highlights;   // applied in order, later ones win
  qreal shadow = 0;                    // width of the drop shadow to the right and below
  qreal paddingX = 0.5;
  qreal paddingY = 0.25;
};

// A straight line from the top left to the bottom right of its rect (one of width or height
// is usually zero).
struct Line : ObjectBase {
  QColor color = Qt::black;
  qreal width = 25.4 / 96;
};

// A QR code of its evaluated text (as UTF-8); an empty text shows nothing.
struct QrCode : ObjectBase {
  TemplateText text;
  QrLevel level = QrLevel::M;
  bool stretch = false;  // with a code to show, grows to its width (a square), never shrinks
};

using ReportObject = std::variant<Memo, Line, QrCode>;

inline const ObjectBase& Base(const ReportObject& o) {
  return std::visit([](const auto& v) -> const ObjectBase& { return v; }, o);
}

// Declarative before-print rules: the first case whose condition holds (or the case without
// one) runs its actions on objects of the same band before the band prints.
struct RuleAction {
  enum Kind { SetText, Show, Hide };
  Kind kind = SetText;
  QString object;
  TemplateText text;  // SetText: evaluated once; the result is shown as it is
};

struct RuleCase {
  std::optional<Condition> when;  // empty: "otherwise"
  std::vector<RuleAction> actions;
};

struct Rule {
  QString object;  // the object the rule belongs to
  std::vector<RuleCase> cases;
};

enum class BandKind { PageHeader, PageFooter, GroupHeader, Data, Child };

struct Band {
  BandKind kind = BandKind::Data;
  QString name;
  qreal height = 0;
  bool stretch = true;  // grows with the objects in it
  std::vector<ReportObject> objects;
  std::vector<Rule> rules;
  std::vector<Band> childBands;  // printed right after this band, in order

  // Group header: a new group begins whenever the condition's value changes.
  FieldRef condition;
  std::optional<bool> open;    // initial drill-down state; empty: always open, not collapsible
  std::unique_ptr<Band> body;  // the nested group header or the data band of the group

  QString dataset;  // data band: printed once per row of this dataset

  const ReportObject* object(const QString& objectName) const;
};

struct Style {
  QString name;
  Look look;
  std::optional<bool> stretch;  // for the memos that follow it and set none of their own
};

struct ReportTemplate {
  QString name;
  QString font = QStringLiteral("Arial");  // default font family of every memo
  qreal pageWidth = 210;
  qreal pageHeight = 297;  // the least height of the endless page
  std::vector<Style> styles;
  std::optional<Band> pageHeader;
  std::optional<Band> pageFooter;
  std::vector<Band> sections;  // group headers and data bands, in print order

  const Style* style(const QString& styleName) const;
};

}  // namespace kolibra::report
