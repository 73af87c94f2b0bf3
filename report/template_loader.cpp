/*
 * Reads report template XML with QXmlStreamReader into a ReportTemplate and throws a ReportError
 * with a German message at the first fault it finds. Loader walks the document recursively: run
 * checks the root, readReport hands its children to readPage, readStyle and readBand, and readBand
 * reads memos, lines, QR codes, rules, child bands and a group's body. Every element opens an
 * Attributes; take marks names as used, and finish, called after the last take, rejects any
 * attribute left over. Object and band names share one set in names_. Cross-references are checked
 * only after the whole document is read.
 */
#include "report/template_loader.h"

#include <QFile>
#include <QSet>
#include <QXmlStreamReader>
#include <cmath>
#include <functional>

#include "report/report_error.h"

namespace kolibra::report {

namespace {

constexpr qreal kMaxCoordinate = 10000;  // mm; far beyond any page, small enough to paint
constexpr qreal kMaxFontSize = 200;      // points
constexpr qreal kMaxStrokeWidth = 10;    // mm, for frames, lines and shadows
// Top-level bands are read at depth 0, and each child band or group body adds one, so readBand
// fails beyond 32.
constexpr int kMaxNesting = 32;          // group headers inside group headers
constexpr int kMaxTextLength = 1000000;  // characters a memo may be limited to

// Single use: run consumes the reader and moves report_ out.
class Loader {
 public:
  // The source name appears only in error messages.
  Loader(const QByteArray& xml, QString sourceName) : xml_(xml), source_(std::move(sourceName)) {}

  ReportTemplate run() {
    // Returns false on an empty document or an XML error; the error case gets the parser's
    // message.
    if (!xml_.readNextStartElement()) {
      if (xml_.hasError()) failXml();
      fail(QStringLiteral("Das Element <report> fehlt."));
    }
    if (xml_.name() != u"report")
      fail(QStringLiteral("Die Vorlage muss mit <report> beginnen, nicht mit <%1>.")
               .arg(xml_.name()));
    readReport();
    // readReport returns at </report>; from there on any further start element is refused, while
    // other tokens are skipped.
    while (!xml_.atEnd() && !xml_.isEndDocument()) {
      xml_.readNext();
      if (xml_.isStartElement()) fail(QStringLiteral("Nach </report> folgt noch etwas."));
    }
    // Catches XML errors raised while scanning what follows </report>.
    if (xml_.hasError()) failXml();
    checkReferences();
    return std::move(report_);
  }

 private:
  // The attributes of the current element; every one must be used, so a misspelt name is
  // reported instead of silently ignored.
  class Attributes {
   public:
    // Copies the attributes of the current element, so it must be built before forEachChild moves
    // the reader on.
    Attributes(Loader& loader) : loader_(loader), attrs_(loader.xml_.attributes()) {}

    // The name is marked used even when absent, which keeps finish from depending on it; the value
    // comes back untrimmed.
    std::optional<QString> take(const char* name) {
      const QString key = QString::fromLatin1(name);
      used_.insert(key);
      if (!attrs_.hasAttribute(key)) return {};
      return attrs_.value(key).toString();
    }
    // Whitespace-only counts as missing, but a value that is given is returned untrimmed.
    QString required(const char* name) {
      auto v = take(name);
      if (!v || v->trimmed().isEmpty())
        loader_.fail(QStringLiteral("Das Attribut „%1“ fehlt.").arg(QLatin1String(name)));
      return *v;
    }
    // Only the exact lowercase words are accepted, so "True" fails.
    std::optional<bool> flag(const char* name) {
      auto v = take(name);
      if (!v) return {};
      if (*v == u"true") return true;
      if (*v == u"false") return false;
      loader_.fail(QStringLiteral("„%1“ muss true oder false sein, nicht „%2“.")
                       .arg(QLatin1String(name), *v));
    }
    std::optional<qreal> number(const char* name, qreal min, qreal max) {
      auto v = take(name);
      if (!v) return {};
      bool ok = false;
      const qreal n = QStringView(*v).trimmed().toDouble(&ok);
      if (!ok || !std::isfinite(n))
        loader_.fail(QStringLiteral("„%1“ muss eine Zahl sein (mit Punkt), nicht „%2“.")
                         .arg(QLatin1String(name), *v));
      if (n < min || n > max)
        loader_.fail(QStringLiteral("„%1“ muss zwischen %2 und %3 liegen, nicht %4.")
                         .arg(QLatin1String(name))
                         .arg(min, 0, 'g', 10)
                         .arg(max, 0, 'g', 10)
                         .arg(n, 0, 'g', 10));
      return n;
    }
    qreal requiredNumber(const char* name, qreal min, qreal max) {
      auto n = number(name, min, max);
      if (!n) loader_.fail(QStringLiteral("Das Attribut „%1“ fehlt.").arg(QLatin1String(name)));
      return *n;
    }
    // "none" stands for no colour where `noneAllowed`.
    std::optional<QColor> color(const char* name, bool noneAllowed) {
      auto v = take(name);
      if (!v) return {};
      // An invalid QColor stands for "none", which differs from an absent attribute
      // (std::nullopt).
      if (noneAllowed && *v == u"none") return QColor();
      QColor c = QColor::fromString(*v);
      if (!c.isValid())
        loader_.fail(QStringLiteral("„%2“ ist keine Farbe (Attribut „%1“; erlaubt sind #RRGGBB und "
                                    "Farbnamen wie red).")
                         .arg(QLatin1String(name), *v));
      return c;
    }
    // Compares qualified names, so a prefixed attribute such as x:name never matches a taken name.
    void finish() {
      for (const auto& a : attrs_)
        if (!used_.contains(a.qualifiedName().toString()))
          loader_.fail(QStringLiteral("Unbekanntes Attribut „%1“ an <%2>.")
                           .arg(a.qualifiedName(), loader_.xml_.name()));
    }

