#include "model/base_object.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <functional>
#include <unordered_map>

#include "model/text.h"

namespace kolibra {

const char* const kReadAttributes[13] = {
    "unitCode", "currencyID",   "schemeID",      "schemeAgencyID", "schemeVersionID",
    "listID",   "listAgencyID", "listVersionID", "mimeCode",       "filename",
    "format",   "languageID",   "encodingCode"};

namespace xml {

std::string_view NodeName(pugi::xml_node n) {
  switch (n.type()) {
    case pugi::node_pcdata:
      return "#text";
    case pugi::node_cdata:
      return "#cdata-section";
    case pugi::node_comment:
      return "#comment";
    case pugi::node_document:
      return "#document";
    default:
      return n.name();
  }
}

std::string TextContent(pugi::xml_node n) {
  // Most elements hold one text and nothing else.
  if (n.type() == pugi::node_element) {
    pugi::xml_node only = n.first_child();
    if (!only) return {};
    if (!only.next_sibling() &&
        (only.type() == pugi::node_pcdata || only.type() == pugi::node_cdata))
      return only.value();
  }
  switch (n.type()) {
    case pugi::node_pcdata:
    case pugi::node_cdata:
    case pugi::node_comment:
    case pugi::node_pi:
      return n.value();
    case pugi::node_element:
      break;
    default:
      return {};
  }
  // Iterative walk: documents may nest deeply.
  std::string r;
  pugi::xml_node cur = n.first_child();
  while (cur) {
    if (cur.type() == pugi::node_pcdata || cur.type() == pugi::node_cdata) r += cur.value();
    if (cur.type() == pugi::node_element && cur.first_child()) {
      cur = cur.first_child();
      continue;
    }
    while (cur && cur != n && !cur.next_sibling()) cur = cur.parent();
    if (!cur || cur == n) break;
    cur = cur.next_sibling();
  }
  return r;
}

pugi::xml_node FirstChildNamed(pugi::xml_node parent, std::string_view name) {
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && same(c.name(), name)) return c;
  return {};
}

std::string_view Attr(pugi::xml_node n, const char* name) {
  pugi::xml_attribute a = n.attribute(name);
  return a ? std::string_view(a.value()) : std::string_view();
}

namespace {

std::array<std::string_view, std::size(kReadAttributes)> ReadAttributes(pugi::xml_node n) {
  // One pass over the element's few attributes instead of a search per name; each name gets
  // its first attribute, as Attr() finds it.
  std::array<std::string_view, std::size(kReadAttributes)> values{};
  std::array<bool, std::size(kReadAttributes)> found{};
  for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
    const char* name = a.name();
    for (size_t i = 0; i < std::size(kReadAttributes); ++i) {
      if (found[i] || name[0] != kReadAttributes[i][0] || std::strcmp(name, kReadAttributes[i]))
        continue;
      values[i] = a.value();
      found[i] = true;
      break;
    }
  }
  return values;
}

}  // namespace

}  // namespace xml

// The children of one element as the reading steps look at them, read from the document once
// for all the steps of a class's recipe.
class TBase_Object::TChildren {
 public:
  // The children of all elements being read are kept on one stack per thread: an element's
  // reading ends before its parent's does, so the list needs no memory of its own.
  explicit TChildren(pugi::xml_node E) : stack_(Stack()), begin_(stack_.size()) {
    for (pugi::xml_node c = E.first_child(); c; c = c.next_sibling()) {
      const pugi::xml_node_type type = c.type();
      const std::string_view name =
          type == pugi::node_element ? std::string_view(c.name()) : xml::NodeName(c);
      const std::string_view local = trim_view(local_view(name));
      stack_.push_back(
          {c, name, local, type, type == pugi::node_element, IsOwnSanitizedForm(local)});
    }
    end_ = stack_.size();
  }
  ~TChildren() { stack_.resize(begin_); }
  TChildren(const TChildren&) = delete;
  TChildren& operator=(const TChildren&) = delete;

  // The first element child whose name is same() as name.
  pugi::xml_node Named(std::string_view name) const {
    for (size_t i = begin_; i < end_; ++i) {
      const Child& c = stack_[i];
      if (c.element && c.name.size() == name.size() && same(c.name, name)) return c.node;
    }
    return {};
  }

  // The first child of any kind whose local name, sanitized, is same() as sanitized.
  pugi::xml_node SanitizedLocal(std::string_view sanitized) const {
    for (size_t i = begin_; i < end_; ++i) {
      const Child& c = stack_[i];
      // Text, CDATA and comment nodes have fixed names; their sanitized forms are kept.
      if (c.type == pugi::node_pcdata || c.type == pugi::node_cdata ||
          c.type == pugi::node_comment) {
        if (same(FixedSanitized(c.type), sanitized)) return c.node;
      } else if (c.plainLocal ? same(c.local, sanitized) : SameSanitized(c.local, sanitized)) {
        return c.node;
      }
    }
    return {};
  }

  // Each element child named like name, in document order.
  template <typename F>
  void ForEachNamed(std::string_view name, F&& f) const {
    // f reads the child, which puts its own children on the stack: no reference is kept.
    for (size_t i = begin_; i < end_; ++i) {
      const Child& c = stack_[i];
      if (c.element && c.name.size() == name.size() && same(c.name, name)) {
        const pugi::xml_node node = c.node;
        f(node);
      }
    }
  }

 private:
  struct Child {
    pugi::xml_node node;
    std::string_view name, local;  // local: trimmed
    pugi::xml_node_type type;
    bool element;
    bool plainLocal;  // the local name is its own sanitized form
  };
  // A name of ASCII letters, digits and "_" that does not end in "_".
  static bool IsOwnSanitizedForm(std::string_view n) {
    if (n.empty() || n.back() == '_') return false;
    for (char c : n)
      if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
        return false;
    return true;
  }
  static const std::string& FixedSanitized(pugi::xml_node_type type) {
    static const std::string text = SanitizeName(local_view("#text"));
    static const std::string cdata = SanitizeName(local_view("#cdata-section"));
    static const std::string comment = SanitizeName(local_view("#comment"));
    return type == pugi::node_pcdata ? text : type == pugi::node_cdata ? cdata : comment;
  }
  static std::vector<Child>& Stack() {
    thread_local std::vector<Child> stack;
    return stack;
  }
  std::vector<Child>& stack_;
  size_t begin_, end_ = 0;
};

