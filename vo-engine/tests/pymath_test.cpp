// Math functions by name. Expected numbers: the documented examples, and
// high-precision values from python3's mpmath (checked with a tolerance where
// the function is an approximation).
#include "vo/runtime/pymath.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace vo {
namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();

PyValue F(double x) { return PyValue::from_float(x); }
PyValue I(int64_t i) { return PyValue::from_int(i); }
PyValue Q(long n, long d) { return fraction_new(mpq_class(n, d)); }
// Builds sign * 2 ** e as a normalised integer, so pow2(2000) is a BigInt far beyond the float
// range, while small exponents give Int.
PyValue pow2(unsigned e, int sign = 1) {
  mpz_class z = mpz_class(1) << e;
  return bigint_normalize(sign < 0 ? mpz_class(-z) : z);
}
PyValue pow10(unsigned e) {
  mpz_class z;
  mpz_ui_pow_ui(z.get_mpz_t(), 10, e);
  return bigint_normalize(z);
}

// Bit-exact float result (NaN equals NaN; the sign of zero counts).
void expect_float(const char* name, const PyValue& arg, double want) {
  // ASSERT_ here ends only this helper, not the calling test, which goes on to its next row.
  PyResult<PyValue> r = math_call(name, arg);
  ASSERT_TRUE(r.ok()) << name << ": " << r.error().debug_text();
  ASSERT_TRUE(r->is(PyValue::Float)) << name;
  double got = r->float_value();
  // NaN compares unequal to itself, so a NaN expectation is checked with isnan. Otherwise the sign
  // bit is checked too, since EXPECT_EQ treats -0.0 and 0.0 as equal.
  if (std::isnan(want)) {
    EXPECT_TRUE(std::isnan(got)) << name << " gave " << got;
  } else {
    EXPECT_EQ(got, want) << name;
    EXPECT_EQ(std::signbit(got), std::signbit(want)) << name << " sign";
  }
}

void expect_error(const char* name, const PyValue& arg, PyError want) {
  PyResult<PyValue> r = math_call(name, arg);
  ASSERT_FALSE(r.ok()) << name;
  // The whole PyError must match, kind and message, and its debug text is printed on a mismatch.
  EXPECT_EQ(r.error(), want) << name << ": " << r.error().debug_text();
}

void expect_int(const char* name, const PyValue& arg, int64_t want) {
  PyResult<PyValue> r = math_call(name, arg);
  ASSERT_TRUE(r.ok()) << name << ": " << r.error().debug_text();
  // Requires the Int kind, so an equal value delivered as BigInt fails.
  ASSERT_TRUE(r->is(PyValue::Int)) << name;
  EXPECT_EQ(r->int_value(), want) << name;
}

void expect_bool(const char* name, const PyValue& arg, bool want) {
  PyResult<PyValue> r = math_call(name, arg);
  ASSERT_TRUE(r.ok()) << name << ": " << r.error().debug_text();
  ASSERT_TRUE(r->is(PyValue::Bool)) << name;
  EXPECT_EQ(r->bool_value(), want) << name;
}

const PyError kDomain = PyError::value_error("math domain error");
const PyError kOverflow = PyError::overflow();

