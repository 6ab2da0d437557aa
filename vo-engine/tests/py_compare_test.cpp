/*
 * Checks the runtime's Python-style comparison and conversion helpers by building values, passing
 * them through value_cmp, value_eq, value_to_f64, value_to_list and related functions, and
 * matching the results against fixed expectations. Small builders make ints, floats, bools,
 * strings, big integers and fractions. show renders a comparison result as a one-symbol string or
 * as the error's debug text, so a table column can hold either an ordering or an expected error.
 * Tests cover exact comparison across numeric kinds, NaN and infinity, byte-wise strings and
 * element-wise sequences, as well as correctly rounded float conversion, character iteration over
 * text and exact float ratios.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "vo/runtime/py.hpp"

using namespace vo;

namespace {

// A quiet NaN and infinity drive the cases where ordering must fail or where a big integer meets a
// non-finite float.
const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// One-letter builders keep the case tables short; each forwards to the matching runtime
// constructor.
PyValue I(std::int64_t i) { return PyValue::from_int(i); }
PyValue F(double x) { return PyValue::from_float(x); }
PyValue B(bool b) { return PyValue::from_bool(b); }
PyValue S(const char* s) { return str_new(s); }
// Builds 2**e as a big integer; the tests use e = 70, which is past the int64 range, so these
// values cannot be held in a 64-bit int.
PyValue pow2(unsigned long e) { return bigint_normalize(mpz_class(1) << e); }
// Builds the rational n/d for the Fraction rows.
PyValue frac(long n, long d) { return fraction_new(mpq_class(n, d)); }
// Computes 10**e with GMP's integer power; 10**400 lies above the largest double (about 1.8e308)
// and is used to force overflow.
mpz_class pow10(unsigned long e) {
  mpz_class r;
  mpz_ui_pow_ui(r.get_mpz_t(), 10, e);
  return r;
}

// An error becomes its debug text, and each Ordering becomes <, =, > or ?, so one string column
// can express both outcomes.
std::string show(const PyResult<Ordering>& r) {
  if (!r) return r.error().debug_text();
  switch (*r) {
    case Ordering::Less: return "<";
    case Ordering::Equal: return "=";
    case Ordering::Greater: return ">";
    case Ordering::Unordered: return "?";
  }
  // Reached only if the Ordering holds a value outside its four enumerators; the empty text then
  // fails against every expected string.
  return "";
}

}  // namespace

TEST(PyCompare, Ordering) {
  struct Case {
    PyValue a, b;
    const char* expected;
  };
  // True orders as 1, lists compare element by element and then by length, and complex, None, dict
  // and list-versus-tuple pairs are type errors. A NaN on either side gives Unsupported rather
  // than Unordered. The type-error text depends on operand order: a str on the left yields "'<'
  // not supported", while a big int left of a str yields "unsupported operand for <".
  const Case cases[] = {
      {B(true), I(2), "<"},
      {I(1), F(1.0), "="},
      {I(-5), I(3), "<"},
      {pow2(70), F(1.5), ">"},
      {F(1.5), pow2(70), "<"},
      {pow2(70), pow2(71), "<"},
      {bigint_normalize(-(mpz_class(1) << 70)), I(0), "<"},
      {F(kNan), I(1), "Unsupported(\"nan\")"},
      {I(1), F(kNan), "Unsupported(\"nan\")"},
      {F(kNan), pow2(70), "Unsupported(\"nan\")"},
      {pow2(70), F(kInf), "<"},
      {pow2(70), F(-kInf), ">"},
      {F(kInf), pow2(70), ">"},
      {frac(1, 3), F(-kInf), ">"},
      {S("abc"), I(1), "Type(\"'<' not supported\")"},
      {pow2(70), S("abc"), "Type(\"unsupported operand for <\")"},
      {frac(1, 2), F(0.5), "="},
      {frac(1, 3), F(1.0 / 3.0), ">"},  // the float nearest 1/3 lies below it
      {frac(1, 3), frac(1, 2), "<"},
      {I(1), frac(1, 2), ">"},
      {S("ab"), S("abc"), "<"},
      {S("b"), S("abc"), ">"},
      {S("\xc3\xa9"), S("z"), ">"},  // bytes compare unsigned
      {S(""), S(""), "="},
      {list_new({I(1), I(2)}), list_new({I(1), I(3)}), "<"},
      {list_new({I(1), I(2)}), list_new({I(1), I(2), I(0)}), "<"},
      {list_new({I(1), I(2)}), list_new({I(1), F(2.0)}), "="},
      {tuple_new({I(2)}), tuple_new({I(1), I(9)}), ">"},
      {list_new({I(1)}), tuple_new({I(1)}), "Type(\"'<' not supported\")"},
      {list_new({I(1), S("a")}), list_new({I(1), I(2)}), "Type(\"'<' not supported\")"},
      {PyValue::from_complex(1, 0), PyValue::from_complex(2, 0), "Type(\"'<' not supported\")"},
      {PyValue::none(), PyValue::none(), "Type(\"'<' not supported\")"},
      {dict_new({}), dict_new({}), "Type(\"'<' not supported\")"},
  };
  // Both operands' reprs are streamed only on failure, which names the row that broke.
  for (const auto& c : cases)
    EXPECT_EQ(show(value_cmp(c.a, c.b)), c.expected) << value_repr(c.a) << " vs " << value_repr(c.b);
}

TEST(PyCompare, ExactComparisonSeesBeyondFloatPrecision) {
  // 2**53 + 1 and the float 2**53 are different numbers; so are 1/3 and the
  // float nearest to it (which lies below 1/3).
  PyValue n = bigint_normalize(mpz_class(1) << 53);
  // 2**70 + 1 needs 71 significant bits, so a double holding it would round to 2**70 and compare
  // equal; the expected > shows the comparison stays exact.
  PyValue big_odd = bigint_normalize((mpz_class(1) << 70) + 1);
  EXPECT_EQ(show(value_cmp(big_odd, F(std::ldexp(1.0, 70)))), ">");
  EXPECT_EQ(show(value_cmp(F(1.0 / 3.0), frac(1, 3))), "<");
  EXPECT_FALSE(value_eq(frac(1, 3), F(1.0 / 3.0)));
  // 9007199254740992.0 is exactly 2**53, so a big integer that a double represents exactly
  // compares equal to that double.
  EXPECT_TRUE(value_eq(n, F(9007199254740992.0)));
  // Unlike value_cmp above, value_cmp_exact reports a NaN operand as Unordered (?), but a None
  // operand is still a type error.
  EXPECT_EQ(show(value_cmp_exact(F(kNan), I(1))), "?");
  EXPECT_EQ(show(value_cmp_exact(I(1), PyValue::none())), "Type(\"unsupported operand for <\")");
}

TEST(PyCompare, Equality) {
  struct Case {
    PyValue a, b;
    bool eq;
    const char* what;
  };
  // A do-nothing callable; the row that uses it expects fn to be unequal even to itself.
  PyValue fn = function_new([](std::span<const PyValue>) -> PyResult<PyValue> { return PyValue(); });
  // Numbers compare by exact value across kinds: True == 1, 0.5 == 1/2, a complex with zero
  // imaginary part equals the matching int or Fraction, and -0.0 == 0. Text never equals a number.
  // Dicts and sets ignore insertion order, and a list never equals a tuple. INT64_MAX and
  // INT64_MAX - 1 both round to the double 2**63, so their inequality shows ints are not compared
  // through float.
  const Case cases[] = {
      {PyValue::none(), PyValue::none(), true, "None"},
      {F(kNan), F(kNan), false, "nan"},
      {I(1), B(true), true, "1 True"},
      {F(0.5), frac(1, 2), true, "0.5 1/2"},
      {frac(2, 4), frac(1, 2), true, "2/4 1/2"},
      {PyValue::from_complex(1, 0), I(1), true, "(1+0j) 1"},
      {PyValue::from_complex(1, 0), frac(1, 1), true, "(1+0j) Fraction 1"},
      {PyValue::from_complex(1, 1), I(1), false, "(1+1j) 1"},
      {PyValue::from_complex(1, 0), S("1"), false, "complex text"},
      {S("1"), I(1), false, "'1' 1"},
      {S("a"), S("A"), false, "case"},
      {dict_new({{S("a"), I(1)}, {S("b"), I(2)}}), dict_new({{S("b"), I(2)}, {S("a"), I(1)}}), true, "dicts"},
      {dict_new({{S("a"), I(1)}}), dict_new({{S("a"), I(2)}}), false, "dict values"},
      {set_new({I(1), I(2)}), set_new({I(2), I(1)}), true, "sets"},
      {set_new({I(1), I(2)}), set_new({I(1), I(3)}), false, "sets differ"},
      {list_new({I(1), I(2)}), tuple_new({I(1), I(2)}), false, "list tuple"},
      {list_new({I(1), list_new({S("x")})}), list_new({F(1.0), list_new({S("x")})}), true, "nested"},
      {pow2(70), pow2(70), true, "big big"},
      {pow2(70), F(std::ldexp(1.0, 70)), true, "big float"},
      {pow2(70), S("x"), false, "big text"},
      {F(-0.0), I(0), true, "-0.0 0"},
      {fn, fn, false, "function itself"},
      {I(std::numeric_limits<std::int64_t>::max()), I(std::numeric_limits<std::int64_t>::max() - 1), false,
       "ints beyond float precision"},
  };
  // The what label identifies the failing row.
  for (const auto& c : cases) EXPECT_EQ(value_eq(c.a, c.b), c.eq) << c.what;
}

TEST(PyCompare, ToF64) {
  // 2**1023 is the largest power of two a double holds, so it converts exactly.
  EXPECT_EQ(*value_to_f64(B(true)), 1.0);
  EXPECT_EQ(*value_to_f64(pow2(1023)), 8.98846567431158e+307);
  // 10**400 is beyond the double range and must fail with Overflow rather than return infinity.
  auto ovf = value_to_f64(bigint_normalize(pow10(400)));
  ASSERT_FALSE(ovf);
  EXPECT_EQ(ovf.error().kind, PyError::Overflow);
  // A complex is rejected even with a zero imaginary part, with the same type error as a str.
  auto cplx = value_to_f64(PyValue::from_complex(1, 0));
  ASSERT_FALSE(cplx);
  EXPECT_EQ(cplx.error(), PyError::type_error("a number is required"));
  EXPECT_EQ(value_to_f64(S("1")).error(), PyError::type_error("a number is required"));
  EXPECT_EQ(*value_to_f64(frac(1, 3)), 0.3333333333333333);
  // The numerator needs more than 53 significant bits, yet the result must still be the pinned
  // nearest double.
  EXPECT_EQ(*value_to_f64(fraction_new(mpq_class(pow10(30) + 1, 7))), 1.4285714285714285e+29);
}

TEST(PyCompare, NearestFloatRoundsToNearestEven) {
  // Independent values (correctly rounded conversions).
  EXPECT_EQ(mpz_to_f64((mpz_class(1) << 60) + (1 << 7) + 1), std::ldexp(1.0, 60) + 256.0);  // not truncated
  // At 2**53 the spacing is 2. 2**53 + 1 is an exact tie and goes to the even significand, 2**53.
  // 2**53 + 3 ties between +2 (odd significand) and +4 (even), so it goes up to +4.
  EXPECT_EQ(mpz_to_f64((mpz_class(1) << 53) + 1), std::ldexp(1.0, 53));                  // tie to even
  EXPECT_EQ(mpz_to_f64((mpz_class(1) << 53) + 3), std::ldexp(1.0, 53) + 4.0);            // tie to even, up
  EXPECT_EQ(mpz_to_f64(-((mpz_class(1) << 60) + (1 << 7) + 1)), -(std::ldexp(1.0, 60) + 256.0));
  // The largest double is 2**1024 - 2**971 with spacing 2**971, so top = 2**1024 - 2**970 is the
  // midpoint to 2**1024. top - 1 rounds down to the largest double, while top ties away from the
  // odd all-ones significand and overflows to infinity.
  mpz_class top = (mpz_class(1) << 1024) - (mpz_class(1) << 970);
  EXPECT_EQ(mpz_to_f64(top - 1), 1.7976931348623157e+308);
  EXPECT_TRUE(std::isinf(mpz_to_f64(top)));
  // Subnormal results are rounded once, with the bits below counted.
  EXPECT_EQ(mpq_to_f64(mpq_class(mpz_class(1), mpz_class(1) << 1075)), 0.0);
  EXPECT_EQ(mpq_to_f64(mpq_class(mpz_class(3), mpz_class(1) << 1076)), 5e-324);
  // This is just above 1.5 times 2**-1074 and must give 2 times 2**-1074 (printed 1e-323); the +1
  // lies far below 53 bits but still counts toward the rounding.
  EXPECT_EQ(mpq_to_f64(mpq_class(3 * (mpz_class(1) << 1074) + 1, mpz_class(1) << 2149)), 1e-323);
  // The magnitude, 2**1024 - 0.5, is above the overflow midpoint 2**1024 - 2**970, so the negative
  // value overflows; isinf accepts either sign.
  EXPECT_TRUE(std::isinf(mpq_to_f64(mpq_class((mpz_class(1) << 1025) - 1, mpz_class(-2)))));
}

TEST(PyCompare, ToList) {
  // A str splits by UTF-8 sequence, so the two-byte sequence stays one item.
  auto chars = value_to_list(S("a\xc3\xb1"));
  ASSERT_TRUE(chars);
  ASSERT_EQ(chars->size(), 2u);
  EXPECT_EQ((*chars)[0].str(), "a");
  EXPECT_EQ((*chars)[1].str(), "\xc3\xb1");

  // Dict keys come back in insertion order, z before a, not sorted.
  auto keys = value_to_list(dict_new({{S("z"), I(1)}, {S("a"), I(2)}}));
  ASSERT_TRUE(keys);
  ASSERT_EQ(keys->size(), 2u);
  EXPECT_EQ((*keys)[0].str(), "z");
  EXPECT_EQ((*keys)[1].str(), "a");

  PyValue inner = list_new({});
  auto items = value_to_list(tuple_new({inner, I(3)}));
  ASSERT_TRUE(items);
  EXPECT_TRUE((*items)[0].same_object(inner));  // copies share payloads

  // Non-iterables, including None, are type errors, while an empty str gives an empty list.
  auto bad = value_to_list(I(5));
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error(), PyError::type_error("object is not iterable"));
  EXPECT_EQ(value_to_list(PyValue::none()).error(), PyError::type_error("object is not iterable"));
  EXPECT_TRUE(value_to_list(S(""))->empty());
}

TEST(PyCompare, TextCharacters) {
  std::string text = "x\xe2\x82\xac\xf0\x9f\x98\x80\xff";  // x, euro sign, an emoji, a stray byte
  // Each text_next_char call returns one character and advances pos past it, ending with an empty
  // result. The 1-, 3- and 4-byte sequences each form one item, and the lone trailing 0xFF byte
  // comes back by itself instead of stopping the loop.
  std::size_t pos = 0;
  std::vector<std::string> got;
  while (auto ch = text_next_char(text, pos)) got.push_back(ch->str());
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[1], "\xe2\x82\xac");
  EXPECT_EQ(got[2], "\xf0\x9f\x98\x80");
  EXPECT_EQ(got[3], "\xff");
}

TEST(PyCompare, IntegerRatioOfFloats) {
  auto half = float_as_integer_ratio(0.5);
  ASSERT_TRUE(half);
  EXPECT_EQ(*half, mpq_class(1, 2));
  // Ratios are exact and reduced: 36028797018963968 is 2**55, the power-of-two denominator of the
  // stored 0.1.
  EXPECT_EQ(*float_as_integer_ratio(0.1), mpq_class(mpz_class("3602879701896397"), mpz_class("36028797018963968")));
  // -0.0 gives 0, the smallest subnormal gives 1/2**1074, and 1e22 is an integer that a double
  // holds exactly. NaN is a ValueError and infinity is an Overflow.
  EXPECT_EQ(*float_as_integer_ratio(-0.0), mpq_class(0));
  EXPECT_EQ(*float_as_integer_ratio(5e-324), mpq_class(mpz_class(1), mpz_class(1) << 1074));
  EXPECT_EQ(*float_as_integer_ratio(-1.5), mpq_class(-3, 2));
  EXPECT_EQ(*float_as_integer_ratio(std::ldexp(1.0, 60)), mpq_class(mpz_class(1) << 60));
  EXPECT_EQ(*float_as_integer_ratio(1e22), mpq_class(pow10(22)));
  EXPECT_EQ(float_as_integer_ratio(kNan).error(), PyError::value_error("cannot convert NaN to integer ratio"));
  EXPECT_EQ(float_as_integer_ratio(-kInf).error().kind, PyError::Overflow);
}

TEST(PyCompare, Views) {
  // value_to_ratio accepts only exact kinds: bool and int pass, while float and complex fail.
  EXPECT_EQ(*value_to_ratio(B(true)), mpq_class(1));
  EXPECT_EQ(*value_to_ratio(I(-7)), mpq_class(-7));
  EXPECT_FALSE(value_to_ratio(F(0.5)));
  EXPECT_FALSE(value_to_ratio(PyValue::from_complex(1, 0)));
  // value_to_complex takes a Fraction, but it fails on a big int past the double range and on a
  // str.
  auto c = value_to_complex(frac(1, 4));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->re, 0.25);
  EXPECT_EQ(c->im, 0.0);
  EXPECT_FALSE(value_to_complex(bigint_normalize(pow10(400))));
  EXPECT_FALSE(value_to_complex(S("1")));
  // int_pair needs both operands to be ints, and bool counts as one; a float 3.0 fails, and so
  // does a 2**70 operand.
  EXPECT_TRUE(int_pair(B(false), I(3)));
  EXPECT_FALSE(int_pair(I(1), F(3.0)));
  EXPECT_FALSE(int_pair(pow2(70), I(1)));
}
