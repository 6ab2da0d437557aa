// Reading the pack's expression nodes into FormulaExpr trees.
#include "vo/expr/expr.hpp"

#include <charconv>
#include <cmath>

namespace vo {

// Each id maps back to the name read_node accepts, so both LambertW ids give the same name and the
// branch cannot be told from the name alone. The empty string after the switch is reached only for
// a value outside the enumerators.
std::string_view formula_func_name(FormulaFunc f) {
  switch (f) {
    case FormulaFunc::Sin: return "sin";
    case FormulaFunc::Cos: return "cos";
    case FormulaFunc::Tan: return "tan";
    case FormulaFunc::Asin: return "asin";
    case FormulaFunc::Acos: return "acos";
    case FormulaFunc::Atan: return "atan";
    case FormulaFunc::Exp: return "exp";
    case FormulaFunc::Expm1: return "expm1";
    case FormulaFunc::Log: return "log";
    case FormulaFunc::Log1p: return "log1p";
    case FormulaFunc::Abs: return "Abs";
    case FormulaFunc::Sinh: return "sinh";
    case FormulaFunc::Cosh: return "cosh";
    case FormulaFunc::Tanh: return "tanh";
    case FormulaFunc::LambertW:
    case FormulaFunc::LambertWLower: return "LambertW";
  }
  return "";
}

namespace {

// These float values go into the "e" and "pi" constant nodes next to their Named tag, so the float
// evaluators have a value to use.
constexpr double kE = 2.718281828459045;
constexpr double kPi = 3.141592653589793;

// The readers below take a Json tree or a JsonView of a tape alike: both
// offer is_*(), text(), as_f64(), find() (a pointer or an optional view),
// items() and members().

// A finite float from a JSON number, or nothing.
template <class J>
std::optional<double> finite_value(const J& v) {
  // A non-number, a number that as_f64 cannot give, an infinity and a NaN all come back as
  // nullopt, so callers only ever see finite floats.
  if (!v.is_number()) return std::nullopt;
  auto f = v.as_f64();
  if (!f || !std::isfinite(*f)) return std::nullopt;
  return f;
}

// The same for a member that may be missing.
template <class Found>
std::optional<double> finite_number(const Found& v) {
  // `v` is whatever find() returned: a pointer for Json, an optional view for JsonView. A missing
  // member and a non-finite number therefore both give nullopt.
  if (!v) return std::nullopt;
  return finite_value(*v);
}

// Element i of an array as a finite float, or `fallback` (also past the end).
template <class J>
double element_or(const J& array, std::size_t i, double fallback) {
  // An index past the end and an element that is present but not a finite number both give the
  // fallback. For example, q:[3] reads as p=3, q=1.
  if (i >= array.items().size()) return fallback;
  auto f = finite_value(array.items()[i]);
  return f ? *f : fallback;
}

// A finite float in plain decimal notation: the shortest round-trip digits
// written without an exponent ("1", "-2", "0.5", "100000000000000000000").
std::string plain_decimal(double x) {
  // Works from the scientific form. For example, 0.0015 gives "1.5e-03" from to_chars, the digits
  // "15" and e=-3, then "0." plus two zeros plus "15". 64 bytes holds any shortest scientific
  // double.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
  std::string_view t(buf, static_cast<std::size_t>(res.ptr - buf));
  std::size_t epos = t.find('e');
  std::string digits;
  // Strips the point from the mantissa, keeping the significant digits. Trailing zeros are then
  // trimmed, but one digit always remains.
  for (char c : t.substr(0, epos))
    if (c != '.') digits.push_back(c);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int e = 0;
  // Steps over a '+' before the exponent, because from_chars does not take a leading plus sign; a
  // '-' is parsed as part of the number.
  std::from_chars(t.data() + epos + 1 + (t[epos + 1] == '+' ? 1 : 0), t.data() + t.size(), e);
  std::string out;
  // The sign comes from x itself because the digits were taken from fabs(x). Zero of either sign
  // returns "0" on the next line, so "-0" never appears.
  if (std::signbit(x) && x != 0.0) out.push_back('-');
  if (x == 0.0) return "0";
  const int n = static_cast<int>(digits.size());
  // There are three layouts. If e < 0, zeros are padded after "0.". If the digits run past the
  // units place, the point goes after e+1 digits, so "12345" with e=2 gives "123.45". Otherwise
  // e+1-n zeros follow the digits, so 1e20 gives "1" and twenty zeros.
  if (e < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-e - 1), '0');
    out += digits;
  } else if (n > e + 1) {
    out.append(digits, 0, static_cast<std::size_t>(e) + 1);
    out.push_back('.');
    out.append(digits, static_cast<std::size_t>(e) + 1);
  } else {
    out += digits;
    out.append(static_cast<std::size_t>(e + 1 - n), '0');
  }
  return out;
}