   private:
    Loader& loader_;
    QXmlStreamAttributes attrs_;
    QSet<QString> used_;
  };

  // The line is the reader's current position, which is where the faulty element or token was
  // read.
  [[noreturn]] void fail(const QString& what) const {
    throw ReportError(QStringLiteral("Die Berichtsvorlage „%1“ ist fehlerhaft (Zeile %2): %3")
                          .arg(source_)
                          .arg(xml_.lineNumber())
                          .arg(what));
  }

  [[noreturn]] void failXml() const {
    fail(QStringLiteral("Kein gültiges XML (%1).").arg(xml_.errorString()));
  }

  // Walks the children of the current element; text other than blanks is not allowed, since
  // every text of the template lives in an attribute.
  void forEachChild(const std::function<void()>& onElement) {
    while (!xml_.atEnd()) {
      xml_.readNext();
      if (xml_.isEndElement()) return;
      if (xml_.isStartElement()) {
        onElement();
      } else if (xml_.isCharacters() && !xml_.isWhitespace()) {
        // Shows at most the first 40 characters of the trimmed text.
        fail(QStringLiteral("Text ist hier nicht erlaubt: „%1“ (Texte stehen im Attribut text).")
                 .arg(xml_.text().trimmed().left(40)));
      }
    }
    failXml();
  }

  [[noreturn]] void unexpected(const char* where) {
    fail(QStringLiteral("<%1> ist in <%2> nicht erlaubt.").arg(xml_.name(), QLatin1String(where)));
  }

  // Consumes everything up to the element's end tag and fails on the first child element.
  void noChildren(const char* where) {
    forEachChild([&] { unexpected(where); });
  }

  // One namespace for every object and band in the whole template, page header and footer
  // included.
  void claimName(const QString& name) {
    if (names_.contains(name))
      fail(QStringLiteral("Der Name „%1“ ist doppelt vergeben.").arg(name));
    names_.insert(name);
  }

  FieldRef fieldRef(Attributes& a, const char* attribute) {
    const QString text = a.required(attribute);
    auto ref = ParseFieldRef(text);
    if (!ref)
      fail(QStringLiteral("„%1“ ist kein Datenfeld der Form Datensatz.\"FELD\".").arg(text));
    return *ref;
  }

  // Exactly one of is and is-not must be present, and an empty value still counts as present.
  // Example: is-not="0" gives equal false and value "0".
  Condition condition(Attributes& a) {
    Condition c;
    c.field = fieldRef(a, "field");
    auto is = a.take("is");
    auto isNot = a.take("is-not");
    if (is.has_value() == isNot.has_value())
      fail(QStringLiteral("Eine Bedingung braucht genau eines der Attribute „is“ und „is-not“."));
    c.equal = is.has_value();
    c.value = is ? *is : *isNot;
    return c;
  }

