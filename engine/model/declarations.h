// Class-level declarations that map node classes to XML: the element name, the class number
// and the ordered property declarations, plus the reading recipe of each class.
#pragma once

#include <pugixml.hpp>

#include <atomic>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "model/value.h"

namespace kolibra {

class TBase_Object;
struct TNodeClass;

// Applies the naming rule: names beginning with "rsm:", "cac:", "cbc:" or "ubl:" stay as they
// are, every other name gets the prefix "ram:".
std::string EffectiveXmlName(std::string_view declared);

// A writer of invoice files; the model needs the document currency of it.
class IERechnung_Filer;
class ITwZugFerd_Writer {
 public:
  virtual ~ITwZugFerd_Writer() = default;
  virtual std::string GetCurrencyCode() const = 0;
};

// A value handed to the writer side: text, date-time, floating-point number or boolean.
using TWriteValue = std::variant<std::monostate, std::string, TDateTime, double, bool>;

// Programming errors of a writer (a value of the wrong kind).
class EAssertionFailed : public std::logic_error {
 public:
  explicit EAssertionFailed(const std::string& message)
      : std::logic_error(message + " (engine/model/declarations)"), message_(message) {}
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

enum class TPropKind {
  Plain,     // XmlNodePropAttribute
  Def,       // XmlNodePropDefAttribute
  Unit,      // XmlNodePropUnitAttribute
  Date,      // XmlNodePropDateAttribute
  Betrag,    // XmlNodePropBetragAttribute
  Currency,  // XmlNodePropCurrencyAttribute
  Boolean,   // XmlNodePropBooleanAttribute
};

struct TStoreKey;

// A key text's entry in the key pool, looked up on first use and kept.
class TLazyKey {
 public:
  TLazyKey() = default;
  TLazyKey(const TLazyKey& o) : key_(o.key_.load(std::memory_order_relaxed)) {}
  TLazyKey& operator=(const TLazyKey& o) {
    key_.store(o.key_.load(std::memory_order_relaxed), std::memory_order_relaxed);
    return *this;
  }
  const TStoreKey* Get(const std::string& text) const;

 private:
  mutable std::atomic<const TStoreKey*> key_{nullptr};
};

// One property declaration.
class TPropDecl {
 public:
  TPropDecl(TPropKind kind, std::string_view propName, std::string_view name,
            std::string_view arg1 = {}, std::string_view arg2 = {});

  TPropKind Kind() const { return kind_; }
  const std::string& PropName() const { return prop_name_; }
  const std::string& Name() const { return name_; }  // effective XML element name
  // Key forms of the names, worked out once: lower(PropName), key(PropName), key(Name).
  const std::string& LowerPropName() const { return lower_prop_; }
  const std::string& KeyPropName() const { return key_prop_; }
  const std::string& KeyName() const { return key_name_; }
  // The pool's entries of LowerPropName() and KeyPropName() (neither may be empty), and whether
  // the key form differs from the name (ignoring case), so that a value is stored under both.
  const TStoreKey* LowerPropKey() const { return lower_key_.Get(lower_prop_); }
  const TStoreKey* KeyPropKey() const { return key_key_.Get(key_prop_); }
  const TStoreKey* KeyNameKey() const { return key_name_key_.Get(key_name_); }  // see KeyName()
  bool KeyDiffersFromName() const { return key_differs_; }
  const std::string& AttrName() const { return arg1_; }
  const std::string& AttrValue() const { return arg2_; }
  const std::string& UnitCodePropName() const { return arg1_; }
  const std::string& DefaultUnitCode() const { return arg2_; }
  bool IsOwnerProp() const { return kind_ == TPropKind::Unit; }

  // Reading side: dates become date-time values; every other kind is the identity.
  TValue XMLConvertValue(TValue v) const;
  // Writing side: the text written for a value.
  std::string ConvertValue(const TWriteValue& v) const;
  void WriteValue(pugi::xml_node parent, const TWriteValue& v,
                  const ITwZugFerd_Writer* writer) const;
  void WriteOwnerValue(pugi::xml_node parent, const TBase_Object& owner, const TWriteValue& v,
                       const ITwZugFerd_Writer* writer) const;

