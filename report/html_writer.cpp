#include "report/html_writer.h"

#include <QHash>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "report/output_file.h"
#include "report/text_layout.h"

namespace kolibra::report {

namespace {

// Millimetres with at most two decimals and no trailing zeros, appended without temporaries;
// the writer runs once per object.
void AppendMm(QString& out, qreal v) {
  long long h = std::llround(v * 100);
  if (h < 0) {
    out += u'-';
    h = -h;
  }
  out += QString::number(h / 100);
  if (const long long f = h % 100) {
    out += u'.';
    out += QChar(char16_t(u'0' + f / 10));
    if (f % 10) out += QChar(char16_t(u'0' + f % 10));
  }
  out += QLatin1StringView("mm");
}

QString Mm(qreal v) {
  QString s;
  AppendMm(s, v);
  return s;
}

QString Color(const QColor& c) {
  return c.name(QColor::HexRgb);
}

QString FontFamily(const QString& family) {
  // Both names serve the same metrics; the generic family keeps the text readable elsewhere.
  QString list = u'\'' + QString(family).remove(u'\'').remove(u'\\') + u'\'';
  if (family.compare("Arial", Qt::CaseInsensitive) == 0) list += ",'Liberation Sans'";
  return list + ",sans-serif";
}

// Equal looks share one CSS class, so the file grows with the objects, not with their styling.
// Class i is named "s<i>", in the order the looks first occur.
class StyleTable {
 public:
  int classOf(const QString& declarations) {
    auto it = classes_.find(declarations);
    if (it == classes_.end()) {
      it = classes_.insert(declarations, static_cast<int>(order_.size()));
      order_.push_back(declarations);
    }
    return *it;
  }
  std::vector<QString> names() const {
    std::vector<QString> out;
    for (std::size_t i = 0; i < order_.size(); ++i) out.push_back(QStringLiteral("s%1").arg(i));
    return out;
  }
  QString css() const {
    const std::vector<QString> n = names();
    QString out;
    for (std::size_t i = 0; i < order_.size(); ++i) out += u'.' + n[i] + u'{' + order_[i] + "}\n";
    return out;
  }

 private:
  QHash<QString, int> classes_;
  std::vector<QString> order_;
};

QString MemoStyle(const PreparedObject& o) {
  QString d;
  if (o.fill.isValid()) d += "background:" + Color(o.fill) + u';';
  if (o.frame && o.strokeWidth > 0) {
    const QString border = Mm(o.strokeWidth) + " solid " + Color(o.strokeColor) + u';';
    if (o.frame & kFrameLeft) d += "border-left:" + border;
    if (o.frame & kFrameTop) d += "border-top:" + border;
    if (o.frame & kFrameRight) d += "border-right:" + border;
    if (o.frame & kFrameBottom) d += "border-bottom:" + border;
  }
  if (o.shadow > 0) d += "box-shadow:" + Mm(o.shadow) + u' ' + Mm(o.shadow) + " 0 #000;";
  d += QStringLiteral("font:%1%2%3pt/%4 %5;")
           .arg(o.font.italic() ? "italic " : "", o.font.bold() ? "bold " : "")
           .arg(qreal(o.font.pixelSize()) / kTwipsPerPoint)
           .arg(Mm(o.lineHeight), FontFamily(o.font.family()));
  if (o.font.underline()) d += "text-decoration:underline;";
  d += "color:" + Color(o.textColor) + u';';
  if (o.clip) d += "overflow:hidden;";
  return d;
}

const char* AlignName(HAlign a) {
  switch (a) {
    case HAlign::Center:
      return "center";
    case HAlign::Right:
      return "right";
    case HAlign::Left:
      break;
  }
  return "left";
}

void AppendEscaped(QString& out, QStringView text) {
  for (QChar c : text) {
    switch (c.unicode()) {
      case u'&':
        out += QLatin1StringView("&amp;");
        break;
      case u'<':
        out += QLatin1StringView("&lt;");
        break;
      case u'>':
        out += QLatin1StringView("&gt;");
        break;
      case u'"':
        out += QLatin1StringView("&quot;");
        break;
      case u'\'':
        out += QLatin1StringView("&#39;");
        break;
      default:
        if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7f) break;
        out += c;
    }
  }
}

// The place of an object as a style: left, top, width and height.
void AppendPlace(QString& out, const QRectF& r) {
  out += QLatin1StringView("left:");
  AppendMm(out, r.left());
  out += QLatin1StringView(";top:");
  AppendMm(out, r.top());
  out += QLatin1StringView(";width:");
  AppendMm(out, r.width());
  out += QLatin1StringView(";height:");
  AppendMm(out, r.height());
}

void AppendBox(QString& out, const QString& styleClass, const QRectF& r) {
  out += QLatin1StringView("<div class=\"o ");
  out += styleClass;
  out += QLatin1StringView("\" style=\"");
  AppendPlace(out, r);
  out += QLatin1StringView("\">");
}

// How the lines of a memo sit in it. Each line keeps the break found in preparation; the
// browser only aligns it in its line.
QString LineLook(const PreparedObject& o) {
  QString look = "left:" + Mm(o.paddingX) + ";right:" + Mm(o.paddingX) + ';';
  if (o.align != HAlign::Left) look += "text-align:" + QLatin1String(AlignName(o.align)) + ';';
  return look;
}

void WriteMemo(QString& out, const QString& boxClass, const QString& lineClass,
               const PreparedObject& o) {
  AppendBox(out, boxClass, o.rect);
  for (const TextLine& line : o.lines) {
    if (line.text.isEmpty()) continue;
    out += QLatin1StringView("<div class=\"l ");
    out += lineClass;
    out += QLatin1StringView("\" style=\"top:");
    AppendMm(out, line.top);
    out += QLatin1StringView("\">");
    AppendEscaped(out, line.text);
    out += QLatin1StringView("</div>");
  }
  out += QLatin1StringView("</div>\n");
}

QString LineStyle(const PreparedObject& o) {
  return "background:" + Color(o.strokeColor) + u';';
}

// A line of some width (one without any shows nothing).
void WriteLine(QString& out, const QString& styleClass, const PreparedObject& o) {
  // A line is drawn as a thin box centred on it.
  const QRectF r = o.rect.normalized();
  const qreal half = o.strokeWidth / 2;
  const bool horizontal = r.height() <= r.width();
  const QRectF box = horizontal ? QRectF(r.left(), r.top() - half, r.width(), o.strokeWidth)
                                : QRectF(r.left() - half, r.top(), o.strokeWidth, r.height());
  AppendBox(out, styleClass, box);
  out += QLatin1StringView("</div>\n");
}

// An inline SVG: sharp at every zoom and in print. One unit is one module.
void WriteQrCode(QString& out, const PreparedObject& o) {
  if (o.qr.empty()) return;
  const QRectF r = QrSquare(o.rect);
  const QString side = QString::number(o.qr.size() + 2 * QrMatrix::kQuietZone);
  out += QLatin1StringView("<svg class=\"o\" style=\"");
  AppendPlace(out, r);
  out += "\" viewBox=\"0 0 " + side + u' ' + side +
         "\" shape-rendering=\"crispEdges\" role=\"img\"><rect width=\"" + side + "\" height=\"" +
         side + "\" fill=\"#fff\"/><path fill=\"#000\" d=\"";
  o.qr.forEachDarkRun([&](int x, int y, int length) {
    const QString run = QString::number(length);
    out += u'M' + QString::number(x + QrMatrix::kQuietZone) + u' ' +
           QString::number(y + QrMatrix::kQuietZone) + u'h' + run + "v1h-" + run + u'z';
  });
  out += QLatin1StringView("\"/></svg>\n");
}

}  // namespace