  // Every attribute left out stays std::nullopt in the Look; fill="none" sets an invalid colour
  // instead.
  Look look(Attributes& a) {
    Look l;
    l.fill = a.color("fill", true);
    l.fontFamily = a.take("font");
    if (l.fontFamily && l.fontFamily->trimmed().isEmpty())
      fail(QStringLiteral("„font“ darf nicht leer sein."));
    l.fontSize = a.number("size", 1, kMaxFontSize);
    l.bold = a.flag("bold");
    l.italic = a.flag("italic");
    l.underline = a.flag("underline");
    l.textColor = a.color("color", false);
    if (auto frame = a.take("frame")) l.frame = frameSides(*frame);
    l.frameColor = a.color("frame-color", false);
    l.frameWidth = a.number("frame-width", 0, kMaxStrokeWidth);
    return l;
  }

  // "all" and "none" are accepted only on their own; otherwise space-separated side words are
  // combined with OR, so a repeated word is harmless and "left all" fails. Only blanks yield 0
  // sides.
  unsigned frameSides(const QString& text) {
    if (text == u"all") return kFrameAll;
    if (text == u"none") return 0;
    unsigned sides = 0;
    for (QStringView word : QStringView(text).split(u' ', Qt::SkipEmptyParts)) {
      if (word == u"left")
        sides |= kFrameLeft;
      else if (word == u"top")
        sides |= kFrameTop;
      else if (word == u"right")
        sides |= kFrameRight;
      else if (word == u"bottom")
        sides |= kFrameBottom;
      else
        fail(QStringLiteral("„%1“ ist keine Rahmenseite (all, none, left, top, right, bottom).")
                 .arg(word));
    }
    return sides;
  }

  // The name is claimed before the coordinates are read, so a duplicate is reported first. x and y
  // may be negative; w and h may be 0.
  void objectBase(Attributes& a, ObjectBase& o) {
    o.name = a.required("name");
    claimName(o.name);
    const qreal x = a.requiredNumber("x", -kMaxCoordinate, kMaxCoordinate);
    const qreal y = a.requiredNumber("y", -kMaxCoordinate, kMaxCoordinate);
    const qreal w = a.requiredNumber("w", 0, kMaxCoordinate);
    const qreal h = a.requiredNumber("h", 0, kMaxCoordinate);
    o.rect = QRectF(x, y, w, h);
    o.visible = a.flag("visible").value_or(true);
    o.printable = a.flag("printable").value_or(true);
    o.shift = a.flag("shift").value_or(true);
  }

  // page and style may appear any number of times and in any order; only page-header and
  // page-footer are limited to one each.
  void readReport() {
    Attributes a(*this);
    report_.name = a.take("name").value_or(QString());
    report_.font = a.take("font").value_or(report_.font);
    a.finish();
    forEachChild([&] {
      const auto name = xml_.name();
      if (name == u"page") {
        readPage();
      } else if (name == u"style") {
        readStyle();
      } else if (name == u"page-header") {
        if (report_.pageHeader) fail(QStringLiteral("<page-header> steht doppelt."));
        report_.pageHeader = readBand(BandKind::PageHeader, 0);
      } else if (name == u"page-footer") {
        if (report_.pageFooter) fail(QStringLiteral("<page-footer> steht doppelt."));
        report_.pageFooter = readBand(BandKind::PageFooter, 0);
      } else if (name == u"group") {
        report_.sections.push_back(readBand(BandKind::GroupHeader, 0));
      } else if (name == u"data") {
        report_.sections.push_back(readBand(BandKind::Data, 0));
      } else {
        unexpected("report");
      }
    });
  }

  // Attributes left out keep their current values, so a second <page> overrides only what it
  // gives.
  void readPage() {
    Attributes a(*this);
    report_.pageWidth = a.number("width", 1, kMaxCoordinate).value_or(report_.pageWidth);
    report_.pageHeight = a.number("height", 1, kMaxCoordinate).value_or(report_.pageHeight);
    a.finish();
    noChildren("page");
  }

  void readStyle() {
    Attributes a(*this);
    Style s;
    s.name = a.required("name");
    // Style names are checked only against other styles, not against names_.
    if (report_.style(s.name))
      fail(QStringLiteral("Die Formatvorlage „%1“ ist doppelt vergeben.").arg(s.name));
    s.look = look(a);
    s.stretch = a.flag("stretch");
    a.finish();
    noChildren("style");
    report_.styles.push_back(std::move(s));
  }

