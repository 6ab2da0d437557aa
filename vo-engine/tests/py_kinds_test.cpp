// Printing, truth, comparison and JSON of the symbolic and arbitrary-precision
// kinds as the core value operations see them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "vo/runtime/py.hpp"
#include "vo/runtime/pympf.hpp"
#include "vo/runtime/pysym.hpp"

using namespace vo;

namespace {

// sym and num make symbolic leaves, with num holding the exact rational n/d; ev wraps an
// expression as a runtime value, and mpf wraps a multi-precision float built from a double.
Expr sym(const char* name) { return Expr::symbol(name); }
Expr num(long n, long d = 1) { return Expr::number(mpq_class(n, d)); }
PyValue ev(Expr e) { return expr_value_new(std::move(e)); }
PyValue mpf(double x) { return mpf_value_new(Mpf::from_double(x)); }

}  // namespace

TEST(PyKinds, SymbolicPrintingAndJson) {
  // A symbolic sum prints the same in repr and str, and JSON carries it as that text.
  PyValue sum = ev(make_add({sym("x"), num(1)}));
  EXPECT_EQ(value_repr(sum), "x + 1");
  EXPECT_EQ(value_str(sum), "x + 1");
  EXPECT_EQ(value_to_json(sum).dump(), "\"x + 1\"");

  // 2**(1/2) has a numeric value, so both JSON and value_to_f64 give its double instead of text.
  PyValue root2 = ev(make_pow(num(2), num(1, 2)));
  EXPECT_EQ(value_to_json(root2).dump(), "1.4142135623730951");
  EXPECT_EQ(*value_to_f64(root2), 1.4142135623730951);

  Poly p{{mpq_class(1), mpq_class(0), mpq_class(1)}, std::string("x"), nullptr};
  PyValue poly = poly_value_new(p);
  // repr carries the variable and domain, but JSON keeps only the expression text, including
  // inside a list.
  EXPECT_EQ(value_repr(poly), "Poly(x**2 + 1, x, domain='QQ')");
  EXPECT_EQ(value_to_json(poly).dump(), "\"x**2 + 1\"");
  EXPECT_EQ(value_to_json(list_new({sum, PyValue::from_int(1)})).dump(), "[\"x + 1\",1]");
}

TEST(PyKinds, SymbolicTruthAndFloat) {
  // A zero number is false, while NaN and a bare symbol are true; a polynomial with no
  // coefficients is false.
  EXPECT_FALSE(value_truthy(ev(num(0))));
  EXPECT_TRUE(value_truthy(ev(Expr::nan())));
  EXPECT_TRUE(value_truthy(ev(sym("x"))));
  EXPECT_FALSE(value_truthy(poly_value_new(Poly{{}, "x", nullptr})));
  // A free symbol has no float value, so float conversion fails with this type error.
  auto r = value_to_f64(ev(sym("x")));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), PyError::type_error("Cannot convert expression to float"));
  // An expression orders against numbers by its float value.
  auto o = value_cmp(ev(make_pow(num(2), num(1, 2))), PyValue::from_float(1.5));
  ASSERT_TRUE(o);
  EXPECT_EQ(*o, Ordering::Less);
  // Ordering an expression needs its float value, so a free symbol cannot be ordered against 1.
  EXPECT_FALSE(value_cmp(ev(sym("x")), PyValue::from_int(1)));
}