// An exact, case-sensitive match ("Abs" is capitalized). LambertWLower has no entry of its own;
// read_node picks it from the branch argument.
std::optional<FormulaFunc> func_by_name(std::string_view name) {
  static constexpr std::pair<std::string_view, FormulaFunc> kNames[] = {
      {"sin", FormulaFunc::Sin},     {"cos", FormulaFunc::Cos},     {"tan", FormulaFunc::Tan},
      {"asin", FormulaFunc::Asin},   {"acos", FormulaFunc::Acos},   {"atan", FormulaFunc::Atan},
      {"exp", FormulaFunc::Exp},     {"expm1", FormulaFunc::Expm1}, {"log", FormulaFunc::Log},
      {"log1p", FormulaFunc::Log1p}, {"Abs", FormulaFunc::Abs},     {"sinh", FormulaFunc::Sinh},
      {"cosh", FormulaFunc::Cosh},   {"tanh", FormulaFunc::Tanh},   {"LambertW", FormulaFunc::LambertW},
  };
  for (const auto& [n, f] : kNames)
    if (n == name) return f;
  return std::nullopt;
}

// Declared ahead because read_list and read_node call each other.
template <class J>
Fallible<FormulaExpr> read_node(const J& node, std::size_t depth);

// Reads elements in order and stops at the first failure, passing its message up unchanged, so the
// error names only the innermost fault. The depth is passed through as given, because the caller
// has already added one for the containing node.
template <class Items>
Fallible<std::vector<FormulaExpr>> read_list(const Items& nodes, std::size_t depth) {
  std::vector<FormulaExpr> out;
  out.reserve(nodes.size());
  for (const auto& n : nodes) {
    auto e = read_node(n, depth);
    if (!e) return fail(e.error());
    out.push_back(std::move(e).value());
  }
  return out;
}

template <class J>
Fallible<std::vector<FormulaExpr>> read_array(const J& value, std::size_t depth) {
  if (!value.is_array()) return fail("bad list");
  return read_list(value.items(), depth);
}

