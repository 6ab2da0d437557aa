// Robustness: every operator applied to random pairs of values of every kind
// (huge integers, NaN, infinities, empty containers included) returns a
// value or an error of a kind the operator documents, never crashes, never
// runs away, and leaves its operands unchanged.
#include <cmath>
#include <limits>
#include <random>
#include <cstring>
#include <set>

#include "py_ops_fixture.hpp"
#include "vo/runtime/pympf.hpp"
#include "vo/runtime/pyre.hpp"
#include "vo/runtime/pysym.hpp"

namespace vo {
namespace {

using namespace opstest;
using EK = PyError::Kind;

// Quiet NaN and positive infinity supply the float, complex and mpf entries of the pool below.
const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// A fixed pool with the awkward values of every kind.
PyItems fixed_pool() {
  // The pool is indexed by the budget test further down: entry 0 is None, entry 4 is Int 1 and
  // entry 17 is Float 1.5. Inserting or removing anything before index 18 changes that test's
  // partners. Of the integers here, only the 4,190,000-bit power of two passes is_huge. The
  // fraction with a 2^100000 numerator is a Fraction, not a BigInt, so is_huge lets it through.
  PyItems pool = {
      N(), B(true), B(false), I(0), I(1), I(-1), I(2), I(3),
      I(std::numeric_limits<std::int64_t>::max()), I(std::numeric_limits<std::int64_t>::min()),
      Pow2(63), Pow2(64), value_neg(Pow2(70)).value(), Z("1" + std::string(400, '0')), Pow2(4190000),
      F(0.0), F(-0.0), F(1.5), F(-8.0), F(kNan), F(kInf), F(-kInf), F(1e308), F(5e-324), F(0.1),
      C(0, 0), C(1, 2), C(kNan, kInf), C(-0.0, 1), C(1e308, 1e308),
      Q(1, 3), Q(-7, 2), Q(0, 1), Q(4, 1), fraction_new(mpq_class(Pow2(100000).bigint(), 3)),
      S(""), S("abc"), S("h\xc3\xa9llo"), S("a\xff" "b"),
      L({}), L({I(1), S("a")}), L({L({})}), L({F(kNan), I(1), I(1)}),
      T({}), T({I(1)}), T({I(1), I(2)}),
      dict_new({}), dict_new({{S("a"), I(1)}, {I(1), S("b")}}),
      St({}), St({I(1), I(2)}), St({F(kNan)}),
      function_new([](std::span<const PyValue>) -> PyResult<PyValue> { return PyValue(); }),
      mpf_value_new(Mpf::from_double(2.5)), mpf_value_new(Mpf::from_double(kNan)),
      mpf_value_new(Mpf::from_double(-kInf)), mpf_value_new(Mpf::from_double(0.0)),
      expr_value_new(Expr::symbol("x")), expr_value_new(Expr::integer(0)), expr_value_new(Expr::pi()),
      expr_value_new(Expr::nan()), expr_value_new(Expr::zoo()),
      poly_value_new(Poly{{mpq_class(1), mpq_class(0), mpq_class(1)}, "x", nullptr}),
      poly_value_new(Poly{{}, "y", nullptr}),
  };
  // A pattern and its match join the pool only when compiling and matching succeed, and they are
  // added after every fixed index.
  auto pattern = re_compile("(a)(b)?");
  if (pattern.ok()) {
    pool.push_back(PyValue::from_rc(PyValue::Pattern, *pattern));
    // The first dereference unwraps the result and the second reaches the compiled pattern that
    // pattern_match takes by reference.
    auto m = pattern_match(**pattern, S("a"));
    if (m.ok()) pool.push_back(*m);
  }
  return pool;
}

// Random numbers and small containers drawn from a seeded generator.
PyValue random_value(std::mt19937_64& rng, const PyItems& pool, int depth = 0) {
  // Cases 6 and 7 both go to the default, so about a quarter of the draws come from the fixed
  // pool.
  switch (rng() % 8) {
    // Shifting a random signed 64-bit value right by 0 to 63 bits spreads the magnitudes. A shift
    // of 63 leaves only 0 or -1, and a shift of 0 keeps the full 64-bit range.
    case 0: return I(static_cast<std::int64_t>(rng()) >> (rng() % 64));
    case 1: {
      mpz_class z;
      // The loop appends whole 64-bit words until it covers `bits`. For example, bits = 130 runs
      // for i = 0, 64 and 128, which gives three words and up to 192 bits. The largest result is
      // seven words, or 448 bits. bigint_normalize turns small results back into Int.
      int bits = 1 + static_cast<int>(rng() % 400);
      for (int i = 0; i < bits; i += 64) z = (z << 64) + mpz_class(static_cast<unsigned long>(rng()));
      if (rng() & 1) z = -z;
      return bigint_normalize(z);
    }
    case 2: {
      // Copying random bits into a double can produce any double: NaNs with payloads, infinities,
      // subnormals and both zeros.
      std::uint64_t bits = rng();
      double x;
      std::memcpy(&x, &bits, sizeof x);
      return F(x);
    }
    // Each part is (k - 1000) / 8 for k in 0..2000. That gives exact multiples of 0.125 between
    // -125 and 125, so the complex arithmetic is not blurred by rounding of the operands.
    case 3: return C(static_cast<double>(static_cast<std::int64_t>(rng() % 2001) - 1000) / 8.0,
                     static_cast<double>(static_cast<std::int64_t>(rng() % 2001) - 1000) / 8.0);
    case 4: {
      // The denominator runs from 1 to 50, so it is never zero. The numerator runs from -100 to
      // 100.
      long d = static_cast<long>(rng() % 50) + 1;
      return Q(static_cast<long>(rng() % 201) - 100, d);
    }
    case 5:
      // Only depths 0 and 1 build containers, so containers nest at most two deep. At depth 2,
      // case 5 yields a small Int instead.
      if (depth < 2) {
        PyItems items;
        // Each container gets 0 to 3 elements, each drawn recursively at the next depth.
        for (std::uint64_t i = 0, n = rng() % 4; i < n; ++i) items.push_back(random_value(rng, pool, depth + 1));
        switch (rng() % 3) {
          case 0: return L(std::move(items));
          case 1: return T(std::move(items));
          default: return St(std::move(items));
        }
      }
      return I(static_cast<std::int64_t>(rng() % 10));
    default: return pool[rng() % pool.size()];
  }
}

// The threshold is 100000 bits. Random BigInts stay at or below 448 bits, so only pool entries can
// be huge.
bool is_huge(const PyValue& v) {
  return v.is(PyValue::BigInt) && mpz_sizeinbase(v.bigint().get_mpz_t(), 2) > 100000;
}

// Operators are grouped by the set of error kinds they may report, not by their syntax.
enum class OpKind { Arith, Compare, Pow, Unary, Item, MinMax };

// The error kinds each operator can give.
std::set<EK> allowed_kinds(OpKind k) {
  // Arith and Pow share one set. Only Item allows Index and Key errors, and Unary allows just Type
  // and Overflow.
  switch (k) {
    case OpKind::Arith:
    case OpKind::Pow: return {EK::Type, EK::ZeroDivision, EK::Overflow, EK::Unsupported};
    case OpKind::Compare: return {EK::Type, EK::Unsupported, EK::Overflow};
    case OpKind::Unary: return {EK::Type, EK::Overflow};
    case OpKind::Item: return {EK::Type, EK::Index, EK::Key, EK::Unsupported};
    case OpKind::MinMax: return {EK::Type, EK::Unsupported, EK::Overflow};
  }
  // This line is reached only for a value outside the enumerators. The empty set it returns makes
  // every error fail the check.
  return {};
}

// The counters span a whole test. The tests use them to require some but not all calls to fail,
// and to require a minimum number of calls.
struct Checker {
  std::uint64_t calls = 0, errors = 0;