 private:
  TPropKind kind_;
  std::string prop_name_;
  std::string name_;
  std::string lower_prop_, key_prop_, key_name_;
  TLazyKey lower_key_, key_key_, key_name_key_;
  bool key_differs_;
  std::string arg1_, arg2_;
};

inline TPropDecl Prop(std::string_view key, std::string_view elem) {
  return TPropDecl(TPropKind::Plain, key, elem);
}
inline TPropDecl DefProp(std::string_view key, std::string_view elem, std::string_view attr,
                         std::string_view value) {
  return TPropDecl(TPropKind::Def, key, elem, attr, value);
}
inline TPropDecl UnitProp(std::string_view key, std::string_view elem, std::string_view unitKey,
                          std::string_view defaultUnit) {
  return TPropDecl(TPropKind::Unit, key, elem, unitKey, defaultUnit);
}
inline TPropDecl DateProp(std::string_view key, std::string_view elem) {
  return TPropDecl(TPropKind::Date, key, elem);
}
inline TPropDecl BetragProp(std::string_view key, std::string_view elem) {
  return TPropDecl(TPropKind::Betrag, key, elem);
}
inline TPropDecl CurrencyProp(std::string_view key, std::string_view elem) {
  return TPropDecl(TPropKind::Currency, key, elem);
}
inline TPropDecl BoolProp(std::string_view key, std::string_view elem) {
  return TPropDecl(TPropKind::Boolean, key, elem);
}

// Code of a class where the declarations alone do not say what it reads.
using TDeriveFn = void (*)(TBase_Object& self, pugi::xml_node own);

// One step of a class's reading constructor, run in order once the own element is found.
struct TReadStep {
  enum class Kind { Value, Node, List, Derive };
  Kind kind;
  std::string key;                  // value key, or key of the child node or list
  const TNodeClass* cls = nullptr;  // class of the child node or list entries
  TDeriveFn derive = nullptr;
  // The class's declaration of the key (none for a derive step), found when the class is made.
  const TPropDecl* decl = nullptr;
};

inline TReadStep Read(std::string_view key) {
  return {TReadStep::Kind::Value, std::string(key)};
}
inline TReadStep Node(std::string_view key, const TNodeClass& cls) {
  return {TReadStep::Kind::Node, std::string(key), &cls};
}
inline TReadStep List(std::string_view key, const TNodeClass& cls) {
  return {TReadStep::Kind::List, std::string(key), &cls};
}
inline TReadStep Derive(TDeriveFn fn) {
  return {TReadStep::Kind::Derive, {}, nullptr, fn};
}

// Class-specific overrides of the node's virtual operations.
using TGetValuesFn = TValue (*)(const TBase_Object& self, std::string_view name);
using TSaveToFn = void (*)(const TBase_Object& self, pugi::xml_node parent,
                           const ITwZugFerd_Writer* writer);

struct TNodeClassHooks {
  bool root = false;  // the element handed in is the own element, read deep
  // The element handed in is the own element, read flat: entries built by the list rule whose
  // element may hold children of the same name (a sub-line inside a sub-line).
  bool ownElement = false;
  // A node of the class is an invoice line: a search for a value (GetValues) that meets it
  // below its start passes it by, so that the invoice or a line never answers with a value of
  // one of its lines.
  bool line = false;
  TGetValuesFn getValues = nullptr;
  TSaveToFn saveTo = nullptr;
};

// A node class: its XmlNodeAttribute, DefaultIdAttribute, own property declarations in
// declaration order, and the reading recipe of its constructor.
struct TNodeClass {
  TNodeClass(std::string_view className, std::string_view xmlName, int defaultId,
             std::initializer_list<TPropDecl> props, std::initializer_list<TReadStep> reading,
             TNodeClassHooks hooks = {});
  ~TNodeClass();
  TNodeClass(const TNodeClass&) = delete;
  TNodeClass& operator=(const TNodeClass&) = delete;

  // Every class that exists at the moment, and a count that changes whenever a class comes
  // or goes.
  static std::vector<const TNodeClass*> All();
  static uint64_t Generation();

  std::string className;  // "T_Party", for messages and tests
  std::string xmlName;    // effective element name; empty when the class declares none
  std::string localName;  // san(local(xmlName))
  int defaultId;
  // Fixed once the class is made: the reading steps point at declarations in props.
  std::vector<TPropDecl> props;
  std::vector<TReadStep> reading;
  TNodeClassHooks hooks;
  // The most values a node of this class has held so far: room reserved for the next one.
  mutable std::atomic<uint32_t> sizeHint{0};

  // The first own declaration whose PropName is same() as name, or nullptr.
  const TPropDecl* FindProp(std::string_view name) const;
  const std::string& GetXmlNodeName() const { return xmlName; }

 private:
  struct NoCaseHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const;
  };
  struct NoCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  // PropName, ASCII case ignored -> first declaration
  std::unordered_map<std::string, size_t, NoCaseHash, NoCaseEqual> by_prop_;
};

// The plain node, without declarations.
extern const TNodeClass TBase_Object_Class;

}  // namespace kolibra
