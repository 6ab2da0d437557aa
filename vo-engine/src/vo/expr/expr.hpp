// Formula expressions of a capability pack: the tree type read from the
// pack's expression nodes, its reader with its first-fault texts, and the
// evaluators (complex value; complex value with an absolute error bound;
// estimates of size and sign beyond the float range).
//
// FormulaExpr is the pack's own expression type; it is not the script
// runtime's symbolic expression.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "vo/core/fallible.hpp"
#include "vo/core/json.hpp"
#include "vo/core/json_tape.hpp"

namespace vo {

// The function of a Func node. LambertWLower is "LambertW" with branch -1; a
// node of that id carries the branch number as its second argument.
enum class FormulaFunc : std::uint8_t {
  Sin = 0,
  Cos = 1,
  Tan = 2,
  Asin = 3,
  Acos = 4,
  Atan = 5,
  Exp = 6,
  Expm1 = 7,
  Log = 8,
  Log1p = 9,
  Abs = 10,
  Sinh = 11,
  Cosh = 12,
  Tanh = 13,
  LambertW = 14,
  LambertWLower = 15,
};

// "sin", ..., "Abs", ..., "LambertW" (both branches).
std::string_view formula_func_name(FormulaFunc f);

// Owns one child and copies it deeply.
template <class T>
class Box {
 public:
  Box() : p_(std::make_unique<T>()) {}
  Box(T v) : p_(std::make_unique<T>(std::move(v))) {}
  Box(const Box& o) : p_(std::make_unique<T>(*o.p_)) {}
  Box(Box&&) noexcept = default;
  Box& operator=(const Box& o) {
    if (this != &o) p_ = std::make_unique<T>(*o.p_);
    return *this;
  }
  Box& operator=(Box&&) noexcept = default;
  const T& operator*() const { return *p_; }
  T& operator*() { return *p_; }
  const T* operator->() const { return p_.get(); }
  T* operator->() { return p_.get(); }

 private:
  std::unique_ptr<T> p_;
};

struct FormulaExpr {
  struct Num {
    double value = 0.0;
    // A named constant (pi, e): `value` is the float nearest to it, which
    // the float evaluations use; the precise evaluation takes the constant
    // itself.
    enum class Named : unsigned char { None, Pi, E };
    Named named = Named::None;
  };
  struct Rational {
    double p = 0.0;
    double q = 1.0;
  };
  struct Complex {
    double re = 0.0;
    double im = 0.0;
  };
  struct Symbol {
    std::string name;
  };
  struct Sum {
    std::vector<FormulaExpr> terms;
  };
  struct Product {
    std::vector<FormulaExpr> factors;
  };
  struct Power {
    Box<FormulaExpr> base;
    Box<FormulaExpr> exponent;
  };
  struct Func {
    FormulaFunc id = FormulaFunc::Sin;
    std::vector<FormulaExpr> args;
  };
  // The alternative index is the variant's number: 0 Num ... 7 Func.
  using Node = std::variant<Num, Rational, Complex, Symbol, Sum, Product, Power, Func>;
  Node node;

  // Constructors for code and tests.
  static FormulaExpr num(double v) { return {Num{v}}; }
  static FormulaExpr constant(Num::Named named, double nearest) { return {Num{nearest, named}}; }
  static FormulaExpr rational(double p, double q) { return {Rational{p, q}}; }
  static FormulaExpr complex(double re, double im) { return {Complex{re, im}}; }
  static FormulaExpr symbol(std::string name) { return {Symbol{std::move(name)}}; }
  static FormulaExpr sum(std::vector<FormulaExpr> terms) { return {Sum{std::move(terms)}}; }
  static FormulaExpr product(std::vector<FormulaExpr> factors) { return {Product{std::move(factors)}}; }
  static FormulaExpr power(FormulaExpr base, FormulaExpr exponent) {
    return {Power{Box<FormulaExpr>(std::move(base)), Box<FormulaExpr>(std::move(exponent))}};
  }
  static FormulaExpr func(FormulaFunc id, std::vector<FormulaExpr> args) { return {Func{id, std::move(args)}}; }

