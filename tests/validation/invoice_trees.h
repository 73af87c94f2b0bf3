// Small invoice trees built by hand, shaped like the trees the two syntaxes build, and helpers
// to change them and to read the findings.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/base_object.h"

namespace kolibra::test {

using NodePtr = std::unique_ptr<TBase_Object>;

// One entry of a node: a key with text, a date, a child node or a node list.
struct E {
  E(const char* k, const char* text) : key(k), value(std::string(text)) {}
  E(const char* k, TDateTime d) : key(k), value(d) {}
  E(const char* k, NodePtr n) : key(k), value(std::move(n)) {}
  E(const char* k, std::unique_ptr<TNodeList> l) : key(k), value(std::move(l)) {}
  std::string key;
  mutable TValue value;  // moved out when the node is built
};

NodePtr Node(std::initializer_list<E> entries);

template <class... T>
std::unique_ptr<TNodeList> List(T... nodes) {
  auto l = std::make_unique<TNodeList>();
  (l->push_back(std::move(nodes)), ...);
  return l;
}

TDateTime Date(int y, int m, int d);

// Invoices that pass every rule.
NodePtr CleanCiiInvoice();
NodePtr CleanUblInvoice();
NodePtr CiiLine(const char* number, const char* quantity, const char* unit, const char* price,
                const char* amount);
NodePtr UblLine(const char* number, const char* quantity, const char* unit, const char* price,
                const char* amount);

// The node at a dotted path of keys; "Key[2]" picks the second element of a list.
TBase_Object* At(TBase_Object& root, std::string_view path);
// Sets the last key of the path on the node the rest of the path leads to.
void Set(TBase_Object& root, std::string_view path, TValue value);
void Set(TBase_Object& root, std::string_view path, const char* text);
// Stores the empty value, which every lookup sees as missing.
void Remove(TBase_Object& root, std::string_view path);

// Runs the validation.
std::vector<std::string> Validate(const TBase_Object* root);
// "CODE|PFAD|WERT" of every finding but the summary, in row order.
std::vector<std::string> Brief(const std::vector<std::string>& rows);
std::vector<std::string> Codes(const std::vector<std::string>& rows);

}  // namespace kolibra::test
