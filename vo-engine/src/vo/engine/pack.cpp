// Record lookups and the lenient member and number readers of the pack.
#include "vo/engine/pack.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace vo {

SymbolSign symbol_sign(std::string_view text) {
  if (text == "positive") return SymbolSign::Positive;
  if (text == "nonnegative") return SymbolSign::Nonnegative;
  if (text == "fraction") return SymbolSign::Fraction;
  if (text == "supersonic") return SymbolSign::Supersonic;
  return SymbolSign::Any;
}

bool sign_admits(SymbolSign sign, double v) {
  switch (sign) {
    case SymbolSign::Positive:
      return !(v <= 0.0);
    case SymbolSign::Nonnegative:
      return !(v < 0.0);
    case SymbolSign::Fraction:
      return !(v <= 0.0 || v > 1.0);
    case SymbolSign::Supersonic:
      return !(v <= 1.0);
    case SymbolSign::Any:
      break;
  }
  return true;
}

bool sign_above_zero(SymbolSign sign) {
  return sign == SymbolSign::Positive || sign == SymbolSign::Fraction || sign == SymbolSign::Supersonic;
}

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