  void check_error(const PyError& e, OpKind k, const std::string& what) {
    ++errors;
    // Besides the kind, a kind that carries a message must come with a non-empty one, and any
    // other kind must come with none.
    EXPECT_TRUE(allowed_kinds(k).count(e.kind)) << what << " gave " << e.debug_text();
    EXPECT_EQ(PyError::kind_has_message(e.kind), !e.message.empty()) << what << " gave " << e.debug_text();
  }
  void check(const PyResult<PyValue>& r, OpKind k, const std::string& what) {
    ++calls;
    if (!r) return check_error(r.error(), k, what);
    // A successful result must have a kind index below kKindCount, so a corrupt kind tag is caught
    // here.
    EXPECT_LT(static_cast<int>(r->kind()), PyValue::kKindCount) << what;
    if (r->is(PyValue::BigInt)) {
      // A BigInt never holds a 64-bit value.
      EXPECT_FALSE(mpz_fits_slong_p(r->bigint().get_mpz_t())) << what;
      // This caps every BigInt result at 2 * kMaxExactBits + 2 bits, so an operator that let a
      // value grow past that bound fails the test.
      EXPECT_LE(mpz_sizeinbase(r->bigint().get_mpz_t(), 2), 2 * kMaxExactBits + 2) << what;
    }
  }
  void check(const PyResult<bool>& r, OpKind k, const std::string& what) {
    ++calls;
    // A bool result has no further invariant to check; only its error, if any, is inspected.
    if (!r) check_error(r.error(), k, what);
  }
};

// The repr of an operand, cut short for huge values (their repr is cheap but
// long only when printable).
std::string fingerprint(const PyValue& v) { return value_repr(v); }

void apply_all(Checker& ck, const PyValue& a, const PyValue& b) {
  const std::string what = std::string(a.type_name()) + " with " + b.type_name();
  // The fingerprints are taken before any operator runs, so the two checks at the end catch a
  // mutation made by any of the ten calls.
  const std::string fa = fingerprint(a), fb = fingerprint(b);
  ck.check(value_add(a, b), OpKind::Arith, "add " + what);
  ck.check(value_sub(a, b), OpKind::Arith, "sub " + what);
  ck.check(value_mul(a, b), OpKind::Arith, "mul " + what);
  ck.check(value_truediv(a, b), OpKind::Arith, "div " + what);
  ck.check(value_lt(a, b), OpKind::Compare, "lt " + what);
  ck.check(value_le(a, b), OpKind::Compare, "le " + what);
  ck.check(value_pow(a, b), OpKind::Pow, "pow " + what);
  ck.check(value_getitem(a, b), OpKind::Item, "getitem " + what);
  // min and max receive this two-element array with count 2. The flag selects max when true, as
  // the messages show.
  const PyValue pair[] = {a, b};
  ck.check(builtin_min_max(pair, 2, false), OpKind::MinMax, "min " + what);
  ck.check(builtin_min_max(pair, 2, true), OpKind::MinMax, "max " + what);
  EXPECT_EQ(fingerprint(a), fa) << "left operand changed: " << what;
  EXPECT_EQ(fingerprint(b), fb) << "right operand changed: " << what;
}

// Every ordered pair is tried, including each value with itself, so both operand orders are
// covered.
TEST(PyOpsRandom, EveryPairOfTheFixedPool) {
  const PyItems pool = fixed_pool();
  Checker ck;
  for (const PyValue& a : pool) {
    ck.check(value_neg(a), OpKind::Unary, std::string("neg ") + a.type_name());
    ck.check(value_abs(a), OpKind::Unary, std::string("abs ") + a.type_name());
    for (const PyValue& b : pool) {
      // An mpf reads a big integer through its decimal text, which for the
      // four-million-bit integer takes about a second a call: that pair is
      // left to the 400-digit integer.
      if (is_huge(a) && b.is(PyValue::Mpf)) continue;
      // This skip mirrors the one above, with the operands swapped.
      if (is_huge(b) && a.is(PyValue::Mpf)) continue;
      apply_all(ck, a, b);
    }
  }
  // The pool contains both unsupported and valid pairs, so at least one call must fail and at
  // least one must succeed.
  EXPECT_GT(ck.errors, 0u);
  EXPECT_LT(ck.errors, ck.calls);
}

TEST(PyOpsRandom, SeededRandomPairs) {
  const PyItems pool = fixed_pool();
  // A fixed seed makes every run draw the same pairs, so a failing pair is replayed exactly.
  std::mt19937_64 rng(20261212);
  Checker ck;
  for (int i = 0; i < 4000; ++i) {
    PyValue a = random_value(rng, pool);
    PyValue b = random_value(rng, pool);
    ck.check(value_neg(a), OpKind::Unary, std::string("neg ") + a.type_name());
    ck.check(value_abs(a), OpKind::Unary, std::string("abs ") + a.type_name());
    apply_all(ck, a, b);
  }
  // Each iteration checks 2 unary and 10 binary results: 4000 × 12 = 48000 calls, which clears
  // this bound.
  EXPECT_GT(ck.calls, 40000u);
}

TEST(PyOpsRandom, ExhaustedBudgetRefusesEveryCountedCall) {
  // The pool is built before the scope opens, so the calls that build it never meet the zero
  // allowance.
  const PyItems pool = fixed_pool();
  // An allowance of 0 sets the limit to the current step count, so the very first counted call is
  // refused.
  BudgetScope scope(0);
  for (const PyValue& a : pool) {
    // The right operand is None, Int 1, Float 1.5 and then the left operand itself.
    for (const PyValue& b : {pool[0], pool[4], pool[17], a}) {
      // The refusal comes before any type rule. Even None + None gives "work limit" rather than a
      // Type error.
      EXPECT_EQ(show(value_add(a, b)), "error:Unsupported(\"work limit\")");
      EXPECT_EQ(show(value_truediv(a, b)), "error:Unsupported(\"work limit\")");
      EXPECT_EQ(show(value_le(a, b)), "error:Unsupported(\"work limit\")");
    }
  }
  EXPECT_TRUE(work_budget().exhausted);
}

}  // namespace
}  // namespace vo
