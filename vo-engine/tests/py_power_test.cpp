// The power operator, unary minus and abs.
#include <cmath>
#include <limits>

#include "py_ops_fixture.hpp"
#include "vo/runtime/pympf.hpp"
#include "vo/runtime/pysym.hpp"

namespace vo {
namespace {

using namespace opstest;

// Quiet NaN and infinity feed the IEEE edge rows: a NaN base to the zeroth power gives 1.0 and 1
// to a NaN power gives 1.0, while 2 to a NaN power stays nan.
const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// One row of a power table: a is the base and b the exponent. expected is the text show() gives
// for the outcome, a kind prefix with the value, or error: with the error on failure. name is
// streamed into the failure message to identify the row.
struct PowCase {
  const char* name;
  PyValue a, b;
  const char* expected;
};

// The rows pin where each result lands. -2 ** 63 still fits in int64 while 2 ** 63 becomes a big
// int, and a negative int exponent gives a float. A whole Fraction exponent gives an int, but
// Fraction(-1, 1) gives a Fraction, and other Fraction exponents give a float. A negative float to
// a non-whole power gives a complex. Bases 0, 1 and -1 are answered even for exponents far too
// large to compute, with the parity of the exponent choosing the sign for -1.
TEST(PyPower, Table) {
  const PowCase cases[] = {
      // integers
      {"small", I(2), I(10), "int:1024"},
      {"into big", I(2), I(63), "int(big):9223372036854775808"},
      {"negative base fits", I(-2), I(63), "int:-9223372036854775808"},
      {"three to forty", I(3), I(40), "int(big):12157665459056928801"},
      {"negative exponent", I(2), I(-1), "float:0.5"},
      {"zero to negative", I(0), I(-1), "error:ZeroDivision"},
      {"zero to zero", I(0), I(0), "int:1"},
      {"bool base", B(true), I(5), "int:1"},
      {"minus one huge even", I(-1), Pow2(40), "int:1"},
      {"minus one int odd", I(-1), I((std::int64_t{1} << 40) + 1), "int:-1"},
      {"two to huge", I(2), I(std::int64_t{1} << 40), "error:Unsupported(\"an integer beyond 64 bits\")"},
      {"exponent at the shortcut bound", I(2), I(std::int64_t{1} << 32), "error:Unsupported(\"an integer beyond 64 bits\")"},
      // big integers
      {"big squared", Pow2(64), I(2), "int(big):340282366920938463463374607431768211456"},
      {"big to negative", Pow2(64), I(-1), "float:5.421010862427522e-20"},
      {"two to big", I(2), Pow2(64), "error:Unsupported(\"an integer beyond 64 bits\")"},
      {"minus one to big", I(-1), Pow2(64), "int:1"},
      {"minus one to odd big", I(-1), Z("18446744073709551617"), "int:-1"},
      {"zero to big", I(0), Pow2(64), "int:0"},
      {"one to big", I(1), Pow2(64), "int:1"},
      {"big to big", Pow2(64), Pow2(64), "error:Unsupported(\"an integer beyond 64 bits\")"},
      // fractions
      {"half cubed", Q(1, 2), I(3), "Fraction:Fraction(1, 8)"},
      {"two over one inverted", Q(2, 1), I(-1), "Fraction:Fraction(1, 2)"},
      {"negative fraction inverted", Q(-2, 3), I(-1), "Fraction:Fraction(-3, 2)"},
      {"int to fraction exponent", I(2), Q(-1, 1), "Fraction:Fraction(1, 2)"},
      {"int to whole fraction", I(2), Q(3, 1), "int:8"},
      {"big to whole fraction", Pow2(64), Q(1, 1), "int(big):18446744073709551616"},
      {"half to too much", Q(1, 2), I(100001), "error:Unsupported(\"an exact power beyond 100000\")"},
      {"zero fraction inverted", Q(0, 1), I(-1), "error:ZeroDivision"},
      {"float to fraction", F(4.0), Q(1, 2), "float:2.0"},
      {"fraction to fraction", Q(1, 4), Q(1, 2), "float:0.5"},
      {"fraction to float", Q(1, 4), F(0.5), "float:0.5"},
      {"fraction to text", Q(1, 4), S("a"), "error:Type(\"a number is required\")"},
      {"text to fraction", S("a"), Q(1, 2), "error:Type(\"unsupported operand for **\")"},
      {"fraction to huge fraction numerator", Q(1, 2), fraction_new(mpq_class(mpz_class("18446744073709551616"), 1)),
       "error:Unsupported(\"an integer beyond 64 bits\")"},
      // floats
      {"negative float to third", F(-8.0), F(1.0 / 3.0), "complex:(1.0000000000000002+1.7320508075688772j)"},
      {"negative float squared", F(-8.0), F(2.0), "float:64.0"},
      {"zero float to negative", F(0.0), F(-1.0), "error:ZeroDivision"},
      {"zero float to minus inf", F(0.0), F(-kInf), "float:inf"},
      {"nan to zero", F(kNan), F(0.0), "float:1.0"},
      {"one to nan", F(1.0), F(kNan), "float:1.0"},
      {"two to nan", F(2.0), F(kNan), "float:nan"},
      {"overflow", F(10.0), F(400.0), "error:Overflow"},
      {"inf stays", F(kInf), F(2.0), "float:inf"},
      {"int to half", I(2), F(0.5), "float:1.4142135623730951"},
      {"negative int to half", I(-2), F(0.5), "complex:(8.659560562354934e-17+1.4142135623730951j)"},
      {"huge big to float", Z("1" + std::string(400, '0')), F(0.5), "error:Overflow"},
      // complex
      {"complex squared", C(1, 1), I(2), "complex:2j"},
      {"complex to minus three", C(1.5, 2.5), I(-3), "complex:(-0.040301241603908-0.0020354162426216163j)"},
      {"complex general", C(2, 3), C(0.5, 1), "complex:(-0.14332822881609453+0.6960599701108857j)"},
      {"complex zero inverted", C(0, 0), C(-1, 0), "error:ZeroDivision"},
      {"complex zero to general", C(0, 0), C(0.5, 1), "error:ZeroDivision"},
      {"complex zero to half", C(0, 0), F(0.5), "complex:0j"},
      {"complex to zero", C(kNan, 1), C(0, 0), "complex:(1+0j)"},
      {"complex overflow", C(1e200, 1e200), I(2), "error:Overflow"},
      {"complex to text", C(1, 1), S("a"), "error:Type(\"unsupported operand for **\")"},
      // no rule
      {"text", S("a"), I(2), "error:Type(\"unsupported operand for **\")"},
      {"none", N(), N(), "error:Type(\"unsupported operand for **\")"},
      {"int to list", I(2), L({}), "error:Type(\"unsupported operand for **\")"},
  };
  // Comparing show() texts checks kind and value in one assertion, and streaming c.name makes a
  // failing row report its name instead of its position in the array.
  for (const PowCase& c : cases) {
    EXPECT_EQ(show(value_pow(c.a, c.b)), c.expected) << c.name;
  }
}

TEST(PyPower, ExactSizeLimits) {
  // The estimate (bits - 1) * e: 2 ** 4194304 is computed, one more refused,
  // and 3 ** 4194304 (estimate 4194304) is still computed.
  auto big = value_pow(I(2), I(4194304));
  ASSERT_TRUE(big.ok());
  // 2 ** 4194304 is a one followed by 4194304 zero bits, 4194305 bits in all.
  EXPECT_EQ(mpz_sizeinbase(big->bigint().get_mpz_t(), 2), 4194305u);
  EXPECT_EQ(show(value_pow(I(2), I(4194305))), "error:Unsupported(\"an integer beyond 64 bits\")");
  // 3 also has 2 bits, so its estimate is the same 4194304, although the real result has about
  // 4194304 * log2(3), near 6.65 million bits; the check bounds the estimate, not the true size.
  auto three = value_pow(I(3), I(4194304));
  ASSERT_TRUE(three.ok());
  EXPECT_TRUE(three->is(PyValue::BigInt));
  // An exact rational power is bounded by the size of its parts too, not
  // only by the exponent.
  PyValue wide = fraction_new(mpq_class(Pow2(100000).bigint() + 1, 3));
  // The numerator 2 ** 100000 + 1 has 100001 bits, so its 100000th power alone would run to about
  // 10 ** 10 bits. The refusal comes even though the exponent itself is within the exact-power
  // limit that rejects 100001.
  EXPECT_EQ(show(value_pow(wide, I(100000))), "error:Unsupported(\"an integer beyond 64 bits\")");
  EXPECT_EQ(show(value_pow(wide, I(-100000))), "error:Unsupported(\"an integer beyond 64 bits\")");
  // Half to the 100000th is fine: a 100001-bit denominator.
  auto half = value_pow(Q(1, 2), I(-100000));
  ASSERT_TRUE(half.ok());
  // Raising 1/2 to -100000 inverts it, so the result is the whole number 2 ** 100000: denominator
  // 1 and a numerator of 100001 bits.
  EXPECT_EQ(half->fraction().get_den(), 1);
  EXPECT_EQ(mpz_sizeinbase(half->fraction().get_num().get_mpz_t(), 2), 100001u);
}

// An mpf base does not take the generic path: 2 ** -2 comes back as a plain float. A string
// exponent is refused with the wording "operand type(s)" instead of the generic "unsupported
// operand for **" text.
TEST(PyPower, MpfGoesToItsHandler) {
  PyValue m = mpf_value_new(Mpf::from_double(2.0));
  EXPECT_EQ(show(value_pow(m, I(-2))), "float:0.25");
  EXPECT_EQ(show(value_pow(m, S("a"))), "error:Type(\"unsupported operand type(s) for **\")");
}

// Conversion keeps int64 up to its edge: 9.2e18 is still below 2 ** 63 (about 9.223e18) and stays
// int, while 1e19 becomes a big int. -2 ** 63 converts exactly to the int64 minimum. NaN and
// infinity have no integer value and give the 64-bit refusal.
TEST(PyPower, FloatToIntValue) {
  EXPECT_EQ(show(float_to_int_value(-3.0)), "int:-3");
  EXPECT_EQ(show(float_to_int_value(9.1e18)), "int:9100000000000000000");
  EXPECT_EQ(show(float_to_int_value(9.2e18)), "int:9200000000000000000");
  EXPECT_EQ(show(float_to_int_value(1e19)), "int(big):10000000000000000000");
  EXPECT_EQ(show(float_to_int_value(-9223372036854775808.0)), "int:-9223372036854775808");
  // Only a prefix is checked, since the exact digits of 1e300 as an integer follow from the
  // double's binary value, not from the decimal literal.
  EXPECT_EQ(show(float_to_int_value(1e300)).substr(0, 12), "int(big):100");
  EXPECT_EQ(show(float_to_int_value(kNan)), "error:Unsupported(\"an integer beyond 64 bits\")");
  EXPECT_EQ(show(float_to_int_value(-kInf)), "error:Unsupported(\"an integer beyond 64 bits\")");
}

// One unary row: the abs flag picks value_abs, otherwise value_neg runs on a.
struct UnaryCase {
  const char* name;
  bool abs;  // false: unary minus
  PyValue a;
  const char* expected;
};

// Negation renormalises its result: -min64 no longer fits and becomes a big int, while -(2 ** 63)
// comes back as the plain int min64. For complex abs, an infinite part wins over NaN. 1e308 *
// sqrt(2) still fits a double, while 1.5e308 * sqrt(2), about 2.1e308, overflows. Subnormal parts
// such as 3e-320 and 4e-320 give 5e-320 rather than underflowing.
TEST(PyUnary, Table) {
  const std::int64_t min64 = std::numeric_limits<std::int64_t>::min();
  const UnaryCase cases[] = {
      {"minus true", false, B(true), "int:-1"},
      {"minus false", false, B(false), "int:0"},
      {"minus min", false, I(min64), "int(big):9223372036854775808"},
      {"minus 2^63 back to int", false, Pow2(63), "int:-9223372036854775808"},
      {"minus big", false, Pow2(64), "int(big):-18446744073709551616"},
      {"minus zero float", false, F(0.0), "float:-0.0"},
      {"minus nan", false, F(kNan), "float:nan"},
      {"minus complex", false, C(0.0, 1.0), "complex:(-0-1j)"},
      {"minus fraction", false, Q(1, 2), "Fraction:Fraction(-1, 2)"},
      {"minus text", false, S("a"), "error:Type(\"unsupported operand for unary -\")"},
      {"minus list", false, L({}), "error:Type(\"unsupported operand for unary -\")"},
      {"abs true", true, B(true), "int:1"},
      {"abs min", true, I(min64), "int(big):9223372036854775808"},
      {"abs negative big", true, value_neg(Pow2(64)).value(), "int(big):18446744073709551616"},
      {"abs minus zero", true, F(-0.0), "float:0.0"},
      {"abs 3+4i", true, C(3, 4), "float:5.0"},
      {"abs inf nan", true, C(kInf, kNan), "float:inf"},
      {"abs nan inf", true, C(kNan, -kInf), "float:inf"},
      {"abs nan part", true, C(kNan, 1), "float:nan"},
      {"abs overflow", true, C(1.5e308, 1.5e308), "error:Overflow"},
      {"abs near the top", true, C(1e308, 1e308), "float:1.4142135623730951e+308"},
      {"abs tenths", true, C(0.1, 0.2), "float:0.223606797749979"},
      {"abs subnormal", true, C(3e-320, 4e-320), "float:5e-320"},
      {"abs smallest", true, C(5e-324, 5e-324), "float:5e-324"},
      {"abs small normal", true, C(1e-310, 3e-310), "float:3.1622776601684e-310"},
      {"abs negative fraction", true, Q(-1, 2), "Fraction:Fraction(1, 2)"},
      {"abs fraction", true, Q(1, 2), "Fraction:Fraction(1, 2)"},
      {"abs none", true, N(), "error:Type(\"unsupported operand for abs\")"},
  };
  for (const UnaryCase& c : cases) {
    EXPECT_EQ(show(c.abs ? value_abs(c.a) : value_neg(c.a)), c.expected) << c.name;
  }
}

// Negation and abs of an mpf return plain floats; negating an mpf zero gives 0.0, unlike float
// negation, which turns 0.0 into -0.0.
TEST(PyUnary, MpfGivesFloats) {
  PyValue m = mpf_value_new(Mpf::from_double(-2.5));
  EXPECT_EQ(show(value_neg(m)), "float:2.5");
  EXPECT_EQ(show(value_abs(m)), "float:2.5");
  EXPECT_EQ(show(value_neg(mpf_value_new(Mpf::from_double(0.0)))), "float:0.0");
  EXPECT_EQ(show(value_abs(mpf_value_new(Mpf::from_double(-kInf)))), "float:inf");
}

}  // namespace
}  // namespace vo

