// The counted operators + - * / < <= of the script-value runtime.
#include "vo/runtime/py_ops.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "vo/runtime/py_ops_detail.hpp"

namespace vo {

// One budget per thread. constinit demands a constant initializer, so the budget needs no dynamic
// initialization when a thread starts.
thread_local constinit WorkBudget tls_work_budget{};

namespace {

using K = PyValue::Kind;
using detail::is_bigint_viewable;
using detail::is_float_kind;
using detail::is_small_int;
using detail::mpz_of;

// One dispatch serves all four operators. op_text gives the symbol passed to the special handlers
// and used in error texts.
enum class Op { Add, Sub, Mul, Div };

const char* op_text(Op op) {
  switch (op) {
    case Op::Add: return "+";
    case Op::Sub: return "-";
    case Op::Mul: return "*";
    case Op::Div: return "/";
  }
  // Reached only for a value outside the enumerators.
  return "?";
}

// The single error for an exhausted budget, also given out by work_limit_error.
PyError work_limit() { return PyError::unsupported("work limit"); }

PyError unsupported_operand(const char* text) { return PyError::type_error(std::string("unsupported operand for ") + text); }

// Declared ahead because rule_fraction_float calls apply again.
PyResult<PyValue> apply(Op op, const PyValue& a, const PyValue& b);

// The handlers tried before the native kinds. Each owns only cases with an
// operand of its kinds, so they are consulted only when such an operand is
// present.
std::optional<PyResult<PyValue>> try_handlers(const PyValue& a, const PyValue& b, const char* text) {
  // apply calls this only when detail::needs_special_handler accepts the operands. A nullopt sends
  // them on to the native rules.
  return detail::try_special_handlers(a, b, text);
}

// ---- shared rules --------------------------------------------------------

PyValue small_int_result(Op op, std::int64_t x, std::int64_t y) {
  // Div never gets here, since div_rules has no small-int rule, so the default cases stand for
  // Mul.
  std::int64_t r;
  bool overflow = false;
  switch (op) {
    case Op::Add: overflow = __builtin_add_overflow(x, y, &r); break;
    case Op::Sub: overflow = __builtin_sub_overflow(x, y, &r); break;
    default: overflow = __builtin_mul_overflow(x, y, &r); break;
  }
  if (!overflow) return PyValue::from_int(r);
  // On int64 overflow the operation is redone exactly in mpz, and bigint_normalize picks the
  // result kind. For example, INT64_MAX + 1 gives 2^63 exactly.
  mpz_class wide = mpz_of(x);
  switch (op) {
    case Op::Add: wide += mpz_of(y); break;
    case Op::Sub: wide -= mpz_of(y); break;
    default: wide *= mpz_of(y); break;
  }
  return bigint_normalize(wide);
}

PyResult<PyValue> big_int_result(Op op, const PyValue& a, const PyValue& b) {
  // Both sides are taken as mpz, whichever of them is the small int.
  mpz_class x = detail::bigint_view(a);
  mpz_class y = detail::bigint_view(b);
  switch (op) {
    case Op::Add: return bigint_normalize(x + y);
    case Op::Sub: return bigint_normalize(x - y);
    case Op::Mul: {
      // The product has bits(x) + bits(y) - 1 or bits(x) + bits(y) bits:
      // decide from the operand sizes when that is enough, so that a
      // hopeless product is refused before it is computed.
      if (x == 0 || y == 0) return PyValue::from_int(0);
      std::uint64_t bx = mpz_sizeinbase(x.get_mpz_t(), 2);
      std::uint64_t by = mpz_sizeinbase(y.get_mpz_t(), 2);
      // For example, 3 * 3 has 2 + 2 = 4 bits while 2 * 2 has 2 + 2 - 1 = 3, so only the lower
      // count is a sure refusal.
      if (bx + by - 1 > kMaxExactBits) return PyError::unsupported("an integer beyond 64 bits");
      mpz_class p = x * y;
      // This catches products that land on the upper count, bits(x) + bits(y), past the limit.
      if (mpz_sizeinbase(p.get_mpz_t(), 2) > kMaxExactBits) return PyError::unsupported("an integer beyond 64 bits");
      return bigint_normalize(p);
    }
    case Op::Div: {
      // Division yields a float even between two integers.
      if (y == 0) return PyError::zero_division();
      // The exact quotient is rounded once, so 10^400 / 10^399 gives exactly 10.0, where
      // converting each operand first would overflow.
      mpq_class q(x, y);
      q.canonicalize();
      double d = mpq_to_f64(q);
      // A quotient past the double range is an Overflow error, not inf.
      if (std::isinf(d)) return PyError::overflow();
      return PyValue::from_float(d);
    }
  }
  // Reached only for an Op outside the enumerators.
  return PyValue::none();
}

// + and - work part by part. * and / go to complex_product and complex_quotient, and a nullopt
// quotient is read as division by zero.
PyResult<PyValue> complex_result(Op op, PyComplex x, PyComplex y) {
  switch (op) {
    case Op::Add: return PyValue::from_complex(x.re + y.re, x.im + y.im);
    case Op::Sub: return PyValue::from_complex(x.re - y.re, x.im - y.im);
    case Op::Mul: {
      PyComplex p = complex_product(x, y);
      return PyValue::from_complex(p.re, p.im);
    }
    case Op::Div: {
      auto q = complex_quotient(x, y);
      if (!q) return PyError::zero_division();
      return PyValue::from_complex(q->re, q->im);
    }
  }
  return PyValue::none();
}

// Gives the exact bit length of |z| for a nonzero z, and 1 for zero.
std::uint64_t bits_of(const mpz_class& z) { return mpz_sizeinbase(z.get_mpz_t(), 2); }

// An exact rational result is held to the size limit of exact integers: the
// parts of the unreduced result are bounded from the operands first (so a
// hopeless operation is refused before it runs), and the reduced result's
// numerator and denominator are measured afterwards.
bool fraction_too_large_before(Op op, const mpq_class& x, const mpq_class& y) {
  std::uint64_t xn = bits_of(x.get_num()), xd = bits_of(x.get_den());
  std::uint64_t yn = bits_of(y.get_num()), yd = bits_of(y.get_den());
  std::uint64_t num = 0, den = 0;
  switch (op) {
    case Op::Add:
    // For a/b + c/d the unreduced result is (ad ± cb)/bd. Each product has at most the sum of its
    // factors' bits, and the sum at most one bit more.
    case Op::Sub: num = std::max(xn + yd, yn + xd) + 1; den = xd + yd; break;
    case Op::Mul: num = xn + yn; den = xd + yd; break;
    // (a/b) / (c/d) is ad / bc.
    case Op::Div: num = xn + yd; den = xd + yn; break;
  }
  // The bound is twice the exact limit plus slack. Unreduced results that could still reduce into
  // range are therefore computed and then judged by fraction_too_large_after.
  return std::max(num, den) > 2 * kMaxExactBits + 2;
}

bool fraction_too_large_after(const mpq_class& q) {
  return bits_of(q.get_num()) > kMaxExactBits || bits_of(q.get_den()) > kMaxExactBits;
}

PyResult<PyValue> fraction_checked(mpq_class q) {
  if (fraction_too_large_after(q)) return PyError::unsupported("an integer beyond 64 bits");
  return fraction_new(std::move(q));
}

PyResult<PyValue> fraction_result(Op op, const mpq_class& x, const mpq_class& y) {
  // Division by zero is reported before any size check.
  if (op == Op::Div && y == 0) return PyError::zero_division();
  if (fraction_too_large_before(op, x, y)) return PyError::unsupported("an integer beyond 64 bits");
  switch (op) {
    // gmpxx arithmetic yields canonical mpq values, so the after-check measures the reduced parts.
    case Op::Add: return fraction_checked(x + y);
    case Op::Sub: return fraction_checked(x - y);
    case Op::Mul: return fraction_checked(x * y);
    case Op::Div: return fraction_checked(x / y);
  }
  return PyValue::none();
}

double float_op(Op op, double x, double y) {
  switch (op) {
    case Op::Add: return x + y;
    case Op::Sub: return x - y;
    case Op::Mul: return x * y;
    case Op::Div: return x / y;
  }
  return 0.0;
}

// Rules of the tables, each giving nothing when it does not apply.
using RuleResult = std::optional<PyResult<PyValue>>;

RuleResult rule_small_int(Op op, const PyValue& a, const PyValue& b) {
  // Bool and Int both count, so a Bool operand also takes this exact path.
  if (!is_small_int(a.kind()) || !is_small_int(b.kind())) return std::nullopt;
  return PyResult<PyValue>(small_int_result(op, a.int_value(), b.int_value()));
}

RuleResult rule_big_int(Op op, const PyValue& a, const PyValue& b) {
  // A BigInt is needed on one side and an mpz view of the other. A mix without that view returns
  // nullopt, so later rules may take it.
  if (!(a.is(K::BigInt) || b.is(K::BigInt))) return std::nullopt;
  if (!is_bigint_viewable(a.kind()) || !is_bigint_viewable(b.kind())) return std::nullopt;
  return big_int_result(op, a, b);
}

RuleResult rule_complex(Op op, const PyValue& a, const PyValue& b) {
  if (!(a.is(K::Complex) || b.is(K::Complex))) return std::nullopt;
  auto x = value_to_complex(a);
  // A side that value_to_complex cannot convert gives nullopt rather than an error. The pair moves
  // on to later rules and, if none applies, to the unsupported-operand error.
  if (!x) return std::nullopt;
  auto y = value_to_complex(b);
  if (!y) return std::nullopt;
  return complex_result(op, *x, *y);
}

RuleResult rule_fraction(Op op, const PyValue& a, const PyValue& b) {
  if (!(a.is(K::Fraction) || b.is(K::Fraction))) return std::nullopt;
  // A Float has no ratio here, so a Fraction with a Float returns nullopt and rule_fraction_float
  // takes the pair next.
  auto x = value_to_ratio(a);
  if (!x) return std::nullopt;
  auto y = value_to_ratio(b);
  if (!y) return std::nullopt;
  return fraction_result(op, *x, *y);
}

// A Fraction with a Float: both as floats, and the operator applied again
// (which counts one more step).
RuleResult rule_fraction_float(Op op, const PyValue& a, const PyValue& b) {
  bool fits = (a.is(K::Fraction) && b.is(K::Float)) || (a.is(K::Float) && b.is(K::Fraction));
  if (!fits) return std::nullopt;
  auto x = value_to_f64(a);
  if (!x) return std::nullopt;
  auto y = value_to_f64(b);
  if (!y) return std::nullopt;
  // Re-enters apply with two Floats, so this call can itself fail with the work limit.
  return apply(op, PyValue::from_float(*x), PyValue::from_float(*y));
}

RuleResult rule_float(Op op, const PyValue& a, const PyValue& b) {
  if (!is_float_kind(a.kind()) || !is_float_kind(b.kind())) return std::nullopt;
  if (op == Op::Div) {
    // The divisor is converted and tested first.
    auto y = value_to_f64(b);
    if (!y) return PyResult<PyValue>(std::move(y).error());
    // Both 0.0 and -0.0 match, since they compare equal.
    if (*y == 0.0) return PyResult<PyValue>(PyError::zero_division());
    auto x = value_to_f64(a);
    if (!x) return PyResult<PyValue>(std::move(x).error());
    return PyResult<PyValue>(PyValue::from_float(*x / *y));
  }
  auto x = value_to_f64(a);
  if (!x) return PyResult<PyValue>(std::move(x).error());
  auto y = value_to_f64(b);
  if (!y) return PyResult<PyValue>(std::move(y).error());
  // Plain IEEE results with no error on overflow, so 1e308 * 10 gives inf.
  return PyResult<PyValue>(PyValue::from_float(float_op(op, *x, *y)));
}

// ---- container rules -----------------------------------------------------

// Whether a sequence of `count` items, or of `count` text bytes, stays
// within the size limit of repetition and concatenation.
bool items_fit(std::uint64_t count) { return count <= kMaxRepeatBytes / sizeof(PyValue); }
bool bytes_fit(std::uint64_t count) { return count <= kMaxRepeatBytes; }

// Text bytes copied, as work units.
std::uint64_t text_work(std::uint64_t bytes) { return bytes / 16; }

PyResult<PyValue> concat_text(const std::string& x, const std::string& y) {
  // The sizes are summed in 64 bits before the size check, so the check sees the true total.
  const std::uint64_t size = std::uint64_t{x.size()} + y.size();
  if (!bytes_fit(size)) return PyError::overflow();
  // One work unit per 16 bytes copied, so two 32-byte texts cost 4 units. The charge comes before
  // any allocation, so a refused call allocates nothing.
  if (!work_budget_charge_work(text_work(size))) return work_limit();
  std::string s;
  s.reserve(size);
  s += x;
  s += y;
  return str_new(s);
}

PyResult<PyItems> concat_items(const PyItems& x, const PyItems& y) {
  const std::uint64_t size = std::uint64_t{x.size()} + y.size();
  if (!items_fit(size)) return PyError::overflow();
  // One unit per item copied, charged before any clone is made.
  if (!work_budget_charge_work(size)) return work_limit();
  PyItems out;
  out.reserve(size);
  for (const PyValue& v : x) out.push_back(value_clone(v));
  for (const PyValue& v : y) out.push_back(value_clone(v));
  return out;
}

// Items of a equal to no item of b, repeats removed (first kept), as a Set.
// Quadratic: every comparison is charged as work, in batches.
PyResult<PyValue> collection_difference(const PyValue& a, const PyValue& b) {
  const PyItems& xs = a.items();
  const PyItems& ys = b.items();
  PyItems out;
  std::uint64_t pending = 0;  // comparisons not yet charged
  for (const PyValue& x : xs) {
    // An upper bound for this item: one full scan of b plus one full scan of the items kept so
    // far.
    pending += ys.size() + out.size();
    // Comparisons are charged in batches of at least 4096 to keep the charge calls few.
    if (pending >= 4096) {
      if (!work_budget_charge_work(pending)) return work_limit();
      pending %= kWorkPerStep;
    }
    bool in_b = false;
    for (const PyValue& y : ys) {
      if (value_eq(x, y)) {
        in_b = true;
        break;
      }
    }
    if (in_b) continue;
    bool repeat = false;
    for (const PyValue& kept : out) {
      if (value_eq(kept, x)) {
        repeat = true;
        break;
      }
    }
    if (!repeat) out.push_back(value_clone(x));
  }
  // The remaining comparisons are charged before the result is built.
  if (!work_budget_charge_work(pending)) return work_limit();
  // The result is always a Set, even for two Lists. For example, [1, 2, 2, 3] - [3] gives a Set of
  // 1 and 2, with first occurrences kept in order.
  return set_new(std::move(out));
}

// Text repeated max(n, 0) times, refused beyond the repetition limit.
PyResult<PyValue> repeat_text(const std::string& s, std::int64_t n) {
  // A count of n <= 0 or an empty text gives "" without any charge.
  if (n <= 0 || s.empty()) return str_new("");
  std::uint64_t count = static_cast<std::uint64_t>(n);
  // The limit is tested by division so that s.size() * count cannot overflow; a 4-byte text may be
  // repeated at most kMaxRepeatBytes / 4 times.
  if (count > kMaxRepeatBytes / s.size()) return PyError::overflow();
  // At 16 bytes per unit, 4 bytes times 3 is 12 bytes and costs 0 units.
  if (!work_budget_charge_work(text_work(s.size() * count))) return work_limit();
  std::string out;
  out.reserve(s.size() * count);
  for (std::uint64_t i = 0; i < count; ++i) out += s;
  return str_new(out);
}

PyResult<PyValue> repeat_list(const PyItems& items, std::int64_t n) {
  if (n <= 0 || items.empty()) return list_new({});
  std::uint64_t count = static_cast<std::uint64_t>(n);
  // The same division form, applied to the bytes the copies would take at sizeof(PyValue) each.
  if (count > kMaxRepeatBytes / (items.size() * sizeof(PyValue))) return PyError::overflow();
  // One unit per item in the result.
  if (!work_budget_charge_work(items.size() * count)) return work_limit();
  PyItems out;
  out.reserve(items.size() * count);
  for (std::uint64_t i = 0; i < count; ++i)
    for (const PyValue& v : items) out.push_back(value_clone(v));
  return list_new(std::move(out));
}

bool is_list_or_set(K k) { return k == K::List || k == K::Set; }

// ---- the four operators --------------------------------------------------

PyResult<PyValue> add_rules(const PyValue& a, const PyValue& b) {
  // The order decides mixed pairs: exact integers first, then Complex, Fraction, Fraction with
  // Float, and the float kinds. A rule returning nullopt passes the pair on.
  if (auto r = rule_small_int(Op::Add, a, b)) return std::move(*r);
  if (auto r = rule_big_int(Op::Add, a, b)) return std::move(*r);
  if (auto r = rule_complex(Op::Add, a, b)) return std::move(*r);
  if (auto r = rule_fraction(Op::Add, a, b)) return std::move(*r);
  if (auto r = rule_fraction_float(Op::Add, a, b)) return std::move(*r);
  if (auto r = rule_float(Op::Add, a, b)) return std::move(*r);
  if (a.is(K::Str) && b.is(K::Str)) return concat_text(a.str(), b.str());
  if ((a.is(K::List) && b.is(K::List)) || (a.is(K::Tuple) && b.is(K::Tuple))) {
    PyResult<PyItems> items = concat_items(a.items(), b.items());
    if (!items) return std::move(items).error();
    // Only List + List and Tuple + Tuple are joined; a List with a Tuple is unsupported.
    return a.is(K::List) ? list_new(std::move(*items)) : tuple_new(std::move(*items));
  }
  return unsupported_operand("+");
}

PyResult<PyValue> sub_rules(const PyValue& a, const PyValue& b) {
  // Difference is tried before the numeric rules, accepts List and Set in any mix, and always
  // gives a Set.
  if (is_list_or_set(a.kind()) && is_list_or_set(b.kind())) return collection_difference(a, b);
  if (auto r = rule_small_int(Op::Sub, a, b)) return std::move(*r);
  if (auto r = rule_big_int(Op::Sub, a, b)) return std::move(*r);
  if (auto r = rule_complex(Op::Sub, a, b)) return std::move(*r);
  if (auto r = rule_fraction(Op::Sub, a, b)) return std::move(*r);
  if (auto r = rule_fraction_float(Op::Sub, a, b)) return std::move(*r);
  if (auto r = rule_float(Op::Sub, a, b)) return std::move(*r);
  return unsupported_operand("-");
}

PyResult<PyValue> mul_rules(const PyValue& a, const PyValue& b) {
  if (auto r = rule_small_int(Op::Mul, a, b)) return std::move(*r);
  if (auto r = rule_big_int(Op::Mul, a, b)) return std::move(*r);
  if (auto r = rule_complex(Op::Mul, a, b)) return std::move(*r);
  if (auto r = rule_fraction(Op::Mul, a, b)) return std::move(*r);
  if (auto r = rule_fraction_float(Op::Mul, a, b)) return std::move(*r);
  // Only an Int count repeats (not a Bool).
  if (a.is(K::Str) && b.is(K::Int)) return repeat_text(a.str(), b.int_value());
  // Either side may be the count, and a non-positive count gives an empty result.
  if (a.is(K::Int) && b.is(K::Str)) return repeat_text(b.str(), a.int_value());
  if (a.is(K::List) && b.is(K::Int)) return repeat_list(a.items(), b.int_value());
  if (a.is(K::Int) && b.is(K::List)) return repeat_list(b.items(), a.int_value());
  // The float rule comes after repetition.
  if (auto r = rule_float(Op::Mul, a, b)) return std::move(*r);
  return unsupported_operand("*");
}

PyResult<PyValue> div_rules(const PyValue& a, const PyValue& b) {
  // There is no small-int rule, so two Ints go on to the later rules. Fraction comes before
  // BigInt, so a BigInt divided by a Fraction stays exact. A BigInt with an Int goes to
  // big_int_result and gives a float.
  if (auto r = rule_complex(Op::Div, a, b)) return std::move(*r);
  if (auto r = rule_fraction(Op::Div, a, b)) return std::move(*r);
  if (auto r = rule_fraction_float(Op::Div, a, b)) return std::move(*r);
  if (auto r = rule_big_int(Op::Div, a, b)) return std::move(*r);
  if (auto r = rule_float(Op::Div, a, b)) return std::move(*r);
  return unsupported_operand("/");
}

PyResult<PyValue> apply(Op op, const PyValue& a, const PyValue& b) {
  // Every call, including the re-entry from rule_fraction_float, spends one step before doing any
  // work.
  if (!work_budget_step()) return work_limit();
  // A handler may decline with nullopt, and then the native rules run as usual.
  if (detail::needs_special_handler(a, b)) {
    if (auto r = try_handlers(a, b, op_text(op))) return std::move(*r);
  }
  switch (op) {
    case Op::Add: return add_rules(a, b);
    case Op::Sub: return sub_rules(a, b);
    case Op::Mul: return mul_rules(a, b);
    case Op::Div: return div_rules(a, b);
  }
  return unsupported_operand(op_text(op));
}

}  // namespace

PyError work_limit_error() { return work_limit(); }

PyResult<PyValue> value_add_any(const PyValue& a, const PyValue& b) { return apply(Op::Add, a, b); }
PyResult<PyValue> value_sub_any(const PyValue& a, const PyValue& b) { return apply(Op::Sub, a, b); }
PyResult<PyValue> value_mul_any(const PyValue& a, const PyValue& b) { return apply(Op::Mul, a, b); }
PyResult<PyValue> value_truediv_any(const PyValue& a, const PyValue& b) { return apply(Op::Div, a, b); }

// ---- comparisons ---------------------------------------------------------

bool set_is_subset(const PyValue& x, const PyValue& y) {
  // Quadratic and uncharged; the comparisons charge set_comparison_work before calling it.
  for (const PyValue& v : x.items()) {
    bool found = false;
    for (const PyValue& w : y.items()) {
      if (value_eq(v, w)) {
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

namespace {

// Item comparisons of one subset test of two sets, at most.
std::uint64_t set_comparison_work(const PyValue& a, const PyValue& b) {
  // For example, sets of 3 and 4 items give 12.
  return std::uint64_t{a.items().size()} * b.items().size();
}

bool is_int_or_float(K k) { return k == K::Bool || k == K::Int || k == K::BigInt || k == K::Float; }

// Both converted to floats (left first); any NaN compares false.
PyResult<bool> float_compare(const PyValue& a, const PyValue& b, bool or_equal) {
  // With a NaN both < and <= are false, so a NaN here answers false where value_cmp would raise an
  // error.
  auto x = value_to_f64(a);
  if (!x) return std::move(x).error();
  auto y = value_to_f64(b);
  if (!y) return std::move(y).error();
  return or_equal ? (*x <= *y) : (*x < *y);
}

}  // namespace

PyResult<bool> value_lt(const PyValue& a, const PyValue& b) {
  // One step per comparison, plus the subset work when both sides are Sets.
  if (!work_budget_step()) return work_limit();
  K ka = a.kind(), kb = b.kind();
  // Floats compare directly, and a NaN gives false.
  if (ka == K::Float && kb == K::Float) return a.float_value() < b.float_value();
  if (ka == K::Set && kb == K::Set) {
    // A proper subset needs two subset tests, so the charge is twice the bound of one test.
    if (!work_budget_charge_work(2 * set_comparison_work(a, b))) return work_limit();
    return set_is_subset(a, b) && !set_is_subset(b, a);
  }
  if (ka == K::Set || kb == K::Set) return unsupported_operand("<");
  // Unordered counts as not less, so a NaN or an unconvertible operand answers false without an
  // error.
  if (ka == K::Mpf || kb == K::Mpf) return value_cmp_mpf(a, b) == Ordering::Less;
  if (is_int_or_float(ka) && is_int_or_float(kb)) {
    bool has_float = ka == K::Float || kb == K::Float;
    bool has_big = ka == K::BigInt || kb == K::BigInt;
    // A Float with a Bool or an Int compares as doubles. Any pair with a BigInt goes on to
    // value_cmp and its exact path.
    if (has_float && !has_big) return float_compare(a, b, false);
  }
  // Everything else, including Fraction, Str and sequences, goes through value_cmp, whose errors
  // pass through.
  auto c = value_cmp(a, b);
  if (!c) return std::move(c).error();
  return *c == Ordering::Less;
}

PyResult<bool> value_le(const PyValue& a, const PyValue& b) {
  if (!work_budget_step()) return work_limit();
  K ka = a.kind(), kb = b.kind();
  if (ka == K::Float && kb == K::Float) return a.float_value() <= b.float_value();
  if (ka == K::Set && kb == K::Set) {
    if (!work_budget_charge_work(set_comparison_work(a, b))) return work_limit();
    return set_is_subset(a, b);
  }
  if (ka == K::Set || kb == K::Set) return unsupported_operand("<=");
  // Mpf counts as numeric here, unlike in value_lt's numeric shortcut.
  bool numeric = (is_int_or_float(ka) || ka == K::Mpf) && (is_int_or_float(kb) || kb == K::Mpf);
  if (numeric) {
    bool exact = ka == K::BigInt || kb == K::BigInt || (is_small_int(ka) && is_small_int(kb));
    // The comparison stays exact only with a BigInt or two small ints. Every other numeric pair,
    // Mpf included, compares as doubles, so a NaN gives false.
    if (!exact) return float_compare(a, b, true);
  }
  auto c = value_cmp(a, b);
  if (!c) return std::move(c).error();
  // Less or Equal gives true.
  return *c != Ordering::Greater;
}

}  // namespace vo
