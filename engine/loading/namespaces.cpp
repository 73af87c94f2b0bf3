#include "loading/namespaces.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kolibra {

namespace {

constexpr std::string_view kCiiRsm = "urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100";
constexpr std::string_view kUblInvoice = "urn:oasis:names:specification:ubl:schema:xsd:Invoice-2";
constexpr std::string_view kUblCreditNote =
    "urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2";

struct KnownNamespace {
  std::string_view uri;
  std::string_view prefix;  // the usual prefix
};

constexpr std::array<KnownNamespace, 8> kKnown = {{
    {kCiiRsm, "rsm"},
    {"urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100", "ram"},
    {"urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100", "udt"},
    {"urn:un:unece:uncefact:data:standard:QualifiedDataType:100", "qdt"},
    {kUblInvoice, "ubl"},
    {kUblCreditNote, "ubl"},
    {"urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2", "cac"},
    {"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2", "cbc"},
}};

// Credit note names and their invoice counterparts.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kCreditNoteNames = {{
    {"CreditNote", "Invoice"},
    {"CreditNoteLine", "InvoiceLine"},
    {"SubCreditNoteLine", "SubInvoiceLine"},
    {"CreditedQuantity", "InvoicedQuantity"},
    {"CreditNoteTypeCode", "InvoiceTypeCode"},
}};

const KnownNamespace* Known(std::string_view uri) {
  for (const auto& k : kKnown)
    if (k.uri == uri) return &k;
  return nullptr;
}

// Known() for the namespace texts of one document: nearly every element asks for one of the
// same few declarations, whose texts stay where they are while the document is walked.
class KnownCache {
 public:
  const KnownNamespace* operator()(std::string_view uri) {
    if (uri.data() != last_.data() || uri.size() != last_.size()) {
      last_ = uri;
      known_ = Known(uri);
    }
    return known_;
  }

 private:
  std::string_view last_;
  const KnownNamespace* known_ = nullptr;
};

std::string_view PrefixOf(std::string_view name) {
  size_t c = name.find(':');
  return c == std::string_view::npos ? std::string_view() : name.substr(0, c);
}

std::string_view LocalOf(std::string_view name) {
  size_t c = name.find(':');
  return c == std::string_view::npos ? name : name.substr(c + 1);
}

// Namespace declarations in scope, innermost last; "" is the default namespace.
class Scope {
 public:
  void Enter(pugi::xml_node e) {
    marks_.push_back(decls_.size());
    for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) {
      std::string_view n = a.name();
      if (n == "xmlns")
        decls_.emplace_back("", a.value());
      else if (n.starts_with("xmlns:"))
        decls_.emplace_back(n.substr(6), a.value());
    }
    if (decls_.size() != marks_.back()) ++version_;
  }
  void Leave() {
    if (decls_.size() != marks_.back()) ++version_;
    decls_.resize(marks_.back());
    marks_.pop_back();
  }
  // Changes whenever a declaration comes into scope or leaves it: a prefix resolves the same
  // for as long as it stays.
  unsigned version() const { return version_; }
  std::string_view Resolve(std::string_view prefix) const {
    if (prefix == "xml") return "http://www.w3.org/XML/1998/namespace";
    for (auto it = decls_.rbegin(); it != decls_.rend(); ++it)
      if (it->first == prefix) return it->second;
    return {};
  }

 private:
  std::vector<std::pair<std::string_view, std::string_view>> decls_;
  std::vector<size_t> marks_;
  unsigned version_ = 0;
};

// The usual name of an element in a known namespace, or empty when it keeps its name.
std::string UsualName(std::string_view name, const KnownNamespace* k, bool creditNote) {
  if (!k) return {};
  std::string_view prefix = PrefixOf(name);
  std::string_view local = LocalOf(name);
  bool renamed = false;
  if (creditNote && (k->uri == kUblCreditNote || k->prefix == "cac" || k->prefix == "cbc")) {
    for (const auto& [from, to] : kCreditNoteNames)
      if (local == from) {
        local = to;
        renamed = true;
      }
  }
  // The UBL document element is usual both in the default namespace and with "ubl:".
  bool usualPrefix = prefix == k->prefix || (k->prefix == "ubl" && prefix.empty());
  if (usualPrefix && !renamed) return {};  // the name stays as it is
  std::string_view newPrefix = usualPrefix ? prefix : k->prefix;
  std::string result =
      newPrefix.empty() ? std::string(local) : std::string(newPrefix) + ":" + std::string(local);
  return result == name ? std::string() : result;
}

std::string RootNamespace(pugi::xml_node root) {
  Scope s;
  s.Enter(root);
  return std::string(s.Resolve(PrefixOf(root.name())));
}

}  // namespace

void NormalizeInvoiceNamespaces(pugi::xml_document& doc) {
  pugi::xml_node root = doc.document_element();
  if (!root) return;
  const std::string rootUri = RootNamespace(root);
  if (rootUri != kCiiRsm && rootUri != kUblInvoice && rootUri != kUblCreditNote) return;
  const bool creditNote = rootUri == kUblCreditNote;

  // Depth-first walk without recursion: documents may nest deeply.
  Scope scope;
  KnownCache known;
  // Outside a credit note an element's new name depends on its prefix alone (with the
  // declarations in scope). Nearly every element keeps its name, and the few prefixes found to
  // keep it need no second look while the same declarations are in scope.
  std::array<std::string, 4> keptPrefixes;
  size_t keptCount = 0;
  unsigned keptVersion = 0;
  pugi::xml_node cur = root;
  while (cur) {
    scope.Enter(cur);
    const std::string_view prefix = PrefixOf(cur.name());
    if (scope.version() != keptVersion) {
      keptCount = 0;
      keptVersion = scope.version();
    }
    std::string name;
    if (creditNote || std::find(keptPrefixes.begin(), keptPrefixes.begin() + keptCount, prefix) ==
                          keptPrefixes.begin() + keptCount) {
      name = UsualName(cur.name(), known(scope.Resolve(prefix)), creditNote);
      if (name.empty() && !creditNote && keptCount < keptPrefixes.size())
        keptPrefixes[keptCount++] = prefix;
    }
    for (pugi::xml_attribute a = cur.first_attribute(); a; a = a.next_attribute()) {
      std::string_view an = a.name();
      if (PrefixOf(an).empty() || an.starts_with("xmlns")) continue;
      std::string usual = UsualName(an, known(scope.Resolve(PrefixOf(an))), false);
      if (!usual.empty()) a.set_name(usual.c_str());
    }
    if (!name.empty()) cur.set_name(name.c_str());

    pugi::xml_node child = cur.first_child();
    while (child && child.type() != pugi::node_element) child = child.next_sibling();
    if (child) {
      cur = child;
      continue;
    }
    // Leave finished elements until one has a following element sibling.
    while (cur) {
      scope.Leave();
      if (cur == root) return;
      pugi::xml_node next = cur.next_sibling();
      while (next && next.type() != pugi::node_element) next = next.next_sibling();
      if (next) {
        cur = next;
        break;
      }
      cur = cur.parent();
    }
  }
}

}  // namespace kolibra