template <class J>
Fallible<FormulaExpr> read_node(const J& node, std::size_t depth) {
  // The object check comes before the depth check. The root is depth 0 and each child gets
  // depth+1, so depths 0 through kExprMaxDepth-1 are accepted.
  if (!node.is_object()) return fail("an expression node must be an object");
  if (depth >= kExprMaxDepth) return fail("expression nested too deeply");
  const std::size_t inner = depth + 1;

  // Keys are tried in a fixed order: n, k, q, s, c, +, *, ^, then f with a. The first key that
  // matches decides the node's kind, and any other keys are ignored. "k" and "q" count only when
  // their value has the right type; otherwise reading falls through, so {"k":1,"s":"x"} reads as a
  // symbol.
  if (const auto n = node.find("n")) {
    auto v = finite_number(n);
    if (!v) return fail("bad number");
    return FormulaExpr::num(*v);
  }
  if (const auto k = node.find("k"); k && k->is_string()) {
    if (k->text() == "e") return FormulaExpr::constant(FormulaExpr::Num::Named::E, kE);
    if (k->text() == "pi") return FormulaExpr::constant(FormulaExpr::Num::Named::Pi, kPi);
    return fail("unknown constant " + std::string(k->text()));
  }
  if (const auto q = node.find("q"); q && q->is_array()) {
    // A missing element reads like one that is not a number.
    return FormulaExpr::rational(element_or(*q, 0, 0.0), element_or(*q, 1, 1.0));
  }
  // Unlike "q", a "c" that is not an array is an error rather than a fall-through. A missing part
  // reads as 0.
  if (const auto c = node.find("c")) {
    if (!c->is_array()) return fail("bad complex");
    return FormulaExpr::complex(element_or(*c, 0, 0.0), element_or(*c, 1, 0.0));
  }
  if (const auto s = node.find("s")) {
    if (!s->is_string()) return fail("bad symbol");
    return FormulaExpr::symbol(std::string(s->text()));
  }
  if (const auto plus = node.find("+")) {
    if (!plus->is_array()) return fail("bad list");
    auto terms = read_list(plus->items(), inner);
    if (!terms) return fail(terms.error());
    return FormulaExpr::sum(std::move(terms).value());
  }
  if (const auto times = node.find("*")) {
    auto factors = read_array(*times, inner);
    if (!factors) return fail(factors.error());
    return FormulaExpr::product(std::move(factors).value());
  }
  // Every element is read and must be valid, but only the last two are used: [a,b,c] gives b^c.
  if (const auto pw = node.find("^")) {
    auto parts = read_array(*pw, inner);
    if (!parts) return fail(parts.error());
    auto& v = parts.value();
    if (v.size() < 2) return fail("bad power");
    FormulaExpr exponent = std::move(v[v.size() - 1]);
    FormulaExpr base = std::move(v[v.size() - 2]);
    return FormulaExpr::power(std::move(base), std::move(exponent));
  }
  const auto f = node.find("f");
  const auto a = node.find("a");
  if (!f || !a) return fail("unknown expression node");
  // A non-string "f" becomes the empty name. func_by_name never matches it, so it fails as
  // "unsupported function " with nothing after.
  const std::string name = f->is_string() ? std::string(f->text()) : std::string();
  auto id = func_by_name(name);
  if (!id) return fail("unsupported function " + name);
  // LambertW takes one or two arguments, and the second must be a node like {"n":0} or {"n":-1}.
  // -1 switches to the lower branch and 0 keeps the principal one; a branch of 2 fails as
  // "unsupported LambertW branch 2".
  if (*id == FormulaFunc::LambertW) {
    if (!a->is_array() || a->items().empty() || a->items().size() > 2) return fail("bad LambertW arguments");
    if (a->items().size() == 2) {
      const auto& branch = a->items()[1];
      auto b = branch.is_object() ? finite_number(branch.find("n")) : std::nullopt;
      if (!b) return fail("bad LambertW branch");
      if (*b == -1.0) id = FormulaFunc::LambertWLower;
      else if (*b != 0.0) return fail("unsupported LambertW branch " + plain_decimal(*b));
    }
  }
  // The branch node stays in args as the second argument, which is where the header says a
  // LambertWLower node carries it.
  auto args = read_array(*a, inner);
  if (!args) return fail(args.error());
  // Every function needs its first argument; refuse rather than read past the end.
  if (args->empty()) return fail("function " + name + " has no argument");
  return FormulaExpr::func(*id, std::move(args).value());
}

}  // namespace

// The Json and JsonView entry points share the same templates and all start at depth 0.
Fallible<FormulaExpr> read_expr(const Json& node) { return read_node(node, 0); }

Fallible<std::vector<FormulaExpr>> read_expr_list(std::span<const Json> nodes) { return read_list(nodes, 0); }

Fallible<std::vector<FormulaExpr>> read_expr_array(const Json& value) { return read_array(value, 0); }

Fallible<FormulaExpr> read_expr(const JsonView& node) { return read_node(node, 0); }

Fallible<std::vector<FormulaExpr>> read_expr_array(const JsonView& value) { return read_array(value, 0); }

}  // namespace vo
