// A formula tree read from its JSON node text, for the evaluators' tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "vo/core/json.hpp"
#include "vo/expr/expr.hpp"

namespace expr_test {

// The tree of a node text; a failed read fails the test and gives 0.
inline vo::FormulaExpr tree(const std::string& json) {
  auto j = vo::json_parse(json);
  EXPECT_TRUE(j.ok()) << json;
  if (!j.ok()) return vo::FormulaExpr::num(0.0);
  auto e = vo::read_expr(*j);
  EXPECT_TRUE(e.ok()) << json;
  return e.ok() ? *e : vo::FormulaExpr::num(0.0);
}

}  // namespace expr_test
