// The CII declarations hang together: every class is reachable from the root, has its own
// class number, and reads only properties it declares.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "syntax/cii/cii_classes.h"

namespace kolibra {
namespace {

// Classes reached through child nodes and lists, plus those that reading code builds.
std::set<const TNodeClass*> ReachableClasses() {
  std::set<const TNodeClass*> seen;
  std::vector<const TNodeClass*> todo = {&T_CrossIndustryInvoice, &T_Steuernummer,
                                         &T_SpecifiedTaxRegistration,
                                         &T_AdditionalReferencedDocument};
  while (!todo.empty()) {
    const TNodeClass* c = todo.back();
    todo.pop_back();
    if (!seen.insert(c).second) continue;
    for (const TReadStep& s : c->reading)
      if (s.cls) todo.push_back(s.cls);
  }
  return seen;
}

TEST(CiiClasses, DistinctNumbersAndRamOrRsmNames) {
  const auto classes = ReachableClasses();
  // 60 and the item attribute, of which an item may have several.
  EXPECT_EQ(classes.size(), 61u);
  std::map<int, std::string> ids;
  for (const TNodeClass* c : classes) {
    auto [it, inserted] = ids.emplace(c->defaultId, c->className);
    EXPECT_TRUE(inserted) << c->className << " und " << it->second << ": " << c->defaultId;
    EXPECT_TRUE(c->xmlName.starts_with("ram:") || c->xmlName.starts_with("rsm:")) << c->className;
    // Classes are named after their element, but for two.
    const std::string element = c == &T_DeliverTradeParty ? "DeliverTradeParty"
                                : c == &T_Steuernummer    ? "Steuernummer"
                                                          : c->xmlName.substr(4);
    EXPECT_EQ(c->className, "T_" + element);
  }
}

TEST(CiiClasses, ReadStepsNameDeclaredProperties) {
  for (const TNodeClass* c : ReachableClasses()) {
    std::set<std::string> read;
    for (const TReadStep& s : c->reading) {
      if (s.kind != TReadStep::Kind::Value) continue;
      EXPECT_TRUE(read.insert(s.key).second) << c->className << " liest " << s.key << " zweimal";
      // The root reads BuyerReference by its key alone, without a declaration.
      if (c == &T_CrossIndustryInvoice && s.key == "BuyerReference") continue;
      EXPECT_NE(c->FindProp(s.key), nullptr) << c->className << "." << s.key;
    }
  }
}

}  // namespace
}  // namespace kolibra
