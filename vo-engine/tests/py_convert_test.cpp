/*
 * Checks how runtime values become JSON and how engine inputs become runtime values.
 * json_float_text is pinned to the shortest digits that read back as the same double. Magnitudes
 * from 1e-5 up to below 1e16 print in plain notation, with a forced .0 on whole values; other
 * magnitudes use exponent form with an explicit sign and no zero padding. value_to_json maps
 * non-finite floats, functions and the largest ints to null. input_to_value turns each tagged
 * CoercedInput into a matching runtime value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "vo/engine/native_input.hpp"
#include "vo/runtime/py.hpp"

using namespace vo;

namespace {

const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

PyValue I(std::int64_t i) { return PyValue::from_int(i); }
PyValue F(double x) { return PyValue::from_float(x); }
PyValue S(const char* s) { return str_new(s); }
mpz_class pow10(unsigned long e) {
  mpz_class r;
  mpz_ui_pow_ui(r.get_mpz_t(), 10, e);
  return r;
}

}  // namespace

TEST(PyConvert, JsonNumberTextOfFloats) {
  struct Case {
    double x;
    const char* text;
  };
  // 1.2345678901234567e16 is odd, but doubles there are spaced 2 apart, so the stored value is
  // 12345678901234568 and that is what prints.
  const Case cases[] = {
      {2.0, "2.0"},
      {1e15, "1000000000000000.0"},
      {1234.5, "1234.5"},
      {1e-05, "0.00001"},
      {0.00125, "0.00125"},
      {1e16, "1e+16"},
      {1.5e-07, "1.5e-7"},
      {1e-06, "1e-6"},
      {5e-324, "5e-324"},
      {0.1, "0.1"},
      {-2.5, "-2.5"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {123456789012345.67, "123456789012345.67"},
      {9999999999999998.0, "9999999999999998.0"},
      {1.2345678901234567e16, "1.2345678901234568e+16"},
      {0.000012345, "0.000012345"},
      {-1e100, "-1e+100"},
  };
  for (const auto& c : cases) EXPECT_EQ(json_float_text(c.x), c.text) << c.text;
}

TEST(PyConvert, ValueToJson) {
  struct Case {
    PyValue v;
    const char* json;
  };
  PyValue fn = function_new([](std::span<const PyValue>) -> PyResult<PyValue> { return PyValue(); });
  // -0.0 loses its sign, a complex becomes a re/im object with only its NaN part null, and a
  // Fraction becomes its nearest float. Sets and tuples become arrays. Dict keys are stringified
  // (1/2 becomes "1/2" and None becomes "None"), so int 1 and "1" collide and the later value
  // wins. 10**30 prints in full, but 10**4300 is null.
  const Case cases[] = {
      {PyValue::none(), "null"},
      {PyValue::from_bool(true), "true"},
      {I(-12), "-12"},
      {F(-0.0), "0.0"},
      {F(kNan), "null"},
      {F(-kInf), "null"},
      {F(1e16), "1e+16"},
      {F(0.1), "0.1"},
      {PyValue::from_complex(1.0, kNan), R"({"re":1.0,"im":null})"},
      {fraction_new(mpq_class(1, 3)), "0.3333333333333333"},
      {S("a\"b"), R"("a\"b")"},
      {list_new({I(1), F(2.0), S("x")}), R"([1,2.0,"x"])"},
      {tuple_new({}), "[]"},
      {set_new({PyValue::none()}), "[null]"},
      {dict_new({{I(1), S("first")}, {S("1"), S("second")}, {S("b"), I(2)}}), R"({"1":"second","b":2})"},
      {dict_new({{fraction_new(mpq_class(1, 2)), I(1)}, {PyValue::none(), I(2)}}), R"({"1/2":1,"None":2})"},
      {fn, "null"},
      {bigint_normalize(pow10(30)), "1000000000000000000000000000000"},
      {bigint_normalize(-pow10(30)), "-1000000000000000000000000000000"},
      {bigint_normalize(pow10(4300)), "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(value_to_json(c.v).dump(), c.json) << c.json;
}

TEST(PyConvert, ValuesToJsonArray) {
  // Items map in order, so None lands as null at index 1.
  PyItems items{I(1), PyValue::none()};
  JsonArray a = values_to_json_array(items);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_TRUE(a[1].is_null());
}

TEST(PyConvert, InputToValue) {
  EXPECT_EQ(value_repr(input_to_value(CoercedInput::number(2.5))), "2.5");
  // The input's tag decides the kind, not its value: number(2.0) stays a float and integer(2)
  // stays an int.
  EXPECT_TRUE(input_to_value(CoercedInput::number(2.0)).is(PyValue::Float));
  EXPECT_TRUE(input_to_value(CoercedInput::integer(2)).is(PyValue::Int));
  EXPECT_EQ(value_repr(input_to_value(CoercedInput::text("water"))), "'water'");
  EXPECT_EQ(value_repr(input_to_value(CoercedInput::boolean(false))), "False");
  EXPECT_EQ(value_repr(input_to_value(CoercedInput::vector({1.0, -0.5}))), "[1.0, -0.5]");
  EXPECT_EQ(value_repr(input_to_value(CoercedInput::vector({}))), "[]");
  EXPECT_EQ(value_repr(input_to_value(CoercedInput::matrix({{1.0, 2.0}, {3.0, 4.0}}))), "[[1.0, 2.0], [3.0, 4.0]]");
  EXPECT_EQ(value_repr(input_to_value(CoercedInput::matrix({}))), "[]");
  // Each edge becomes a tuple, with three items when it has a weight and two when the weight is
  // absent.
  PyValue edges = input_to_value(CoercedInput::edges({Edge{"a", "b", 2.5}, Edge{"b", "c", std::nullopt}}));
  EXPECT_EQ(value_repr(edges), "[('a', 'b', 2.5), ('b', 'c')]");
  EXPECT_TRUE(edges.items()[0].is(PyValue::Tuple));
  EXPECT_EQ(edges.items()[0].items().size(), 3u);
  EXPECT_EQ(edges.items()[1].items().size(), 2u);
}

TEST(PyConvert, RoundTripThroughJsonKeepsShortestDigits) {
  // Every number text reads back as exactly the float written.
  const double xs[] = {0.1, 1.0 / 3.0, 2.0 / 3.0 * 1e-5, 6.02214076e23, 5e-324, 2.2250738585072014e-308, 1e15 + 0.5};
  // The emitted text, parsed back through as_f64, must recover x exactly; the cases include the
  // smallest subnormal, the smallest normal and the 17-digit 1e15 + 0.5.
  for (double x : xs) {
    Json j = value_to_json(F(x));
    ASSERT_TRUE(j.is_number());
    EXPECT_EQ(*j.as_f64(), x) << j.text();
  }
}
