// Internal to the formula evaluators: the bindings with at most one extra
// name laid over them, so that a trial value can be bound without copying
// the map.
#pragma once

#include <string_view>

#include "vo/expr/expr.hpp"

namespace vo::expr_detail {

struct Env {
  const Bindings& bindings;
  std::string_view extra_name{};
  double extra_value = 0.0;
  bool has_extra = false;
  // eval_b takes every part that does not use the extra name as exact.
  bool only_extra_varies = false;
  // eval_b takes the bound values as exact (a symbol has bound 0).
  bool values_exact = false;

  const double* lookup(std::string_view name) const {
    if (has_extra && name == extra_name) return &extra_value;
    auto it = bindings.find(name);
    return it == bindings.end() ? nullptr : &it->second;
  }
};

Fallible<ComplexValue> eval_c(const FormulaExpr& e, const Env& env);
Fallible<BoundedValue> eval_b(const FormulaExpr& e, const Env& env);

}  // namespace vo::expr_detail
