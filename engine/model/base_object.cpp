#include "model/base_object.h"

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

}  // namespace xml

TBase_Object::TBase_Object(const TNodeClass& cls) : fClass(&cls), FId(cls.defaultId) {}

TBase_Object::~TBase_Object() = default;

std::unique_ptr<TBase_Object> TBase_Object::Create(const TNodeClass& cls) {
  return std::make_unique<TBase_Object>(cls);
}

std::unique_ptr<TBase_Object> TBase_Object::CreateRead(const TNodeClass& cls,
                                                       pugi::xml_node aNode) {
  auto node = std::make_unique<TBase_Object>(cls);
  node->RunReading(aNode);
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

void TBase_Object::RunReading(pugi::xml_node aNode) {
  const bool given = fClass->hooks.root || fClass->hooks.ownElement;
  ReadOwnElement(given ? aNode : FindOwnNode(aNode));
}

void TBase_Object::ReadOwnElement(pugi::xml_node E) {
  if (!E) return;
  FValues.Reserve(fClass->sizeHint.load(std::memory_order_relaxed));
  ReadNodeValues(E, "", fClass->hooks.root, false);
  for (const TReadStep& step : fClass->reading) {
    switch (step.kind) {
      case TReadStep::Kind::Value:
        ReadProp(E, step.key);
        break;
      case TReadStep::Kind::Node:
        Set_Value(step.key, CreateRead(*step.cls, E));
        break;
      case TReadStep::Kind::List: {
        auto list = ReadList(*step.cls, E);
        if (!list->empty()) Set_Value(step.key, std::move(list));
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

void TBase_Object::ReadNodeValues(pugi::xml_node E, std::string_view P, bool deep, bool shallow) {
  if (!E) return;
  // Every name read here ends up in a lower-case key, so the path is built in lower case.
  const std::string L = key(local_view(xml::NodeName(E)));
  if (L.empty()) return;
  const std::string F = P.empty() ? L : JoinKeys(P, L);

  if (E.first_attribute()) {
    for (const char* a : kReadAttributes) {
      std::string_view v = trim_view(xml::Attr(E, a));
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
    // The text is only worked out when one of its keys is new: a deep read meets the same
    // paths in every line.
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
    if (c.type() != pugi::node_pcdata) ReadNodeValues(c, F, deep, !deep);
}

pugi::xml_node TBase_Object::ReadProp(pugi::xml_node E, std::string_view P) {
  if (!E) return {};
  const TPropDecl* d = fClass->xmlName.empty() ? nullptr : fClass->FindProp(P);
  std::string X = d ? trim(d->Name()) : std::string();
  if (X.empty()) X = trim(P);
  if (X.empty()) return {};
  pugi::xml_node C = xml::FirstChildNamed(E, X);
  if (!C && !same(X, P)) C = xml::FirstChildNamed(E, P);
  if (!C) return {};
  std::string T = trim(xml::TextContent(C));
  if (!T.empty()) {
    std::string V = LocalizeDecimal(P, X, T);
    StoreValue(P, d, TValue(V));
    const bool declared = d && IsAscii(P) && d->Name() == X;
    AddKeyed(declared ? d->KeyPropName() : key(P), P, V);
    AddKeyed(declared ? d->KeyName() : key(X), X, V);
  }
  if (C.first_attribute()) {
    for (const char* a : kReadAttributes) {
      std::string_view v = trim_view(xml::Attr(C, a));
      if (v.empty()) continue;
      AddValue(std::string(P) + "_" + a, v);
      AddValue(X + "_" + a, v);
    }
  }
  return C;
}

void TBase_Object::AddValue(std::string_view aKey, std::string_view aText) {
  AddKeyed(key(aKey), aKey, aText);  // key() = lower(san()); a sanitized key is ASCII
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
  const bool precomputed = d && IsAscii(aName);
  std::string lowerOwn, keyOwn;
  if (!precomputed) {
    lowerOwn = lower(aName);
    keyOwn = key(aName);
  }
  std::string_view lowerName = precomputed ? std::string_view(d->LowerPropName()) : lowerOwn;
  std::string_view a = precomputed ? std::string_view(d->KeyPropName()) : keyOwn;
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

namespace {

// The keys Get_Value tries for one name, worked out once: the same few names are asked of
// every node of a search through the tree, and building their forms cost more than the probes.
struct TNameProbe {
  std::string key;
  size_t hash;
};

struct TNameForms {
  std::vector<TNameProbe> probes;  // the name's own forms, distinct, in the order tried
  std::string suffix;              // "_" + key(name); empty when the key is
  // Whether some key of the pool ends with the suffix, as far as the pool was looked through.
  bool suffixInPool = false;
  size_t poolChecked = 0;
  // The forms of the declared base name, per node class, without those already tried.
  std::unordered_map<const TNodeClass*, std::vector<TNameProbe>> bases;
};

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

TNameForms& FormsOf(std::string_view aName) {
  // Names come from the program and its report template; the bound only guards odd callers.
  thread_local std::unordered_map<std::string, TNameForms, TStringHash, std::equal_to<>> cache;
  // A search through the tree asks every node for the same name in a row.
  thread_local std::pair<const std::string, TNameForms>* last = nullptr;
  if (last && last->first == aName) return last->second;
  auto it = cache.find(aName);
  if (it != cache.end()) {
    last = &*it;
    return it->second;
  }
  if (cache.size() >= 4096) {
    cache.clear();
    last = nullptr;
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
  last = &*it;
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
  TNameForms& forms = FormsOf(aName);
  if (forms.probes.empty()) return TValue::EmptyValue();
  for (const TNameProbe& p : forms.probes)
    if (const TValue* v = FValues.Find(p.key, p.hash)) return *v;
  for (const TNameProbe& p : BaseProbes(forms, *this, aName))
    if (const TValue* v = FValues.Find(p.key, p.hash)) return *v;
  if (!forms.suffix.empty() && SuffixMayMatch(forms)) {
    if (const TValue* v = FValues.FindSuffix(forms.suffix)) return *v;
  }
  return TValue::EmptyValue();
}

TValue TBase_Object::GetValues(std::string_view VarName) const {
  if (fClass->hooks.getValues) return fClass->hooks.getValues(*this, VarName);
  return InheritedGetValues(VarName);
}

TValue TBase_Object::InheritedGetValues(std::string_view VarName) const {
  TValue result{std::string()};
  const TValue& v = Get_Value(VarName);
  if (!v.IsEmpty()) {
    if (const TStringList* lines = v.AsStringList()) return TValue(StringListText(*lines));
    if (TBase_Object* node = v.AsNode()) return node->GetValues(VarName);
    if (v.IsText()) return TValue(LocalizeDecimal(VarName, GetValueBase(VarName), v.AsText()));
    if (!v.IsNodeList()) return v.Clone();
  }
  for (const auto& e : FValues) {
    // Most entries hold texts; the kind is asked inline before anything else.
    if (e.value.IsNode()) {
      if (TBase_Object* node = e.value.AsNode()) {
        result = node->GetValues(VarName);
        if (result.HasText()) return result;
      }
    } else if (e.value.IsNodeList()) {
      const TNodeList* list = e.value.AsNodeList();
      if (!list) continue;
      for (const auto& item : *list) {
        if (!item) continue;
        result = item->GetValues(VarName);
        if (result.HasText()) return result;
      }
    }
  }
  return result;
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

void TBase_Object::CollectValues(const TValueVisitor& aVisit, std::string_view aPrefix) const {
  std::string path(aPrefix);
  CollectInto(aVisit, path, nullptr);
}

void TBase_Object::CollectValues(const TValueVisitor& aVisit, std::string_view aPrefix,
                                 const TKeyFilter& aWanted) const {
  std::string path(aPrefix);
  CollectInto(aVisit, path, &aWanted);
}

// path holds the prefix on entry and again on return; each row extends it in place.
void TBase_Object::CollectInto(const TValueVisitor& aVisit, std::string& path,
                               const TKeyFilter* aWanted) const {
  const size_t prefix = path.size();
  for (const auto& e : FValues) {
    const TValue& v = e.value;
    if (aWanted && !v.IsNode() && !v.IsNodeList() && !(*aWanted)(*e.k)) continue;
    path.resize(prefix);
    if (prefix) path += '.';
    path += e.key();
    if (TBase_Object* node = v.AsNode()) {
      node->CollectInto(aVisit, path, aWanted);
    } else if (const TNodeList* list = v.AsNodeList()) {
      const size_t listPath = path.size();
      for (size_t i = 0; i < list->size(); ++i) {
        if (!(*list)[i]) continue;
        path.resize(listPath);
        path += '[' + std::to_string(i + 1) + ']';
        (*list)[i]->CollectInto(aVisit, path, aWanted);
      }
    } else if (const TStringList* lines = v.AsStringList()) {
      aVisit(path, trim_view(StringListText(*lines)));
    } else if (v.IsText()) {
      // Only a point decimal can change; every other text is handed over as it stands.
      std::string_view t = trim_view(v.AsText());
      if (IsPointDecimal(t))
        aVisit(path, LocalizeDecimal(path, e.key(), t));
      else if (!t.empty())
        aVisit(path, t);
    } else if (!v.IsEmpty()) {
      std::string t = LocalizeDecimal(path, e.key(), trim_view(v.Text()));
      if (!t.empty()) aVisit(path, t);
    }
  }
  path.resize(prefix);
}

}  // namespace kolibra
