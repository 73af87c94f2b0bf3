/*
 * Reads a Schematron-generated XSLT stylesheet without running it and collects one TAssert for
 * each xsl:choose found under the stylesheet's element children. Load and LoadFromMemory reset the
 * list, parse into a fresh document and hand the parse result to ReadList. ReadList either returns
 * the list or drops the document and throws EKolibraError with kKeineXslt. FormatAssertLines turns
 * a list into display lines.
 */
#include "schematron/validator.h"

#include "logging/logging.h"
#include "model/base_object.h"
#include "model/errors.h"
#include "model/text.h"

namespace kolibra {

namespace {

// Text made only of whitespace is kept as nodes, so the stylesheet's first child may be text;
// ReadList then steps on to element siblings through NextElement.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata;

pugi::xml_node NextElement(pugi::xml_node n) {
  for (n = n.next_sibling(); n; n = n.next_sibling())
    if (n.type() == pugi::node_element) return n;
  return {};
}

// The first direct child element whose attribute "name" is same() as value.
pugi::xml_node ChildWithNameAttribute(pugi::xml_node parent, const char* value) {
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && same(c.attribute("name").value(), value)) return c;
  return {};
}

// Missing parts stay empty strings: no xsl:when leaves Test empty, and no svrl:failed-assert under
// xsl:otherwise leaves ID, Flag and Text empty.
TAssert ReadAssert(pugi::xml_node templ, pugi::xml_node choose) {
  TAssert a;
  a.Match = trim(templ.attribute("match").value());
  if (pugi::xml_node w = xml::FirstChildNamed(choose, "xsl:when"))
    a.Test = trim(w.attribute("test").value());
  pugi::xml_node o = xml::FirstChildNamed(choose, "xsl:otherwise");
  pugi::xml_node f = o ? xml::FirstChildNamed(o, "svrl:failed-assert") : pugi::xml_node();
  if (f) {
    a.ID = xml::TextContent(ChildWithNameAttribute(f, "id"));
    a.Flag = xml::TextContent(ChildWithNameAttribute(f, "flag"));
    a.Text = xml::TextContent(xml::FirstChildNamed(f, "svrl:text"));
  }
  return a;
}

}  // namespace

TERechnung_Validator::TERechnung_Validator(std::string aFileName)
    : fFilename(std::move(aFileName)) {
  AppLogging().ClearList();
}

const TAssertList& TERechnung_Validator::Load() {
  fList.reset();
  FXMLDoc = std::make_unique<pugi::xml_document>();
  return ReadList(FXMLDoc->load_file(fFilename.c_str(), kParseOptions));
}

const TAssertList& TERechnung_Validator::LoadFromMemory(std::string_view aXslt) {
  fList.reset();
  FXMLDoc = std::make_unique<pugi::xml_document>();
  return ReadList(FXMLDoc->load_buffer(aXslt.data(), aXslt.size(), kParseOptions));
}

const TAssertList& TERechnung_Validator::ReadList(const pugi::xml_parse_result& aParsed) {
  try {
    // A failed parse throws before fList is created, so List() stays null; every exception in this
    // block ends as kKeineXslt below.
    if (!aParsed) throw EKolibraError(kKeineXslt);
    fList = std::make_unique<TAssertList>();
    pugi::xml_node sheet = xml::FirstChildNamed(*FXMLDoc, "xsl:stylesheet");
    // A document without an xsl:stylesheet root yields an empty list, not an error.
    if (!sheet) return *fList;
    pugi::xml_node t = sheet.first_child();
    if (!t) throw EKolibraError(kKeineXslt);  // a stylesheet without any content
    for (; t; t = NextElement(t)) {
      if (!t.first_child()) continue;
      // From the first xsl:choose child on, each later sibling element named xsl:choose adds one
      // assert.
      for (pugi::xml_node c = xml::FirstChildNamed(t, "xsl:choose"); c; c = NextElement(c))
        if (std::string_view(c.name()) == "xsl:choose") fList->push_back(ReadAssert(t, c));
    }
  } catch (...) {
    FXMLDoc.reset();
    throw EKolibraError(kKeineXslt);
  }
  return *fList;
}

std::vector<std::string> FormatAssertLines(const TAssertList& list) {
  std::vector<std::string> lines;
  for (const TAssert& a : list) {
    lines.push_back(a.ID + " | " + a.Flag + " | " + a.Match);
    std::string text = trim(a.Text);
    if (!text.empty()) lines.push_back("  " + text);
  }
  return lines;
}

}  // namespace kolibra