  template <class T>
  const T* as() const { return std::get_if<T>(&node); }
};

// ---------------------------------------------------------------------------
// Reading expression nodes.

// Deepest nesting of expression nodes the reader accepts; deeper trees give
// "expression nested too deeply".
inline constexpr std::size_t kExprMaxDepth = 200;

// One node tree. Errors (the innermost one, with no path): "an expression node
// must be an object", "bad number", "unknown constant {}", "bad complex", "bad
// symbol", "bad list", "bad power", "unsupported function {}", "bad LambertW
// arguments", "bad LambertW branch", "unsupported LambertW branch {}",
// "unknown expression node"; and two guards of our own: "function {} has no
// argument" (a function node whose "a" is empty) and "expression nested too
// deeply".
Fallible<FormulaExpr> read_expr(const Json& node);
// Each element in order; the first element's error ends the reading.
Fallible<std::vector<FormulaExpr>> read_expr_list(std::span<const Json> nodes);
// read_expr_list of an array's elements; "bad list" for anything else.
Fallible<std::vector<FormulaExpr>> read_expr_array(const Json& value);
// The same readers for a value of a JSON tape.
Fallible<FormulaExpr> read_expr(const JsonView& node);
Fallible<std::vector<FormulaExpr>> read_expr_array(const JsonView& value);

// ---------------------------------------------------------------------------
// Evaluation.

// Symbol name to its value in SI units.
using Bindings = std::map<std::string, double, std::less<>>;

struct ComplexValue {
  double re = 0.0;
  double im = 0.0;
  friend bool operator==(const ComplexValue&, const ComplexValue&) = default;
};

// A value and an absolute bound on its error, measured on the magnitude; the
// bound may be +infinity or NaN. `underflow` is the part of the bound that
// comes from operations whose result fell below the normal float range (a
// subnormal, or zero where the exact result is not): their absolute error,
// carried through the later operations like the rounding terms. It is 0
// whenever no operation underflowed, and the bound without it is the bound of
// relative rounding alone.
struct BoundedValue {
  ComplexValue value;
  double bound = 0.0;
  double underflow = 0.0;
};

// Machine epsilon of the bounds, 2^-52.
inline constexpr double kExprEps = 2.220446049250313e-16;

// Value in complex floating point. Errors: "no value for {}", "complex atan",
// "LambertW of a complex number", "LambertW of NaN", "LambertW below -1/e has
// no real value", "the lower branch of LambertW is real only for -1/e <= x <
// 0", "LambertW did not converge", and "function {} has no argument" for a
// function node built without arguments. Non-finite values are values, not
// errors. Hyperbolic functions of a complex argument give the complex value.
Fallible<ComplexValue> eval_complex(const FormulaExpr& e, const Bindings& b);
// The same value with a first-order bound on its rounding error.
Fallible<BoundedValue> eval_bounded(const FormulaExpr& e, const Bindings& b);
// The same with the bound values taken as exact: the bound of the rounding
// the evaluation itself makes from them.
Fallible<BoundedValue> eval_bounded_given(const FormulaExpr& e, const Bindings& b);

// Real Lambert W, principal branch or (lower = true) the branch W_-1.
Fallible<double> lambert_w(bool lower, double x);

// log10 of |value| estimated where the value itself may overflow.
std::optional<double> expr_decimal_exponent(const FormulaExpr& e, const Bindings& b);
// log10 |eval_complex| when that is finite and non-zero.
std::optional<double> magnitude_exponent(const FormulaExpr& e, const Bindings& b);
// eval_bounded's bound is at most half the magnitude (or both are zero).
bool bound_within_half(const FormulaExpr& e, const Bindings& b);
// Whether expr_decimal_exponent can be trusted.
bool decimal_exponent_reliable(const FormulaExpr& e, const Bindings& b);
// +1.0 or -1.0 for a real value, even beyond the float range; else nothing.
std::optional<double> expr_sign(const FormulaExpr& e, const Bindings& b);
// Whether a log1p call occurs anywhere in the tree.
bool expr_contains_log1p(const FormulaExpr& e);
// Whether the symbol `name` occurs anywhere in the tree.
bool expr_uses_symbol(const FormulaExpr& e, std::string_view name);

struct TermSum {
  double value = 0.0;      // sum of the terms' real parts
  double bound = 0.0;      // sum of their bounds
  double underflow = 0.0;  // the part of the bound from underflow
};
// Binds `name` to x over `b` and sums the bounded terms; nothing when a term
// fails or is not a finite real number.
std::optional<TermSum> sum_terms_with_binding(std::span<const FormulaExpr> terms, const Bindings& b,
                                              std::string_view name, double x);

// One term of a sum under a trial binding: its value, bound and underflow
// part as eval_bounded gives them, and its fresh error: the bound with every
// part of the term that does not use the trial name taken as exact, less its
// underflow part. Those parts take the same value, with the same error, at
// every trial value, so that the change of the term between two trial
// values errs by no more than the fresh errors at both (and by the relative
// error of those parts on the change itself).
struct TrialTerm {
  double value = 0.0;
  double bound = 0.0;
  double underflow = 0.0;
  double fresh = 0.0;
};
// The terms under `b` with `name` bound to x; nothing when a term fails or is
// not a finite real number.
std::optional<std::vector<TrialTerm>> terms_with_binding(std::span<const FormulaExpr> terms, const Bindings& b,
                                                         std::string_view name, double x);

// The complex elementary functions the evaluators use, exposed for tests.
ComplexValue complex_log(ComplexValue z);
ComplexValue complex_exp(ComplexValue z);
ComplexValue complex_sin(ComplexValue z);
ComplexValue complex_cos(ComplexValue z);
ComplexValue complex_asin(ComplexValue z);
ComplexValue complex_acos(ComplexValue z);
ComplexValue eval_complex_pow(ComplexValue a, ComplexValue b);

}  // namespace vo
