#include "report/preparation.h"

#include <QGuiApplication>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <deque>
#include <unordered_map>

#include "report/band_layout.h"
#include "report/report_error.h"
#include "report/text_layout.h"

namespace kolibra::report {

namespace {

// The first `max` characters of a longer text and how long it was: an embedded file is
// megabytes of Base64, which no reader wants laid out over hundreds of pages.
QString Shortened(const QString& text, int max) {
  if (text.size() <= max) return text;
  qsizetype cut = max;
  if (text[cut - 1].isHighSurrogate()) --cut;  // never half a character
  const auto characters =
      std::count_if(text.begin(), text.end(), [](QChar c) { return !c.isLowSurrogate(); });
  return text.left(cut) +
         QStringLiteral(" … (gekürzt, insgesamt %1 Zeichen)")
             .arg(QLocale(QLocale::German, QLocale::Germany).toString(qlonglong(characters)));
}

class Preparation {
 public:
  Preparation(const ReportTemplate& report, const std::vector<UserDataset*>& datasets,
              const DrillDown& drillDown)
      : report_(report), drillDown_(drillDown), document_(report.pageWidth) {
    for (UserDataset* ds : datasets) {
      if (datasets_.contains(ds->name()))
        throw ReportError(
            QStringLiteral("Der Datensatz „%1“ ist doppelt angemeldet.").arg(ds->name()));
      datasets_.insert(ds->name(), ds);
    }
  }

  PreparedDocument run() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      throw ReportError(QStringLiteral(
          "Der Bericht kann ohne QGuiApplication nicht aufbereitet werden (Schriften fehlen)."));
    forEachBand([&](const Band& band) { checkDatasets(band); });
    if (report_.pageHeader) printBand(*report_.pageHeader);
    for (const Band& section : report_.sections) walkSection(section);
    if (report_.pageFooter) {
      y_ = std::max(y_, report_.pageHeight - report_.pageFooter->height);
      printBand(*report_.pageFooter);
    }
    document_.setHeight(std::max(report_.pageHeight, y_));
    return std::move(document_);
  }

 private:
  // Resolved once per memo: the appearance without highlights and its font.
  struct MemoLook {
    Appearance appearance;
    QFont font;
  };

  template <typename F>
  void forEachBand(F&& f) {
    auto visit = [&](const Band& band, auto& self) -> void {
      f(band);
      for (const Band& child : band.childBands) self(child, self);
      if (band.body) self(*band.body, self);
    };
    if (report_.pageHeader) visit(*report_.pageHeader, visit);
    if (report_.pageFooter) visit(*report_.pageFooter, visit);
    for (const Band& band : report_.sections) visit(band, visit);
  }

  void requireDataset(const QString& name, const QString& where) const {
    if (!datasets_.contains(name))
      throw ReportError(
          QStringLiteral("Der Bericht verwendet in „%1“ den Datensatz „%2“, den es nicht gibt.")
              .arg(where, name));
  }

  void requireDataset(const TemplateText& text, const QString& where) const {
    for (const TemplateText::Part& p : text.parts())
      if (p.field) requireDataset(p.field->dataset, where);
  }

  // Every dataset is checked before the first row is read, so a bad template fails at once.
  void checkDatasets(const Band& band) const {
    if (band.kind == BandKind::GroupHeader) requireDataset(band.condition.dataset, band.name);
    if (band.kind == BandKind::Data) requireDataset(band.dataset, band.name);
    for (const ReportObject& o : band.objects) {
      if (const Memo* m = std::get_if<Memo>(&o)) {
        requireDataset(m->text, m->name);
        for (const Highlight& h : m->highlights) requireDataset(h.when.field.dataset, m->name);
      } else if (const QrCode* q = std::get_if<QrCode>(&o)) {
        requireDataset(q->text, q->name);
      }
    }
    for (const Rule& rule : band.rules) {
      for (const RuleCase& c : rule.cases) {
        if (c.when) requireDataset(c.when->field.dataset, rule.object);
        for (const RuleAction& a : c.actions) requireDataset(a.text, rule.object);
      }
    }
  }

  QString value(const FieldRef& ref) const {
    // The references live in the template: each is looked up by name once.
    auto [it, inserted] = datasetOf_.try_emplace(&ref, nullptr);
    if (inserted) it->second = datasets_.value(ref.dataset);
    return it->second->value(ref.field);
  }