TBase_Object::TBase_Object(const TNodeClass& cls) : fClass(&cls), FId(cls.defaultId) {}

TBase_Object::~TBase_Object() = default;

const std::string& TBase_Object::FileName() const {
  static const std::string none;
  return fFileName ? *fFileName : none;
}

void TBase_Object::SetFileName(std::string name) {
  fFileName = std::make_unique<std::string>(std::move(name));
}

std::unique_ptr<TBase_Object> TBase_Object::Create(const TNodeClass& cls) {
  return std::make_unique<TBase_Object>(cls);
}

std::unique_ptr<TBase_Object> TBase_Object::CreateRead(const TNodeClass& cls,
                                                       pugi::xml_node aNode) {
  auto node = std::make_unique<TBase_Object>(cls);
  node->RunReading(aNode);
  return node;
}

std::unique_ptr<TBase_Object> TBase_Object::CreateReadIn(const TNodeClass& cls,
                                                         pugi::xml_node aNode,
                                                         const TChildren& aChildren) {
  auto node = std::make_unique<TBase_Object>(cls);
  node->RunReading(aNode, &aChildren);
  return node;
}

std::unique_ptr<TBase_Object> TBase_Object::CreateReadOwn(const TNodeClass& cls, pugi::xml_node E) {
  auto node = std::make_unique<TBase_Object>(cls);
  node->ReadOwnElement(E);
  return node;
}

std::unique_ptr<TNodeList> TBase_Object::ReadList(const TNodeClass& cls, pugi::xml_node E) {
  auto list = std::make_unique<TNodeList>();
  if (!E) return list;
  for (pugi::xml_node c = E.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && same(c.name(), cls.xmlName))
      list->push_back(CreateRead(cls, c));
  return list;
}

void TBase_Object::RunReading(pugi::xml_node aNode, const TChildren* aChildren) {
  const bool given = fClass->hooks.root || fClass->hooks.ownElement;
  if (given)
    ReadOwnElement(aNode);
  else
    ReadOwnElement(aChildren ? FindOwnNodeIn(aNode, *aChildren) : FindOwnNode(aNode));
}

void TBase_Object::ReadOwnElement(pugi::xml_node E) {
  if (!E) return;
  FValues.Reserve(fClass->sizeHint.load(std::memory_order_relaxed));
  ReadNodeValues(E, "", fClass->hooks.root, false);
  const TChildren children(E);
  for (const TReadStep& step : fClass->reading) {
    switch (step.kind) {
      case TReadStep::Kind::Value:
        ReadPropIn(&children, E, step.key, step.decl);
        break;
      case TReadStep::Kind::Node:
        StoreValue(step.key, step.decl, CreateReadIn(*step.cls, E, children));
        break;
      case TReadStep::Kind::List: {
        auto list = std::make_unique<TNodeList>();
        children.ForEachNamed(step.cls->xmlName,
                              [&](pugi::xml_node c) { list->push_back(CreateRead(*step.cls, c)); });
        if (!list->empty()) StoreValue(step.key, step.decl, std::move(list));
        break;
      }
      case TReadStep::Kind::Derive:
        step.derive(*this, E);
        break;
    }
  }
  // The next node of this class reserves room for as many values at once.
  const uint32_t size = static_cast<uint32_t>(FValues.size());
  if (size > fClass->sizeHint.load(std::memory_order_relaxed))
    fClass->sizeHint.store(size, std::memory_order_relaxed);
}

pugi::xml_node TBase_Object::FindOwnNodeIn(pugi::xml_node aNode, const TChildren& aChildren) const {
  if (!aNode) return {};
  if (pugi::xml_node r = aChildren.Named(GetXmlNodeName())) return r;
  const std::string& l = fClass->localName;  // san(local(N))
  if (!l.empty() && SameSanitized(local_view(xml::NodeName(aNode)), l)) return aNode;
  return aChildren.SanitizedLocal(l);
}

pugi::xml_node TBase_Object::FindOwnNode(pugi::xml_node aNode) const {
  if (!aNode) return {};
  const std::string& N = GetXmlNodeName();
  if (pugi::xml_node r = xml::FirstChildNamed(aNode, N)) return r;
  const std::string& l = fClass->localName;  // san(local(N))
  if (!l.empty() && SameSanitized(local_view(xml::NodeName(aNode)), l)) return aNode;
  for (pugi::xml_node c = aNode.first_child(); c; c = c.next_sibling())
    if (SameSanitized(local_view(xml::NodeName(c)), l)) return c;
  return {};
}

