// Operators of the script-value runtime and the per-thread work budget.
//
// The counted operators + - * / < <= each take one work-budget step before
// anything else; once the thread's step counter passes its limit they refuse
// with Unsupported "work limit" and set the exhausted flag. The arithmetic
// operators then offer the operands to the arbitrary-precision handler, then
// to the symbolic handler, and only then apply the rules of the native kinds
// (integers with promotion to big integers, exact fractions, floats, complex
// numbers, text and list concatenation and repetition, collection
// difference).
//
// Power, unary minus, abs, subscripts and min/max count no step of their own
// (min/max compare through value_lt, which does).
//
// Every operation returns a new value or a PyError; operands are never
// modified. Exact computations are bounded before they run, so no operand
// pair can make the big-number library or the allocator give up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "vo/runtime/py.hpp"

namespace vo {

// ---------------------------------------------------------------------------
// Work budget

// One per thread. Callers that bound a computation read and write the fields
// directly on the thread that runs it: set `limit` to `steps` plus the
// allowance, clear `exhausted`, run, set `limit` back to kUnlimited, read
// `exhausted`.
struct WorkBudget {
  static constexpr std::uint64_t kUnlimited = ~std::uint64_t{0};

  std::uint64_t steps = 0;           // counted operator calls so far; only grows
  std::uint64_t limit = kUnlimited;  // largest step count still allowed
  bool exhausted = false;            // set whenever a counted call is refused
};

// The calling thread's budget (constant-initialised, so access is a plain
// thread-local load).
extern thread_local constinit WorkBudget tls_work_budget;
inline WorkBudget& work_budget() noexcept { return tls_work_budget; }

// One budget step: false (and the flag set) when the limit is passed. The
// increment is never undone.
inline bool work_budget_step() noexcept {
  WorkBudget& b = tls_work_budget;
  if (++b.steps > b.limit) [[unlikely]] {
    b.exhausted = true;
    return false;
  }
  return true;
}

// Operations whose work grows with their operands (copying the items of a
// concatenation or repetition, comparing items in a collection difference
// or a set comparison) take, on top of their own step, one step for every
// kWorkPerStep items copied or compared and every kWorkPerStep × 16 bytes of
// text copied. Small operations thus cost their one step, and the budget
// bounds the large ones too.
inline constexpr std::uint64_t kWorkPerStep = 16;

// `n` budget steps at once, ending as n single steps would: when the limit is
// passed, the count stops one past the limit (one past the count when it was
// already beyond), the flag is set and the answer is false.
inline bool work_budget_charge(std::uint64_t n) noexcept {
  WorkBudget& b = tls_work_budget;
  if (n == 0) return true;
  if (b.steps < b.limit && n <= b.limit - b.steps) {
    b.steps += n;
    return true;
  }
  b.steps = (b.steps < b.limit ? b.limit : b.steps) + 1;
  b.exhausted = true;
  return false;
}

// Charges `units` of work that grows with the operands: units / kWorkPerStep
// steps.
inline bool work_budget_charge_work(std::uint64_t units) noexcept { return work_budget_charge(units / kWorkPerStep); }

// ---------------------------------------------------------------------------
// Counted operators

// The general dispatch of each operator (budget step included).
PyResult<PyValue> value_add_any(const PyValue& a, const PyValue& b);
PyResult<PyValue> value_sub_any(const PyValue& a, const PyValue& b);
PyResult<PyValue> value_mul_any(const PyValue& a, const PyValue& b);
PyResult<PyValue> value_truediv_any(const PyValue& a, const PyValue& b);
// Unsupported "work limit" (kept out of line).
PyError work_limit_error();

// Two Floats, the common case of the model's procedures, are decided inline:
// neither the arbitrary-precision nor the symbolic handler owns them, and
// the float rule is plain IEEE arithmetic.
inline PyResult<PyValue> value_add(const PyValue& a, const PyValue& b) {
  if (a.is(PyValue::Float) && b.is(PyValue::Float)) [[likely]] {
    if (!work_budget_step()) return work_limit_error();
    return PyValue::from_float(a.float_value() + b.float_value());
  }
  return value_add_any(a, b);
}
inline PyResult<PyValue> value_sub(const PyValue& a, const PyValue& b) {
  if (a.is(PyValue::Float) && b.is(PyValue::Float)) [[likely]] {
    if (!work_budget_step()) return work_limit_error();
    return PyValue::from_float(a.float_value() - b.float_value());
  }
  return value_sub_any(a, b);
}
inline PyResult<PyValue> value_mul(const PyValue& a, const PyValue& b) {
  if (a.is(PyValue::Float) && b.is(PyValue::Float)) [[likely]] {
    if (!work_budget_step()) return work_limit_error();
    return PyValue::from_float(a.float_value() * b.float_value());
  }
  return value_mul_any(a, b);
}
inline PyResult<PyValue> value_truediv(const PyValue& a, const PyValue& b) {
  if (a.is(PyValue::Float) && b.is(PyValue::Float) && b.float_value() != 0.0) [[likely]] {
    if (!work_budget_step()) return work_limit_error();
    return PyValue::from_float(a.float_value() / b.float_value());
  }
  return value_truediv_any(a, b);
}
// a < b and a <= b; a > b is value_lt (b, a).
PyResult<bool> value_lt(const PyValue& a, const PyValue& b);
PyResult<bool> value_le(const PyValue& a, const PyValue& b);

// Every item of x equals (value_eq) some item of y.
bool set_is_subset(const PyValue& x, const PyValue& y);

// ---------------------------------------------------------------------------
// Uncounted operators

PyResult<PyValue> value_pow(const PyValue& a, const PyValue& b);
PyResult<PyValue> value_neg(const PyValue& a);
PyResult<PyValue> value_abs(const PyValue& a);
// A copy of the element, or Index / Key / Type / Unsupported.
PyResult<PyValue> value_getitem(const PyValue& container, const PyValue& key);
// The first smallest (is_max false) or first largest value of the slice;
// Value "min() arg is an empty sequence" for none.
PyResult<PyValue> builtin_min_max(const PyValue* values, std::size_t count, bool is_max);

// A finite whole float as an Int (magnitudes below 9.2e18) or a BigInt;
// non-finite: Unsupported "an integer beyond 64 bits".
PyResult<PyValue> float_to_int_value(double x);

// ---------------------------------------------------------------------------
// Numeric routines under the operators

// Limits of exact results.
inline constexpr std::uint64_t kMaxExactBits = 4194304;       // 2^22 bits
inline constexpr std::int64_t kMaxExactPowerExponent = 100000;
// Largest result of a text, list or tuple repetition or concatenation, in
// bytes of the result (items count sizeof(PyValue) each).
inline constexpr std::uint64_t kMaxRepeatBytes = std::uint64_t{1} << 28;

// The quotient a / b by Smith's method; nothing for the divisor 0+0i.
std::optional<PyComplex> complex_quotient(PyComplex a, PyComplex b);
// a * b with the plain formula.
inline PyComplex complex_product(PyComplex a, PyComplex b) noexcept {
  return {a.re * b.re - a.im * b.im, a.im * b.re + a.re * b.im};
}
// |re + im i| as a Float; Overflow when infinite from finite parts.
PyResult<double> complex_abs(double re, double im);
// The norm of two non-negative parts with m their larger one, accurate to
// about an ulp (scaled sum of squares in double-double arithmetic).
double hypot_careful(double re, double im, double m, bool nan_seen);

// x ** y on floats: a Float, a Complex for a negative base with a
// fractional exponent, ZeroDivision or Overflow.
PyResult<PyValue> float_pow(double x, double y);
// (x + yi) ** (c + di): a Complex, ZeroDivision or Overflow.
PyResult<PyValue> complex_pow(PyComplex base, PyComplex exponent);
// base ** e exactly; refused when (bits of |base| - 1) * e exceeds 2^22.
PyResult<PyValue> bigint_pow(const mpz_class& base, std::uint64_t e);
// q ** n exactly as a Fraction; |n| above 100000 refused.
PyResult<PyValue> exact_power(const mpq_class& q, std::int64_t n);

}  // namespace vo
