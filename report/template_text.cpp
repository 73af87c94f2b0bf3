/*
 * Splits template texts into literal pieces and Dataset."FIELD" references. ReadFieldRef does the
 * scanning for both users: a name of letters, digits and underscores, then a dot, a quoted field
 * name and its closing quote. ParseFieldRef accepts a reference only when it fills the whole
 * trimmed text, while the TemplateText constructor accepts one only between brackets.
 */
#include "report/template_text.h"

namespace kolibra::report {

namespace {

bool IsNameChar(QChar c) {
  return c.isLetterOrNumber() || c == u'_';
}

// Reads Name."FIELD" from `text` at `pos`; on success `pos` points behind the closing quote.
std::optional<FieldRef> ReadFieldRef(QStringView text, qsizetype& pos) {
  qsizetype i = pos;
  while (i < text.size() && IsNameChar(text[i])) ++i;
  if (i == pos || i + 1 >= text.size() || text[i] != u'.' || text[i + 1] != u'"') return {};
  qsizetype fieldStart = i + 2;
  qsizetype close = text.indexOf(u'"', fieldStart);
  // An empty field name such as Header."" is refused, as is a field with no closing quote.
  if (close < 0 || close == fieldStart) return {};
  FieldRef ref{text.mid(pos, i - pos).toString(),
               text.mid(fieldStart, close - fieldStart).toString()};
  pos = close + 1;
  return ref;
}

}  // namespace

std::optional<FieldRef> ParseFieldRef(QStringView text) {
  text = text.trimmed();
  qsizetype pos = 0;
  auto ref = ReadFieldRef(text, pos);
  if (!ref || pos != text.size()) return {};
  return ref;
}

TemplateText::TemplateText(const QString& text) : source_(text) {
  QString literal;
  qsizetype i = 0;
  while (i < text.size()) {
    if (text[i] == u'[') {
      qsizetype pos = i + 1;
      auto ref = ReadFieldRef(text, pos);
      // A reference counts only when ']' follows its closing quote directly. Otherwise the '['
      // becomes literal and scanning resumes at the next character, so a later bracket can still
      // open a field.
      if (ref && pos < text.size() && text[pos] == u']') {
        if (!literal.isEmpty()) parts_.push_back({std::move(literal), {}});
        literal.clear();
        parts_.push_back({{}, std::move(ref)});
        i = pos + 1;
        continue;
      }
    }
    literal += text[i++];
  }
  if (!literal.isEmpty()) parts_.push_back({std::move(literal), {}});
}

bool TemplateText::hasFields() const {
  for (const Part& p : parts_)
    if (p.field) return true;
  return false;
}

}  // namespace kolibra::report
