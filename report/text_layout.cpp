#include "report/text_layout.h"

#include <QTextLayout>
#include <QTextOption>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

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

std::unordered_map<QString, std::shared_ptr<TextLayouter::Widths>>& TextLayouter::KeptWidths() {
  thread_local std::unordered_map<QString, std::shared_ptr<Widths>> kept;
  return kept;
}

size_t qHash(const TextLayouter::WidthKey& key, size_t seed) noexcept {
  // Eight bytes at a time, mixed by multiplication; the last step spreads the bits over the
  // low end, which picks the bucket.
  const auto* bytes = reinterpret_cast<const unsigned char*>(key.text.constData());
  std::size_t n = static_cast<std::size_t>(key.text.size()) * sizeof(QChar);
  std::uint64_t h = (seed ^ (n * 0x9e3779b97f4a7c15ull)) * 0xc4ceb9fe1a85ec53ull;
  for (; n >= 8; n -= 8, bytes += 8) {
    std::uint64_t chunk;
    std::memcpy(&chunk, bytes, 8);
    h = (h ^ chunk) * 0xff51afd7ed558ccdull;
    h ^= h >> 29;
  }
  if (n > 0) {
    std::uint64_t chunk = 0;
    std::memcpy(&chunk, bytes, n);
    h = (h ^ chunk) * 0xff51afd7ed558ccdull;
  }
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return static_cast<size_t>(h);
}

void TextLayouter::ForgetKeptWidths() {
  KeptWidths().clear();
}

TextLayouter::Measure& TextLayouter::measure(const QFont& font) {
  // Memos share their font objects, so comparing the shared data mostly settles it.
  for (Measure& m : measures_)
    if (m.font.isCopyOf(font)) return m;
  for (Measure& m : measures_)
    if (m.font == font) return m;
  // The font's own text leaves out the hinting and the kerning, which change the widths.
  const QString key = font.toString() + u'|' + font.families().join(u',') + u'|' +
                      QString::number(int(font.hintingPreference())) + u'|' +
                      QString::number(int(font.kerning()));
  auto& known = KeptWidths();
  // Templates use a handful of fonts; a layouter keeps the tables it holds.
  if (known.size() >= 64) known.clear();
  std::shared_ptr<Widths>& widths = known[key];
  if (!widths) widths = std::make_shared<Widths>();
  const QFontMetricsF metrics(font);
  return measures_.emplace_back(
      Measure{font, metrics, metrics.ascent(), metrics.lineSpacing(), widths});
}

qreal TextLayouter::advance(Measure& m, const QString& text) {
  Widths& widths = *m.widths;
  const auto address = reinterpret_cast<std::uintptr_t>(text.constData());
  Widths::Recent& recent = widths.recent[(address >> 4 ^ address >> 14) % widths.recent.size()];
  if (recent.text.constData() == text.constData() && recent.text.size() == text.size())
    return recent.width;
  auto it = widths.all.constFind(WidthKey{text});
  qreal w;
  if (it != widths.all.constEnd()) {
    w = *it;
  } else {
    // A bound on the memory; one report rarely holds so many distinct texts per font.
    if (widths.all.size() >= 200000) widths.all.clear();
    w = m.metrics.horizontalAdvance(text);
    widths.all.insert(WidthKey{text}, w);
  }
  recent = {text, w};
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

// A text that is one line as it stands: nothing to replace, split or trim.
bool IsPlainLine(const QString& text) {
  for (QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
  return !text.back().isSpace();
}

}  // namespace

TextBlock TextLayouter::layout(const QString& text, const QFont& font, qreal width, HAlign align,
                               bool wrap) {
  Measure& m = measure(font);
  TextBlock block;
  block.ascent = m.ascent / kTwipsPerMm;
  block.lineHeight = m.lineSpacing / kTwipsPerMm;
  if (text.isEmpty()) return block;

  const qreal widthTw = std::max<qreal>(0, width) * kTwipsPerMm;
  auto addLine = [&](QString line, qreal lineWidthTw) {
    const qreal w = lineWidthTw / kTwipsPerMm;
    qreal x = 0;
    if (align == HAlign::Center) x = (width - w) / 2;
    if (align == HAlign::Right) x = width - w;
    block.lines.push_back({std::move(line), x, block.lines.size() * block.lineHeight});
    block.widest = std::max(block.widest, w);
  };

  // Most cells: one line that fits, taken as it is.
  if (IsPlainLine(text)) {
    const qreal natural = advance(m, text);
    if (!wrap || natural <= widthTw) {
      addLine(text, natural);
      return block;
    }
  }

  QStringView rest(text);
  if (rest.endsWith(u"\r\n"))
    rest.chop(2);
  else if (rest.endsWith(u'\n') || rest.endsWith(u'\r'))
    rest.chop(1);
  while (true) {
    qsizetype end = 0;
    while (end < rest.size() && rest[end] != u'\n' && rest[end] != u'\r') ++end;
    const QString paragraph = Printable(rest.left(end));
    const QString trimmed = TrimEnd(paragraph).toString();
    const qreal natural = advance(m, trimmed);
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
        const QString shown = piece.toString();
        addLine(shown, advance(m, shown));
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
