/*
 * Holds the template as a pugixml tree together with its source name. Load checks the text with
 * the report loader before it replaces the tree. The designer reads the outline and the attributes
 * through opaque handles and writes attributes in place. Xml turns the edited tree back into text,
 * and Parse turns it into a template.
 */
#include "template_document.h"

#include <array>
#include <string_view>

#include "report/template_loader.h"

namespace kolibra {

namespace {

// Comments, whitespace-only text and the XML declaration are kept so that Xml writes them back.
constexpr unsigned kParseOptions =
    pugi::parse_default | pugi::parse_comments | pugi::parse_ws_pcdata | pugi::parse_declaration;

struct Caption {
  std::string_view element;
  const char* caption;
};

constexpr std::array<Caption, 11> kCaptions = {{{"report", "Bericht"},
                                                {"page", "Seite"},
                                                {"style", "Stil"},
                                                {"page-header", "Seitenkopf"},
                                                {"page-footer", "Seitenfuß"},
                                                {"group", "Gruppenkopf"},
                                                {"data", "Datenband"},
                                                {"child", "Unterband"},
                                                {"memo", "Text"},
                                                {"line", "Linie"},
                                                {"qrcode", "QR-Code"}}};

bool Listed(std::string_view element) {
  for (const Caption& c : kCaptions)
    if (c.element == element) return true;
  return false;
}

QString Text(const char* s) {
  return QString::fromUtf8(s);
}

// A handle is the node's internal pugixml pointer, as OutlineOf and Find give it out; this turns
// it back into a node of the same tree.
pugi::xml_node NodeOf(const void* handle) {
  return pugi::xml_node(static_cast<pugi::xml_node_struct*>(const_cast<void*>(handle)));
}

TemplateDocument::Node OutlineOf(pugi::xml_node element) {
  TemplateDocument::Node node{
      Text(element.name()), Text(element.attribute("name").value()), element.internal_object(), {}};
  // The children of unlisted elements are not visited, so a listed element below one of them is
  // missing from the outline.
  for (pugi::xml_node child : element.children())
    if (child.type() == pugi::node_element && Listed(child.name()))
      node.children.push_back(OutlineOf(child));
  return node;
}

class ByteWriter : public pugi::xml_writer {
 public:
  void write(const void* data, size_t size) override {
    bytes.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
  }
  QByteArray bytes;
};

}  // namespace

void TemplateDocument::Load(const QByteArray& xml, const QString& sourceName) {
  // The template is parsed here only so that a bad one throws. This runs before the tree is
  // touched, so a failure leaves the old document and source name in place.
  report::ParseTemplate(xml, sourceName);  // the loader's messages name the fault and its line
  pugi::xml_document document;
  document.load_buffer(xml.constData(), static_cast<size_t>(xml.size()), kParseOptions,
                       pugi::encoding_utf8);
  fDocument.reset(document);
  fSourceName = sourceName;
}

QByteArray TemplateDocument::Xml() const {
  // Raw, so the text inside the report keeps its own line breaks and indentation; the parser
  // keeps no text outside the report, so each node there gets a line of its own.
  ByteWriter writer;
  for (pugi::xml_node node : fDocument.children()) {
    node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
    writer.bytes += '\n';
  }
  return writer.bytes;
}

report::ReportTemplate TemplateDocument::Parse() const {
  // The current tree is printed and parsed again, so edits made through SetAttribute take effect.
  return report::ParseTemplate(Xml(), fSourceName);
}

TemplateDocument::Node TemplateDocument::Outline() const {
  return OutlineOf(fDocument.document_element());
}

std::vector<std::pair<QString, QString>> TemplateDocument::Attributes(const void* handle) const {
  std::vector<std::pair<QString, QString>> result;
  for (pugi::xml_attribute a : NodeOf(handle).attributes())
    result.emplace_back(Text(a.name()), Text(a.value()));
  return result;
}

void TemplateDocument::SetAttribute(const void* handle, const QString& name, const QString& value) {
  pugi::xml_node node = NodeOf(handle);
  const QByteArray key = name.toUtf8();
  pugi::xml_attribute a = node.attribute(key.constData());
  // A missing attribute is appended after the node's existing ones.
  if (!a) a = node.append_attribute(key.constData());
  a.set_value(value.toUtf8().constData());
}

const void* TemplateDocument::Find(const QString& name) const {
  const QByteArray key = name.toUtf8();
  // find_node searches depth-first, so with a duplicate name the first match in document order
  // wins.
  const pugi::xml_node found = fDocument.document_element().find_node([&](pugi::xml_node n) {
    return n.type() == pugi::node_element && Listed(n.name()) && key == n.attribute("name").value();
  });
  return found ? found.internal_object() : nullptr;
}

QString ElementCaption(const QString& element) {
  const QByteArray key = element.toUtf8();
  for (const Caption& c : kCaptions)
    if (c.element == std::string_view(key.constData(), key.size())) return Text(c.caption);
  // An element without a caption keeps its own name, so "rule" stays "rule".
  return element;
}

}  // namespace kolibra
