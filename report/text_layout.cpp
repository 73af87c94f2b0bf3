#include "report/text_layout.h"

#include <QTextLayout>
#include <QTextOption>
#include <cmath>

namespace kolibra::report {

QFont ReportFont(const Appearance& a) {
  QFont font(a.fontFamily);
  font.setPixelSize(std::max(1, qRound(a.fontSize * kTwipsPerPoint)));
  font.setBold(a.bold);
  font.setItalic(a.italic);
  font.setUnderline(a.underline);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

TextLayouter::Measure& TextLayouter::measure(const QFont& font) {
  for (Measure& m : measures_)
    if (m.font == font) return m;
  return measures_.emplace_back(Measure{font, QFontMetricsF(font), {}});
}

qreal TextLayouter::advance(Measure& m, const QString& text) {
  auto it = m.widths.constFind(text);
  if (it != m.widths.constEnd()) return *it;
  // A bound on the memory; one report rarely holds so many distinct texts per font.
  if (m.widths.size() >= 200000) m.widths.clear();
  const qreal w = m.metrics.horizontalAdvance(text);
  m.widths.insert(text, w);
  return w;
}

namespace {

// Control characters would paint as boxes; a tab becomes a blank.
QString Printable(QStringView text) {
  QString s = text.toString();
  for (QChar& c : s)
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) c = u' ';
  return s;
}

QStringView TrimEnd(QStringView s) {
  while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
  return s;
}

}  // namespace

TextBlock TextLayouter::layout(const QString& text, const QFont& font, qreal width, HAlign align,
                               bool wrap) {
  Measure& m = measure(font);
  const QFontMetricsF& fm = m.metrics;
  TextBlock block;
  block.ascent = fm.ascent() / kTwipsPerMm;
  block.lineHeight = fm.lineSpacing() / kTwipsPerMm;
  if (text.isEmpty()) return block;

  const qreal widthTw = std::max<qreal>(0, width) * kTwipsPerMm;
  auto addLine = [&](QStringView line, qreal lineWidthTw) {
    const qreal w = lineWidthTw / kTwipsPerMm;
    qreal x = 0;
    if (align == HAlign::Center) x = (width - w) / 2;
    if (align == HAlign::Right) x = width - w;
    block.lines.push_back({line.toString(), x, block.lines.size() * block.lineHeight});
    block.widest = std::max(block.widest, w);
  };

  QStringView rest(text);
  if (rest.endsWith(u"\r\n"))
    rest.chop(2);
  else if (rest.endsWith(u'\n') || rest.endsWith(u'\r'))
    rest.chop(1);
  while (true) {
    qsizetype end = 0;
    while (end < rest.size() && rest[end] != u'\n' && rest[end] != u'\r') ++end;
    const QString paragraph = Printable(rest.left(end));
    const QStringView trimmed = TrimEnd(paragraph);
    const qreal natural = advance(m, trimmed.toString());
    if (!wrap || natural <= widthTw) {
      addLine(trimmed, natural);
    } else {
      QTextLayout layout(paragraph, font);
      QTextOption option;
      option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
      option.setUseDesignMetrics(true);
      layout.setTextOption(option);
      layout.beginLayout();
      for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(widthTw);
        const QStringView piece =
            TrimEnd(QStringView(paragraph).mid(line.textStart(), line.textLength()));
        addLine(piece, advance(m, piece.toString()));
      }
      layout.endLayout();
    }
    if (end >= rest.size()) break;
    const qsizetype skip = rest.mid(end).startsWith(u"\r\n") ? 2 : 1;
    rest = rest.mid(end + skip);
  }
  return block;
}

}  // namespace kolibra::report