  // The element name is saved before the reader moves; where is a Latin-1 copy that stays alive
  // while the children are read, for unexpected's messages. condition and open are taken only for
  // group headers, and dataset only for data bands, so the same attribute on any other band fails
  // in finish. Child bands may hold their own children but no group or data.
  Band readBand(BandKind kind, int depth) {
    if (depth > kMaxNesting) fail(QStringLiteral("Die Gruppen sind zu tief verschachtelt."));
    const QString element = xml_.name().toString();
    Attributes a(*this);
    Band band;
    band.kind = kind;
    band.name = a.required("name");
    claimName(band.name);
    band.height = a.requiredNumber("height", 0, kMaxCoordinate);
    band.stretch = a.flag("stretch").value_or(true);
    if (kind == BandKind::GroupHeader) {
      band.condition = fieldRef(a, "condition");
      band.open = a.flag("open");
    }
    if (kind == BandKind::Data) band.dataset = a.required("dataset");
    a.finish();
    const QByteArray where = element.toLatin1();
    forEachChild([&] {
      const auto name = xml_.name();
      if (name == u"memo") {
        band.objects.emplace_back(readMemo());
      } else if (name == u"line") {
        band.objects.emplace_back(readLine());
      } else if (name == u"qrcode") {
        band.objects.emplace_back(readQrCode());
      } else if (name == u"rule") {
        band.rules.push_back(readRule());
      } else if (name == u"child") {
        band.childBands.push_back(readBand(BandKind::Child, depth + 1));
      } else if (kind == BandKind::GroupHeader && (name == u"group" || name == u"data")) {
        if (band.body)
          fail(QStringLiteral("Die Gruppe „%1“ enthält mehr als eine Gruppe oder ein Datenband.")
                   .arg(band.name));
        const BandKind inner = name == u"group" ? BandKind::GroupHeader : BandKind::Data;
        // The body is nested one level deeper, and a second body is refused above.
        band.body = std::make_unique<Band>(readBand(inner, depth + 1));
      } else {
        unexpected(where.constData());
      }
    });
    // A group header without an inner group or data band is complete XML but cannot print rows.
    if (kind == BandKind::GroupHeader && !band.body)
      fail(QStringLiteral("Die Gruppe „%1“ braucht eine innere Gruppe oder ein Datenband.")
               .arg(band.name));
    return band;
  }

