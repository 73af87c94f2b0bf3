// Helpers of the CII tests: paths into the node tree and small documents.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "model/base_object.h"
#include "test_support.h"

namespace kolibra::test::cii {

// The node at a dotted path of keys below a node; "Key[2]" takes the second entry of a list.
// Null when a step is missing.
inline const TBase_Object* NodeAt(const TBase_Object* node, std::string_view path) {
  while (node && !path.empty()) {
    size_t dot = path.find('.');
    std::string_view step = path.substr(0, dot);
    size_t open = step.find('[');
    const TValue& v = node->Get_Value(step.substr(0, open));
    if (open == std::string_view::npos) {
      node = v.AsNode();
    } else {
      size_t index = std::stoul(std::string(step.substr(open + 1)));
      const TNodeList* list = v.AsNodeList();
      node = list && index >= 1 && index <= list->size() ? (*list)[index - 1].get() : nullptr;
    }
    path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
  }
  return node;
}

// The value under the last key of the path.
inline const TValue& At(const TBase_Object* node, std::string_view path) {
  size_t dot = path.rfind('.');
  if (dot != std::string_view::npos) node = NodeAt(node, path.substr(0, dot));
  if (!node) return TValue::EmptyValue();
  return node->Get_Value(dot == std::string_view::npos ? path : path.substr(dot + 1));
}

inline std::string Text(const TBase_Object* node, std::string_view path) {
  return At(node, path).Text();
}

inline size_t ListSize(const TBase_Object* node, std::string_view path) {
  const TNodeList* list = At(node, path).AsNodeList();
  return list ? list->size() : 0;
}

// A CII document around the given transaction content (agreement, delivery, settlement, lines)
// and exchanged-document content.
inline std::string Invoice(std::string_view transaction,
                           std::string_view document = "<ram:ID>R-1</ram:ID>") {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<rsm:CrossIndustryInvoice "
      "xmlns:rsm=\"urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100\" "
      "xmlns:ram=\"urn:un:unece:uncefact:data:standard:"
      "ReusableAggregateBusinessInformationEntity:100\" "
      "xmlns:udt=\"urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100\">"
      "<rsm:ExchangedDocument>";
  xml += document;
  xml += "</rsm:ExchangedDocument><rsm:SupplyChainTradeTransaction>";
  xml += transaction;
  xml += "</rsm:SupplyChainTradeTransaction></rsm:CrossIndustryInvoice>";
  return xml;
}

// A document with one line item of the given content.
inline std::string InvoiceWithLine(std::string_view line) {
  return Invoice("<ram:IncludedSupplyChainTradeLineItem>" + std::string(line) +
                 "</ram:IncludedSupplyChainTradeLineItem>");
}

inline constexpr std::string_view kLine1 =
    "SupplyChainTradeTransaction.IncludedSupplyChainTradeLineItems[1]";
inline constexpr std::string_view kAgreement =
    "SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement";
inline constexpr std::string_view kSettlement =
    "SupplyChainTradeTransaction.ApplicableHeaderTradeSettlement";

inline std::string Path(std::string_view base, std::string_view rest) {
  return std::string(base) + "." + std::string(rest);
}

}  // namespace kolibra::test::cii
