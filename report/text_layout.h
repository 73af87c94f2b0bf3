// Breaks memo texts into lines on one reference: fonts sized in twips (1/1440 inch) with
// unhinted design metrics, which no screen or printer resolution changes. The preview, the PDF
// and the HTML then all show the lines found here.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "report/look.h"
#include "report/prepared_document.h"
#include "report/report_template.h"

namespace kolibra::report {

inline constexpr qreal kTwipsPerMm = 1440 / 25.4;
inline constexpr int kTwipsPerPoint = 20;

// The font of an appearance, its pixel size counted in twips; draw it with a painter scaled so
// that one unit is one twip.
QFont ReportFont(const Appearance& appearance);

struct TextBlock {
  TextLines lines;  // x from the left of the text area, top from the first line
  qreal ascent = 0;
  qreal lineHeight = 0;
  qreal widest = 0;  // the longest line, in mm

  qreal height() const { return lines.size() * lineHeight; }
};

class TextLayouter {
 public:
  // Lays `text` out in an area `width` mm wide. Line breaks in the text start new lines (a
  // final one adds none); with `wrap`, lines also break at word boundaries, inside a word only
  // where it is wider than the area.
  TextBlock layout(const QString& text, const QFont& font, qreal width, HAlign align, bool wrap);

  // Drops the widths this thread keeps between layouters, so that the next preparation
  // measures every text anew (as the first one after the start does).
  static void ForgetKeptWidths();

 private:
  // Shaping a text is the dear part of a layout, and cells, labels and codes repeat, also from
  // one preparation to the next: the widths of a font are kept per thread.
  // A text as the key of the widths, with a plain hash: Qt's own string hash cost more than
  // the rest of a lookup. It starts from the table's seed, which is random per run, so which
  // texts of an invoice collide differs from run to run.
  struct WidthKey {
    QString text;
    bool operator==(const WidthKey& other) const { return text == other.text; }
  };
  friend size_t qHash(const WidthKey& key, size_t seed) noexcept;

  struct Widths {
    QHash<WidthKey, qreal> all;
    // Captions and values that did not change from the row before come as the very same
    // string; those are found by address, without hashing the text or reaching into a table
    // of a hundred thousand texts. Each slot keeps its string, so the address cannot be taken
    // by another text while it is there.
    struct Recent {
      QString text;
      qreal width = 0;
    };
    std::array<Recent, 1024> recent;
  };

  struct Measure {
    QFont font;
    QFontMetricsF metrics;
    qreal ascent;       // twips
    qreal lineSpacing;  // twips
    std::shared_ptr<Widths> widths;
  };

  // The widths kept on this thread, per font.
  static std::unordered_map<QString, std::shared_ptr<Widths>>& KeptWidths();

  Measure& measure(const QFont& font);
  static qreal advance(Measure& m, const QString& text);

  std::vector<Measure> measures_;
};

}  // namespace kolibra::report