QString HtmlEscaped(QStringView text) {
  QString out;
  AppendEscaped(out, text);
  return out;
}

namespace {

// Writes the document to `sink` in pieces of about kHtmlPiece characters, so that not even a
// fully open invoice of ten thousand lines is ever held whole as text. The style classes are
// named in the order the objects first use them; the head that lists them comes first, so the
// looks are worked out in a pass of their own.
constexpr qsizetype kHtmlPiece = 1 << 16;

void WriteHtmlPieces(const PreparedDocument& document, const QString& title,
                     const std::function<void(const QByteArray&)>& sink) {
  StyleTable styles;
  std::vector<std::pair<int, int>> looks;  // per printable object: box and line class, -1: none
  for (const PreparedObject& o : document.objects()) {
    if (!o.printable) continue;
    switch (o.kind) {
      case PreparedObject::Kind::Memo: {
        const int box = styles.classOf(MemoStyle(o));
        looks.emplace_back(box, styles.classOf(LineLook(o)));
        break;
      }
      case PreparedObject::Kind::Line:
        looks.emplace_back(o.strokeWidth > 0 ? styles.classOf(LineStyle(o)) : -1, -1);
        break;
      case PreparedObject::Kind::QrCode:
        looks.emplace_back(-1, -1);
        break;
    }
  }
  const std::vector<QString> names = styles.names();
  sink(("<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
        HtmlEscaped(title) +
        "</title>\n<style>\n"
        "body{margin:0}\n"
        ".page{position:relative;overflow:hidden}\n"
        ".o{position:absolute;box-sizing:border-box}\n"
        ".l{position:absolute;white-space:pre}\n" +
        styles.css() + "</style>\n</head>\n<body>\n<div class=\"page\" style=\"width:" +
        Mm(document.width()) + ";height:" + Mm(document.height()) + "\">\n")
           .toUtf8());
  QString body;
  body.reserve(kHtmlPiece + 4096);
  std::size_t at = 0;
  for (const PreparedObject& o : document.objects()) {
    if (!o.printable) continue;
    const auto& [box, line] = looks[at++];
    switch (o.kind) {
      case PreparedObject::Kind::Memo:
        WriteMemo(body, names[box], names[line], o);
        break;
      case PreparedObject::Kind::Line:
        if (box >= 0) WriteLine(body, names[box], o);  // it has a look only when it shows
        break;
      case PreparedObject::Kind::QrCode:
        WriteQrCode(body, o);
        break;
    }
    if (body.size() >= kHtmlPiece) {
      sink(body.toUtf8());
      body.resize(0);
    }
  }
  body += QLatin1StringView("</div>\n</body>\n</html>\n");
  sink(body.toUtf8());
}

}  // namespace

QByteArray HtmlDocument(const PreparedDocument& document, const QString& title) {
  QByteArray html;
  WriteHtmlPieces(document, title, [&html](const QByteArray& piece) { html += piece; });
  return html;
}

void WriteHtml(const PreparedDocument& document, const QString& path, const QString& title) {
  WriteOutputFile(path, [&](const std::function<void(const QByteArray&)>& write) {
    WriteHtmlPieces(document, title, write);
  });
}

}  // namespace kolibra::report