namespace {

bool IsKeyChars(std::string_view s) {
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  return true;
}

// key(P + "_" + L) for a key L, without a second pass where P is made of key characters.
std::string JoinKeys(std::string_view P, std::string_view L) {
  if (!IsKeyChars(P)) return key(std::string(P) + "_" + std::string(L));
  std::string r;
  r.reserve(P.size() + 1 + L.size());
  r.append(P).append("_").append(L);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  if (r.back() == '_') r.pop_back();
  return r;
}

// key(s) for a sanitized s: only a trailing '_' would change under another san().
std::string KeyOfSanitized(std::string_view s) {
  return !s.empty() && s.back() == '_' ? key(s) : ascii_lower(s);
}

bool IsAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

namespace {

// One stored key with what AddKeyed would work out for it every time.
struct TCachedKey {
  const TStoreKey* key = nullptr;  // interned; null when the key is empty
  bool numeric = false;            // IsNumericKey(the name handed to AddKeyed, "")
};

TCachedKey CacheKey(std::string_view k, std::string_view aKey) {
  if (k.empty()) return {};
  return {InternKey(k, HashKey(k)), IsNumericKey(aKey, "")};
}

// The keys of one path of element names below the element a read starts from. The same paths
// recur in every line of an invoice, so their keys are worked out once per thread.
struct TPathKeys {
  std::string name;  // the element's name as written (xml::NodeName)
  std::string L, F;  // key(local(name)); the joined path key
  TCachedKey kL, kF;
  // The attribute keys (L_a and F_a per read attribute), worked out on first use.
  bool attributesDone = false;
  std::array<std::pair<TCachedKey, TCachedKey>, 13> attributes;
  std::vector<uint32_t> children;  // indices into the pool
  // The same by name, once there are many (an element may have any number of distinct children).
  std::unordered_map<std::string_view, uint32_t> byName;
};

struct TPathPool {
  std::deque<TPathKeys> nodes;  // [0] is the start: the empty path
  TPathPool() { nodes.emplace_back(); }
};

TPathPool& PathPool() {
  thread_local TPathPool pool;
  return pool;
}

// Odd documents can hold any number of distinct paths; the pool starts afresh past this bound,
// and only between two reads, never during one.
constexpr size_t kPathPoolLimit = 50000;

}  // namespace

void TBase_Object::ReadNodeValues(pugi::xml_node E, std::string_view P, bool deep, bool shallow) {
  if (!E) return;
  if (!P.empty()) {
    ReadNodeValuesUncached(E, P, deep, shallow);
    return;
  }
  thread_local int depth = 0;
  TPathPool& pool = PathPool();
  if (depth == 0 && pool.nodes.size() > kPathPoolLimit) pool = TPathPool();
  ++depth;
  try {
    ReadPathValues(E, 0, deep, shallow, 0);
  } catch (...) {
    --depth;
    throw;
  }
  --depth;
}

void TBase_Object::AddInterned(const TStoreKey* k, bool numeric, std::string_view aText,
                               bool listed) {
  if (!k || FValues.Find(k)) return;
  AddMissing(k, numeric, aText, listed);
}

void TBase_Object::AddMissing(const TStoreKey* k, bool numeric, std::string_view aText,
                              bool listed) {
  std::string t = trim(aText);
  if (t.empty()) return;
  if (numeric && IsPointDecimal(t))
    for (char& c : t)
      if (c == '.') c = ',';
  if (listed)
    FValues.AddListed(k, TValue(std::move(t)));
  else
    FValues.AddNew(k, TValue(std::move(t)));
}

void TBase_Object::ReadPathValues(pugi::xml_node E, uint32_t parent, bool deep, bool shallow,
                                  unsigned depth) {
  TPathPool& pool = PathPool();
  const std::string_view name = xml::NodeName(E);
  uint32_t at = 0;
  {
    constexpr size_t kLinearChildren = 16;
    TPathKeys& from = pool.nodes[parent];
    const std::vector<uint32_t>& known = from.children;
    bool found = false;
    if (known.size() <= kLinearChildren) {
      auto it = std::find_if(known.begin(), known.end(),
                             [&](uint32_t i) { return pool.nodes[i].name == name; });
      if (it != known.end()) {
        at = *it;
        found = true;
      }
    } else if (auto it = from.byName.find(name); it != from.byName.end()) {
      at = it->second;
      found = true;
    }
    if (!found) {
      TPathKeys keys;
      keys.name = std::string(name);
      keys.L = key(local_view(name));
      if (!keys.L.empty()) {
        const std::string& P = pool.nodes[parent].F;
        keys.F = P.empty() ? keys.L : JoinKeys(P, keys.L);
        keys.kL = CacheKey(KeyOfSanitized(keys.L), keys.L);
        keys.kF = CacheKey(KeyOfSanitized(keys.F), keys.F);
      }
      at = static_cast<uint32_t>(pool.nodes.size());
      pool.nodes.push_back(std::move(keys));
      from.children.push_back(at);
      if (from.children.size() > kLinearChildren) {
        if (from.byName.empty())
          for (uint32_t i : from.children) from.byName.emplace(pool.nodes[i].name, i);
        else
          from.byName.emplace(pool.nodes[at].name, at);
      }
    }
  }
  TPathKeys& keys = pool.nodes[at];  // a deque keeps its elements in place as it grows
  if (keys.L.empty()) return;
  // The own element and its children are the node's; a root's deep read records the rest of
  // the document only for the listing, so that no lookup takes a line's note or an order's id
  // for the invoice's own.
  const bool listed = depth > 1;

  if (E.first_attribute()) {
    if (!keys.attributesDone) {
      for (size_t i = 0; i < std::size(kReadAttributes); ++i) {
        const std::string kLa = JoinKeys(keys.L, kReadAttributes[i]);
        const std::string kFa = JoinKeys(keys.F, kReadAttributes[i]);
        keys.attributes[i] = {CacheKey(kLa, kLa), CacheKey(kFa, kFa)};
      }
      keys.attributesDone = true;
    }
    const auto values = xml::ReadAttributes(E);
    for (size_t i = 0; i < std::size(kReadAttributes); ++i) {
      std::string_view v = trim_view(values[i]);
      if (v.empty()) continue;
      AddInterned(keys.attributes[i].first.key, keys.attributes[i].first.numeric, v, listed);
      AddInterned(keys.attributes[i].second.key, keys.attributes[i].second.numeric, v, listed);
    }
  }

  size_t n = 0;
  for (pugi::xml_node c = E.first_child(); c; c = c.next_sibling())
    if (c.type() != pugi::node_pcdata) ++n;
  if (n <= 1) {
    // The text is only worked out when one of its keys is new: a deep read meets the same
    // paths in every line.
    const bool haveL = !keys.kL.key || FValues.Find(keys.kL.key);
    const bool haveF = !keys.kF.key || FValues.Find(keys.kF.key);
    if (!haveL || !haveF) {
      std::string T = trim(xml::TextContent(E));
      if (!T.empty()) {
        if (!haveL) AddMissing(keys.kL.key, keys.kL.numeric, T, listed);
        // The two keys are one where the path is the name alone.
        if (!haveF && (haveL || keys.kF.key != keys.kL.key))
          AddMissing(keys.kF.key, keys.kF.numeric, T, listed);
      }
    }
  }

  if (shallow) return;
  for (pugi::xml_node c = E.first_child(); c; c = c.next_sibling())
    if (c.type() != pugi::node_pcdata) ReadPathValues(c, at, deep, !deep, depth + 1);
}

void TBase_Object::ReadNodeValuesUncached(pugi::xml_node E, std::string_view P, bool deep,
                                          bool shallow) {
  if (!E) return;
  // Every name read here ends up in a lower-case key, so the path is built in lower case.
  const std::string L = key(local_view(xml::NodeName(E)));
  if (L.empty()) return;
  const std::string F = P.empty() ? L : JoinKeys(P, L);

  if (E.first_attribute()) {
    const auto values = xml::ReadAttributes(E);
    for (size_t i = 0; i < std::size(kReadAttributes); ++i) {
      const char* a = kReadAttributes[i];
      std::string_view v = trim_view(values[i]);
      if (v.empty()) continue;
      const std::string kLa = JoinKeys(L, a), kFa = JoinKeys(F, a);
      AddKeyed(kLa, kLa, v);  // an attribute name ends in no '_': these are the keys
      AddKeyed(kFa, kFa, v);
    }
  }

  size_t n = 0;
  for (pugi::xml_node c = E.first_child(); c; c = c.next_sibling())
    if (c.type() != pugi::node_pcdata) ++n;
  if (n <= 1) {
    const std::string kL = KeyOfSanitized(L), kF = KeyOfSanitized(F);
    if (!FValues.Contains(kL) || !FValues.Contains(kF)) {
      std::string T = trim(xml::TextContent(E));
      if (!T.empty()) {
        AddKeyed(kL, L, T);
        AddKeyed(kF, F, T);
      }
    }
  }

  if (shallow) return;
  for (pugi::xml_node c = E.first_child(); c; c = c.next_sibling())
    if (c.type() != pugi::node_pcdata) ReadNodeValuesUncached(c, F, deep, !deep);
}

namespace {

// An attribute's key after a declared element: "P_a" or "X_a" as written, and key() of it.
struct TAttributeKey {
  std::string name;
  const TStoreKey* key = nullptr;
};
struct TDeclAttributeKeys {
  TAttributeKey prop, name;  // after the property's name, after the element's name
};

TAttributeKey MakeAttributeKey(std::string_view base, const char* attribute) {
  TAttributeKey k;
  k.name.append(base).append("_").append(attribute);
  const std::string stored = key(k.name);
  k.key = InternKey(stored, HashKey(stored));
  return k;
}

// Per thread, and afresh whenever a class is made or goes (a declaration's address may then
// pass to another one).
const TDeclAttributeKeys& DeclAttributeKeys(const TPropDecl& d, size_t attribute) {
  using TAll = std::array<std::unique_ptr<TDeclAttributeKeys>, std::size(kReadAttributes)>;
  thread_local std::unordered_map<const TPropDecl*, TAll> cache;
  thread_local uint64_t generation = ~uint64_t{0};
  if (generation != TNodeClass::Generation()) {
    cache.clear();
    generation = TNodeClass::Generation();
  }
  std::unique_ptr<TDeclAttributeKeys>& keys = cache[&d][attribute];
  if (!keys)
    keys = std::make_unique<TDeclAttributeKeys>(
        TDeclAttributeKeys{MakeAttributeKey(d.PropName(), kReadAttributes[attribute]),
                           MakeAttributeKey(d.Name(), kReadAttributes[attribute])});
  return *keys;
}

}  // namespace

pugi::xml_node TBase_Object::ReadProp(pugi::xml_node E, std::string_view P) {
  return ReadPropIn(nullptr, E, P, fClass->xmlName.empty() ? nullptr : fClass->FindProp(P));
}

pugi::xml_node TBase_Object::ReadPropIn(const TChildren* aChildren, pugi::xml_node E,
                                        std::string_view P, const TPropDecl* d) {
  if (!E) return {};
  std::string_view X = d ? trim_view(d->Name()) : std::string_view();
  if (X.empty()) X = trim_view(P);
  if (X.empty()) return {};
  // A single read looks through the children itself; a recipe's steps share one table.
  auto named = [&](std::string_view n) {
    return aChildren ? aChildren->Named(n) : xml::FirstChildNamed(E, n);
  };
  pugi::xml_node C = named(X);
  if (!C && !same(X, P)) C = named(P);
  if (!C) return {};
  // Most elements hold a single text, which is read where it stands.
  std::string whole;
  std::string_view T;
  const pugi::xml_node only = C.first_child();
  if (only && !only.next_sibling() &&
      (only.type() == pugi::node_pcdata || only.type() == pugi::node_cdata)) {
    T = trim_view(only.value());
  } else {
    whole = trim(xml::TextContent(C));
    T = whole;
  }
  if (!T.empty()) {
    std::string V = LocalizeDecimal(P, X, T);
    StoreValue(P, d, TValue(V));
    if (d && IsAscii(P) && d->Name() == X) {
      // The declaration holds both keys, already in the pool.
      if (!d->KeyPropName().empty()) AddKeyed(d->KeyPropKey(), P, V);
      if (!d->KeyName().empty()) AddKeyed(d->KeyNameKey(), X, V);
    } else {
      AddKeyed(key(P), P, V);
      AddKeyed(key(X), X, V);
    }
  }
  if (C.first_attribute()) {
    const auto values = xml::ReadAttributes(C);
    // The names of a declared element and property are the same in every line: their
    // attribute keys are worked out once.
    const bool declared = d && d->PropName() == P && d->Name() == X;
    for (size_t i = 0; i < std::size(kReadAttributes); ++i) {
      const char* a = kReadAttributes[i];
      std::string_view v = trim_view(values[i]);
      if (v.empty()) continue;
      if (declared) {
        const TDeclAttributeKeys& keys = DeclAttributeKeys(*d, i);
        AddKeyed(keys.prop.key, keys.prop.name, v);
        AddKeyed(keys.name.key, keys.name.name, v);
      } else {
        AddValue(std::string(P) + "_" + a, v);
        AddValue(std::string(X) + "_" + a, v);
      }
    }
  }
  return C;
}

void TBase_Object::AddValue(std::string_view aKey, std::string_view aText) {
  AddKeyed(key(aKey), aKey, aText);  // key() = lower(san()); a sanitized key is ASCII
}

void TBase_Object::AddKeyed(const TStoreKey* k, std::string_view aKey, std::string_view aText) {
  if (FValues.Find(k)) return;
  std::string t = LocalizeDecimal(aKey, "", trim_view(aText));
  if (t.empty()) return;
  FValues.Add(k, TValue(std::move(t)));
}

void TBase_Object::AddKeyed(std::string_view k, std::string_view aKey, std::string_view aText) {
  if (k.empty()) return;
  const size_t hash = HashKey(k);
  if (FValues.Find(k, hash)) return;
  std::string t = LocalizeDecimal(aKey, "", trim_view(aText));
  if (t.empty()) return;
  FValues.Add(k, hash, TValue(std::move(t)));
}

void TBase_Object::Set_Value(std::string_view aName, TValue aValue) {
  StoreValue(aName, fClass->xmlName.empty() ? nullptr : fClass->FindProp(aName), std::move(aValue));
}

void TBase_Object::StoreValue(std::string_view aName, const TPropDecl* d, TValue aValue) {
  if (d) aValue = d->XMLConvertValue(std::move(aValue));
  // A declaration holds the key forms of its name; they equal those of aName when it is ASCII.
  if (d && IsAscii(aName) && !d->LowerPropName().empty()) {
    const bool alias = d->KeyDiffersFromName() && (aValue.IsText() || aValue.IsDateTime());
    TValue copy = alias ? aValue.Clone() : TValue();
    FValues.Put(d->LowerPropKey(), std::move(aValue));
    if (alias) FValues.Put(d->KeyPropKey(), std::move(copy));
    return;
  }
  const std::string lowerName = lower(aName);
  const std::string a = key(aName);
  bool alias = !a.empty() && !same(a, aName) && (aValue.IsText() || aValue.IsDateTime());
  TValue copy = alias ? aValue.Clone() : TValue();
  FValues.Put(lowerName, std::move(aValue));
  if (alias) FValues.Put(a, std::move(copy));
}

std::string TBase_Object::GetValueBase(std::string_view aValueName) const {
  if (fClass->xmlName.empty()) return {};
  const TPropDecl* d = fClass->FindProp(aValueName);
  return d ? d->Name() : std::string();
}

// The keys Get_Value tries for one name, worked out once: the same few names are asked of
// every node of a search through the tree, and building their forms cost more than the probes.
struct TNameProbe {
  std::string key;
  size_t hash;
  // The key as the pool holds it; a key the pool does not hold is in no store. Looked up again
  // only when the pool has grown since.
  mutable const TStoreKey* interned = nullptr;
  mutable size_t poolSeen = 0;

