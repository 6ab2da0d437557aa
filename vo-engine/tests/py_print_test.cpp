/*
 * Checks how values become text. value_repr gives the quoted, type-revealing form; value_str gives
 * the display form, which drops the quotes from strings and prints fractions as n/d or a bare
 * whole number. The helpers in the anonymous namespace build test values, and big routes through
 * bigint_normalize, so small values come back as plain ints. Later tests pin float_str, the
 * 4300-digit limit on big-integer text, the bit-count text repr falls back to, per-item reprs, and
 * the repr of compiled patterns and match objects, whose spans count characters rather than bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "vo/runtime/py.hpp"
#include "vo/runtime/pyre.hpp"

using namespace vo;

namespace {

const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

PyValue big(const mpz_class& n) { return bigint_normalize(n); }
mpz_class pow10(unsigned long e) {
  mpz_class r;
  mpz_ui_pow_ui(r.get_mpz_t(), 10, e);
  return r;
}
PyValue I(std::int64_t i) { return PyValue::from_int(i); }
PyValue F(double x) { return PyValue::from_float(x); }
PyValue S(const char* s) { return str_new(s); }

}  // namespace

TEST(PyPrint, ReprOfScalarsAndContainers) {
  struct Case {
    PyValue v;
    const char* repr;
  };
  // A complex repr drops the real part only when it is +0.0; a -0.0 real keeps the parentheses.
  // Strings pick double quotes when the text holds a single quote and otherwise escape tab and
  // backslash. Sets print in the order they were built.
  const Case cases[] = {
      {PyValue::none(), "None"},
      {PyValue::from_bool(true), "True"},
      {PyValue::from_bool(false), "False"},
      {I(-42), "-42"},
      {I(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
      {big(-pow10(20)), "-100000000000000000000"},
      {F(1.0), "1.0"},
      {F(-0.0), "-0.0"},
      {F(1e16), "1e+16"},
      {F(kNan), "nan"},
      {PyValue::from_complex(0.0, 1.0), "1j"},
      {PyValue::from_complex(-0.0, 1.0), "(-0+1j)"},
      {PyValue::from_complex(1.0, -0.0), "(1-0j)"},
      {PyValue::from_complex(1.0, kNan), "(1+nanj)"},
      {PyValue::from_complex(1.0, 2.0), "(1+2j)"},
      {PyValue::from_complex(1.5, -0.25), "(1.5-0.25j)"},
      {PyValue::from_complex(1.0, kInf), "(1+infj)"},
      {PyValue::from_complex(0.0, -1.5), "-1.5j"},
      {PyValue::from_complex(0.0, kNan), "nanj"},
      {PyValue::from_complex(0.0, 1e16), "1e+16j"},
      {fraction_new(mpq_class(1, 3)), "Fraction(1, 3)"},
      {fraction_new(mpq_class(4, 1)), "Fraction(4, 1)"},
      {fraction_new(mpq_class(-1, 3)), "Fraction(-1, 3)"},
      {S("it's"), "\"it's\""},
      {S("a\tb\\"), "'a\\tb\\\\'"},
      {list_new({I(1), S("a"), PyValue::none()}), "[1, 'a', None]"},
      {list_new({}), "[]"},
      {tuple_new({I(1)}), "(1,)"},
      {tuple_new({}), "()"},
      {tuple_new({I(1), F(2.5)}), "(1, 2.5)"},
      {set_new({}), "set()"},
      {set_new({I(2), I(1)}), "{2, 1}"},
      {dict_new({}), "{}"},
      {dict_new({{S("a"), I(1)}, {I(2), list_new({S("b")})}}), "{'a': 1, 2: ['b']}"},
      {function_new([](std::span<const PyValue>) -> PyResult<PyValue> { return PyValue(); }), "<function>"},
  };
  for (const auto& c : cases) EXPECT_EQ(value_repr(c.v), c.repr) << c.repr;
}

TEST(PyPrint, DisplayTextDiffersOnlyForTextsAndFractions) {
  // A whole fraction displays as 4 here, while its repr is Fraction(4, 1).
  EXPECT_EQ(value_str(fraction_new(mpq_class(4, 1))), "4");
  EXPECT_EQ(value_str(fraction_new(mpq_class(3, 4))), "3/4");
  EXPECT_EQ(value_str(fraction_new(mpq_class(-1, 3))), "-1/3");
  EXPECT_EQ(value_str(S("it's")), "it's");
  EXPECT_EQ(value_str(list_new({S("a")})), "['a']");
  EXPECT_EQ(value_str(F(2.0)), "2.0");
  // The fraction's display text has no digit limit.
  mpq_class huge(pow10(5000), mpz_class(3));
  // 10 ** 5000 has 5001 digits, so with the slash and the 3 the display text is 5003 characters,
  // well past the 4300-digit limit on ints.
  EXPECT_EQ(value_str(fraction_new(huge)).size(), 5001u + 2u);
}

TEST(PyPrint, FloatStr) {
  // float_str drops a trailing .0, unlike the repr of F(1.0), which keeps it.
  EXPECT_EQ(float_str(1.0), "1");
  EXPECT_EQ(float_str(-0.0), "-0");
  EXPECT_EQ(float_str(2.5), "2.5");
  EXPECT_EQ(float_str(1e16), "1e+16");
  EXPECT_EQ(float_str(-kInf), "-inf");
  EXPECT_EQ(float_str(100.0), "100");
}

TEST(PyPrint, BigIntegerDigitLimit) {
  const std::string limit_msg =
      "Exceeds the limit (4300 digits) for integer string conversion; use sys.set_int_max_str_digits() to increase "
      "the limit";
  // 10**4299 has 4300 digits and prints in full; 10**4300 (14285 bits) does not.
  EXPECT_EQ(value_repr(big(pow10(4299))), "1" + std::string(4299, '0'));
  // Over the limit, repr does not fail: it shows the bit count instead. The negative value gives
  // the same text because the sign is ignored.
  EXPECT_EQ(value_repr(big(pow10(4300))), "<int of 14285 bits>");
  EXPECT_EQ(value_repr(big(-pow10(4300))), "<int of 14285 bits>");
  // bigint_text reports the same case as a ValueError carrying the full message.
  auto r = bigint_text(pow10(4300));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), PyError::value_error(limit_msg));
  // Within the counted band: 2**14285 - 1 has 4301 digits; -(10**4300 - 1) has
  // 4300 digits and 14285 bits, and its sign is not counted.
  mpz_class all_nines = pow10(4300) - 1;
  EXPECT_TRUE(bigint_text(-all_nines));
  mpz_class two14287 = mpz_class(1) << 14287;
  // 2 ** 14287 has 14288 bits and 4301 digits, so it is refused.
  EXPECT_FALSE(bigint_text(two14287));
  EXPECT_FALSE(bigint_text(mpz_class(1) << 100000));
  EXPECT_EQ(value_repr(big(mpz_class(1) << 100000)), "<int of 100001 bits>");
}

TEST(PyPrint, ReprItems) {
  PyItems items{I(1), S("x"), F(0.5)};
  auto texts = repr_items(items);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1], "'x'");
  EXPECT_EQ(texts[2], "0.5");
}

TEST(PyPrint, PatternsAndMatchesCountSpansInCharacters) {
  auto pat = re_compile("ab");
  ASSERT_TRUE(pat);
  EXPECT_EQ(value_repr(pattern_value(*pat)), "re.compile('ab')");
  auto quoted = re_compile("it's");
  ASSERT_TRUE(quoted);
  EXPECT_EQ(value_repr(pattern_value(*quoted)), "re.compile(\"it's\")");

  // A match of ab in the text éxab (é taking two bytes) spans characters 2 to 4.
  MatchRecord m{{ReSpan{true, 3, 5}}, {}, Rc<std::string>::make("\xc3\xa9xab")};
  // ReSpan offsets are bytes. The first two bytes form one character, so bytes 3 to 5 become
  // characters 2 to 4.
  PyValue mv = PyValue::from_rc(PyValue::Match, Rc<MatchRecord>::make(m));
  EXPECT_EQ(value_repr(mv), "<re.Match object; span=(2, 4), match='ab'>");
  EXPECT_EQ(value_str(mv), value_repr(mv));

  // A group marked as not matched reports span (0, 0) and an empty match text.
  MatchRecord none_group{{ReSpan{false, 0, 0}}, {}, Rc<std::string>::make("abc")};
  EXPECT_EQ(value_repr(PyValue::from_rc(PyValue::Match, Rc<MatchRecord>::make(none_group))),
            "<re.Match object; span=(0, 0), match=''>");

  // Through the matcher itself.
  auto whole = re_compile("\xc3\xa9.*");
  ASSERT_TRUE(whole);
  // The subject is five bytes but three characters, so the whole-text match spans (0, 3).
  auto hit = pattern_match(**whole, S("\xc3\xa9t\xc3\xa9"));
  ASSERT_TRUE(hit);
  EXPECT_EQ(value_repr(*hit), "<re.Match object; span=(0, 3), match='\xc3\xa9t\xc3\xa9'>");
}
