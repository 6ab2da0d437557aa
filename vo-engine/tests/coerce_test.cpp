/*
 * Tests coerce_input, which turns a raw request value (text, integer, real or JSON) into the typed
 * value a procedure input declares, together with read_number_text, coerce_number and the helpers
 * that print values into messages. Each test describes an input with input(), builds request
 * values with T, I, F, J and JN, and states each outcome as an Expected: a coerced value, the
 * exact failure message, or Shape for a failure with no message. check feeds each Case to
 * coerce_input and compares by which alternative came back. SCOPED_TRACE tags every case with its
 * index and type, so a failing row can be found in its table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "vo/engine/coerce.hpp"
#include "vo/core/json.hpp"

using vo::CoercedInput;
using vo::CoerceFailure;
using vo::Edge;
using vo::InputValue;
using vo::Json;
using vo::ProcedureInput;

namespace {

InputValue T(std::string s) { return InputValue::text(std::move(s)); }
InputValue I(std::int64_t n) { return InputValue::integer(n); }
InputValue F(double x) { return InputValue::real(x); }
// A JSON value, kept as a JSON input value (as a request's list, object,
// boolean or null arrives).
InputValue J(std::string_view text) {
  // EXPECT_TRUE marks unparseable JSON as a failure but lets the test go on. The case then runs
  // with a default Json and fails on its own comparison.
  auto r = vo::json_parse(text);
  EXPECT_TRUE(r) << text;
  return InputValue::json(r ? *r : Json());
}
// A JSON number kept as a JSON value, with its decimal text.
InputValue JN(std::string text) { return InputValue::json(Json::number_text(std::move(text))); }

// Used where coerce_input refuses the value's form itself, such as a bare integer given for a
// vector.
struct Shape {};  // a failure without message
using Expected = std::variant<CoercedInput, std::string, Shape>;

// Only type and symbol are set. Tests copy the result and add bounds or choices to the copy, so
// the base input stays unbounded.
ProcedureInput input(std::string type, std::string symbol) {
  ProcedureInput in;
  in.type = std::move(type);
  in.symbol = std::move(symbol);
  return in;
}

struct Case {
  ProcedureInput in;
  InputValue value;
  Expected want;
};

// Renders an actual result for assertion output: the failure's message, "wrong shape" for a
// failure without one, or the numeric kind of a coerced value.
std::string describe(const vo::CoerceResult& r) {
  if (auto* f = std::get_if<CoerceFailure>(&r)) return f->has_message() ? "message: " + f->message : "wrong shape";
  return "coerced kind " + std::to_string(std::get<CoercedInput>(r).kind());
}

// ASSERT_TRUE returns from check, so a result of the wrong alternative ends the whole table at
// that case. EXPECT_* mismatches let the following cases still run.
void check(const std::vector<Case>& cases) {
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i) + ": " + c.in.type + " " + vo::input_value_repr(c.value));
    vo::CoerceResult got = vo::coerce_input(c.in, c.value);
    if (auto* want = std::get_if<CoercedInput>(&c.want)) {
      ASSERT_TRUE(std::holds_alternative<CoercedInput>(got)) << describe(got);
      EXPECT_TRUE(std::get<CoercedInput>(got) == *want) << describe(got);
    } else if (auto* text = std::get_if<std::string>(&c.want)) {
      auto* f = std::get_if<CoerceFailure>(&got);
      // A string expectation needs both a failure and a message, so a message-less failure is
      // reported here rather than matched.
      ASSERT_TRUE(f && f->has_message()) << describe(got);
      EXPECT_EQ(f->message, *text);
    } else {
      auto* f = std::get_if<CoerceFailure>(&got);
      ASSERT_TRUE(f && !f->has_message()) << describe(got);
    }
  }
}

CoercedInput text(std::string s) { return CoercedInput::text(std::move(s)); }
CoercedInput vec(std::vector<double> v) { return CoercedInput::vector(std::move(v)); }

}  // namespace

// Type words are matched exactly and case-sensitively. "Text" and the empty word are refused, and
// the message quotes the word as given.
TEST(Coerce, UnknownTypeWords) {
  check({
      {input("number", "x"), T("1"), "x: unknown input type 'number'"},
      {input("Text", "x"), T("1"), "x: unknown input type 'Text'"},
      {input("", "x"), T("1"), "x: unknown input type ''"},
  });
}

// Length bounds count characters, not bytes, and surrounding spaces count too. The value below is
// 8 characters, so max8 keeps it as written and max5 refuses it with "got 8".
TEST(Coerce, Text) {
  auto max8 = input("text", "x");
  max8.max_length = 8;
  auto max5 = input("text", "x");
  max5.max_length = 5;
  auto min10 = input("text", "x");
  min10.min_length = 10;
  const std::string hello = "  h\xC3\xA9llo ";  // eight characters, nine bytes
  check({
      {max8, T(hello), text(hello)},
      {max5, T(hello), "x: allows at most 5 entries, got 8"},
      {min10, T(hello), "x: needs at least 10 entries, got 8"},
      // A JSON string is taken as it is, without the length bounds.
      {max5, InputValue::json(Json("abcdefghij")), text("abcdefghij")},
      {max8, I(3), "x: expected text, got 3"},
      {max8, F(2.5), "x: expected text, got 2.5"},
      {max8, J("null"), "x: expected text, got None"},
      {max8, J("[1, \"a\"]"), "x: expected text, got [1, 'a']"},
  });
}

// Matching trims whitespace, including Unicode spaces, compares without regard to case, and
// returns the choice as declared. The failure lists the choices in declared order. An integer is
// matched by its decimal text, so I(2) selects "2".
TEST(Coerce, ChoiceIsTrimmedAndCaseBlind) {
  auto hx = input("choice", "arrangement");
  hx.choices = {"counterflow", "parallel"};
  auto season = input("choice", "season");
  season.choices = {"\xC3\x89t\xC3\xA9", "hiver"};  // "Été"
  auto digits = input("choice", "k");
  digits.choices = {"1", "2"};
  check({
      {hx, T("Parallel"), text("parallel")},
      {hx, T(" parallel "), text("parallel")},
      {hx, T("PARALLEL"), text("parallel")},
      {hx, T("Counterflow "), text("counterflow")},
      {hx, T("\xE2\x80\x83parallel\xC2\xA0"), text("parallel")},  // em space, no-break space
      {hx, T("cross"), "arrangement: one of counterflow, parallel; got 'cross'"},
      {hx, I(3), "arrangement: one of counterflow, parallel; got 3"},
      {hx, T(""), "arrangement: one of counterflow, parallel; got ''"},
      // Full Unicode lower-casing on both sides; the choice comes back as written.
      {season, T("\xC3\x89T\xC3\x89"), text("\xC3\x89t\xC3\xA9")},
      {digits, I(2), text("2")},
  });
}

// Accepts yes/true/1 and no/false/0 in any case after trimming, the integers 1 and 0, and JSON
// booleans. A real 1.0 is refused and echoed as "1.0".
TEST(Coerce, Boolean) {
  auto flag = input("boolean", "flag");
  auto yes = CoercedInput::boolean(true), no = CoercedInput::boolean(false);
  check({
      {flag, T("Yes"), yes},
      {flag, T(" TRUE "), yes},
      {flag, I(1), yes},
      {flag, T("1"), yes},
      {flag, J("true"), yes},
      {flag, T("no"), no},
      {flag, I(0), no},
      {flag, T("False"), no},
      {flag, J("false"), no},
      {flag, T("y"), "flag: expected true or false, got 'y'"},
      {flag, F(1.0), "flag: expected true or false, got 1.0"},
      {flag, J("null"), "flag: expected true or false, got None"},
  });
}

// Text is read leniently, dropping commas and underscores and allowing U+2212, a plus sign or an
// exponent. The result must still be a whole number held exactly. "3.5" is refused, and so is a
// value beyond int64. Reals are accepted up to 2^53, while 1e16 is refused. JSON true gets its own
// message.
TEST(Coerce, Integer) {
  auto n = input("integer", "n");
  auto n_min = n;
  // The bound is quoted by its text. The offending value is printed as a number, which is why
  // 2000000 appears as 2e+06 below.
  n_min.min = vo::InputLimit{1.0, "1"};
  auto n_max = n;
  n_max.max = vo::InputLimit{10.0, "10"};
  auto i = [](std::int64_t v) { return CoercedInput::integer(v); };
  check({
      {n, I(42), i(42)},
      {n, T("1,234"), i(1234)},
      {n, T("\xE2\x88\x92" "7"), i(-7)},  // U+2212 minus sign
      {n, T(" +12 "), i(12)},
      {n, T("1_000"), i(1000)},
      {n, T("3.0"), i(3)},
      {n, F(3.0), i(3)},
      {n, T("1e3"), i(1000)},
      {n, JN("12"), i(12)},
      {n, T("9223372036854775807"), i(INT64_MAX)},
      {n, F(9007199254740992.0), i(9007199254740992)},  // exactly 2^53 passes
      {n, T("3.5"), "n: expected a whole number written exactly, got '3.5'"},
      {n, F(2.5), "n: expected a whole number written exactly, got 2.5"},
      {n, T("99999999999999999999"), "n: expected a whole number written exactly, got '99999999999999999999'"},
      {n, F(1e16), "n: expected a whole number written exactly, got 1e+16"},
      {n, JN("12.5"), "n: expected a whole number written exactly, got 12.5"},
      {n, J("true"), "n: expected a whole number, got True"},
      {n, T("abc"), "n: 'abc' is not a number"},
      {n, T("inf"), "n: 'inf' is not a finite number"},
      {n, J("[1]"), "n: [1] is not a number"},
      {n_min, I(0), "n: must be at least 1, got 0"},
      {n_min, I(1), i(1)},
      {n_max, I(2000000), "n: must be at most 10, got 2e+06"},
      {n_max, I(10), i(10)},
  });
}

// Entries are split at commas, spaces, semicolons or tabs, after one outer pair of brackets is
// dropped. A comma is a separator here, so "1,000" gives 1 and 0, unlike for integers. A JSON
// object yields its keys read as numbers. A scalar or null gives a failure with no message.
TEST(Coerce, Vector) {
  auto v = input("vector", "v");
  auto v_min2 = v;
  v_min2.min_length = 2;
  auto v_max2 = v;
  v_max2.max_length = 2;
  const auto v123 = vec({1, 2, 3});
  check({
      {v, T("[1, 2, 3]"), v123},
      {v, T("1 2 3"), v123},
      {v, T("1;2;3"), v123},
      {v, T(" [1,\t2;3] "), v123},
      {v, J("[1, 2, 3]"), v123},
      {v, J("[\"1\", 2.0, \"3\"]"), v123},
      {v, T("1,000"), vec({1, 0})},
      {v, T("1_000 \xE2\x88\x92" "2.5"), vec({1000, -2.5})},
      {v, J("{\"1\": null, \"2\": null}"), vec({1, 2})},
      {v, T(""), vec({})},
      {v, J("[]"), vec({})},
      {v, I(5), Shape{}},
      {v, F(1.5), Shape{}},
      {v, J("null"), Shape{}},
      {v, T("1, x"), "v: 'x' is not a number"},
      {v, T("inf"), "v: 'inf' is not a finite number"},
      {v, T("1e999"), "v: '1e999' is not a finite number"},
      {v, J("[1e999]"), "v: 1e999 is not a finite number"},
      {v, J("[1, true]"), "v: expected a number, got True"},
      {v, J("[1, null]"), "v: None is not a number"},
      {v, T("[[1, 2]]"), "v: '[1' is not a number"},  // only one pair of brackets is dropped
      {v_min2, T("1"), "v: needs at least 2 entries, got 1"},
      {v_max2, T("1 2 3"), "v: allows at most 2 entries, got 3"},
      {v_max2, T("1 2"), vec({1, 2})},
  });
}

// Rows are split at semicolons or bracket groups, and a trailing semicolon is ignored. A single
// number becomes a 1×1 matrix, and the JSON string row "12" becomes the row 1, 2. Empty input, an
// empty list and empty rows fail as non-rectangular, not as the wrong shape. A flat JSON list or a
// scalar is the wrong shape.
TEST(Coerce, Matrix) {
  auto m = input("matrix", "m");
  m.max_length = 1;  // length bounds do not apply to matrices
  const auto m22 = CoercedInput::matrix({{1, 2}, {3, 4}});
  const std::string rect = "m: expected a rectangular matrix (rows of equal length)";
  check({
      {m, T("1 2; 3 4"), m22},
      {m, T("[[1, 2], [3, 4]]"), m22},
      {m, T("[[1,2][3,4]]"), m22},
      {m, T("[[1 2],\n[3 4]]"), m22},
      {m, T("[1, 2]; [3, 4]"), m22},
      {m, T("1 2; 3 4;"), m22},
      {m, J("[[1, 2], [3, 4]]"), m22},
      {m, J("[\"12\", \"34\"]"), m22},
      {m, J("[{\"1\": 0, \"2\": 0}, [3, 4]]"), m22},
      {m, T("5"), CoercedInput::matrix({{5}})},
      {m, T("1 2; 3"), rect},
      {m, T(""), rect},
      {m, J("[]"), rect},
      {m, J("[[], []]"), rect},
      {m, T("1 x; 3"), "m: 'x' is not a number"},  // entries are read before the shape is judged
      {m, J("[1, 2]"), Shape{}},
      {m, I(5), Shape{}},
      {m, J("\"1 2\""), Shape{}},
  });
}

// Text edges are split at commas or semicolons. Endpoints are joined by a hyphen, an en dash or a
// space, with an optional trailing weight. Weights must be given for all edges or for none. JSON
// edges are pairs or triples, a two-character string, or a two-key object. Numeric names become
// text such as "1".
TEST(Coerce, Edges) {
  auto g = input("edges", "g");
  auto g_min2 = g;
  g_min2.min_length = 2;
  auto e = [](std::vector<Edge> list) { return CoercedInput::edges(std::move(list)); };
  // A missing weight is std::nullopt, not zero, so "A-B" and "A-B 0" differ.
  const auto ab = e({{"A", "B", std::nullopt}});
  check({
      {g, T("A-B 4, B-C 2.5"), e({{"A", "B", 4.0}, {"B", "C", 2.5}})},
      {g, T("A \xE2\x80\x93 B"), ab},  // en dash
      {g, T("A B"), ab},
      {g, T("A-B"), ab},
      {g, T("A-B 4,"), e({{"A", "B", 4.0}})},
      {g, T("A-B 4;"), e({{"A", "B", 4.0}})},
      {g, T("A-B \xE2\x88\x92" "2"), e({{"A", "B", -2.0}})},
      {g, T("A-B 1e3; A-A 0"), e({{"A", "B", 1000.0}, {"A", "A", 0.0}})},
      {g, T("  "), e({})},
      {g, T("A-B 4; C-D"), "g: give a weight for every edge or for none"},
      {g, T("A-B-C"), "g: cannot read the edge 'A-B-C'; write 'A-B 4' or 'A B 4'"},
      {g, T("A B C"), "g: cannot read the edge 'A B C'; write 'A-B 4' or 'A B 4'"},
      {g, T("A-B 1.2.3"), "g: '1.2.3' is not a number"},
      {g, J("[[\"A\", \"B\", 1]]"), e({{"A", "B", 1.0}})},
      {g, J("[[\"A\", \"B\"], [\"B\", \"A\"]]"), e({{"A", "B", std::nullopt}, {"B", "A", std::nullopt}})},
      {g, J("[\"AB\"]"), ab},
      {g, J("[{\"A\": 1, \"B\": 2}]"), ab},
      {g, J("[[\"A\"]]"), "g: each edge is (u, v) or (u, v, weight); got ['A']"},
      {g, J("[[1, 2, 3, 4]]"), "g: each edge is (u, v) or (u, v, weight); got [1, 2, 3, 4]"},
      {g, J("[[\" \", \"B\"]]"), "g: an edge needs two node names; got [' ', 'B']"},
      {g, J("[[\"A\", \"B\", \"x\"]]"), "g: 'x' is not a number"},
      {g, J("[[1, 2, true]]"), "g: expected a number, got True"},
      {g, J("[[1, 2]]"), e({{"1", "2", std::nullopt}})},
      {g, J("[5]"), Shape{}},
      {g, I(5), Shape{}},
      {g_min2, T("A-B"), "g: needs at least 2 entries, got 1"},
  });
}

// Underscores are allowed only between digits, and only one sign. Commas, hex and fullwidth digits
// are refused. "inf" and "infinity" are read in any case. An overflow such as "1e999" returns
// infinity rather than nothing, leaving the finiteness check to callers.
TEST(Coerce, ReadNumberText) {
  const double inf = std::numeric_limits<double>::infinity();
  struct N {
    std::string text;
    std::optional<double> want;
  };
  const std::vector<N> cases = {
      {" 2.5 ", 2.5},      {"1_0", 10.0},    {"1_000.5", 1000.5}, {"-.5", -0.5},   {"5.", 5.0},
      {"1e3", 1000.0},     {"1E-3", 0.001},  {"+7", 7.0},         {"INF", inf},    {"-Infinity", -inf},
      {"1e999", inf},      {"1_", {}},       {"_1", {}},          {"1__0", {}},    {"1_.5", {}},
      {"+-2", {}},         {"1,5", {}},      {"e5", {}},          {"", {}},        {".", {}},
      {"1e", {}},          {"1.5.2", {}},    {"1-2", {}},         {"- 2", {}},     {"0x10", {}},
      {"\xEF\xBC\x91", {}},  // fullwidth digit one
  };
  for (const auto& c : cases) {
    auto got = vo::read_number_text(c.text);
    // The presence check comes first, so *got is never read when the parse failed.
    ASSERT_EQ(got.has_value(), c.want.has_value()) << "'" << c.text << "'";
    if (c.want) {
      EXPECT_EQ(*got, *c.want) << "'" << c.text << "'";
    }
  }
  // NaN is tested apart because NaN never compares equal, so the table's EXPECT_EQ could not match
  // it.
  auto nan = vo::read_number_text("-nan");
  ASSERT_TRUE(nan);
  EXPECT_TRUE(std::isnan(*nan));
}

// Unlike vector entries, commas here are thousands separators: "1,5" gives 15. A JSON string is
// read as a number text. JN("1e999") fails as "not a number", while text "nan" fails as "not a
// finite number".
TEST(Coerce, NumberDropsCommasAndNeedsFiniteValues) {
  auto ok = [](const InputValue& v) {
    auto r = vo::coerce_number(v, "x");
    EXPECT_TRUE(r) << (r ? "" : r.error());
    // On failure this returns NaN, so the caller's EXPECT_EQ fails as well instead of comparing a
    // stale value.
    return r ? *r : std::nan("");
  };
  EXPECT_EQ(ok(T("1,5")), 15.0);
  EXPECT_EQ(ok(T("\xE2\x88\x92" "1,000.5")), -1000.5);
  EXPECT_EQ(ok(InputValue::json(Json("2.5"))), 2.5);
  EXPECT_EQ(ok(JN("1.25")), 1.25);
  EXPECT_EQ(ok(I(-3)), -3.0);

  auto bad = [](const InputValue& v) {
    auto r = vo::coerce_number(v, "x");
    EXPECT_FALSE(r);
    // On success this returns an empty string, so the expected message comparison fails too.
    return r ? std::string() : r.error();
  };
  EXPECT_EQ(bad(J("false")), "x: expected a number, got False");
  EXPECT_EQ(bad(J("null")), "x: None is not a number");
  EXPECT_EQ(bad(J("{\"a\": 1}")), "x: {'a': 1} is not a number");
  EXPECT_EQ(bad(JN("1e999")), "x: 1e999 is not a number");
  EXPECT_EQ(bad(F(std::nan(""))), "x: nan is not a finite number");
  EXPECT_EQ(bad(F(-std::numeric_limits<double>::infinity())), "x: -inf is not a finite number");
  EXPECT_EQ(bad(T("nan")), "x: 'nan' is not a finite number");
}

// Messages print values in a Python-like form: True, None, single-quoted strings, and reals
// keeping ".0".
TEST(Coerce, MessageForms) {
  EXPECT_EQ(vo::input_plain_text(T("a b")), "a b");
  EXPECT_EQ(vo::input_plain_text(F(1.0)), "1.0");
  EXPECT_EQ(vo::input_plain_text(J("[true]")), "[True]");
  EXPECT_EQ(vo::input_list_repr({T("A"), I(2), F(0.5), J("null")}), "['A', 2, 0.5, None]");
  EXPECT_EQ(vo::input_list_repr({}), "[]");

  // A JSON list is split into one InputValue per element. Strings become text, whole numbers
  // integers and other numbers reals; 1e400 becomes a NaN real, and null stays JSON. Text input
  // and non-list JSON are refused.
  auto list = vo::input_value_list(J("[\"a\", 7, 1.5, 1e400, null]"));
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 5u);
  EXPECT_EQ((*list)[0].kind(), InputValue::TextKind);
  EXPECT_EQ((*list)[1].kind(), InputValue::IntKind);
  EXPECT_EQ((*list)[2].kind(), InputValue::FloatKind);
  EXPECT_TRUE(std::isnan(std::get<double>((*list)[3].value)));
  EXPECT_EQ((*list)[4].kind(), InputValue::JsonKind);
  EXPECT_FALSE(vo::input_value_list(T("[1, 2]")));
  EXPECT_FALSE(vo::input_value_list(J("3")));
}