  QString evaluate(const TemplateText& text, const std::optional<NumberFormat>& format) const {
    // Most texts are one field or one caption: taken as they are, without a copy.
    if (text.parts().size() == 1) {
      const TemplateText::Part& p = text.parts().front();
      if (!p.field) return p.literal;
      return format ? format->apply(value(*p.field)) : value(*p.field);
    }
    // A caption with values in it mostly reads the same as on the row before; the dataset then
    // hands out the very same texts, and the text put together last time is taken again.
    Composed& last = composed_[&text];
    std::vector<QString>& values = composing_;  // kept between calls: no allocation per row
    values.clear();
    bool same = last.format == &format && last.values.size() == text.parts().size();
    for (const TemplateText::Part& p : text.parts()) {
      values.push_back(p.field ? value(*p.field) : QString());
      const QString& v = values.back();
      const QString& before = same ? last.values[values.size() - 1] : v;
      same = same && v.constData() == before.constData() && v.size() == before.size();
    }
    if (same) return last.result;
    QString out;
    for (std::size_t i = 0; i < values.size(); ++i) {
      const TemplateText::Part& p = text.parts()[i];
      if (!p.field)
        out += p.literal;
      else
        out += format ? format->apply(values[i]) : values[i];
    }
    last.format = &format;
    last.values.swap(values);
    last.result = out;
    return out;
  }

  void walkSection(const Band& section) {
    std::vector<const Band*> groups;
    const Band* data = &section;
    while (data->kind == BandKind::GroupHeader) {
      groups.push_back(data);
      data = data->body.get();
    }
    UserDataset& rows = *datasets_.value(data->dataset);
    // Looked up once: the conditions are read on every row, also inside closed groups.
    std::vector<const UserDataset*> conditions;
    // A condition whose value is the same on every row keeps the value of the first row; a
    // closed section of many rows then costs little more than the walk itself.
    std::vector<bool> constant;
    for (const Band* group : groups) {
      conditions.push_back(datasets_.value(group->condition.dataset));
      constant.push_back(conditions.back()->isConstant(group->condition.field));
    }
    std::vector<QString> last(groups.size());
    std::vector<bool> open(groups.size(), true);
    bool firstRow = true;
    auto enclosingOpen = [&](std::size_t level) {
      return std::all_of(open.begin(), open.begin() + level, [](bool b) { return b; });
    };
    for (rows.first(); !rows.eof(); rows.next()) {
      std::size_t changed = groups.size();
      for (std::size_t j = 0; j < groups.size(); ++j) {
        if (constant[j] && !firstRow) continue;
        QString v = conditions[j]->value(groups[j]->condition.field);
        if (changed == groups.size() && (firstRow || v != last[j])) changed = j;
        last[j] = std::move(v);
      }
      firstRow = false;
      for (std::size_t j = changed; j < groups.size(); ++j) {
        const Band& group = *groups[j];
        const GroupInstance instance{group.name, instanceCount_[&group]++};
        open[j] = !group.open.has_value() || drillDown_.isOpen(instance, *group.open);
        forgetRepeated(group);
        if (enclosingOpen(j)) printBand(group, group.open ? &instance : nullptr, open[j]);
      }
      if (enclosingOpen(groups.size())) printBand(*data);
      // A closed group whose condition, and that of every group around it, is the same on
      // every row: nothing of the rows left can show.
      const auto closed = std::find(open.begin(), open.end(), false);
      if (closed != open.end() &&
          std::all_of(constant.begin(), constant.begin() + (closed - open.begin()) + 1,
                      [](bool b) { return b; }) &&
          rows.skipToEnd())
        break;
    }
  }

  // A new group starts the suppression of repeated values afresh for everything inside it.
  void forgetRepeated(const Band& group) {
    auto visit = [&](const Band& band, auto& self) -> void {
      for (const ReportObject& o : band.objects)
        if (const Memo* m = std::get_if<Memo>(&o); m && m->suppressRepeated) lastShown_.erase(m);
      for (const Band& child : band.childBands) self(child, self);
      if (band.body) self(*band.body, self);
    };
    if (!lastShown_.empty()) visit(group, visit);
  }

