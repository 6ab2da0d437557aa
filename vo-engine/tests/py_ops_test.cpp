// The counted operators + - * / < <= and the per-thread work budget.
#include <cmath>
#include <functional>
#include <limits>
#include <thread>

#include "py_ops_fixture.hpp"
#include "vo/runtime/pympf.hpp"

namespace vo {
namespace {

using namespace opstest;
using BinOp = std::function<PyResult<PyValue>(const PyValue&, const PyValue&)>;

// These are the same NaN and infinity constants as in the random test, used by the tables below.
const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// expected is the show() string: kind, optional "(big)", repr, or the error text.
struct ArithCase {
  const char* name;
  char op;
  PyValue a, b;
  const char* expected;
};

// Any character other than + - * falls through to true division; the tables use '/'.
PyResult<PyValue> run(char op, const PyValue& a, const PyValue& b) {
  switch (op) {
    case '+': return value_add(a, b);
    case '-': return value_sub(a, b);
    case '*': return value_mul(a, b);
    default: return value_truediv(a, b);
  }
}

TEST(PyOps, ArithmeticTable) {
  const std::int64_t max64 = std::numeric_limits<std::int64_t>::max();
  const std::int64_t min64 = std::numeric_limits<std::int64_t>::min();
  // Among these rows, "back into 64 bits" checks that 2^63 - 1 comes back as a plain Int. 10^400 /
  // 1 overflows a float, while 1 / 2^2000 underflows quietly to 0.0. Lists repeat but tuples do
  // not, and a bool is refused as a repeat count. List difference drops duplicates and yields a
  // set. {1.0, 2} minus [True] removes 1.0 because True equals 1.0.
  const ArithCase cases[] = {
      // integers and promotion
      {"max plus one", '+', I(max64), I(1), "int(big):9223372036854775808"},
      {"back into 64 bits", '-', Pow2(63), I(1), "int:9223372036854775807"},
      {"min minus one", '-', I(min64), I(1), "int(big):-9223372036854775809"},
      {"product overflow", '*', Pow2(62), I(4), "int(big):18446744073709551616"},
      {"bools add", '+', B(true), B(true), "int:2"},
      {"int minus bool", '-', I(1), B(true), "int:0"},
      {"big times small", '*', Pow2(64), I(-1), "int(big):-18446744073709551616"},
      {"big with float", '*', Pow2(64), F(1.5), "float:2.7670116110564327e+19"},
      {"big plus float", '+', Pow2(70), F(1.5), "float:1.1805916207174113e+21"},
      // fractions
      {"halves make a whole fraction", '+', Q(1, 2), Q(1, 2), "Fraction:Fraction(1, 1)"},
      {"third times three", '*', Q(1, 3), I(3), "Fraction:Fraction(1, 1)"},
      {"fraction minus int", '-', Q(1, 3), I(1), "Fraction:Fraction(-2, 3)"},
      {"fraction with float", '+', Q(1, 3), F(0.5), "float:0.8333333333333333"},
      {"fraction by zero fraction", '/', Q(1, 2), Q(0, 1), "error:ZeroDivision"},
      {"fraction by zero int", '/', Q(1, 2), I(0), "error:ZeroDivision"},
      {"fraction with complex", '+', Q(1, 2), C(1, 1), "complex:(1.5+1j)"},
      // division
      {"int by int", '/', I(1), I(2), "float:0.5"},
      {"int by zero", '/', I(1), I(0), "error:ZeroDivision"},
      {"float by minus zero", '/', F(1.0), F(-0.0), "error:ZeroDivision"},
      {"float by false", '/', F(1.0), B(false), "error:ZeroDivision"},
      {"huge by one", '/', Z("1" + std::string(400, '0')), I(1), "error:Overflow"},
      {"big by three", '/', Pow2(70), I(3), "float:3.935305402391371e+20"},
      {"one by huge", '/', I(1), Pow2(2000), "float:0.0"},
      {"huge by three", '/', Pow2(2000), I(3), "error:Overflow"},
      {"big by zero", '/', Pow2(70), I(0), "error:ZeroDivision"},
      // complex
      {"complex product", '*', C(1, 2), C(3, 4), "complex:(-5+10j)"},
      {"complex minus int", '-', C(1, 2), I(1), "complex:2j"},
      {"complex quotient", '/', C(1, 2), C(3, -4), "complex:(-0.2+0.4j)"},
      {"complex by zero", '/', C(1, 2), C(0, 0), "error:ZeroDivision"},
      {"complex by nan", '/', C(1, 1), C(kNan, 0), "complex:(nan+nanj)"},
      {"complex with text", '+', C(1, 1), S("a"), "error:Type(\"unsupported operand for +\")"},
      // texts and sequences
      {"texts join", '+', S("ab"), S("cd"), "str:'abcd'"},
      {"text times three", '*', S("ab"), I(3), "str:'ababab'"},
      {"three times text", '*', I(3), S("ab"), "str:'ababab'"},
      {"text times negative", '*', S("ab"), I(-2), "str:''"},
      {"text times bool", '*', S("ab"), B(true), "error:Type(\"unsupported operand for *\")"},
      {"list times two", '*', L({I(1), I(2)}), I(2), "list:[1, 2, 1, 2]"},
      {"tuple times two", '*', T({I(1), I(2)}), I(2), "error:Type(\"unsupported operand for *\")"},
      {"lists join", '+', L({I(1)}), L({S("a")}), "list:[1, 'a']"},
      {"tuples join", '+', T({I(1)}), T({I(2)}), "tuple:(1, 2)"},
      {"list and tuple", '+', L({I(1)}), T({I(2)}), "error:Type(\"unsupported operand for +\")"},
      {"list minus list", '-', L({I(1), I(2), I(2), I(3)}), L({I(3)}), "set:{1, 2}"},
      {"list minus set", '-', L({I(1)}), St({I(1)}), "set:set()"},
      {"set minus list by equality", '-', St({F(1.0), I(2)}), L({B(true)}), "set:{2}"},
      {"text minus text", '-', S("a"), S("a"), "error:Type(\"unsupported operand for -\")"},
      // no rule
      {"none plus one", '+', N(), I(1), "error:Type(\"unsupported operand for +\")"},
      {"none divided", '/', N(), I(1), "error:Type(\"unsupported operand for /\")"},
      {"dict times int", '*', dict_new({}), I(2), "error:Type(\"unsupported operand for *\")"},
  };
  // The case name is attached to each failure, so a wrong row is identified without its index.
  for (const ArithCase& c : cases) {
    EXPECT_EQ(show(run(c.op, c.a, c.b)), c.expected) << c.name;
  }
}

TEST(PyOps, FloatFastPathFollowsIeee) {
  // The sum keeps IEEE rounding; it is not adjusted to 0.3.
  EXPECT_EQ(value_add(F(0.1), F(0.2))->float_value(), 0.30000000000000004);
  // infinity minus infinity yields NaN rather than an error.
  EXPECT_TRUE(std::isnan(value_sub(F(kInf), F(kInf))->float_value()));
  EXPECT_TRUE(std::signbit(value_mul(F(-0.0), F(1.0))->float_value()));
  // Unlike IEEE, 0.0 / 0.0 raises ZeroDivision. Dividing by the tiny but non-zero subnormal 1e-310
  // instead overflows to infinity without an error.
  EXPECT_EQ(show(value_truediv(F(0.0), F(0.0))), "error:ZeroDivision");
  EXPECT_EQ(value_truediv(F(1.0), F(1e-310))->float_value(), kInf);
}

TEST(PyOps, RepetitionSharesItemsAndIsBounded) {
  PyValue inner = L({I(1)});
  auto r = value_mul(L({inner}), I(2));
  ASSERT_TRUE(r.ok());
  // Both slots are the same inner object, so a later change to `inner` would show through either
  // slot.
  EXPECT_TRUE(r->items()[0].same_object(inner));
  EXPECT_TRUE(r->items()[1].same_object(inner));
  // A repetition whose result would not fit in memory is refused up front.
  EXPECT_EQ(show(value_mul(S("ab"), I(std::int64_t{1} << 40))), "error:Overflow");
  // The bound holds with the count on the left too: int64 max times a one-item list is refused.
  EXPECT_EQ(show(value_mul(I(std::numeric_limits<std::int64_t>::max()), L({I(1)}))), "error:Overflow");
  // Concatenation copies handles, not items.
  auto joined = value_add(L({inner}), L({}));
  EXPECT_TRUE(joined->items()[0].same_object(inner));
}

TEST(PyOps, ConcatenationIsBoundedLikeRepetition) {
  // Each operand within the limit, the result one unit beyond it: refused
  // before anything is allocated.
  PyValue text = S(std::string(std::size_t{kMaxRepeatBytes} / 2 + 1, 'a'));
  // Each operand holds kMaxRepeatBytes / 2 + 1 bytes, so together they exceed kMaxRepeatBytes by
  // one or two bytes, depending on its parity.
  EXPECT_EQ(show(value_add(text, text)), "error:Overflow");

  // This item count makes one list just over half the byte limit and the concatenation of two just
  // over the whole. The list is built by repetition, which must itself succeed first.
  const std::int64_t items = static_cast<std::int64_t>(kMaxRepeatBytes / sizeof(PyValue) / 2 + 1);
  auto list = value_mul(L({N()}), I(items));
  ASSERT_TRUE(list.ok());
  EXPECT_EQ(show(value_add(*list, *list)), "error:Overflow");
}

TEST(PyOps, BigProductLimit) {
  // 2^2097151 * 2^2097152 = 2^4194303 has 4194304 bits: allowed.
  auto ok = value_mul(Pow2(2097151), Pow2(2097152));
  ASSERT_TRUE(ok.ok());
  // 2^4194303 has 4194304 bits, which is exactly the largest size accepted.
  EXPECT_EQ(mpz_sizeinbase(ok->bigint().get_mpz_t(), 2), 4194304u);
  // One bit more is refused.
  EXPECT_EQ(show(value_mul(Pow2(2097152), Pow2(2097152))), "error:Unsupported(\"an integer beyond 64 bits\")");
  EXPECT_EQ(show(value_mul(Pow2(2100000), Pow2(2100000))), "error:Unsupported(\"an integer beyond 64 bits\")");
  // (2^2097152 - 1)^2 has 4194304 bits although the operands add up to 4194305.
  auto near = value_sub(Pow2(2097152), I(1));
  ASSERT_TRUE(near.ok());
  // The limit applies to the actual size of the product, not the sum of the operand sizes.
  // (2^2097152 - 1)^2 is below 2^4194304, so it is computed.
  EXPECT_TRUE(value_mul(*near, *near).ok());
}

TEST(PyOps, FractionSizeLimit) {
  // Exact rationals are held to the exact-integer limit, so repeated
  // squaring cannot grow a fraction until memory runs out.
  PyValue wide = fraction_new(mpq_class(Pow2(3000000).bigint() + 1, 3));
  // (2^3000000 + 1) / 3 added to itself keeps a numerator of about 3,000,001 bits, which is within
  // the limit.
  EXPECT_TRUE(value_add(wide, wide).ok());
  // Squaring gives a numerator of about 6,000,000 bits, which is over the limit.
  EXPECT_EQ(show(value_mul(wide, wide)), "error:Unsupported(\"an integer beyond 64 bits\")");
  // Dividing by 3 only grows the denominator, to 9.
  EXPECT_TRUE(value_truediv(wide, Q(3, 1)).ok());
  PyValue inverse = fraction_new(mpq_class(3, Pow2(3000000).bigint() + 1));
  // wide divided by 3/(2^3000000 + 1) is (2^3000000 + 1)^2 / 9, again about 6,000,000 bits.
  EXPECT_EQ(show(value_truediv(wide, inverse)), "error:Unsupported(\"an integer beyond 64 bits\")");
  // A product that reduces to something small is computed.
  EXPECT_EQ(show(value_mul(wide, inverse)), "Fraction:Fraction(1, 1)");
}

TEST(PyOps, OperandsAreNotModified) {
  PyValue a = L({I(1), I(2)});
  PyValue b = L({I(2)});
  // Difference builds a set and concatenation a new list; neither may alter a or b.
  ASSERT_TRUE(value_sub(a, b).ok());
  ASSERT_TRUE(value_add(a, b).ok());
  EXPECT_EQ(value_repr(a), "[1, 2]");
  EXPECT_EQ(value_repr(b), "[2]");
}

struct CompareCase {
  const char* name;
  // The flag chooses which operator the case runs.
  bool le;  // false: <, true: <=
  PyValue a, b;
  const char* expected;
};

// NaN makes an Int or Float comparison false, while a BigInt against NaN is an Unsupported error.
// Sets compare by subset, mixed sequence kinds are refused, and None cannot be ordered.
TEST(PyOps, ComparisonTable) {
  const CompareCase cases[] = {
      {"float below nan", false, F(1.0), F(kNan), "false"},
      {"nan at most float", true, F(kNan), F(1.0), "false"},
      {"int below nan", false, I(1), F(kNan), "false"},
      {"big against nan", false, Pow2(70), F(kNan), "error:Unsupported(\"nan\")"},
      {"text against int", false, S("a"), I(1), "error:Type(\"'<' not supported\")"},
      {"proper subset", false, St({I(1)}), St({I(1), I(2)}), "true"},
      {"equal sets not less", false, St({I(1), I(2)}), St({I(2), I(1)}), "false"},
      {"equal sets at most", true, St({I(1), I(2)}), St({I(1), I(2)}), "true"},
      {"set against list", false, St({I(1)}), L({I(1), I(2)}), "error:Type(\"unsupported operand for <\")"},
      {"int against set", true, I(2), St({I(1)}), "error:Type(\"unsupported operand for <=\")"},
      {"bool below int", false, B(true), I(2), "true"},
      {"big above float", false, Pow2(70), F(1.5), "false"},
      {"float below big", false, F(1.5), Pow2(70), "true"},
      {"big below inf", true, Pow2(70), F(kInf), "true"},
      {"texts by prefix", false, S("ab"), S("abc"), "true"},
      {"lists item-wise", false, L({I(1), I(2)}), L({I(1), I(3)}), "true"},
      {"list against tuple", true, L({I(1)}), T({I(1)}), "error:Type(\"'<' not supported\")"},
      {"fractions", false, Q(1, 3), Q(1, 2), "true"},
      {"fraction at most float", true, Q(1, 2), F(0.5), "true"},
      {"equal ints", true, I(3), I(3), "true"},
      {"none", false, N(), N(), "error:Type(\"'<' not supported\")"},
      // An Int beside a Float compares in floats: 2^53 + 1 reads as 2^53.
      {"int rounds to float", false, F(9007199254740992.0), I(9007199254740993), "false"},
      {"int rounds to float at most", true, I(9007199254740993), F(9007199254740992.0), "true"},
      // Two integers compare exactly.
      {"ints exact", false, I(9007199254740992), I(9007199254740993), "true"},
  };
  // Each case runs one operator only, so < and <= are tested with separate rows.
  for (const CompareCase& c : cases) {
    EXPECT_EQ(show(c.le ? value_le(c.a, c.b) : value_lt(c.a, c.b)), c.expected) << c.name;
  }
}

TEST(PyOps, MpfComparisons) {
  // < compares an mpf at full precision and calls an unordered pair false;
  // <= compares at float precision and reports an unusable partner.
  PyValue m = mpf_value_new(Mpf::from_double(1.5));
  EXPECT_EQ(show(value_lt(m, I(2))), "true");
  // A text partner gives false here, not an error.
  EXPECT_EQ(show(value_lt(m, S("a"))), "false");
  EXPECT_EQ(show(value_le(m, F(1.5))), "true");
  EXPECT_EQ(show(value_le(m, S("a"))), "error:Unsupported(\"nan or not a number\")");
  // A NaN float partner gives false, while a text partner above gives an error.
  EXPECT_EQ(show(value_le(m, F(kNan))), "false");
}

TEST(PyOps, MpfOperandGoesToItsHandler) {
  PyValue m = mpf_value_new(Mpf::from_double(2.0));
  // The result of mpf + int is a plain float 5.0, not an mpf.
  EXPECT_EQ(show(value_add(m, I(3))), "float:5.0");
  // This message is the mpf handler's own, which differs from the general "unsupported operand for
  // +".
  EXPECT_EQ(show(value_add(m, S("a"))), "error:Type(\"unsupported operand type(s) for +\")");
  EXPECT_EQ(show(value_truediv(m, I(0))), "error:ZeroDivision");
  // With a complex partner the handler declines and complex arithmetic reads
  // the mpf as a float.
  EXPECT_EQ(show(value_add(m, C(1, 1))), "complex:(3+1j)");
}

TEST(PyBudget, LimitRefusesAndKeepsCounting) {
  // The limit is three counted calls past the current count.
  BudgetScope scope(3);
  const std::uint64_t start = work_budget().steps;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(value_add(I(1), I(2)).ok()) << i;
  EXPECT_FALSE(work_budget().exhausted);
  // The fourth call is refused and sets the exhausted flag.
  EXPECT_EQ(show(value_add(I(1), I(2))), "error:Unsupported(\"work limit\")");
  EXPECT_TRUE(work_budget().exhausted);
  // Clearing the flag shows that refusal follows the step count against the limit, not the flag:
  // the next call is still refused and sets the flag again.
  work_budget().exhausted = false;
  EXPECT_EQ(show(value_lt(I(1), I(2))), "error:Unsupported(\"work limit\")");
  EXPECT_TRUE(work_budget().exhausted);
  // Refused calls are still counted: 3 successes plus 2 refusals make 5.
  EXPECT_EQ(work_budget().steps, start + 5);
  // Uncounted operators still work on an exhausted thread.
  EXPECT_EQ(show(value_pow(I(2), I(3))), "int:8");
  EXPECT_EQ(show(value_neg(I(2))), "int:-2");
  EXPECT_EQ(work_budget().steps, start + 5);
}

TEST(PyBudget, StepCosts) {
  struct Cost {
    const char* name;
    std::function<void()> call;
    std::uint64_t steps;
  };
  // Even a failing float division costs one step. A fraction with a float costs two. pow and
  // subscript cost nothing, and min over three values costs two.
  const Cost costs[] = {
      {"float add", [] { (void)value_add(F(1), F(2)); }, 1},
      {"float divide by zero", [] { (void)value_truediv(F(1), F(0)); }, 1},
      {"fraction plus float", [] { (void)value_add(Q(1, 2), F(0.5)); }, 2},
      {"failed add", [] { (void)value_add(N(), I(1)); }, 1},
      {"less", [] { (void)value_lt(I(1), I(2)); }, 1},
      {"at most", [] { (void)value_le(S("a"), I(2)); }, 1},
      {"power", [] { (void)value_pow(F(2), F(0.5)); }, 0},
      {"subscript", [] { (void)value_getitem(L({I(1)}), I(0)); }, 0},
      {"min of three", [] {
         PyValue v[] = {I(3), I(1), I(2)};
         (void)builtin_min_max(v, 3, false);
       }, 2},
  };
  for (const Cost& c : costs) {
    // No scope is open, so the limit is unlimited and only the step difference is measured.
    std::uint64_t before = work_budget().steps;
    c.call();
    EXPECT_EQ(work_budget().steps - before, c.steps) << c.name;
  }
}

TEST(PyBudget, LargeOperationsCostInProportionToTheirWork) {
  // This builds `count` consecutive Ints starting at `from`.
  auto range = [](std::int64_t from, std::int64_t count) {
    PyItems items;
    for (std::int64_t i = 0; i < count; ++i) items.push_back(I(from + i));
    return items;
  };
  struct Cost {
    const char* name;
    std::function<PyResult<PyValue>()> call;
    std::uint64_t steps;
  };
  const PyValue list = L(range(0, 1000));
  const PyValue text = S(std::string(4096, 'x'));
  // The worked costs are 1 + 2000/16 = 126, 1 + 3000/16 = 188 (integer division), text 1 +
  // 8192/256 = 33, equal lists 1 + 10000/16 = 626, and disjoint lists 1 + (10000 + 4950)/16 = 935.
  // The 4950 is 0 + 1 + ... + 99, because each kept item is also compared with every item kept
  // before it.
  const Cost costs[] = {
      // one step of their own, one per 16 items copied or compared
      {"small concatenation", [] { return value_add(L({I(1)}), L({I(2)})); }, 1},
      {"concatenation of 1000 and 1000 items", [&] { return value_add(list, list); }, 1 + 2000 / 16},
      {"1000 items repeated 3 times", [&] { return value_mul(list, I(3)); }, 1 + 3000 / 16},
      {"text of 8192 bytes", [&] { return value_add(text, text); }, 1 + 8192 / 256},
      // each item is charged a comparison with every item of the other list
      // and every item kept before it
      {"difference of equal lists", [&] { return value_sub(L(range(0, 100)), L(range(0, 100))); },
       1 + 100 * 100 / 16},
      {"difference of disjoint lists",
       [&] { return value_sub(L(range(0, 100)), L(range(1000, 100))); },
       1 + (100 * 100 + 99 * 100 / 2) / 16},
  };
  for (const Cost& c : costs) {
    std::uint64_t before = work_budget().steps;
    EXPECT_TRUE(c.call().ok()) << c.name;
    EXPECT_EQ(work_budget().steps - before, c.steps) << c.name;
  }
}

TEST(PyBudget, TheBudgetStopsAQuadraticDifference) {
  PyItems a, b;
  // The operands are disjoint, so every item is kept. That charge would be about 40000 × 40000 /
  // 16 = 100,000,000 steps, far beyond the 100000 allowed.
  for (std::int64_t i = 0; i < 40000; ++i) {
    a.push_back(I(i));
    b.push_back(I(-1 - i));
  }
  BudgetScope scope(100000);
  EXPECT_EQ(show(value_sub(L(std::move(a)), L(std::move(b)))), "error:Unsupported(\"work limit\")");
  EXPECT_TRUE(work_budget().exhausted);
}

TEST(PyBudget, ChargingManyStepsEndsAsSingleStepsDo) {
  struct Case {
    std::uint64_t allowance;
    // A count of steps taken before the measured phase, which may use up or overrun the allowance.
    std::uint64_t before;  // single steps taken first (past the allowance: already refused)
    std::uint64_t n;
  };
  // Traced through the single-step path, {5, 2, 4} succeeds three more times and is refused on the
  // fourth: 6 steps used, exhausted. {5, 0, 40} stops at the first refusal after 6 steps, so the
  // bulk charge must also count 6, not 40. {3, 5, 0} charges nothing and stays unexhausted.
  const Case cases[] = {{5, 0, 0}, {5, 0, 3}, {5, 2, 3}, {5, 2, 4}, {5, 0, 40}, {0, 0, 1}, {3, 3, 1}, {3, 5, 2}, {3, 5, 0}};
  struct End {
    bool ok;
    std::uint64_t used;
    bool exhausted;
  };
  auto run = [](const Case& c, bool bulk) {
    BudgetScope scope(c.allowance);
    const std::uint64_t start = work_budget().steps;
    // The pre-steps' own results and flag are discarded; only the measured phase sets exhausted.
    for (std::uint64_t i = 0; i < c.before; ++i) (void)work_budget_step();
    work_budget().exhausted = false;
    bool ok = true;
    if (bulk) {
      ok = work_budget_charge(c.n);
    } else {
      // Single steps stop at the first refusal, which is still counted.
      for (std::uint64_t i = 0; i < c.n && ok; ++i) ok = work_budget_step();
    }
    // The step count in `used` includes the pre-steps.
    return End{ok, work_budget().steps - start, work_budget().exhausted};
  };
  for (const Case& c : cases) {
    const End single = run(c, false), bulk = run(c, true);
    EXPECT_EQ(bulk.ok, single.ok) << c.allowance << " " << c.before << " " << c.n;
    EXPECT_EQ(bulk.used, single.used) << c.allowance << " " << c.before << " " << c.n;
    EXPECT_EQ(bulk.exhausted, single.exhausted) << c.allowance << " " << c.before << " " << c.n;
  }
}

TEST(PyBudget, SecondStepOfFractionFloatCanBeRefused) {
  // The fraction-with-float add needs two steps. An allowance of one lets the first through and
  // refuses the second, so the whole add fails.
  BudgetScope scope(1);
  EXPECT_EQ(show(value_add(Q(1, 2), F(0.5))), "error:Unsupported(\"work limit\")");
  EXPECT_TRUE(work_budget().exhausted);
}

TEST(PyBudget, EachThreadHasItsOwn) {
  // The zero allowance on this thread makes the float add here fail.
  BudgetScope scope(0);
  EXPECT_FALSE(value_add(F(1), F(1)).ok());
  bool other_ok = false;
  // It starts at 1 so that a thread that never ran cannot pass the zero check below.
  std::uint64_t other_steps_before = 1;
  std::thread t([&] {
    other_steps_before = work_budget().steps;
    other_ok = value_add(F(1), F(1)).ok();
  });
  t.join();
  EXPECT_TRUE(other_ok);
  // A fresh thread starts at zero steps with no limit, whatever this thread has set.
  EXPECT_EQ(other_steps_before, 0u);
}

}  // namespace
}  // namespace vo
