// A table row of the rule tests: how to spoil a clean invoice and the findings that follow.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "invoice_trees.h"

namespace kolibra::test {

struct RuleCase {
  const char* name;
  std::function<void(TBase_Object&)> spoil;
  std::vector<std::string> expected;  // "CODE|PFAD|WERT", summary left out
};

inline void RunCases(NodePtr (*make)(), const std::vector<RuleCase>& cases) {
  for (const RuleCase& c : cases) {
    NodePtr inv = make();
    c.spoil(*inv);
    EXPECT_EQ(Brief(Validate(inv.get())), c.expected) << c.name;
  }
}

}  // namespace kolibra::test
