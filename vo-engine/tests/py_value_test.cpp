/*
 * Checks the core value model built by the runtime's constructors. Kinds have fixed numbers and
 * Python type names, with Int and BigInt both named int, and bigint_normalize moves any integer
 * that fits int64 back to Int. Mutable containers are held by reference: a copy or value_clone
 * shares the one payload, so a change through one handle shows through all of them, and the
 * payload and its items are freed only with the last handle. The remaining tests pin truthiness,
 * conversion to int64, fraction reduction, dicts that keep duplicate keys, float lists and error
 * debug text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "vo/runtime/py.hpp"

using namespace vo;

namespace {

// Parses the decimal text and normalises it, so a value within int64 comes back as Int.
PyValue big(const char* decimal) { return bigint_normalize(mpz_class(decimal)); }

}  // namespace

TEST(PyValue, KindOrderAndTypeNames) {
  const char* names[] = {"NoneType", "bool",     "int",        "int",      "float", "complex",
                         "Fraction", "str",      "list",       "tuple",    "dict",  "set",
                         "function", "re.Pattern", "re.Match", "Expr",     "Poly",  "mpf"};
  // Walks every kind number below kKindCount against the names array, so inserting or reordering a
  // kind breaks this table; Mpf at 17 and Set at 11 are fixed explicitly below.
  for (int k = 0; k < PyValue::kKindCount; ++k) EXPECT_STREQ(py_type_name(static_cast<PyValue::Kind>(k)), names[k]) << k;
  EXPECT_EQ(PyValue::Mpf, 17);
  EXPECT_EQ(PyValue::Set, 11);
  EXPECT_STREQ(big("100000000000000000000").type_name(), "int");
  EXPECT_STREQ(str_new("x").type_name(), "str");
}

TEST(PyValue, Truthiness) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    PyValue v;
    bool expected;
    const char* what;
  };
  // NaN counts as true and -0.0 as false, so float truth is a comparison with zero rather than a
  // sign-bit test. A complex is false only when both parts equal zero. Containers are true when
  // they hold anything, even just None.
  const Case cases[] = {
      {PyValue::none(), false, "None"},
      {PyValue::from_bool(true), true, "True"},
      {PyValue::from_bool(false), false, "False"},
      {PyValue::from_int(0), false, "0"},
      {PyValue::from_int(-3), true, "-3"},
      {big("-100000000000000000000"), true, "big"},
      {PyValue::from_float(nan), true, "nan"},
      {PyValue::from_float(-0.0), false, "-0.0"},
      {PyValue::from_float(0.5), true, "0.5"},
      {PyValue::from_complex(0.0, nan), true, "0+nanj"},
      {PyValue::from_complex(-0.0, 0.0), false, "-0+0j"},
      {PyValue::from_complex(0.0, 2.0), true, "2j"},
      {fraction_new(mpq_class(0, 5)), false, "0/5"},
      {fraction_new(mpq_class(1, 5)), true, "1/5"},
      {str_new(""), false, "''"},
      {str_new("a"), true, "'a'"},
      {list_new({}), false, "[]"},
      {tuple_new({}), false, "()"},
      {dict_new({}), false, "{}"},
      {set_new({}), false, "set()"},
      {list_new({PyValue::none()}), true, "[None]"},
      {dict_new({{PyValue::none(), PyValue::none()}}), true, "{None: None}"},
      {function_new([](std::span<const PyValue>) -> PyResult<PyValue> { return PyValue(); }), true, "fn"},
  };
  for (const auto& c : cases) EXPECT_EQ(value_truthy(c.v), c.expected) << c.what;
}

TEST(PyValue, ToI64) {
  EXPECT_EQ(*value_to_i64(PyValue::from_bool(true)), 1);
  EXPECT_EQ(*value_to_i64(PyValue::from_int(std::numeric_limits<std::int64_t>::min())),
            std::numeric_limits<std::int64_t>::min());
  // A whole float such as 3.0 is still a Type error, while 2 ** 64 fails with Unsupported rather
  // than Type, so callers can tell the two apart.
  auto f = value_to_i64(PyValue::from_float(3.0));
  ASSERT_FALSE(f);
  EXPECT_EQ(f.error(), PyError::type_error("an integer is required"));
  auto b = value_to_i64(big("18446744073709551616"));
  ASSERT_FALSE(b);
  EXPECT_EQ(b.error(), PyError::unsupported("an integer beyond 64 bits"));
  EXPECT_FALSE(value_to_i64(str_new("1")));
  EXPECT_FALSE(value_to_i64(PyValue::none()));
}

TEST(PyValue, IntegerNormalisationAtTheEdges) {
  struct Case {
    const char* n;
    PyValue::Kind kind;
  };
  // Each boundary pair straddles the int64 range: 2 ** 63 - 1 and -2 ** 63 stay Int, and one step
  // further either way becomes BigInt.
  const Case cases[] = {
      {"9223372036854775807", PyValue::Int},    {"9223372036854775808", PyValue::BigInt},
      {"-9223372036854775808", PyValue::Int},   {"-9223372036854775809", PyValue::BigInt},
      {"0", PyValue::Int},
  };
  for (const auto& c : cases) EXPECT_EQ(big(c.n).kind(), c.kind) << c.n;
  EXPECT_EQ(big("-9223372036854775808").int_value(), std::numeric_limits<std::int64_t>::min());
}

TEST(PyValue, FractionsAreReduced) {
  // 3 / -6 reduces to -1/2: the sign moves to the numerator and the denominator stays positive.
  PyValue q = fraction_new(mpq_class(mpz_class(3), mpz_class(-6)));
  EXPECT_EQ(q.fraction().get_num(), -1);
  EXPECT_EQ(q.fraction().get_den(), 2);
  PyValue whole = fraction_new(mpq_class(8, 2));
  EXPECT_TRUE(whole.is(PyValue::Fraction));  // stays a fraction when whole
  EXPECT_EQ(whole.fraction().get_num(), 4);
}

TEST(PyValue, MutableContainersAreSharedBetweenCopies) {
  PyValue a = list_new({PyValue::from_int(1)});
  PyValue b = value_clone(a);
  b.items().push_back(PyValue::from_int(2));
  ASSERT_EQ(a.items().size(), 2u);
  EXPECT_EQ(a.items()[1].int_value(), 2);
  EXPECT_TRUE(a.same_object(b));

  // The list holds the same dict, so a pair appended through d is seen through held.
  PyValue d = dict_new({});
  PyValue held = list_new({d});
  d.pairs().emplace_back(str_new("k"), PyValue::from_int(7));
  EXPECT_EQ(held.items()[0].pairs().size(), 1u);
}

TEST(PyValue, LastReferenceFreesPayloadAndItems) {
  struct Probe {
    explicit Probe(bool* f) : flag(f) {}
    bool* flag;
    ~Probe() { *flag = true; }
  };
  bool freed = false;
  {
    // Probe sets the flag when destroyed. After reset, the lambda's capture is the only owner, so
    // the flag shows when the function payload itself is freed.
    auto probe = std::make_shared<Probe>(&freed);
    PyValue fn = function_new([probe](std::span<const PyValue>) -> PyResult<PyValue> { return PyValue(); });
    probe.reset();
    // fn now has two more owners besides itself: the list and the nested tuple.
    PyValue outer = list_new({fn, tuple_new({fn})});
    PyValue copy = outer;
    fn = PyValue();
    outer = PyValue();
    // copy still holds the list, which holds the function twice, so nothing has been freed yet.
    EXPECT_FALSE(freed);
    // Replacing copy drops the last handle, and the list, the tuple, the function and its captured
    // probe are released in turn.
    copy = PyValue::from_int(1);
  }
  EXPECT_TRUE(freed);
}

TEST(PyValue, DictKeepsDuplicateKeysInOrder) {
  PyValue d = dict_new({{str_new("a"), PyValue::from_int(1)}, {str_new("a"), PyValue::from_int(2)}});
  ASSERT_EQ(d.pairs().size(), 2u);
  EXPECT_EQ(d.pairs()[0].second.int_value(), 1);
  EXPECT_EQ(d.pairs()[1].second.int_value(), 2);
}

TEST(PyValue, FloatList) {
  EXPECT_TRUE(float_list_new({}).items().empty());
  std::vector<double> xs{1.5, -2.0};
  PyValue l = float_list_new(xs);
  ASSERT_EQ(l.items().size(), 2u);
  EXPECT_TRUE(l.items()[0].is(PyValue::Float));
  EXPECT_EQ(l.items()[1].float_value(), -2.0);
}

TEST(PyValue, ErrorDebugText) {
  EXPECT_EQ(PyError::type_error("an integer is required").debug_text(), "Type(\"an integer is required\")");
  EXPECT_EQ(PyError::zero_division().debug_text(), "ZeroDivision");
  EXPECT_EQ(PyError::overflow().debug_text(), "Overflow");
  EXPECT_EQ(PyError::index_error().debug_text(), "Index");
  // The message is wrapped in double quotes, so a double quote or backslash inside it is written
  // with a preceding backslash.
  EXPECT_EQ(PyError::key_error("'a\"b'\\").debug_text(), "Key(\"'a\\\"b'\\\\\")");
  EXPECT_EQ(PyError::unsupported("work limit").debug_text(), "Unsupported(\"work limit\")");
}
