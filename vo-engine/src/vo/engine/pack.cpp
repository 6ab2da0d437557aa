// Record lookups and the lenient member and number readers of the pack.
#include "vo/engine/pack.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace vo {

const Symbol* Relation::find_symbol(std::string_view n) const {
  for (const auto& s : symbols)
    if (s.name == n) return &s;
  return nullptr;
}

const Kind* Pack::find_kind(std::string_view n) const {
  auto it = kinds.find(n);
  return it == kinds.end() ? nullptr : &it->second;
}

Fallible<std::vector<FormulaExpr>> read_term_list(const Json* value) {
  if (!value || !value->is_array()) return fail("expected a list");
  return read_expr_list(value->items());
}

}  // namespace vo