  const TStoreKey* Interned() const {
    if (!interned) {
      const size_t count = InternedKeyCount();
      if (poolSeen != count) {
        interned = FindInternedKey(key);
        poolSeen = count;
      }
    }
    return interned;
  }
};

struct TNameForms {
  std::vector<TNameProbe> probes;  // the name's own forms, distinct, in the order tried
  std::string suffix;              // "_" + key(name); empty when the key is
  // Whether some key of the pool ends with the suffix, as far as the pool was looked through.
  bool suffixInPool = false;
  size_t poolChecked = 0;
  // The forms of the declared base name, per node class, without those already tried.
  std::unordered_map<const TNodeClass*, std::vector<TNameProbe>> bases;
  // Every key of the pool that a node of any class could answer the name with (own forms,
  // declared base names, ending with the suffix), sorted by id; looked through up to
  // matchingChecked, for the classes of matchingGeneration.
  std::vector<uint32_t> matching;
  size_t matchingChecked = 0;
  uint64_t matchingGeneration = ~uint64_t{0};
  std::vector<std::string> anyBase;  // the base-name forms of every class declaring the name
};

namespace {

struct TStringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

void AddProbe(std::vector<TNameProbe>& to, const std::vector<TNameProbe>* before, std::string k) {
  if (k.empty()) return;
  auto seen = [&](const std::vector<TNameProbe>& list) {
    for (const TNameProbe& p : list)
      if (p.key == k) return true;
    return false;
  };
  if (seen(to) || (before && seen(*before))) return;
  const size_t hash = HashKey(k);
  to.push_back({std::move(k), hash});
}

// Counts the times the forms below were all forgotten; a search holding one name's forms asks
// for them anew when it changed.
uint64_t& FormsEpoch() {
  thread_local uint64_t epoch = 0;
  return epoch;
}

TNameForms& FormsOf(std::string_view aName) {
  // Names come from the program and its report template; the bound only guards odd callers.
  thread_local std::unordered_map<std::string, TNameForms, TStringHash, std::equal_to<>> cache;
  // A search through the tree asks every node for the same name in a row.
  thread_local std::pair<const std::string, TNameForms>* last = nullptr;
  if (last && last->first == aName) return last->second;
  // The callers' names mostly stay where they are (literals, a report's field names): a slot
  // per address finds them without hashing; the text is still compared.
  using TEntry = std::pair<const std::string, TNameForms>;
  thread_local std::array<TEntry*, 256> byAddress{};
  const auto address = reinterpret_cast<std::uintptr_t>(aName.data());
  TEntry*& slot = byAddress[(address >> 3 ^ address >> 11) % byAddress.size()];
  if (slot && slot->first == aName) {
    last = slot;
    return slot->second;
  }
  auto it = cache.find(aName);
  if (it != cache.end()) {
    last = slot = &*it;
    return it->second;
  }
  if (cache.size() >= 4096) {
    ++FormsEpoch();
    cache.clear();
    last = nullptr;
    byAddress.fill(nullptr);
  }
  TNameForms forms;
  const std::string k1 = lower(trim_view(aName));
  if (!k1.empty()) {
    std::string k2 = key(aName);
    AddProbe(forms.probes, nullptr, k1);
    AddProbe(forms.probes, nullptr, k2);
    AddProbe(forms.probes, nullptr, key(local_view(aName)));
    if (!k2.empty()) forms.suffix.append("_").append(k2);
  }
  it = cache.emplace(std::string(aName), std::move(forms)).first;
  last = slot = &*it;
  return it->second;
}

// The suffix search reads every key of a small store; most names end no key at all.
bool SuffixMayMatch(TNameForms& forms) {
  if (forms.suffixInPool) return true;
  const size_t count = InternedKeyCount();
  if (forms.poolChecked < count) {
    forms.suffixInPool = AnyInternedKeyEndsWith(forms.suffix, forms.poolChecked, count);
    forms.poolChecked = count;
  }
  return forms.suffixInPool;
}

// A name that many keys can answer (say one ending in a common word) is cheaper to search for
// than to rule out.
constexpr size_t kMatchingLimit = 32;

// The keys that could answer the name anywhere; null when there are too many to be of use.
const std::vector<uint32_t>* MatchingKeys(TNameForms& forms, std::string_view aName) {
  const uint64_t generation = TNodeClass::Generation();
  if (forms.matchingGeneration != generation) {
    forms.matchingGeneration = generation;
    forms.matching.clear();
    forms.matchingChecked = 0;
    forms.anyBase.clear();
    if (!forms.probes.empty()) {
      for (const TNodeClass* c : TNodeClass::All()) {
        if (c->xmlName.empty()) continue;
        const TPropDecl* d = c->FindProp(aName);
        if (!d) continue;
        const std::string B = trim(d->Name());
        if (B.empty()) continue;
        for (std::string k : {lower(B), key(B), key(local_view(B))})
          if (!k.empty() &&
              std::find(forms.anyBase.begin(), forms.anyBase.end(), k) == forms.anyBase.end())
            forms.anyBase.push_back(std::move(k));
      }
    }
  }
  const size_t count = InternedKeyCount();
  if (forms.matchingChecked < count && !forms.probes.empty()) {
    VisitInternedKeys(forms.matchingChecked, count, [&](const TStoreKey& k) {
      const std::string& t = k.text;
      bool match = !forms.suffix.empty() && t.size() >= forms.suffix.size() &&
                   std::string_view(t).substr(t.size() - forms.suffix.size()) == forms.suffix;
      for (size_t i = 0; !match && i < forms.probes.size(); ++i)
        match = forms.probes[i].hash == k.hash && forms.probes[i].key == t;
      for (size_t i = 0; !match && i < forms.anyBase.size(); ++i) match = forms.anyBase[i] == t;
      if (match) forms.matching.push_back(k.id);  // ids grow with the pool: stays sorted
    });
  }
  forms.matchingChecked = std::max(forms.matchingChecked, count);
  return forms.matching.size() <= kMatchingLimit ? &forms.matching : nullptr;
}

const std::vector<TNameProbe>& BaseProbes(TNameForms& forms, const TBase_Object& node,
                                          std::string_view aName) {
  const TNodeClass* c = &node.Class();
  auto it = forms.bases.find(c);
  if (it != forms.bases.end()) return it->second;
  std::vector<TNameProbe> probes;
  const std::string B = trim(node.GetValueBase(aName));
  if (!B.empty()) {
    AddProbe(probes, &forms.probes, lower(B));
    AddProbe(probes, &forms.probes, key(B));
    AddProbe(probes, &forms.probes, key(local_view(B)));
  }
  return forms.bases.emplace(c, std::move(probes)).first->second;
}

}  // namespace

const TValue& TBase_Object::Get_Value(std::string_view aName) const {
  return OwnValue(FormsOf(aName), aName);
}

const TValue& TBase_Object::OwnValue(TNameForms& forms, std::string_view aName) const {
  if (forms.probes.empty()) return TValue::EmptyValue();
  for (const TNameProbe& p : forms.probes)
    if (const TStoreKey* k = p.Interned())
      if (const TValue* v = FValues.FindOwn(k)) return *v;
  for (const TNameProbe& p : BaseProbes(forms, *this, aName))
    if (const TStoreKey* k = p.Interned())
      if (const TValue* v = FValues.FindOwn(k)) return *v;
  if (!forms.suffix.empty() && SuffixMayMatch(forms)) {
    if (const TValue* v = FValues.FindSuffixOwn(forms.suffix)) return *v;
  }
  return TValue::EmptyValue();
}

TValue TBase_Object::GetValues(std::string_view VarName) const {
  if (fClass->hooks.getValues) return fClass->hooks.getValues(*this, VarName);
  return InheritedGetValues(VarName);
}

namespace {

// Whether a sorted list of key ids holds one of the matching ids.
bool HoldsAny(const std::vector<uint32_t>& ids, const std::vector<uint32_t>& matching) {
  for (uint32_t id : matching)
    if (std::binary_search(ids.begin(), ids.end(), id)) return true;
  return false;
}

}  // namespace

struct TBase_Object::TSubtreeKeys {
  uint64_t changeCount = 0;   // StoreChangeCount() when worked out
  bool opaque = false;        // a node of the subtree answers lookups with its own code
  std::vector<uint32_t> ids;  // the ids of every key of every store in the subtree, sorted
  // The same for the items of each node list of the node's own store, so that a search can
  // pass a list of a thousand lines with one look.
  struct TList {
    const TNodeList* list;
    bool opaque;
    std::vector<uint32_t> ids;
  };
  std::vector<TList> lists;
};

const TBase_Object::TSubtreeKeys& TBase_Object::SubtreeKeys() const {
  // A node read from a missing element holds nothing; half the nodes of an invoice are such.
  if (FValues.size() == 0 && !fClass->hooks.getValues) {
    static const TSubtreeKeys none;
    return none;
  }
  const uint64_t now = StoreChangeCount();
  if (fSubtreeKeys && fSubtreeKeys->changeCount == now) return *fSubtreeKeys;
  auto keys = std::make_unique<TSubtreeKeys>();
  keys->changeCount = now;
  keys->opaque = fClass->hooks.getValues != nullptr;
  // The nodes below first: their own work uses the same marks.
  std::vector<const TSubtreeKeys*> below;
  struct TListItems {
    const TNodeList* list;
    size_t begin, end;  // its items in below
  };
  std::vector<TListItems> lists;
  for (uint32_t i : FValues.Nested()) {
    const TValue& v = (FValues.begin() + i)->value;
    if (const TBase_Object* node = v.AsNode()) {
      below.push_back(&node->SubtreeKeys());
    } else if (const TNodeList* list = v.AsNodeList()) {
      const size_t begin = below.size();
      for (const auto& item : *list)
        if (item) below.push_back(&item->SubtreeKeys());
      lists.push_back({list, begin, below.size()});
    }
  }
  // Marks per key id, told apart by a stamp, so that nothing has to be cleared between sets.
  thread_local std::vector<uint32_t> marks;
  thread_local uint32_t stamp = 0;
  const size_t count = InternedKeyCount();
  if (marks.size() < count) marks.resize(count, 0);
  auto fresh = [&] {
    if (++stamp == 0) {
      std::fill(marks.begin(), marks.end(), 0);
      stamp = 1;
    }
  };
  auto add = [&](std::vector<uint32_t>& ids, uint32_t id) {
    if (marks[id] == stamp) return;
    marks[id] = stamp;
    ids.push_back(id);
  };
  for (const TListItems& items : lists) {
    TSubtreeKeys::TList& list =
        keys->lists.emplace_back(TSubtreeKeys::TList{items.list, false, {}});
    fresh();
    for (size_t b = items.begin; b < items.end; ++b) {
      list.opaque |= below[b]->opaque;
      for (uint32_t id : below[b]->ids) add(list.ids, id);
    }
    std::sort(list.ids.begin(), list.ids.end());
    list.ids.shrink_to_fit();
  }
  fresh();
  for (const auto& e : FValues) add(keys->ids, e.k->id);
  for (const TSubtreeKeys* b : below) {
    keys->opaque |= b->opaque;
    for (uint32_t id : b->ids) add(keys->ids, id);
  }
  std::sort(keys->ids.begin(), keys->ids.end());
  keys->ids.shrink_to_fit();
  fSubtreeKeys = std::move(keys);
  return *fSubtreeKeys;
}

bool TBase_Object::MayHold(const std::vector<uint32_t>& matching) const {
  const TSubtreeKeys& keys = SubtreeKeys();
  return keys.opaque || HoldsAny(keys.ids, matching);
}

bool TBase_Object::ListMayHold(const TNodeList* list, const std::vector<uint32_t>& matching) const {
  for (const TSubtreeKeys::TList& l : SubtreeKeys().lists)
    if (l.list == list) return l.opaque || HoldsAny(l.ids, matching);
  return true;
}

TValue TBase_Object::InheritedGetValues(std::string_view VarName) const {
  return SearchValues(FormsOf(VarName), VarName);
}

TValue TBase_Object::SearchValues(TNameForms& nameForms, std::string_view VarName) const {
  // The name's forms hold until they are all forgotten, which only a search for other names
  // can cause (a class's own lookup below): then they are asked for anew.
  TNameForms* forms = &nameForms;
  uint64_t epoch = FormsEpoch();
  auto current = [&]() -> TNameForms& {
    if (FormsEpoch() != epoch) {
      forms = &FormsOf(VarName);
      epoch = FormsEpoch();
    }
    return *forms;
  };
  // A subtree without any key that could answer the name gives the empty text at once, as
  // the search through it would.
  if (const std::vector<uint32_t>* matching = MatchingKeys(*forms, VarName))
    if (!MayHold(*matching)) return TValue(std::string());
  TValue result{std::string()};
  const TValue& v = OwnValue(*forms, VarName);
  if (!v.IsEmpty()) {
    if (const TStringList* lines = v.AsStringList()) return TValue(StringListText(*lines));
    if (TBase_Object* node = v.AsNode()) return node->GetValues(VarName);
    if (v.IsText()) {
      // Only a point decimal can change, and only it needs the declared name.
      const std::string& t = v.AsText();
      if (!IsPointDecimal(trim_view(t))) return TValue(trim(t));
      return TValue(LocalizeDecimal(VarName, GetValueBase(VarName), t));
    }
    if (!v.IsNodeList()) return v.Clone();
  }
  // A node answers as its GetValues would: by its class's own lookup where it has one.
  auto search = [&](const TBase_Object& node) {
    return node.fClass->hooks.getValues ? node.GetValues(VarName)
                                        : node.SearchValues(current(), VarName);
  };
  for (uint32_t i : FValues.Nested()) {
    const TValue& value = (FValues.begin() + i)->value;
    if (TBase_Object* node = value.AsNode()) {
      if (node->fClass->hooks.line) continue;
      // A child that cannot hold the name answers the empty text, as its search would; told
      // here, without the search. (A child with a lookup of its own always may hold it.)
      if (const std::vector<uint32_t>* keys = MatchingKeys(current(), VarName);
          keys && !node->MayHold(*keys)) {
        if (!result.IsText() || !result.AsText().empty()) result = TValue(std::string());
        continue;
      }
      result = search(*node);
      if (result.HasText()) return result;
    } else if (const TNodeList* list = value.AsNodeList()) {
      // No item could answer: each would give the empty text. (The keys are asked for anew:
      // the searches before may have changed what they are.)
      if (!list->empty() && (*list)[0] && (*list)[0]->fClass->hooks.line) continue;
      const std::vector<uint32_t>* keys = MatchingKeys(current(), VarName);
      if (keys && !ListMayHold(list, *keys)) continue;
      for (const auto& item : *list) {
        if (!item) continue;
        result = search(*item);
        if (result.HasText()) return result;
      }
    }
  }
  return result;
}

namespace {

void PrefetchNode(const TBase_Object* node) {
  __builtin_prefetch(node);
  __builtin_prefetch(reinterpret_cast<const char*>(node) + 64);
}

template <typename F>
void ForEachChildNode(const TBase_Object* node, F&& f) {
  const TValueStore& values = node->Values();
  for (uint32_t i : values.Nested())
    if (const TBase_Object* child = (values.begin() + i)->value.AsNode()) f(child);
}

}  // namespace

void PrefetchAhead(const TNodeList& list, size_t i) {
  // A fetch from memory takes about as long as the work on one item: each stage is an item or
  // two ahead of the next.
  auto at = [&list](size_t k) -> const TBase_Object* {
    return k < list.size() ? list[k].get() : nullptr;
  };
  if (const TBase_Object* node = at(i + 6)) PrefetchNode(node);
  if (const TBase_Object* node = at(i + 4)) node->Values().Prefetch();
  if (const TBase_Object* node = at(i + 3)) ForEachChildNode(node, PrefetchNode);
  if (const TBase_Object* node = at(i + 1))
    ForEachChildNode(node, [](const TBase_Object* child) { child->Values().Prefetch(); });
}

void TBase_Object::CollectValues(std::vector<std::string>* aRows, std::string_view aPrefix) const {
  if (!aRows) return;
  CollectValues(
      [aRows](std::string_view path, std::string_view value) {
        std::string row;
        row.reserve(path.size() + 1 + value.size());
        row.append(path).append("=").append(value);
        aRows->push_back(std::move(row));
      },
      aPrefix);
}

// What a walk of CollectValues carries along: the path of the current entry (the prefix on
// entry to a node and again on return; each row extends it in place), and the filter's answers
// by key id (-1: not asked yet).
struct TBase_Object::TWalk {
  const TKeyedVisitor& visit;
  const TKeyFilter* wanted;
  const TListWatch* watch;
  std::string path;
  std::vector<int8_t> answers;