  const MemoLook& memoLook(const Memo& memo) {
    auto it = looks_.find(&memo);
    if (it != looks_.end()) return it->second;
    MemoLook look;
    look.appearance.fontFamily = report_.font;
    if (const Style* style = report_.style(memo.style)) style->look.applyTo(look.appearance);
    memo.look.applyTo(look.appearance);
    look.font = sharedFont(ReportFont(look.appearance));
    return looks_.emplace(&memo, std::move(look)).first->second;
  }

  // Equal fonts as one shared font, which the layouter recognises without comparing.
  const QFont& sharedFont(const QFont& font) {
    for (const QFont& f : fonts_)
      if (f == font) return f;
    return fonts_.emplace_back(font);
  }

  // The last text put together from a template text, with the values it was made of.
  struct Composed {
    const std::optional<NumberFormat>* format = nullptr;
    std::vector<QString> values;  // null for the literal parts
    QString result;
  };

  // What the band's rules set, per object of the band.
  struct Override {
    std::optional<QString> text;
    std::optional<bool> visible;
  };

  void runRules(const Band& band) {
    overrides_.assign(band.objects.size(), {});
    auto indexOf = [&](const QString& name) {
      for (std::size_t i = 0; i < band.objects.size(); ++i)
        if (Base(band.objects[i]).name == name) return i;
      return band.objects.size();  // the loader lets no rule name a missing object
    };
    for (const Rule& rule : band.rules) {
      auto chosen = std::find_if(rule.cases.begin(), rule.cases.end(), [&](const RuleCase& c) {
        return !c.when || c.when->holds(value(c.when->field));
      });
      if (chosen == rule.cases.end()) continue;
      for (const RuleAction& action : chosen->actions) {
        const std::size_t i = indexOf(action.object);
        if (i == band.objects.size()) continue;
        if (action.kind == RuleAction::SetText) {
          const Memo& target = std::get<Memo>(band.objects[i]);
          overrides_[i].text = evaluate(action.text, target.format);
        } else {
          overrides_[i].visible = action.kind == RuleAction::Show;
        }
      }
    }
  }

  void prepareMemo(const Memo& memo, const Override& override, LaidOutObject& placed,
                   PreparedObject& o) {
    QString text = override.text ? *override.text : evaluate(memo.text, memo.format);
    if (memo.suppressRepeated) {
      auto [it, inserted] = lastShown_.try_emplace(&memo, text);
      if (!inserted && it->second == text)
        text.clear();
      else
        it->second = text;
    }
    if (memo.maxLength > 0) text = Shortened(text, memo.maxLength);
    const MemoLook& base = memoLook(memo);
    // Copied only when a highlight changes it.
    std::optional<Appearance> highlighted;
    for (const Highlight& h : memo.highlights) {
      if (!h.when.holds(value(h.when.field))) continue;
      if (!highlighted) highlighted = base.appearance;
      h.look.applyTo(*highlighted);
    }
    const Appearance& appearance = highlighted ? *highlighted : base.appearance;
    const QFont& font = highlighted ? sharedFont(ReportFont(appearance)) : base.font;

    o.kind = PreparedObject::Kind::Memo;
    o.name = memo.name;
    o.printable = memo.printable;
    o.fill = appearance.fill;
    o.frame = appearance.frame;
    o.strokeColor = appearance.frameColor;
    o.strokeWidth = appearance.frame ? appearance.frameWidth : 0;
    o.shadow = memo.shadow;
    o.font = font;
    o.textColor = appearance.textColor;
    o.align = memo.align;
    o.paddingX = memo.paddingX;

    const qreal innerWidth = std::max<qreal>(0, memo.rect.width() - 2 * memo.paddingX);
    TextBlock block = layouter_.layout(text, font, innerWidth, memo.align, memo.wordWrap);
    o.ascent = block.ascent;
    o.lineHeight = block.lineHeight;
    o.text = std::move(text);
    if (memo.stretch)
      placed.height = std::max(memo.rect.height(), block.height() + 2 * memo.paddingY);
    textBlocks_.push_back(std::move(block));
  }

  void prepareQrCode(const QrCode& code, LaidOutObject& placed, PreparedObject& o) const {
    o.kind = PreparedObject::Kind::QrCode;
    o.name = code.name;
    o.printable = code.printable;
    o.text = evaluate(code.text, std::nullopt);
    o.qr = QrMatrix::Encode(o.text.toUtf8(), code.level);
    if (code.stretch && !o.qr.empty())
      placed.height = std::max(code.rect.height(), code.rect.width());
  }

