// The invoice node: one value store holding values, child nodes, node lists and string lists.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "model/declarations.h"
#include "model/value.h"
#include "model/value_store.h"

namespace kolibra {

struct TNameForms;  // the keys a name is looked for under

class TBase_Object {
 public:
  explicit TBase_Object(const TNodeClass& cls = TBase_Object_Class);
  virtual ~TBase_Object();
  TBase_Object(const TBase_Object&) = delete;
  TBase_Object& operator=(const TBase_Object&) = delete;

  // An empty node of the class.
  static std::unique_ptr<TBase_Object> Create(const TNodeClass& cls = TBase_Object_Class);
  // A node of the class read from aNode by the class's reading recipe (aNode may be empty).
  static std::unique_ptr<TBase_Object> CreateRead(const TNodeClass& cls, pugi::xml_node aNode);
  // A node of the class read from E itself as its own element, without looking for it below E
  // (for an element whose name differs from the class's element name).
  static std::unique_ptr<TBase_Object> CreateReadOwn(const TNodeClass& cls, pugi::xml_node E);

  const TNodeClass& Class() const { return *fClass; }
  int Id() const { return FId; }
  const std::string& FileName() const;
  void SetFileName(std::string name);

  // Lookup cascade; the empty value when nothing is found. Never throws.
  const TValue& Get_Value(std::string_view aName) const;
  // Convenience: the text form of Get_Value.
  std::string Get_Text(std::string_view aName) const { return Get_Value(aName).Text(); }
  void Set_Value(std::string_view aName, TValue aValue);
  // The XML element name declared for a value key, or empty.
  std::string GetValueBase(std::string_view aValueName) const;
  // The value as text or date-time, searching child nodes when it is not found here.
  TValue GetValues(std::string_view VarName) const;
  // The lookup of GetValues without a class's override.
  TValue InheritedGetValues(std::string_view VarName) const;
  // Appends rows path=value for the whole subtree.
  void CollectValues(std::vector<std::string>* aRows, std::string_view aPrefix) const;
  // The same rows handed over one at a time as path and value, without building row texts;
  // for callers that walk a big tree once (the texts are valid during the call only).
  using TValueVisitor = std::function<void(std::string_view path, std::string_view value)>;
  void CollectValues(const TValueVisitor& aVisit, std::string_view aPrefix) const;
  // The same, handing over only the values whose own key passes aWanted (child nodes and
  // lists are always walked); for callers that need a few kinds of values out of many. A walk
  // asks aWanted once per key: its answer must depend on the key alone.
  using TKeyFilter = std::function<bool(const TStoreKey& key)>;
  void CollectValues(const TValueVisitor& aVisit, std::string_view aPrefix,
                     const TKeyFilter& aWanted) const;
  // The same, handing over the value's own key with its path and value.
  using TKeyedVisitor =
      std::function<void(const TStoreKey& key, std::string_view path, std::string_view value)>;
  void CollectValues(const TKeyedVisitor& aVisit, std::string_view aPrefix,
                     const TKeyFilter& aWanted) const;
  // One list of the subtree whose items a caller wants to look at as the walk passes them: told
  // the index of each item (an empty place too) right after the item's rows, while its nodes
  // are still in the processor's cache.
  struct TListWatch {
    const TNodeList* list = nullptr;
    std::function<void(size_t index)> passed;
  };
  void CollectValues(const TKeyedVisitor& aVisit, std::string_view aPrefix,
                     const TKeyFilter& aWanted, const TListWatch& aWatch) const;
  const std::string& GetXmlNodeName() const { return fClass->xmlName; }

  // Code lists.
  bool IsValidEinheitCode(std::string_view aCode) const;
  std::string GetEinheitText(std::string_view aCode) const;
  static std::string GetTypeCodeName(std::string_view aCode);
  static std::string GetPaymentMeansName(std::string_view aCode);

  // Writer side.
  void SaveTo(pugi::xml_node aNode, const ITwZugFerd_Writer* aWriterIntf) const;
  void InheritedSaveTo(pugi::xml_node aNode, const ITwZugFerd_Writer* aWriterIntf) const;
  TBase_Object* AssignTo(const ITwZugFerd_Writer* aWriterIntf);
  static pugi::xml_node AddTextElement(pugi::xml_node parent, std::string_view text,
                                       std::string_view elementName);

  // Reading helpers used by the classes' reading recipes and hooks.
  pugi::xml_node FindOwnNode(pugi::xml_node aNode) const;
  void ReadNodeValues(pugi::xml_node E, std::string_view P, bool deep, bool shallow);
  pugi::xml_node ReadProp(pugi::xml_node E, std::string_view P);
  void AddValue(std::string_view aKey, std::string_view aText);
  // AddValue with its stored key k = key(aKey) already worked out.
  void AddKeyed(std::string_view k, std::string_view aKey, std::string_view aText);
  // Builds the owning list of children of E named like the class's element (document order).
  static std::unique_ptr<TNodeList> ReadList(const TNodeClass& cls, pugi::xml_node E);