  Memo readMemo() {
    Attributes a(*this);
    Memo m;
    objectBase(a, m);
    m.text = TemplateText(a.take("text").value_or(QString()));
    m.style = a.take("style").value_or(QString());
    m.look = look(a);
    if (auto align = a.take("align")) {
      if (*align == u"left")
        m.align = HAlign::Left;
      else if (*align == u"center")
        m.align = HAlign::Center;
      else if (*align == u"right")
        m.align = HAlign::Right;
      else
        fail(QStringLiteral("„align“ muss left, center oder right sein, nicht „%1“.").arg(*align));
    }
    if (auto valign = a.take("valign")) {
      if (*valign == u"top")
        m.valign = VAlign::Top;
      else if (*valign == u"center")
        m.valign = VAlign::Center;
      else if (*valign == u"bottom")
        m.valign = VAlign::Bottom;
      else
        fail(
            QStringLiteral("„valign“ muss top, center oder bottom sein, nicht „%1“.").arg(*valign));
    }
    m.wordWrap = a.flag("wrap").value_or(true);
    // The style is looked up now, so only a style declared earlier in the document supplies the
    // stretch default. An unknown style gives false here and fails later in checkReferences.
    // Example: with a style stretch="true", a memo without stretch gets true, and stretch="false"
    // on the memo wins.
    const Style* style = report_.style(m.style);
    m.stretch = a.flag("stretch").value_or(style && style->stretch.value_or(false));
    m.suppressRepeated = a.flag("suppress-repeated").value_or(false);
    // The range starts at 1, so 0 (all characters) cannot be written explicitly. Example: "12.5"
    // fails, "12" gives 12.
    if (auto n = a.number("max-length", 1, kMaxTextLength)) {
      if (*n != std::floor(*n))
        fail(QStringLiteral("„max-length“ muss eine ganze Zahl sein, nicht %1.").arg(*n));
      m.maxLength = static_cast<int>(*n);
    }
    m.shadow = a.number("shadow", 0, kMaxStrokeWidth).value_or(0);
    m.paddingX = a.number("padding-x", 0, kMaxCoordinate).value_or(m.paddingX);
    m.paddingY = a.number("padding-y", 0, kMaxCoordinate).value_or(m.paddingY);
    if (auto pattern = a.take("format")) {
      m.format = NumberFormat::Parse(*pattern);
      if (!m.format)
        fail(QStringLiteral("„%1“ ist kein Zahlenformat (erlaubt: %W.Dn und %W.Df, etwa %2.2n).")
                 .arg(*pattern));
    }
    // Must run after format is parsed, since it checks m.format. The minus sign is refused along
    // with digits.
    auto separator = [&](const char* name) -> std::optional<QChar> {
      auto v = a.take(name);
      if (!v) return {};
      if (v->size() != 1 || v->at(0).isDigit() || v->at(0) == u'-')
        fail(QStringLiteral("„%1“ muss genau ein Zeichen sein, keine Ziffer.")
                 .arg(QLatin1String(name)));
      if (!m.format)
        fail(QStringLiteral("„%1“ gilt nur zusammen mit „format“.").arg(QLatin1String(name)));
      return v->at(0);
    };
    const auto decimal = separator("decimal-separator");
    const auto thousands = separator("thousands-separator");
    if (decimal) {
      m.format->decimalSeparator = *decimal;
      // A decimal point with the default thousands point would make "1.234.56".
      if (*decimal == u'.' && !thousands) m.format->thousandsSeparator = u',';
    }
    // An explicit thousands separator always overrides the adjustment above.
    if (thousands) m.format->thousandsSeparator = *thousands;
    // Equal separators are refused only when grouping is on; without grouping the thousands
    // separator is not checked.
    if (m.format && m.format->thousands &&
        m.format->decimalSeparator == m.format->thousandsSeparator)
      fail(QStringLiteral("Dezimal- und Tausendertrennzeichen müssen verschieden sein."));
    // Must come after every take, the separators included, or they would count as unknown.
    a.finish();
    // highlight is the only child allowed, and the highlights keep document order.
    forEachChild([&] {
      if (xml_.name() != u"highlight") unexpected("memo");
      Attributes h(*this);
      Highlight highlight;
      highlight.when = condition(h);
      highlight.look = look(h);
      h.finish();
      noChildren("highlight");
      m.highlights.push_back(std::move(highlight));
    });
    return m;
  }

  Line readLine() {
    Attributes a(*this);
    Line l;
    objectBase(a, l);
    // Attributes left out keep the Line defaults: black, one pixel at 96 dpi.
    l.color = a.color("color", false).value_or(l.color);
    l.width = a.number("width", 0, kMaxStrokeWidth).value_or(l.width);
    a.finish();
    noChildren("line");
    return l;
  }

  QrCode readQrCode() {
    Attributes a(*this);
    QrCode q;
    objectBase(a, q);
    q.text = TemplateText(a.take("text").value_or(QString()));
    if (auto level = a.take("level")) {
      if (*level == u"L")
        q.level = QrLevel::L;
      else if (*level == u"M")
        q.level = QrLevel::M;
      else if (*level == u"Q")
        q.level = QrLevel::Q;
      else if (*level == u"H")
        q.level = QrLevel::H;
      else
        fail(QStringLiteral("„level“ muss L, M, Q oder H sein, nicht „%1“.").arg(*level));
    }
    q.stretch = a.flag("stretch").value_or(false);
    a.finish();
    // A code without room would never show; that is a slip in the template.
    if (q.rect.width() <= 0)
      fail(QStringLiteral("Der QR-Code „%1“ braucht eine Breite „w“ über 0.").arg(q.name));
    if (q.rect.height() <= 0 && !q.stretch)
      fail(QStringLiteral("Der QR-Code „%1“ braucht eine Höhe „h“ über 0 oder stretch=\"true\".")
               .arg(q.name));
    noChildren("qrcode");
    return q;
  }

  Rule readRule() {
    Attributes a(*this);
    Rule rule;
    rule.object = a.required("object");
    a.finish();
    forEachChild([&] {
      const auto name = xml_.name();
      // Checked at the start of each further child, so any element after <otherwise>, even an
      // unknown one, fails here.
      if (!rule.cases.empty() && !rule.cases.back().when)
        fail(QStringLiteral("<otherwise> muss der letzte Fall einer Regel sein."));
      RuleCase c;
      if (name == u"case") {
        Attributes ca(*this);
        c.when = condition(ca);
        ca.finish();
      } else if (name == u"otherwise") {
        // <otherwise> takes no attributes; any attribute it has fails at once.
        Attributes(*this).finish();
      } else {
        unexpected("rule");
      }
      // The case element's name goes into the messages for wrong actions inside it.
      const QByteArray where = name.toLatin1();
      forEachChild([&] { c.actions.push_back(readAction(rule.object, where.constData())); });
      rule.cases.push_back(std::move(c));
    });
    if (rule.cases.empty())
      fail(QStringLiteral("Die Regel für „%1“ hat keinen Fall.").arg(rule.object));
    return rule;
  }

