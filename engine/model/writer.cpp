// Writer side of the node: a node written back as XML in declaration order.
#include "model/base_object.h"

namespace kolibra {

namespace {

// Date-time values are handed over as such; every other kind goes by its Text().
TWriteValue ToWriteValue(const TValue& v) {
  if (const TDateTime* d = v.AsDateTime()) return *d;
  return v.Text();
}

}  // namespace

pugi::xml_node TBase_Object::AddTextElement(pugi::xml_node parent, std::string_view text,
                                            std::string_view elementName) {
  pugi::xml_node e = parent.append_child(std::string(elementName).c_str());
  e.append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
  return e;
}

// A hook set on the node's class replaces the writing driven by the declarations entirely.
void TBase_Object::SaveTo(pugi::xml_node aNode, const ITwZugFerd_Writer* aWriterIntf) const {
  if (fClass->hooks.saveTo)
    fClass->hooks.saveTo(*this, aNode, aWriterIntf);
  else
    InheritedSaveTo(aNode, aWriterIntf);
}

void TBase_Object::InheritedSaveTo(pugi::xml_node aNode,
                                   const ITwZugFerd_Writer* aWriterIntf) const {
  // Nothing is written for a null target or for a class without an XML element name.
  if (!aNode || fClass->xmlName.empty()) return;
  // The element joins the parent only when it is complete: an assertion leaves no half.
  pugi::xml_document scratch;
  pugi::xml_node E = scratch.append_child(fClass->xmlName.c_str());
  // Properties are visited in declaration order; empty values write nothing, and nested nodes and
  // list items write themselves into E, with null items skipped.
  for (const TPropDecl& d : fClass->props) {
    const TValue& v = Get_Value(d.PropName());
    if (v.IsEmpty()) continue;
    if (TBase_Object* node = v.AsNode()) {
      node->SaveTo(E, aWriterIntf);
    } else if (const TNodeList* list = v.AsNodeList()) {
      for (const auto& item : *list)
        if (item) item->SaveTo(E, aWriterIntf);
    } else if (d.IsOwnerProp()) {
      d.WriteOwnerValue(E, *this, ToWriteValue(v), aWriterIntf);
    } else {
      d.WriteValue(E, ToWriteValue(v), aWriterIntf);
    }
  }
  // append_copy copies the finished subtree into the real document; scratch and its tree are freed
  // on return.
  aNode.append_copy(E);
}

// Returns this, so the call can be chained.
TBase_Object* TBase_Object::AssignTo(const ITwZugFerd_Writer* aWriterIntf) {
  DoAssign(aWriterIntf);
  return this;
}

}  // namespace kolibra
