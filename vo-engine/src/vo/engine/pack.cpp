// Record lookups and the lenient member and number readers of the pack.
#include "vo/engine/pack.hpp"

#include <cerrno>
#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace vo {

// Exact, case-sensitive match on the three sign words; any other text, the empty text included,
// gives nothing.
std::optional<SymbolSign> symbol_sign(std::string_view text) {
  if (text == "positive") return SymbolSign::Positive;
  if (text == "nonnegative") return SymbolSign::Nonnegative;
  if (text == "any") return SymbolSign::Any;
  return std::nullopt;
}

// Only a positive distance refuses v; distances are never negative, and NaN measures 0.
bool SymbolRange::admits(double v) const { return !(distance(v) > 0.0); }

double SymbolRange::distance(double v) const {
  if (std::isnan(v)) return 0.0;
  double out = 0.0;
  if ((sign == SymbolSign::Positive && v <= 0.0) || (sign == SymbolSign::Nonnegative && v < 0.0))
    out = v == 0.0 ? std::numeric_limits<double>::min() : -v;
  if (lower && (lower->exclusive ? v <= lower->value : v < lower->value))
    out = std::max(out, v == lower->value ? std::numeric_limits<double>::min() : lower->value - v);
  if (upper && (upper->exclusive ? v >= upper->value : v > upper->value))
    out = std::max(out, v == upper->value ? std::numeric_limits<double>::min() : v - upper->value);
  return out;
}

bool SymbolRange::above_zero() const {
  // An inclusive lower limit of 0 alone leaves zero admitted, so it does not count.
  return sign == SymbolSign::Positive ||
         (lower && (lower->value > 0.0 || (lower->value == 0.0 && lower->exclusive)));
}

std::optional<double> SymbolRange::closed_end_near(double v) const {
  if (std::isnan(v) || admits(v)) return std::nullopt;
  // The upper end is tried first, and an exclusive end has no closest member: max 1 with v = 1.5
  // gives 1, below 1 gives none.
  if (upper && (upper->exclusive ? v >= upper->value : v > upper->value))
    return upper->exclusive ? std::nullopt : std::optional<double>(upper->value);
  // A negative lower limit is skipped, so a nonnegative sign with min -5 answers 0 for v = -7.
  if (lower && (lower->exclusive ? v <= lower->value : v < lower->value) && lower->value >= 0.0)
    return lower->exclusive ? std::nullopt : std::optional<double>(lower->value);
  if (sign == SymbolSign::Nonnegative && v < 0.0) return 0.0;
  return std::nullopt;
}

bool SymbolRange::is_end(double v) const {
  return (sign != SymbolSign::Any && v == 0.0) || (lower && v == lower->value) || (upper && v == upper->value);
}

bool SymbolRange::shows_place(double v, double shown) const {
  if (shown == v) return true;
  // With above 1, v = 1.004 shown as 1.00 fails, since 1 is an end that v is not.
  if (is_end(shown) || admits(shown) != admits(v)) return false;
  // A missing limit checks against zero again, which changes nothing: with min 1, v = 1.23 shown
  // as 1.2 passes.
  for (double end : {lower ? lower->value : 0.0, upper ? upper->value : 0.0, 0.0})
    if ((shown < end) != (v < end)) return false;
  return true;
}

std::string SymbolRange::requirement() const {
  // The lower end: a limit at or above zero says more than the sign.
  std::string low_alone, low_joined;
  // A positive sign outranks a negative or inclusive-zero lower limit, which then yields "above
  // zero".
  if (lower && (lower->value > 0.0 || (lower->value == 0.0 && sign != SymbolSign::Positive) ||
                sign == SymbolSign::Any)) {
    low_alone = (lower->exclusive ? "greater than " : "at least ") + lower->text;
    low_joined = (lower->exclusive ? "above " : "at least ") + lower->text;
  } else if (sign == SymbolSign::Positive) {
    low_alone = "greater than zero";
    low_joined = "above zero";
  } else if (sign == SymbolSign::Nonnegative) {
    low_alone = low_joined = "zero or more";
  }
  std::string out;
  if (upper) {
    const std::string high = (upper->exclusive ? "below " : "at most ") + upper->text;
    out = low_joined.empty() ? high : low_joined + " and " + high;
  } else {
    out = low_alone;
  }
  if (!out.empty() && !reason.empty()) out += ", since " + reason;
  return out;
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
