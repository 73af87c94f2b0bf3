// The report template as an editable XML document. The designer changes attributes in place,
// so the comments and the layout of the file survive a save.
#pragma once

#include <pugixml.hpp>

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

#include "report/report_template.h"

namespace kolibra {

class TemplateDocument {
 public:
  // One band, object, style or the report itself, as the designer lists them.
  struct Node {
    QString element;  // "group", "memo", ...
    QString name;
    const void* handle = nullptr;
    std::vector<Node> children;
  };

  // Reads template XML; throws report::ReportError with the loader's German message when the
  // text is no valid template. The document stays as it was then.
  void Load(const QByteArray& xml, const QString& sourceName);

  QByteArray Xml() const;
  const QString& SourceName() const { return fSourceName; }
  // The template the text describes now; throws report::ReportError.
  report::ReportTemplate Parse() const;

  // The report element with its styles, bands and objects; rules and highlights are left out.
  Node Outline() const;
  std::vector<std::pair<QString, QString>> Attributes(const void* handle) const;
  void SetAttribute(const void* handle, const QString& name, const QString& value);
  // The node of the object or band with this name; nullptr if none.
  const void* Find(const QString& name) const;

 private:
  pugi::xml_document fDocument;
  QString fSourceName;
};

// The German word for an element of the outline ("Gruppenkopf" for "group").
QString ElementCaption(const QString& element);

}  // namespace kolibra