// sqrt of -0.0 keeps the negative zero, and int, Fraction and BigInt arguments are accepted. Logs
// of 2 ** 2000 and 10 ** 400 stay finite although those numbers overflow a double; 2000 * ln 2 is
// about 1386.29. degrees(1e308) returns inf instead of failing, while exp(710) below is an
// Overflow error.
TEST(PyMath, DocumentedFloatResults) {
  struct Case {
    const char* name;
    PyValue arg;
    double want;
  } cases[] = {
      {"sqrt", F(2.0), 1.4142135623730951},
      {"sqrt", F(-0.0), -0.0},
      {"sqrt", F(kNan), kNan},
      {"sqrt", I(7), 2.6457513110645907},
      {"log", F(kInf), kInf},
      {"log", F(kNan), kNan},
      {"log10", F(1e-300), -300.0},
      {"log2", F(8.0), 3.0},
      {"log10", F(1000.0), 3.0},
      {"exp", F(709.0), 8.218407461554972e307},
      {"exp", F(kInf), kInf},
      {"exp", F(-kInf), 0.0},
      {"tanh", F(kInf), 1.0},
      {"sin", F(kNan), kNan},
      {"cos", F(kNan), kNan},
      {"tan", F(kNan), kNan},
      {"acosh", F(kNan), kNan},
      {"atanh", F(kNan), kNan},
      {"log", Q(7, 2), 1.252762968495368},
      {"log", pow2(2000), 1386.2943611198907},
      {"log2", pow2(2000), 2000.0},
      {"log10", pow10(400), 400.0},
      {"degrees", F(1e308), kInf},
      {"radians", F(180.0), 3.141592653589793},
      {"fabs", F(-0.0), 0.0},
      {"gamma", F(0.5), 1.7724538509055159},
      {"gamma", F(-0.5), -3.544907701811032},
      {"gamma", F(171.0), 7.257415615307998e306},
      {"gamma", F(23.0), 1.1240007277776077e21},
      {"gamma", F(1e-21), 1.0000000000000001e21},
      {"gamma", F(-200.5), -0.0},
      {"gamma", F(kNan), kNan},
      {"gamma", F(kInf), kInf},
      {"lgamma", F(1.0), 0.0},
      {"lgamma", F(2.0), 0.0},
      {"lgamma", F(-2.5), -0.05624371649767457},
      {"lgamma", F(2.5e305), 1.7555118602376454e308},
      {"lgamma", F(-kInf), kInf},
      {"lgamma", F(kNan), kNan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expect_float(c.name, c.arg, c.want);
  }
}

// Unknown names fail with Unsupported and a math. prefix, and names are case-sensitive; pow is not
// served as a one-argument call. pow with None is a Type error while pow with 2.0 is Unsupported,
// so the argument kind is checked before the name. Converting 2 ** 2000 to float overflows, which
// makes sqrt and even isfinite fail. floor of an infinity overflows, while floor of NaN is a
// ValueError.
TEST(PyMath, DomainOverflowAndNameErrors) {
  struct Case {
    const char* name;
    PyValue arg;
    PyError want;
  } cases[] = {
      {"sqrt", F(-1.0), kDomain},
      {"sqrt", F(-kInf), kDomain},
      {"log", F(0.0), kDomain},
      {"log", F(-0.0), kDomain},
      {"log10", F(0.0), kDomain},
      {"log2", F(-3.0), kDomain},
      {"log1p", F(-1.0), kDomain},
      {"exp", F(710.0), kOverflow},
      {"expm1", F(710.0), kOverflow},
      {"sinh", F(711.0), kOverflow},
      {"cosh", F(-711.0), kOverflow},
      {"sin", F(kInf), kDomain},
      {"cos", F(-kInf), kDomain},
      {"tan", F(kInf), kDomain},
      {"asin", F(kNan), kDomain},
      {"acos", F(1.5), kDomain},
      {"acosh", F(0.5), kDomain},
      {"atanh", F(1.0), kDomain},
      {"atanh", F(-1.0), kDomain},
      {"floor", F(kInf), kOverflow},
      {"ceil", F(-kInf), kOverflow},
      {"floor", F(kNan), PyError::value_error("cannot convert float NaN to integer")},
      {"trunc", F(kNan), PyError::value_error("cannot convert float NaN to integer")},
      {"log", pow2(2000, -1), kDomain},
      {"sqrt", pow2(2000), kOverflow},
      {"isfinite", pow2(2000), kOverflow},
      {"gamma", F(171.7), kOverflow},
      {"gamma", F(-1.0), kDomain},
      {"gamma", F(0.0), kDomain},
      {"gamma", F(-0.0), kDomain},
      {"gamma", F(-kInf), kDomain},
      {"gamma", F(250.0), kOverflow},
      {"lgamma", F(0.0), kDomain},
      {"lgamma", F(-3.0), kDomain},
      {"lgamma", F(1e306), kOverflow},
      {"pow", F(2.0), PyError::unsupported("math.pow")},
      {"math.sqrt", F(2.0), PyError::unsupported("math.math.sqrt")},
      {"Sqrt", I(4), PyError::unsupported("math.Sqrt")},
      {"sqrt", PyValue::none(), PyError::type_error("a number is required")},
      {"pow", PyValue::none(), PyError::type_error("a number is required")},
      {"floor", str_new("1"), PyError::type_error("a number is required")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expect_error(c.name, c.arg, c.want);
  }
}

TEST(PyMath, IntegerValuedFunctions) {
  // Exact paths (no float conversion).
  expect_int("floor", Q(-7, 2), -4);
  // floor(-7/2) is -4 while ceil and trunc give -3. For -1/3, floor gives -1 and the other two
  // give 0, so trunc rounds toward zero.
  expect_int("ceil", Q(-7, 2), -3);
  expect_int("trunc", Q(-7, 2), -3);
  expect_int("floor", Q(-1, 3), -1);
  expect_int("ceil", Q(-1, 3), 0);
  expect_int("trunc", Q(-1, 3), 0);
  expect_int("floor", I(7), 7);
  {
    // An integer argument comes back unchanged as a BigInt, 2 ** 100 exactly.
    PyResult<PyValue> r = math_call("ceil", pow2(100));
    ASSERT_TRUE(r.ok());
    ASSERT_TRUE(r->is(PyValue::BigInt));
    EXPECT_EQ(r->bigint(), mpz_class(1) << 100);
  }
  {
    // 10^30 / 7 rounds up to an exact big integer.
    mpz_class num;
    mpz_ui_pow_ui(num.get_mpz_t(), 10, 30);
    PyResult<PyValue> r = math_call("ceil", fraction_new(mpq_class(num, 7)));
    ASSERT_TRUE(r.ok());
    ASSERT_TRUE(r->is(PyValue::BigInt));
    // 10 ** 30 / 7 is 142857142857142857142857142857.14..., so ceil ends in 858.
    EXPECT_EQ(r->bigint(), mpz_class("142857142857142857142857142858"));
  }
  expect_int("floor", F(2.0), 2);
  expect_int("ceil", F(0.5), 1);
  expect_int("trunc", F(-0.5), 0);
  expect_int("floor", F(-2.5), -3);
  expect_int("floor", PyValue::from_bool(true), 1);
  // 9e18 is below 2 ** 63 and stays Int.
  expect_int("trunc", F(9.0e18), 9000000000000000000);
  {
    PyResult<PyValue> r = math_call("floor", F(1e308));
    ASSERT_TRUE(r.ok());
    ASSERT_TRUE(r->is(PyValue::BigInt));
    mpz_class want;
    // mpz_set_d gives the exact integer value of the double 1e308, which is the value floor must
    // return.
    mpz_set_d(want.get_mpz_t(), 1e308);
    EXPECT_EQ(r->bigint(), want);
  }
  {
    // Just below -2^63 in magnitude terms: -2^63 itself still fits.
    PyResult<PyValue> r = math_call("floor", F(-9223372036854775808.0));
    ASSERT_TRUE(r.ok());
    ASSERT_TRUE(r->is(PyValue::Int));
    EXPECT_EQ(r->int_value(), std::numeric_limits<int64_t>::min());
  }
}

// isfinite accepts an int and returns a bool; an int too large for a double fails instead, as the
// overflow row above shows.
TEST(PyMath, Predicates) {
  expect_bool("isnan", F(kNan), true);
  expect_bool("isnan", F(kInf), false);
  expect_bool("isinf", F(-kInf), true);
  expect_bool("isinf", F(1e308), false);
  expect_bool("isfinite", F(2.0), true);
  expect_bool("isfinite", I(7), true);
  expect_bool("isfinite", F(kNan), false);
}

TEST(PyMath, LibraryFunctionsAgainstHighPrecision) {
  struct Case {
    const char* name;
    double x;
    double want;  // mpmath, rounded to the nearest float
  } cases[] = {
      {"erf", 0.5, 0.5204998778130465},    {"erfc", 3.0, 2.209049699858544e-05},
      {"expm1", 1e-10, 1.00000000005e-10}, {"log1p", -0.5, -0.6931471805599453},
      {"asinh", 1.0, 0.881373587019543},   {"acosh", 2.0, 1.3169578969248168},
      {"atanh", 0.5, 0.5493061443340549},  {"atan", 1.0, 0.7853981633974483},
      {"cosh", 1.0, 1.5430806348152437},   {"sinh", -2.0, -3.6268604078470186},
      {"tanh", 0.5, 0.46211715726000974},  {"exp", 1.0, 2.718281828459045},
  };
  for (const Case& c : cases) {
    PyResult<PyValue> r = math_call(c.name, F(c.x));
    ASSERT_TRUE(r.ok()) << c.name;
    // EXPECT_DOUBLE_EQ allows a difference of up to four units in the last place, since these
    // library functions need not be correctly rounded.
    EXPECT_DOUBLE_EQ(r->float_value(), c.want) << c.name;
  }
  // Logarithms of integers beyond the float range.
  PyResult<PyValue> r = math_call("log10", pow2(3000));
  ASSERT_TRUE(r.ok());
  // log10 of 2 ** 3000 is 3000 * log10 2, about 903.09, even though 2 ** 3000 overflows a double.
  EXPECT_DOUBLE_EQ(r->float_value(), 903.0899869919435);
  // 3 * 2 ** 1100 has log2 equal to 1100 + log2 3, about 1101.585.
  mpz_class three = mpz_class(3) << 1100;
  r = math_call("log2", bigint_normalize(three));
  ASSERT_TRUE(r.ok());
  EXPECT_DOUBLE_EQ(r->float_value(), 1101.584962500721);
}

// The Lanczos approximation is not correctly rounded; compare with mpmath's
// gamma and log|gamma| to a small relative error, both sides of the a = 5
// switch of the evaluation and of the a = 140 switch of the power.
TEST(PyMath, GammaAndLgammaAgainstHighPrecision) {
  struct Case {
    double x, gamma, lgamma;
  } cases[] = {
      {1.5, 0.886226925452758, -0.12078223763524522},
      {3.7, 4.170651783796604, 1.428072326665388},
      {4.999, 23.96388303505554, 3.176547823349124},
      {5.0001, 24.003614981187305, 3.178204443221395},
      {7.25, 1155.3810139199898, 7.0521854507385395},
      {30.5, 4.822696933490909e+31, 72.9534711841694},
      {100.3, 3.711481867182677e+156, 360.5147057290581},
      {141.5, 1.5971089116512594e+242, 557.6937875691192},
      {170.5, 5.56209241456e+305, 704.0044277342047},
      {-1.5, 2.363271801207355, 0.860047015376481},
      {-7.3, 0.000418387873013548, -7.779101629826852},
      {-150.25, -2.2197139309494306e-263, -604.7825011297857},
      {1e-10, 9999999999.422785, 23.025850929882736},
  };
  for (const Case& c : cases) {
    MathOutcome g = math_gamma(c.x);
    ASSERT_EQ(g.status, MathStatus::Ok) << c.x;
    // gamma is checked by its ratio to the reference, within 5e-13. lgamma is checked within a
    // relative 1e-13 plus 1e-15, so a reference of zero would still get a nonzero tolerance.
    EXPECT_NEAR(g.value / c.gamma, 1.0, 5e-13) << "gamma " << c.x;
    MathOutcome l = math_lgamma(c.x);
    ASSERT_EQ(l.status, MathStatus::Ok) << c.x;
    EXPECT_NEAR(l.value, c.lgamma, 1e-13 * std::fabs(c.lgamma) + 1e-15) << "lgamma " << c.x;
  }
  // Whole numbers up to 23 come from the factorial table, exactly.
  EXPECT_EQ(math_gamma(1.0).value, 1.0);
  // gamma(n) is (n - 1)!: gamma(13) is 12! = 479001600, and gamma(22) is 21!, which a double holds
  // exactly.
  EXPECT_EQ(math_gamma(13.0).value, 479001600.0);
  EXPECT_EQ(math_gamma(22.0).value, 51090942171709440000.0);
}

// At half integers the result is exactly 1 or -1; 200.5 is 0.5 plus an even integer, so it gives
// 1. At integers the zero takes the sign of x: +0.0 for 2.0 and -0.0 for -3.0.
TEST(PyMath, SinpiIsExactAtHalfIntegers) {
  struct Case {
    double x, want;
  } cases[] = {
      {0.5, 1.0},
      {1.5, -1.0},
      {-0.5, -1.0},
      {2.0, 0.0},
      {-3.0, -0.0},
      {200.5, 1.0},
      {0.25, 0.7071067811865476},
  };
  for (const Case& c : cases) {
    double got = math_sinpi(c.x);
    EXPECT_DOUBLE_EQ(got, c.want) << c.x;
    // EXPECT_DOUBLE_EQ treats both zeros as equal, so the sign is checked separately for the zero
    // rows.
    if (c.want == 0.0) {
      EXPECT_EQ(std::signbit(got), std::signbit(c.want)) << c.x;
    }
  }
}

TEST(PyMath, MathLogByName) {
  // The name picks the base: log10 and log2 as named, log for the natural log, and a name such as
  // anything gets the base-2 result, 3 for 8.
  EXPECT_EQ(math_log("log10", 1000.0), 3.0);
  EXPECT_EQ(math_log("log2", 0.5), -1.0);
  EXPECT_EQ(math_log("anything", 8.0), 3.0);
  EXPECT_DOUBLE_EQ(math_log("log", 0.5), -0.6931471805599453);
  // math_domain_error builds the same ValueError as the kDomain constant.
  EXPECT_EQ(math_domain_error(), PyError::value_error("math domain error"));
}

}  // namespace
}  // namespace vo