  // The element name is copied before the attributes are read, because noChildren needs it after
  // finish. object defaults to the rule's object. set needs text to be present, but an empty text
  // is allowed, unlike with required.
  RuleAction readAction(const QString& ruleObject, const char* where) {
    const auto name = xml_.name();
    const QByteArray element = name.toLatin1();
    RuleAction action;
    Attributes a(*this);
    if (name == u"set") {
      action.kind = RuleAction::SetText;
      action.object = a.take("object").value_or(ruleObject);
      auto text = a.take("text");
      if (!text) fail(QStringLiteral("Das Attribut „text“ fehlt."));
      action.text = TemplateText(*text);
    } else if (name == u"show" || name == u"hide") {
      action.kind = name == u"show" ? RuleAction::Show : RuleAction::Hide;
      action.object = a.take("object").value_or(ruleObject);
    } else {
      unexpected(where);
    }
    a.finish();
    noChildren(element.constData());
    return action;
  }

  // Styles, rule targets and group bodies refer to each other by name; checked once all is read.
  void checkReferences() {
    auto checkBand = [&](const Band& band, auto& self) -> void {
      for (const ReportObject& o : band.objects) {
        const Memo* memo = std::get_if<Memo>(&o);
        if (memo && !memo->style.isEmpty() && !report_.style(memo->style))
          failAt(QStringLiteral("Das Objekt „%1“ nennt die unbekannte Formatvorlage „%2“.")
                     .arg(memo->name, memo->style));
      }
      for (const Rule& rule : band.rules) {
        if (!band.object(rule.object))
          failAt(QStringLiteral("Die Regel nennt „%1“, das nicht im Band „%2“ liegt.")
                     .arg(rule.object, band.name));
        for (const RuleCase& c : rule.cases) {
          for (const RuleAction& action : c.actions) {
            const ReportObject* target = band.object(action.object);
            if (!target)
              failAt(QStringLiteral("Die Regel für „%1“ ändert „%2“, das nicht im Band „%3“ liegt.")
                         .arg(rule.object, action.object, band.name));
            // Only memos take text; show and hide apply to any object kind.
            if (action.kind == RuleAction::SetText && !std::holds_alternative<Memo>(*target))
              failAt(QStringLiteral("Die Regel für „%1“ setzt Text in „%2“, das kein Textfeld ist.")
                         .arg(rule.object, action.object));
          }
        }
      }
      for (const Band& child : band.childBands) self(child, self);
      if (band.body) self(*band.body, self);
    };
    if (report_.pageHeader) checkBand(*report_.pageHeader, checkBand);
    if (report_.pageFooter) checkBand(*report_.pageFooter, checkBand);
    for (const Band& band : report_.sections) checkBand(band, checkBand);
  }

  // A message for a fault found after reading, when no line is current any more.
  [[noreturn]] void failAt(const QString& what) const {
    throw ReportError(
        QStringLiteral("Die Berichtsvorlage „%1“ ist fehlerhaft: %2").arg(source_, what));
  }

  QXmlStreamReader xml_;
  QString source_;
  ReportTemplate report_;
  // Every object and band name claimed so far, across all bands.
  QSet<QString> names_;
};

}  // namespace

// Each call uses its own Loader, so nothing carries over between templates.
ReportTemplate ParseTemplate(const QByteArray& xml, const QString& sourceName) {
  return Loader(xml, sourceName).run();
}

ReportTemplate LoadTemplate(const QString& path) {
  QFile file(path);
  // Reports the path and the device's error string when the file cannot be opened.
  if (!file.open(QIODevice::ReadOnly))
    throw ReportError(QStringLiteral("Die Berichtsvorlage „%1“ kann nicht gelesen werden: %2")
                          .arg(path, file.errorString()));
  // Reads the whole file at once and uses the path as the source name in messages.
  return ParseTemplate(file.readAll(), path);
}

}  // namespace kolibra::report