TEST(PyKinds, MpfPrintingTruthAndJson) {
  // repr drops the sign of -0.0, NaN is truthy, and an infinite value becomes null in JSON.
  EXPECT_EQ(value_repr(mpf(0.1)), "mpf('0.1')");
  EXPECT_EQ(value_repr(mpf(-0.0)), "mpf('0.0')");
  EXPECT_FALSE(value_truthy(mpf(0.0)));
  EXPECT_TRUE(value_truthy(mpf(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_EQ(value_to_json(mpf(2.5)).dump(), "2.5");
  EXPECT_EQ(value_to_json(mpf(std::numeric_limits<double>::infinity())).dump(), "null");
  EXPECT_EQ(*value_to_f64(mpf(0.25)), 0.25);
}

TEST(PyKinds, MpfComparesAtFullPrecision) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The float 0.1 (0.1000000000000000055...) lies above the fraction 1/10,
  // which is read at 64 bits and so stays closer to it.
  auto cmp = [](const PyValue& a, const PyValue& b) { return value_cmp(a, b); };
  EXPECT_EQ(*cmp(mpf(0.5), PyValue::from_int(1)), Ordering::Less);
  EXPECT_EQ(*cmp(PyValue::from_bool(true), mpf(0.5)), Ordering::Greater);
  EXPECT_EQ(*cmp(mpf(-0.0), PyValue::from_float(0.0)), Ordering::Equal);
  EXPECT_EQ(*cmp(mpf(0.1), fraction_new(mpq_class(1, 10))), Ordering::Greater);
  // Even 2**5000, far past the double range, orders below an infinite mpf.
  EXPECT_EQ(*cmp(mpf(std::numeric_limits<double>::infinity()), bigint_normalize(mpz_class(1) << 5000)),
            Ordering::Greater);
  // Every failed mpf comparison, whether from NaN or from a non-number on either side, reports
  // this same Unsupported error.
  EXPECT_EQ(cmp(mpf(nan), PyValue::from_int(1)).error(), PyError::unsupported("nan or not a number"));
  EXPECT_EQ(cmp(mpf(1.0), str_new("a")).error(), PyError::unsupported("nan or not a number"));
  EXPECT_EQ(cmp(str_new("a"), mpf(1.0)).error(), PyError::unsupported("nan or not a number"));
  EXPECT_TRUE(value_eq(mpf(2.0), PyValue::from_int(2)));
  EXPECT_TRUE(value_eq(PyValue::from_float(0.5), mpf(0.5)));
  EXPECT_FALSE(value_eq(mpf(nan), mpf(nan)));
  EXPECT_FALSE(value_eq(mpf(1.0), str_new("1")));
  // value_cmp_mpf yields Unordered for a complex operand instead of an error.
  EXPECT_EQ(value_cmp_mpf(mpf(1.0), PyValue::from_complex(1.0, 0.0)), Ordering::Unordered);
}

TEST(PyKinds, SymbolicEquality) {
  // Symbolic numbers compare by exact value: 1/3 equals the Fraction 1/3 but not the float nearest
  // it, a sum equals itself with its terms reordered, and a symbolic NaN equals itself.
  EXPECT_TRUE(value_eq(ev(num(2)), PyValue::from_int(2)));
  EXPECT_TRUE(value_eq(PyValue::from_float(2.0), ev(num(2))));
  EXPECT_TRUE(value_eq(ev(num(1, 2)), PyValue::from_float(0.5)));
  EXPECT_TRUE(value_eq(ev(num(1, 3)), fraction_new(mpq_class(1, 3))));
  EXPECT_FALSE(value_eq(ev(num(1, 3)), PyValue::from_float(1.0 / 3.0)));
  EXPECT_FALSE(value_eq(ev(num(2)), str_new("2")));
  EXPECT_FALSE(value_eq(ev(num(0)), PyValue::from_float(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_TRUE(value_eq(ev(make_add({sym("x"), num(1)})), ev(make_add({num(1), sym("x")}))));
  EXPECT_TRUE(value_eq(ev(Expr::nan()), ev(Expr::nan())));

  Poly p{{mpq_class(1), mpq_class(2)}, std::string("x"), nullptr};
  // p and q share coefficients but differ in variable, so they are unequal.
  Poly q{{mpq_class(1), mpq_class(2)}, std::string("y"), nullptr};
  EXPECT_TRUE(value_eq(poly_value_new(p), poly_value_new(p)));
  EXPECT_FALSE(value_eq(poly_value_new(p), poly_value_new(q)));
  // A polynomial equals only polynomials, even when its sum would match.
  EXPECT_FALSE(value_eq(poly_value_new(p), ev(poly_to_expr(p))));
  // A constant polynomial still does not equal the int it holds.
  EXPECT_FALSE(value_eq(poly_value_new(Poly{{mpq_class(3)}, std::string("x"), nullptr}), PyValue::from_int(3)));
}