  const TValueStore& Values() const { return FValues; }

 protected:
  virtual void DoAssign(const ITwZugFerd_Writer* aWriterIntf) {}

 private:
  class TChildren;
  void RunReading(pugi::xml_node aNode, const TChildren* aChildren = nullptr);
  static std::unique_ptr<TBase_Object> CreateReadIn(const TNodeClass& cls, pugi::xml_node aNode,
                                                    const TChildren& aChildren);
  pugi::xml_node FindOwnNodeIn(pugi::xml_node aNode, const TChildren& aChildren) const;
  // ReadProp looking through the children table of E where one is given, with the class's
  // declaration of P (null: none).
  pugi::xml_node ReadPropIn(const TChildren* aChildren, pugi::xml_node E, std::string_view P,
                            const TPropDecl* d);
  // ReadNodeValues from the empty path, with the keys of each path worked out once. depth is
  // 0 for the own element; what a deep read records below the direct children is listed with
  // the values, but lookups pass over it.
  void ReadPathValues(pugi::xml_node E, uint32_t parent, bool deep, bool shallow, unsigned depth);
  void ReadNodeValuesUncached(pugi::xml_node E, std::string_view P, bool deep, bool shallow);
  // AddKeyed with the key taken from the pool.
  void AddKeyed(const TStoreKey* k, std::string_view aKey, std::string_view aText);
  // AddKeyed for an interned key (null: none); numeric tells whether its name takes a
  // decimal comma.
  void AddInterned(const TStoreKey* k, bool numeric, std::string_view aText, bool listed = false);
  // AddInterned for a key just found missing; listed: a value that is not the node's own.
  void AddMissing(const TStoreKey* k, bool numeric, std::string_view aText, bool listed = false);
  struct TWalk;
  void CollectInto(TWalk& walk) const;
  // Get_Value and InheritedGetValues with the name's forms already looked up.
  const TValue& OwnValue(TNameForms& forms, std::string_view aName) const;
  TValue SearchValues(TNameForms& forms, std::string_view VarName) const;
  // Set_Value with the declaration of aName already looked up (nullptr: none).
  void StoreValue(std::string_view aName, const TPropDecl* d, TValue aValue);
  void ReadOwnElement(pugi::xml_node E);
  const std::unordered_map<std::string, std::string>& GetEinheitCodes() const;

  // The keys held anywhere in the subtree, worked out when first asked after a change of any
  // store; lets a search skip a subtree that cannot hold the name. Not for concurrent readers.
  struct TSubtreeKeys;
  const TSubtreeKeys& SubtreeKeys() const;
  // Whether the subtree holds one of the keys (ids, sorted) or answers by its own code.
  bool MayHold(const std::vector<uint32_t>& matching) const;
  // The same for the items of one node list of the own store.
  bool ListMayHold(const TNodeList* list, const std::vector<uint32_t>& matching) const;

  const TNodeClass* fClass;
  int FId;
  mutable std::unique_ptr<TSubtreeKeys> fSubtreeKeys;
  TValueStore FValues;
  mutable std::unique_ptr<std::unordered_map<std::string, std::string>> FEinheitCodes;
  std::unique_ptr<std::string> fFileName;  // only the root of a read file has one
};

// A hint for a walk through a list in order, called at item i: asks the processor to fetch the
// items a few places ahead, in stages (node, then its values, then its child nodes), each stage
// reading only what an earlier call fetched. Reads nothing a walk would not, changes nothing.
void PrefetchAhead(const TNodeList& list, size_t i);

// Numbers under amount, price, quantity and percentage keys carry a decimal comma.
std::string LocalizeDecimal(std::string_view aKey, std::string_view aName, std::string_view aText);
bool IsNumericKey(std::string_view aKey, std::string_view aName);
bool IsPointDecimal(std::string_view t);

// XML access as the model sees it.
namespace xml {
// Qualified name as written; "#text", "#cdata-section", "#comment" for those node kinds.
std::string_view NodeName(pugi::xml_node n);
// Concatenation of all descendant text; the data of a comment or PI node.
std::string TextContent(pugi::xml_node n);
// The first element child whose name is same() as name.
pugi::xml_node FirstChildNamed(pugi::xml_node parent, std::string_view name);
std::string_view Attr(pugi::xml_node n, const char* name);
}  // namespace xml

// The XML attributes the reads consider, in this order.
extern const char* const kReadAttributes[13];

}  // namespace kolibra
