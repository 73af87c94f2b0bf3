// Walks a node tree by the exact keys the nodes store, as the report and the validation do.
#pragma once

#include <string>
#include <string_view>

#include "model/base_object.h"
#include "model/text.h"

namespace kolibra::test {

// The value at a path such as "AccountingSupplierParty.Party.PartyName.Name" or
// "InvoiceLines[2].Price.Rabatt" (list positions count from 1); nullptr when a step is missing.
// Every step must be a stored key: no lookup fall-backs.
inline const TValue* ValueAt(const TBase_Object& root, std::string_view path) {
  const TBase_Object* node = &root;
  while (true) {
    size_t dot = path.find('.');
    std::string_view step = path.substr(0, dot);
    size_t index = 0;
    if (size_t open = step.find('['); open != std::string_view::npos) {
      index = std::stoul(std::string(step.substr(open + 1)));
      step = step.substr(0, open);
    }
    const TValue* v = node->Values().Find(ascii_lower(step));
    if (v && index > 0) {
      const TNodeList* list = v->AsNodeList();
      if (!list || index > list->size()) return nullptr;
      if (dot == std::string_view::npos) return nullptr;  // a list entry is no value
      node = (*list)[index - 1].get();
    } else if (dot == std::string_view::npos) {
      return v;
    } else {
      if (!v || !v->AsNode()) return nullptr;
      node = v->AsNode();
    }
    path.remove_prefix(dot + 1);
  }
}

// The text at a path, or "<fehlt>" when nothing is stored there.
inline std::string TextAt(const TBase_Object& root, std::string_view path) {
  const TValue* v = ValueAt(root, path);
  return v ? v->Text() : "<fehlt>";
}

inline const TBase_Object* NodeAt(const TBase_Object& root, std::string_view path) {
  const TValue* v = ValueAt(root, path);
  return v ? v->AsNode() : nullptr;
}

inline size_t ListSize(const TBase_Object& root, std::string_view path) {
  const TValue* v = ValueAt(root, path);
  return v && v->AsNodeList() ? v->AsNodeList()->size() : 0;
}

}  // namespace kolibra::test