  bool Wants(const TStoreKey& key) {
    if (!wanted) return true;
    if (key.id >= answers.size())
      answers.resize(std::max<size_t>(key.id + 1, 2 * answers.size()), -1);
    int8_t& a = answers[key.id];
    if (a < 0) a = (*wanted)(key) ? 1 : 0;
    return a != 0;
  }
};

void TBase_Object::CollectValues(const TValueVisitor& aVisit, std::string_view aPrefix) const {
  const TKeyedVisitor visit = [&aVisit](const TStoreKey&, std::string_view p, std::string_view v) {
    aVisit(p, v);
  };
  TWalk walk{visit, nullptr, nullptr, std::string(aPrefix), {}};
  CollectInto(walk);
}

void TBase_Object::CollectValues(const TValueVisitor& aVisit, std::string_view aPrefix,
                                 const TKeyFilter& aWanted) const {
  const TKeyedVisitor visit = [&aVisit](const TStoreKey&, std::string_view p, std::string_view v) {
    aVisit(p, v);
  };
  TWalk walk{visit, &aWanted, nullptr, std::string(aPrefix), {}};
  CollectInto(walk);
}

void TBase_Object::CollectValues(const TKeyedVisitor& aVisit, std::string_view aPrefix,
                                 const TKeyFilter& aWanted) const {
  TWalk walk{aVisit, &aWanted, nullptr, std::string(aPrefix), {}};
  CollectInto(walk);
}

void TBase_Object::CollectValues(const TKeyedVisitor& aVisit, std::string_view aPrefix,
                                 const TKeyFilter& aWanted, const TListWatch& aWatch) const {
  TWalk walk{aVisit, &aWanted, &aWatch, std::string(aPrefix), {}};
  CollectInto(walk);
}

void TBase_Object::CollectInto(TWalk& walk) const {
  std::string& path = walk.path;
  const size_t prefix = path.size();
  for (const auto& e : FValues) {
    const TValue& v = e.value;
    if (!v.IsNode() && !v.IsNodeList() && !walk.Wants(*e.k)) continue;
    path.resize(prefix);
    if (prefix) path += '.';
    path += e.key();
    if (TBase_Object* node = v.AsNode()) {
      node->CollectInto(walk);
    } else if (const TNodeList* list = v.AsNodeList()) {
      const size_t listPath = path.size();
      const bool watched = walk.watch && walk.watch->list == list && walk.watch->passed;
      for (size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i]) {
          path.resize(listPath);
          path += '[' + std::to_string(i + 1) + ']';
          (*list)[i]->CollectInto(walk);
        }
        if (watched) walk.watch->passed(i);
      }
    } else if (const TStringList* lines = v.AsStringList()) {
      walk.visit(*e.k, path, trim_view(StringListText(*lines)));
    } else if (v.IsText()) {
      // Only a point decimal can change; every other text is handed over as it stands.
      std::string_view t = trim_view(v.AsText());
      if (IsPointDecimal(t))
        walk.visit(*e.k, path, LocalizeDecimal(path, e.key(), t));
      else if (!t.empty())
        walk.visit(*e.k, path, t);
    } else if (!v.IsEmpty()) {
      std::string t = LocalizeDecimal(path, e.key(), trim_view(v.Text()));
      if (!t.empty()) walk.visit(*e.k, path, t);
    }
  }
  path.resize(prefix);
}

}  // namespace kolibra