namespace vo {
namespace {

using namespace opstest;

// Negating an Expr twice returns the bare symbol, so negations cancel rather than stack, and abs
// has no rule for Expr.
TEST(PyUnary, SymbolicNegation) {
  PyValue x = expr_value_new(Expr::symbol("x"));
  EXPECT_EQ(show(value_neg(x)), "Expr:-x");
  EXPECT_EQ(show(value_neg(value_neg(x).value())), "Expr:x");
  // Coefficients run from the constant term upward, 1 + 0*x - 2*x**2, so the negation prints as
  // 2*x**2 - 1.
  PyValue p = poly_value_new(Poly{{mpq_class(1), mpq_class(0), mpq_class(-2)}, "x", nullptr});
  EXPECT_EQ(show(value_neg(p)), "Poly:Poly(2*x**2 - 1, x, domain='QQ')");
  EXPECT_EQ(show(value_abs(x)), "error:Type(\"unsupported operand for abs\")");
}

// With an Expr operand, both ** and + build a symbolic expression rather than a numeric result.
TEST(PyPower, SymbolicOperandGoesToItsHandler) {
  PyValue x = expr_value_new(Expr::symbol("x"));
  EXPECT_EQ(show(value_pow(x, I(2))), "Expr:x**2");
  EXPECT_EQ(show(value_add(x, I(1))), "Expr:x + 1");
}

}  // namespace
}  // namespace vo