  // Vertical alignment needs the final height, known only once the band is laid out.
  void placeText(PreparedObject& o, const Memo& memo, TextBlock& block) {
    const qreal innerHeight = o.rect.height() - 2 * memo.paddingY;
    qreal offset = 0;
    if (memo.valign == VAlign::Center) offset = (innerHeight - block.height()) / 2;
    if (memo.valign == VAlign::Bottom) offset = innerHeight - block.height();
    for (TextLine& line : block.lines) {
      line.x += memo.paddingX;
      line.top += memo.paddingY + offset;
    }
    const qreal innerWidth = o.rect.width() - 2 * memo.paddingX;
    o.clip = !block.lines.empty() && (offset < 0 || block.height() > innerHeight + 1e-6 ||
                                      block.widest > innerWidth + 1e-6);
    o.lines = std::move(block.lines);
  }

  // The heading of an open group and its child bands are kept with what follows them.
  void printBand(const Band& band, const GroupInstance* heading = nullptr, bool open = true,
                 bool keepWithNext = false) {
    keepWithNext |= band.kind == BandKind::GroupHeader && open;
    runRules(band);
    // The objects are made where the document keeps them: an object holds a font, which can
    // only be copied, not moved.
    const std::size_t first = document_.objects().size();
    laidOut_.clear();
    memos_.clear();
    textBlocks_.clear();
    for (std::size_t i = 0; i < band.objects.size(); ++i) {
      const ReportObject& object = band.objects[i];
      const ObjectBase& base = Base(object);
      if (!overrides_[i].visible.value_or(base.visible)) continue;
      LaidOutObject placed{base.rect, base.rect.top(), base.rect.height(), base.shift};
      PreparedObject& o = document_.newObject();
      if (const Memo* memo = std::get_if<Memo>(&object)) {
        prepareMemo(*memo, overrides_[i], placed, o);
        memos_.push_back(memo);
      } else if (const QrCode* code = std::get_if<QrCode>(&object)) {
        prepareQrCode(*code, placed, o);
        memos_.push_back(nullptr);
      } else {
        const Line& line = std::get<Line>(object);
        o.kind = PreparedObject::Kind::Line;
        o.name = line.name;
        o.printable = line.printable;
        o.strokeColor = line.color;
        o.strokeWidth = line.width;
        memos_.push_back(nullptr);
      }
      laidOut_.push_back(placed);
    }
    const qreal height = LayOutBand(laidOut_, band.height, band.stretch);
    std::size_t block = 0;
    for (std::size_t i = 0; i < laidOut_.size(); ++i) {
      const LaidOutObject& p = laidOut_[i];
      PreparedObject& o = document_.object(first + i);
      o.rect = QRectF(p.design.left(), y_ + p.top, p.design.width(), p.height);
      if (memos_[i]) placeText(o, *memos_[i], textBlocks_[block++]);
    }
    const qreal top = y_;
    document_.closeBand(top, height, keepWithNext);
    if (heading) document_.addGroup({*heading, QRectF(0, top, report_.pageWidth, height), open});
    y_ = top + height;
    for (const Band& child : band.childBands) printBand(child, nullptr, true, keepWithNext);
  }

  const ReportTemplate& report_;
  const DrillDown& drillDown_;
  QHash<QString, UserDataset*> datasets_;
  mutable std::unordered_map<const FieldRef*, UserDataset*> datasetOf_;
  mutable std::unordered_map<const TemplateText*, Composed> composed_;
  mutable std::vector<QString> composing_;
  PreparedDocument document_;
  TextLayouter layouter_;
  qreal y_ = 0;
  std::unordered_map<const Band*, int> instanceCount_;
  std::unordered_map<const Memo*, QString> lastShown_;
  std::unordered_map<const Memo*, MemoLook> looks_;
  std::deque<QFont> fonts_;  // stays where it is
  std::vector<Override> overrides_;
  // Of the band being printed, per prepared object.
  std::vector<LaidOutObject> laidOut_;
  std::vector<const Memo*> memos_;  // null for lines and QR codes
  std::vector<TextBlock> textBlocks_;
};

}  // namespace

PreparedDocument PrepareReport(const ReportTemplate& report,
                               const std::vector<UserDataset*>& datasets,
                               const DrillDown& drillDown) {
  return Preparation(report, datasets, drillDown).run();
}

}  // namespace kolibra::report
