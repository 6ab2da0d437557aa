// Subscripts, min and max.
#include <limits>

#include "py_ops_fixture.hpp"
#include "vo/runtime/pyre.hpp"

namespace vo {
namespace {

using namespace opstest;

// One subscript row: key is applied to container through value_getitem, and expected is the show()
// text of the item or the error.
struct ItemCase {
  const char* name;
  PyValue container, key;
  const char* expected;
};

TEST(PySubscript, Table) {
  // The dict holds an int key 1 and a tuple key (1, 2), so the rows below can probe lookup by
  // equal values of other kinds.
  const PyValue dict = dict_new({{S("a"), I(1)}, {I(1), S("one")}, {T({I(1), I(2)}), S("pair")}});
  const std::int64_t min64 = std::numeric_limits<std::int64_t>::min();
  // Text is indexed by character, not byte, and negative indexes count from the end; min64 gives
  // an Index error like any other out-of-range index. A bool works as an integer index but a float
  // does not. Dict lookup matches by equality, so True and 1.0 both find the key 1, and a missing
  // key's error carries the key's repr.
  const ItemCase cases[] = {
      {"text by character", S("h\xc3\xa9llo"), I(1), "str:'\xc3\xa9'"},
      {"text after wide character", S("h\xc3\xa9llo"), I(2), "str:'l'"},
      {"text from the end", S("abc"), I(-1), "str:'c'"},
      {"text past the end", S("abc"), I(3), "error:Index"},
      {"text before the start", S("abc"), I(-4), "error:Index"},
      {"text most negative", S("abc"), I(min64), "error:Index"},
      {"empty text", S(""), I(0), "error:Index"},
      {"four-byte character", S("a\xf0\x9f\x98\x80" "b"), I(-2), "str:'\xf0\x9f\x98\x80'"},
      {"list by bool", L({I(1), I(2)}), B(true), "int:2"},
      {"tuple by float", T({I(1), I(2)}), F(1.0), "error:Type(\"an integer is required\")"},
      {"list by big", L({I(1)}), Pow2(64), "error:Unsupported(\"an integer beyond 64 bits\")"},
      {"text by text", S("abc"), S("a"), "error:Type(\"an integer is required\")"},
      {"empty list", L({}), I(0), "error:Index"},
      {"dict hit", dict, S("a"), "int:1"},
      {"dict by equal bool", dict, B(true), "str:'one'"},
      {"dict by equal float", dict, F(1.0), "str:'one'"},
      {"dict by tuple", dict, T({I(1), I(2)}), "str:'pair'"},
      {"dict miss", dict, S("b"), "error:Key(\"'b'\")"},
      {"dict miss none", dict, N(), "error:Key(\"None\")"},
      {"set", St({I(1)}), I(0), "error:Type(\"object is not subscriptable\")"},
      {"int", I(5), I(0), "error:Type(\"object is not subscriptable\")"},
      {"none", N(), I(0), "error:Type(\"object is not subscriptable\")"},
      {"function", function_new([](std::span<const PyValue>) -> PyResult<PyValue> { return PyValue(); }), I(0),
       "error:Type(\"object is not subscriptable\")"},
  };
  for (const ItemCase& c : cases) {
    EXPECT_EQ(show(value_getitem(c.container, c.key)), c.expected) << c.name;
  }
}

// When a dict holds equal keys, lookup returns the value of the first pair. Items come back as the
// stored object, not a copy, as same_object shows for both dict and list.
TEST(PySubscript, FirstEqualKeyWinsAndItemsAreShared) {
  PyValue inner = L({I(7)});
  PyValue d = dict_new({{I(1), S("first")}, {I(1), S("second")}, {S("k"), inner}});
  EXPECT_EQ(show(value_getitem(d, I(1))), "str:'first'");
  auto got = value_getitem(d, S("k"));
  ASSERT_TRUE(got.ok());
  EXPECT_TRUE(got->same_object(inner));
  auto item = value_getitem(L({inner}), I(0));
  EXPECT_TRUE(item->same_object(inner));
}

TEST(PySubscript, MatchGroups) {
  auto pattern = re_compile("(?P<u>\\w+)-(\\w+)(x)?");
  ASSERT_TRUE(pattern.ok());
  auto m = pattern_match(**pattern, S("ab-cd"));
  ASSERT_TRUE(m.ok());
  ASSERT_TRUE(m->is(PyValue::Match));
  EXPECT_EQ(show(value_getitem(*m, I(0))), "str:'ab-cd'");
  EXPECT_EQ(show(value_getitem(*m, I(2))), "str:'cd'");
  EXPECT_EQ(show(value_getitem(*m, S("u"))), "str:'ab'");
  // Group 3, the optional (x) that did not take part, gives None. Group 4 is past the last group
  // and gives an Index error, as do bool and float keys.
  EXPECT_EQ(show(value_getitem(*m, I(3))), "NoneType:None");
  EXPECT_EQ(show(value_getitem(*m, I(4))), "error:Index");
  EXPECT_EQ(show(value_getitem(*m, B(true))), "error:Index");
  EXPECT_EQ(show(value_getitem(*m, F(1.0))), "error:Index");
  EXPECT_EQ(show(value_getitem(PyValue::from_rc(PyValue::Pattern, *pattern), I(0))),
            "error:Type(\"object is not subscriptable\")");
}

struct MinMaxCase {
  const char* name;
  bool is_max;
  PyItems values;
  const char* expected;
};

// Ties keep the earliest value, so 1 beats an equal 1.0 for both min and max, and mixed int, float
// and Fraction values compare numerically. A NaN never replaces the current best because
// comparisons with it are false, and a leading NaN stays for the same reason. Sets compare by
// subset, so {1} is the minimum.
TEST(PyMinMax, Table) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const MinMaxCase cases[] = {
      {"first of equal smallest", false, {I(2), I(1), F(1.0)}, "int:1"},
      {"first of equal largest", true, {I(1), F(1.0)}, "int:1"},
      {"max of mixed", true, {F(2.5), I(3), Q(7, 2)}, "Fraction:Fraction(7, 2)"},
      {"min of big", false, {Pow2(70), F(1e30), I(-1)}, "int:-1"},
      {"nan never replaces", true, {F(2.0), F(nan), F(1.0)}, "float:2.0"},
      {"nan first stays", false, {F(nan), F(1.0)}, "float:nan"},
      {"texts", true, {S("b"), S("ab")}, "str:'b'"},
      {"one value", false, {S("x")}, "str:'x'"},
      {"empty", false, {}, "error:Value(\"min() arg is an empty sequence\")"},
      {"empty max", true, {}, "error:Value(\"min() arg is an empty sequence\")"},
      {"text with number", true, {I(1), S("a")}, "error:Type(\"'<' not supported\")"},
      {"sets by subset", false, {St({I(1), I(2)}), St({I(1)})}, "set:{1}"},
  };
  for (const MinMaxCase& c : cases) {
    EXPECT_EQ(show(builtin_min_max(c.values.data(), c.values.size(), c.is_max)), c.expected) << c.name;
  }
}

TEST(PyMinMax, RefusedComparisonEndsTheCall) {
  PyValue v[] = {I(1), I(2), I(3)};
  // A budget of 1 is not enough for max over three values, and the work-limit error comes back in
  // place of a partial result.
  BudgetScope scope(1);
  EXPECT_EQ(show(builtin_min_max(v, 3, true)), "error:Unsupported(\"work limit\")");
}

}  // namespace
}  // namespace vo
