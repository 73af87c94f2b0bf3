/*
 * Reads invoice XML into a tree. The reader keeps the input bytes, and Load parses them through
 * ParseInvoiceXml, which detects the encoding, transcodes it and limits the depth. It then
 * normalizes the namespaces, chooses the CII or UBL root class and builds the nodes with
 * TBase_Object::CreateRead. Every failure ends in EKolibraError. ReleaseSource can free the bytes
 * and the parsed document once the tree exists.
 */
#include "loading/reader.h"

#include <iconv.h>

#include <iterator>

#include "loading/namespaces.h"
#include "logging/logging.h"
#include "model/errors.h"
#include "model/text.h"
#include "syntax/cii/cii_classes.h"
#include "syntax/ubl/ubl_classes.h"

namespace kolibra {

std::string TERechnung_Filer::GetProfileName() const {
  switch (FProfile) {
    case TERechnungProfile::tzfMinimum:
      return "minimum";
    case TERechnungProfile::tzfBasicWL:
      return "basicwl";
    case TERechnungProfile::tzfBasic:
      return "basic";
    case TERechnungProfile::tzfComfort:
      return "comfort";
    case TERechnungProfile::tzfExtended:
      return "extended";
    case TERechnungProfile::tzfXRechnung:
      return "xrechnung";
  }
  // Reached only by a value outside the enumerators, which gives an empty name.
  return {};
}

TERechnung_Reader::TERechnung_Reader(std::istream& aStream, std::string aFileName)
    : fFilename(std::move(aFileName)) {
  // Clears flags left by earlier reads so that seekg(0) works and the copy starts at the first
  // byte.
  aStream.clear();
  aStream.seekg(0);
  fstream.assign(std::istreambuf_iterator<char>(aStream), std::istreambuf_iterator<char>());
  // Only badbit counts as failure, since reading to the end always sets eof.
  if (aStream.bad()) throw EKolibraError("Die Datei konnte nicht gelesen werden.");
  AppLogging().ClearList();
}

TERechnung_Reader::TERechnung_Reader(std::string aBytes, std::string aFileName)
    : fFilename(std::move(aFileName)), fstream(std::move(aBytes)) {
  AppLogging().ClearList();
}

namespace {

// The charset named in the XML declaration, or empty.
std::string DeclaredEncoding(const std::string& bytes) {
  // Only the first 200 bytes are searched for the declaration.
  std::string_view head(bytes.data(), std::min<size_t>(bytes.size(), 200));
  // Only a UTF-8 BOM is skipped; any other start, such as a UTF-16 one, gives an empty charset and
  // so pugixml's own detection.
  if (head.starts_with("\xEF\xBB\xBF")) head.remove_prefix(3);
  if (!head.starts_with("<?xml")) return {};
  size_t end = head.find("?>");
  // Without "?>" the whole head counts as the declaration.
  std::string_view decl = head.substr(0, end);
  size_t p = decl.find("encoding");
  if (p == std::string_view::npos) return {};
  // The value runs to the next quote of the same kind: encoding='windows-1252' gives windows-1252.
  p = decl.find_first_of("\"'", p);
  if (p == std::string_view::npos) return {};
  size_t q = decl.find(decl[p], p + 1);
  if (q == std::string_view::npos) return {};
  return std::string(trim_view(decl.substr(p + 1, q - p - 1)));
}

bool NativeEncoding(const std::string& e) {
  static const char* const known[] = {"utf-8",  "utf8",       "utf-16",   "utf-16le", "utf-16be",
                                      "utf-32", "iso-8859-1", "latin1",   "latin-1",  "us-ascii",
                                      "ascii",  "iso_8859-1", "iso8859-1"};
  for (const char* k : known)
    if (same(e, k)) return true;
  return false;
}

// Transcodes a document in another charset to UTF-8 (the declaration keeps its old name; the
// parser is told the encoding directly).
bool TranscodeToUtf8(const std::string& bytes, const std::string& charset, std::string& out) {
  iconv_t cd = iconv_open("UTF-8", charset.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;  // unknown charset
  // Output room starts at twice the input plus 16 (1000 bytes get 2016). On E2BIG it doubles and
  // iconv resumes where it stopped, since in and inleft have advanced; used is an offset, so it
  // stays valid when the buffer moves.
  out.assign(bytes.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(bytes.data());
  size_t inleft = bytes.size();
  size_t used = 0;
  bool ok = true;
  while (inleft > 0) {
    char* o = out.data() + used;
    size_t oleft = out.size() - used;
    size_t r = iconv(cd, &in, &inleft, &o, &oleft);
    used = out.size() - oleft;
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) {
        out.resize(out.size() * 2);
        continue;
      }
      // Invalid or incomplete input ends the conversion with false, and ParseInvoiceXml then reads
      // the original bytes instead.
      ok = false;
      break;
    }
  }
  iconv_close(cd);
  out.resize(used);
  return ok;
}

// Walks the tree without recursion so that deep documents cannot exhaust the stack; top's children
// count as depth 1.
int MaxDepth(const pugi::xml_node& top) {
  int depth = 0, maxDepth = 0;
  pugi::xml_node cur = top.first_child();
  while (cur) {
    if (depth + 1 > maxDepth) maxDepth = depth + 1;
    if (cur.first_child()) {
      cur = cur.first_child();
      ++depth;
      continue;
    }
    while (cur && !cur.next_sibling()) {
      cur = cur.parent();
      --depth;
      // Climbing back to top means every node has been visited.
      if (cur == top) return maxDepth;
    }
    if (cur) cur = cur.next_sibling();
  }
  return maxDepth;
}

// ZUGFeRD 1.0 and its release candidate: a cross industry document before EN 16931.
bool IsZugferdOne(pugi::xml_node root) {
  if (!root) return false;
  std::string_view name = root.name();
  size_t colon = name.find(':');
  // The namespace is looked up under the root's own prefix: "rsm:CrossIndustryDocument" reads the
  // attribute "xmlns:rsm".
  std::string attr = colon == std::string_view::npos
                         ? std::string("xmlns")
                         : "xmlns:" + std::string(name.substr(0, colon));
  std::string_view uri = root.attribute(attr.c_str()).value();
  return same(local_view(name), "CrossIndustryDocument") || uri.starts_with("urn:ferd:") ||
         uri.find(":CBFBUY:") != std::string_view::npos;
}

}  // namespace

bool ParseInvoiceXml(const std::string& bytes, pugi::xml_document& doc) {
  const unsigned options =
      pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_comments | pugi::parse_pi;
  std::string charset = DeclaredEncoding(bytes);
  pugi::xml_parse_result res;
  std::string utf8;
  if (!charset.empty() && !NativeEncoding(charset)) {
    // A charset nobody knows (such as "UTF-8_W/O_BOM") is read as UTF-8.
    bool transcoded = TranscodeToUtf8(bytes, charset, utf8);
    const std::string& text = transcoded ? utf8 : bytes;
    res = doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
  } else {
    res = doc.load_buffer(bytes.data(), bytes.size(), options, pugi::encoding_auto);
  }
  if (!res) return false;
  // The depth limit is checked only after a successful parse.
  return MaxDepth(doc) <= kMaxXmlDepth;
}

TBase_Object* TERechnung_Reader::Load() {
  fInvoice.reset();
  // Stays the generic message unless the root turns out to be ZUGFeRD 1.0.
  const char* message = kKeineXRechnung;
  try {
    FXMLDoc = std::make_unique<pugi::xml_document>();
    if (!ParseInvoiceXml(fstream, *FXMLDoc)) throw EKolibraError(kKeineXRechnung);
    NormalizeInvoiceNamespaces(*FXMLDoc);
    const TNodeClass* cls = nullptr;
    pugi::xml_node rootElement;
    // Only top-level elements are looked at, never nested ones.
    auto findTop = [&](const std::string& name) -> pugi::xml_node {
      for (pugi::xml_node c = FXMLDoc->first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && same(c.name(), name)) return c;
      return {};
    };
    // CII is tried first, then UBL's declared name, then a bare "Invoice", which is also read as
    // UBL.
    if ((rootElement = findTop(T_CrossIndustryInvoice.GetXmlNodeName()))) {
      cls = &T_CrossIndustryInvoice;
    } else if ((rootElement = findTop(T_UBL_Invoice.GetXmlNodeName()))) {
      cls = &T_UBL_Invoice;
    } else if ((rootElement = findTop("Invoice"))) {
      cls = &T_UBL_Invoice;
    }
    if (!cls) {
      if (IsZugferdOne(FXMLDoc->document_element())) message = kZugferd1;
      throw EKolibraError(message);
    }
    auto root = TBase_Object::CreateRead(*cls, rootElement);
    root->SetFileName(fFilename);
    fInvoice = std::move(root);
  } catch (...) {
    FXMLDoc.reset();
    fInvoice.reset();
    throw EKolibraError(message);
  }
  return fInvoice.get();
}

void TERechnung_Reader::ReleaseSource() {
  FXMLDoc.reset();
  // Swapping with an empty string frees the capacity that clear() would keep.
  std::string().swap(fstream);
}

}  // namespace kolibra
