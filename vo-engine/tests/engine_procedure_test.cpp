#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "vo/engine/engine.hpp"
#include "engine_fixture.hpp"
#include "vo/engine/engine_procedure.hpp"

using vo::Answer;
using vo::CoercedInput;
using vo::InputValue;
using vo::Json;
using vo::NamedInputs;

namespace {

const std::string kDefect =
    "Internal error: this is a defect in the engine, not a property of your question. Please report it with the "
    "question.";
const std::string kWithheld = "I computed a value but it did not pass the checks, so I am not showing it.";
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

InputValue T(std::string s) { return InputValue::text(std::move(s)); }
InputValue I(std::int64_t n) { return InputValue::integer(n); }
InputValue F(double x) { return InputValue::real(x); }
InputValue J(std::string_view text) {
  auto r = vo::json_parse(text);
  EXPECT_TRUE(r) << text;
  return InputValue::json(r ? *r : Json());
}

const vo::Pack& base_pack() {
  static const vo::Pack pack = [] {
    auto r = vo::load_pack(vo_test::read_file(std::string(VO_TEST_DATA) + "/proc_fixture.json"));
    if (!r) {
      ADD_FAILURE() << "procedure fixture does not load: " << r.error();
      return vo::Pack{};
    }
    return std::move(*r);
  }();
  return pack;
}

// A stand-in for a model's native code: records each call and gives the
// chosen outcome (or throws, when asked).
struct Stub {
  int calls = 0;
  std::string key;
  vo::CoercedInputs inputs;
  vo::NativeOutcome reply = vo::NativeUnhandled{};
  bool throws = false;
};

struct HookedPack {
  std::shared_ptr<Stub> stub = std::make_shared<Stub>();
  vo::Pack pack = base_pack();

  HookedPack() {
    auto s = stub;
    pack.native = [s](std::string_view key, const vo::CoercedInputs& in) -> vo::NativeOutcome {
      ++s->calls;
      s->key = std::string(key);
      s->inputs = in;
      if (s->throws) throw std::runtime_error("model failure");
      return s->reply;
    };
  }
  // The hook computes the given outputs with the given residual.
  HookedPack& computes(std::vector<std::pair<std::string, Json>> outputs, double residual) {
    stub->reply = vo::NativeResult{std::move(outputs), residual};
    return *this;
  }
  Answer solve(std::string_view key, const NamedInputs& inputs, std::optional<std::string> target = {}) const {
    return vo::solve(pack, key, inputs, target);
  }
};

NamedInputs lmtd_inputs() {
  return {{"Th_in", T("423.15 K")},
          {"Th_out", T("363.15 K")},
          {"Tc_in", T("303.15 K")},
          {"Tc_out", T("343.15 K")},
          {"arrangement", T("Counterflow")}};
}

std::vector<std::pair<std::string, Json>> lmtd_outputs() { return {{"dT_lm", Json(52.0)}, {"R", Json(0.5)}}; }

double number_of(const vo::CoercedInputs& in, const std::string& symbol) {
  auto it = in.find(symbol);
  if (it == in.end() || it->second.kind() != CoercedInput::Number) {
    ADD_FAILURE() << symbol << " is not a number input of the hook";
    return kNaN;
  }
  return std::get<double>(it->second.value);
}

// Only an outcome and a message: no value, no lists, no optional texts.
void expect_bare(const Answer& a) {
  EXPECT_FALSE(a.value);
  EXPECT_TRUE(a.si.empty());
  EXPECT_TRUE(a.values.empty());
  EXPECT_TRUE(a.bound_inputs.empty());
  EXPECT_FALSE(a.solved_for);
  EXPECT_FALSE(a.target);
  EXPECT_FALSE(a.unit);
  EXPECT_TRUE(a.name.empty());
}

}  // namespace

TEST(Procedure, RefusalsBeforeTheHookIsCalled) {
  struct Case {
    std::string key;
    NamedInputs inputs;
    vo::Outcome outcome;
    std::string message;
  };
  NamedInputs cross = lmtd_inputs();
  cross.back().second = T("cross");
  const std::vector<Case> cases = {
      {"churchill_bernstein_cylinder", {{"Re", I(10000)}, {"re", I(5)}}, vo::Outcome::InvalidInput,
       "'re' is not an input of churchill_bernstein_cylinder. It takes: Re (Reynolds number based on the diameter), "
       "Pr (Prandtl number)."},
      // Plain numbers.
      {"shapes", {{"x", T("1/0")}}, vo::Outcome::InvalidInput, "x='1/0' is not a number."},
      {"shapes", {{"x", T("2 m")}}, vo::Outcome::InvalidInput, "x='2 m' is not a number."},
      {"shapes", {{"x", T("1,000")}}, vo::Outcome::InvalidInput, "x='1,000' is not a number."},
      {"shapes", {{"x", T("inf")}}, vo::Outcome::InvalidInput, "x='inf' is not a number."},
      {"shapes", {{"x", T("1/x")}}, vo::Outcome::InvalidInput, "x='1/x' is not a number."},
      {"shapes", {{"x", J("[1]")}}, vo::Outcome::InvalidInput, "x=[1] is not a number."},
      {"shapes", {{"x", J("null")}}, vo::Outcome::InvalidInput, "x=None is not a number."},
      // Values that are not finite never reach a procedure.
      {"shapes", {{"x", T("1e999")}}, vo::Outcome::InvalidInput, "x='1e999' is not a finite number."},
      {"shapes", {{"x", F(kNaN)}}, vo::Outcome::InvalidInput, "x=nan is not a finite number."},
      {"shapes", {{"x", T("1e308/1e-10")}}, vo::Outcome::InvalidInput, "x='1e308/1e-10' is not a finite number."},
      {"shapes", {{"x", T("inf/2")}}, vo::Outcome::InvalidInput, "x='inf/2' is not a finite number."},
      {"shapes", {{"T", T("1e999 K")}}, vo::Outcome::InvalidInput, "T='1e999 K' is not a finite number."},
      {"shapes", {{"T", F(-kInf)}}, vo::Outcome::InvalidInput, "T=-inf is not a finite number."},
      {"shapes", {{"L", T("1e308 km")}}, vo::Outcome::InvalidInput, "L='1e308 km' is not a finite number."},
      // Quantities.
      {"shapes", {{"T", T("25 m")}}, vo::Outcome::InvalidInput, "T is a temperature: its unit must be like K, not 'm'."},
      {"shapes", {{"dT", T("5 m")}}, vo::Outcome::InvalidInput,
       "dT is a temperature difference: its unit must be like K, not 'm'."},
      {"shapes", {{"T", J("[1, 2]")}}, vo::Outcome::InvalidInput,
       "cannot read T=[1, 2]: give a number and a unit of temperature (e.g. '3 K')."},
      {"shapes", {{"T", T("abc")}}, vo::Outcome::InvalidInput,
       "cannot read T='abc': give a number and a unit of temperature (e.g. '3 K')."},
      {"shapes", {{"T", T("3 blorp")}}, vo::Outcome::InvalidInput,
       "cannot read T='3 blorp': give a number and a unit of temperature (e.g. '3 K')."},
      // Coercion by declared type.
      {"lmtd", cross, vo::Outcome::InvalidInput, "arrangement: one of counterflow, parallel; got 'cross'."},
      {"shapes", {{"v", I(5)}}, vo::Outcome::InvalidInput, "v: expected a vector, got 5."},
      {"shapes", {{"v", T("1, x")}}, vo::Outcome::InvalidInput, "v: 'x' is not a number."},
      {"shapes", {{"n", I(0)}}, vo::Outcome::InvalidInput, "n: must be at least 1, got 0."},
      {"shapes", {{"flag", T("y")}}, vo::Outcome::InvalidInput, "flag: expected true or false, got 'y'."},
      {"shapes", {{"opt", T("a")}}, vo::Outcome::InvalidInput, "opt: unknown input type 'Text'."},
      // A procedure computed from stored expressions takes only numbers and
      // choices; other types are refused before their value is read.
      {"stored_product", {{"vec", T("1 2")}}, vo::Outcome::InvalidInput, "vec: a vector input is not supported by this build."},
      {"stored_product", {{"vec", I(5)}}, vo::Outcome::InvalidInput, "vec: a vector input is not supported by this build."},
      {"stored_product", {{"mode", T("medium")}}, vo::Outcome::InvalidInput, "mode: one of fast, slow; got 'medium'."},
      // The first input that fails decides.
      {"shapes", {{"x", T("bad")}, {"T", T("25 m")}}, vo::Outcome::InvalidInput, "x='bad' is not a number."},
      // Required inputs, in declared order.
      {"lmtd", {{"Th_in", T("423.15 K")}, {"Th_out", T("363.15 K")}, {"arrangement", T("parallel")}}, vo::Outcome::NeedsInput,
       "lmtd needs Tc_in, Tc_out (cold stream inlet temperature; cold stream outlet temperature). Example: "
       "solve('lmtd', Th_in='423.15 K', Th_out='363.15 K', Tc_in='303.15 K', Tc_out='343.15 K', "
       "arrangement='counterflow')."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    HookedPack run;
    run.computes({{"y", Json(1.0)}, {"dT_lm", Json(1.0)}, {"Nu", Json(1.0)}}, 0.0);
    Answer a = run.solve(c.key, c.inputs);
    EXPECT_EQ(a.outcome, c.outcome);
    EXPECT_EQ(a.message, c.message);
    EXPECT_EQ(run.stub->calls, 0);
    expect_bare(a);
  }
}

TEST(Procedure, InputsReachTheHookReadAndCoerced) {
  HookedPack run;
  run.computes({{"y", Json(2.5)}, {"extra", Json("note")}}, 0.0);
  Answer a = run.solve("shapes", {{"x", T(" 1 / 8 ")},
                                  {"T", T("25 \xC2\xB0" "C")},
                                  {"dT", T("25 \xC2\xB0" "C")},
                                  {"L", T("2 km")},
                                  {"count", I(3)},
                                  {"v", T("[1, 2]")},
                                  {"n", T("7")},
                                  {"flag", T("yes")},
                                  {"label", T(" hi ")},
                                  {"mode", T(" SLOW")}});
  ASSERT_EQ(run.stub->calls, 1);
  EXPECT_EQ(run.stub->key, "shapes");
  const auto& in = run.stub->inputs;
  EXPECT_EQ(in.size(), 10u);
  EXPECT_EQ(number_of(in, "x"), 0.125);
  EXPECT_DOUBLE_EQ(number_of(in, "T"), 298.15);
  EXPECT_EQ(number_of(in, "dT"), 25.0);  // a difference takes no offset
  EXPECT_EQ(number_of(in, "L"), 2000.0);
  EXPECT_EQ(number_of(in, "count"), 3.0);
  EXPECT_TRUE(in.at("v") == CoercedInput::vector({1, 2}));
  EXPECT_TRUE(in.at("n") == CoercedInput::integer(7));
  EXPECT_TRUE(in.at("flag") == CoercedInput::boolean(true));
  EXPECT_TRUE(in.at("label") == CoercedInput::text(" hi "));
  EXPECT_TRUE(in.at("mode") == CoercedInput::text("slow"));

  EXPECT_EQ(a.outcome, vo::Outcome::Solved);
  EXPECT_EQ(a.message, "");
  ASSERT_TRUE(a.value);
  EXPECT_EQ(*a.value, 2.5);
  EXPECT_EQ(a.unit, "m");
  ASSERT_EQ(a.values.size(), 2u);
  EXPECT_EQ(a.values[0].unit, "m");
  EXPECT_EQ(a.values[1].name, "extra");
  EXPECT_EQ(a.values[1].unit, "");  // no declared output of that symbol
  ASSERT_EQ(a.si.size(), 5u);
  const char* order[] = {"x", "T", "dT", "L", "count"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a.si[i].first, order[i]);

  // Number inputs first, in given order, with their kinds' units; then the
  // texts, without SI value.
  ASSERT_EQ(a.bound_inputs.size(), 7u);
  EXPECT_EQ(a.bound_inputs[1].name, "T");
  EXPECT_EQ(a.bound_inputs[1].unit, "K");
  EXPECT_DOUBLE_EQ(a.bound_inputs[1].si, 298.15);
  EXPECT_EQ(a.bound_inputs[1].given, "");
  EXPECT_EQ(a.bound_inputs[4].unit, "");  // kind "integer" is no kind of this pack
  for (std::size_t i = 5; i < 7; ++i) {
    const auto& b = a.bound_inputs[i];
    EXPECT_TRUE(std::isnan(b.si));
    EXPECT_EQ(b.unit, "");
    EXPECT_EQ(b.given, b.name == "label" ? " hi " : "slow");
  }
}

TEST(Procedure, PlainNumberForms) {
  struct Case {
    InputValue value;
    double want;
  };
  const std::vector<Case> cases = {
      {T("1 000"), 1000.0}, {T("2.5e-3"), 0.0025}, {T("-3/4"), -0.75}, {J("true"), 1.0},
      {J("false"), 0.0},    {I(-7), -7.0},         {F(0.5), 0.5},     {T("\xC2\xA0" "42\xE2\x80\x89"), 42.0},
  };
  for (const auto& c : cases) {
    HookedPack run;
    run.computes({{"y", Json(1.0)}}, 0.0);
    Answer a = run.solve("shapes", {{"x", c.value}});
    EXPECT_EQ(a.outcome, vo::Outcome::Solved) << a.message;
    EXPECT_EQ(number_of(run.stub->inputs, "x"), c.want) << vo::input_value_repr(c.value);
  }
}

// A pure-number input the pack declares "percent" reads "60 %" as 60 / 100,
// the value a question's "60 %" reads as; an input not so declared does not
// take the sign at all.
TEST(Procedure, PercentWhereTheInputAllowsIt) {
  struct Case {
    const char* symbol;
    InputValue value;
    std::optional<double> want;  // none: refused as not a number
  };
  const std::vector<Case> cases = {
      {"share", T("60 %"), 60.0 / 100.0},
      {"share", T("60%"), 60.0 / 100.0},
      {"share", T(" 12.5 % "), 12.5 / 100.0},
      {"share", T("1 000 %"), 1000.0 / 100.0},
      {"share", T("0.6"), 0.6},
      {"share", F(0.6), 0.6},
      {"share", T("%"), std::nullopt},
      {"share", T("abc %"), std::nullopt},
      {"share", T("60 %%"), std::nullopt},
      {"share", J(R"("60 %")"), std::nullopt},
      {"x", T("60 %"), std::nullopt},
  };
  for (const auto& c : cases) {
    HookedPack run;
    run.computes({{"y", Json(1.0)}}, 0.0);
    Answer a = run.solve("shapes", {{c.symbol, c.value}});
    const std::string what = std::string(c.symbol) + "=" + vo::input_value_repr(c.value);
    if (!c.want) {
      EXPECT_EQ(a.outcome, vo::Outcome::InvalidInput) << what;
      EXPECT_EQ(a.message, what + " is not a number.");
      EXPECT_EQ(run.stub->calls, 0) << what;
      continue;
    }
    EXPECT_EQ(a.outcome, vo::Outcome::Solved) << what << ": " << a.message;
    EXPECT_EQ(number_of(run.stub->inputs, c.symbol), *c.want) << what;
  }
}

TEST(Procedure, LaterValueReplacesEarlierAndKeepsItsPlace) {
  HookedPack run;
  run.computes({{"y", Json(1.0)}}, 0.0);
  Answer a = run.solve("shapes", {{"x", I(1)}, {"T", I(300)}, {"x", I(2)}, {"mode", T("fast")}, {"mode", T("slow")}});
  ASSERT_EQ(a.outcome, vo::Outcome::Solved);
  EXPECT_EQ(number_of(run.stub->inputs, "x"), 2.0);
  EXPECT_EQ(number_of(run.stub->inputs, "T"), 300.0);  // the kind's unit is the default
  ASSERT_EQ(a.si.size(), 2u);
  EXPECT_EQ(a.si[0], (std::pair<std::string, double>{"x", 2.0}));
  EXPECT_EQ(a.si[1], (std::pair<std::string, double>{"T", 300.0}));
  ASSERT_EQ(a.bound_inputs.size(), 3u);
  EXPECT_EQ(a.bound_inputs[2].given, "slow");
}

TEST(Procedure, WholeNumberKind) {
  HookedPack run;
  run.computes({{"y", Json(1.0)}}, 0.0);
  Answer a = run.solve("shapes", {{"x", I(1)}, {"count", T("2.5")}});
  EXPECT_EQ(a.outcome, vo::Outcome::InvalidInput);
  EXPECT_EQ(a.message, "Shape reader: count must be a whole number.");
  EXPECT_EQ(a.solved_for, "y");
  EXPECT_FALSE(a.target);
  ASSERT_EQ(a.si.size(), 2u);
  EXPECT_EQ(a.si[1].second, 2.5);
  EXPECT_EQ(run.stub->calls, 0);

  a = run.solve("shapes", {{"count", T("4")}});
  EXPECT_EQ(a.outcome, vo::Outcome::Solved);
}

TEST(Procedure, Conditions) {
  struct Case {
    std::string op;
    vo::FormulaExpr diff;
    double d;
    bool holds;
  };
  using E = vo::FormulaExpr;
  const E d = E::symbol("d");
  const E root = E::power(E::symbol("d"), E::rational(1, 2));
  const std::vector<Case> cases = {
      {">", d, 1, true},       {">", d, 0, false},       {"<", d, -1, true},      {"<", d, 0, false},
      {">=", d, 0, true},      {">=", d, -1e-300, false}, {"<=", d, 0, true},     {"<=", d, 1e-300, false},
      {"!=", d, 1e-11, true},  {"!=", d, -1e-13, false}, {"==", d, 0, false},     {"=", d, 0, false},
      {"~", d, 1, false},      {"", d, 1, false},
      // A difference that cannot be evaluated, or is not real, fails any op.
      {">", E::symbol("e"), 1, false}, {"!=", E::symbol("e"), 1, false},
      {">", root, 4, true},    {"<", root, -4, false},   {">", root, -4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.op + " with d = " + std::to_string(c.d));
    HookedPack run;
    vo::Procedure& p = run.pack.procedures.back();
    ASSERT_EQ(p.key, "conditions");
    p.conditions = {vo::ProcedureCondition{"d is right", c.diff, c.op}};
    Answer a = run.solve("conditions", {{"d", F(c.d)}});
    if (c.holds) {
      EXPECT_EQ(a.outcome, vo::Outcome::Solved) << a.message;
    } else {
      EXPECT_EQ(a.outcome, vo::Outcome::InvalidInput);
      EXPECT_EQ(a.message, "Condition table: the condition d is right does not hold for these inputs.");
      EXPECT_EQ(a.solved_for, "y");
      ASSERT_EQ(a.si.size(), 1u);
    }
  }
}

TEST(Procedure, HookOutcomes) {
  {  // no hook installed
    vo::Pack pack = base_pack();
    Answer a = vo::solve(pack, "lmtd", lmtd_inputs(), std::nullopt);
    EXPECT_EQ(a.outcome, vo::Outcome::InternalError);
    EXPECT_EQ(a.message, kDefect);
    expect_bare(a);
  }
  {  // the hook does not handle the key
    HookedPack run;
    Answer a = run.solve("lmtd", lmtd_inputs());
    EXPECT_EQ(run.stub->calls, 1);
    EXPECT_EQ(a.outcome, vo::Outcome::InternalError);
    EXPECT_EQ(a.message, kDefect);
    expect_bare(a);
  }
  {  // the model's code fails outright
    HookedPack run;
    run.stub->throws = true;
    Answer a = run.solve("lmtd", lmtd_inputs());
    EXPECT_EQ(a.outcome, vo::Outcome::InternalError);
    EXPECT_EQ(a.message, kDefect);
  }
  {  // the procedure refuses its inputs
    HookedPack run;
    run.stub->reply = vo::NativeInvalid{"the air-fuel ratio must be positive"};
    Answer a = run.solve("lmtd", lmtd_inputs());
    EXPECT_EQ(a.outcome, vo::Outcome::InvalidInput);
    EXPECT_EQ(a.message, "Log-mean temperature difference: the air-fuel ratio must be positive.");
    EXPECT_EQ(a.solved_for, "dT_lm");
    EXPECT_FALSE(a.value);
    EXPECT_FALSE(a.unit);
    EXPECT_EQ(a.si.size(), 4u);
    EXPECT_TRUE(run.stub->inputs.at("arrangement") == CoercedInput::text("counterflow"));
  }
}

TEST(Procedure, ResidualBoundary) {
  struct Case {
    double residual;
    bool solved;
  };
  const std::vector<Case> cases = {{0.0, true},    {1e-12, true},        {1e-9, true},
                                   {1.0000001e-9, false}, {1e-3, false}, {kNaN, false}, {kInf, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.residual);
    HookedPack run;
    run.computes(lmtd_outputs(), c.residual);
    Answer a = run.solve("lmtd", lmtd_inputs());
    if (c.solved) {
      EXPECT_EQ(a.outcome, vo::Outcome::Solved);
      EXPECT_EQ(a.message, "");
      ASSERT_TRUE(a.value);
      EXPECT_EQ(*a.value, 52.0);
      ASSERT_EQ(a.values.size(), 2u);
      EXPECT_EQ(a.values[0].name, "dT_lm");
      EXPECT_EQ(a.values[0].unit, "K");
      EXPECT_EQ(a.values[1].unit, "");
    } else {
      EXPECT_EQ(a.outcome, vo::Outcome::InternalError);
      EXPECT_EQ(a.message, kWithheld);
      EXPECT_FALSE(a.value);
      EXPECT_TRUE(a.values.empty());
    }
    // Both keep the description of what was computed.
    EXPECT_EQ(a.unit, "K");
    EXPECT_EQ(a.solved_for, "dT_lm");
    EXPECT_EQ(a.target, "dT_lm");
    EXPECT_EQ(a.phrase, "log-mean temperature difference");
    EXPECT_EQ(a.name, "Log-mean temperature difference");
    EXPECT_EQ(a.equation, "dT_lm = (dT1 - dT2) / ln(dT1/dT2)");
    EXPECT_EQ(a.assumptions, (std::vector<std::string>{"steady flow", "constant specific heats"}));
    ASSERT_EQ(a.si.size(), 4u);
    EXPECT_DOUBLE_EQ(a.si[0].second, 423.15);
  }
}

TEST(Procedure, PrimaryMissingOrNotFiniteIsNeverSolved) {
  // (A primary that is a text, a list or another value that is no number is
  // solved without a main value: see the non-numeric answer tests.)
  const std::vector<std::vector<std::pair<std::string, Json>>> outputs = {
      {{"R", Json(0.5)}},                                   // primary missing
      {{"dT_lm", Json::number_text("1e999")}, {"R", Json(0.5)}},  // beyond the float range
      {{"dT_lm", Json(kNaN)}},                              // NaN has no JSON number: null
  };
  for (const auto& out : outputs) {
    HookedPack run;
    run.computes(out, 0.0);
    Answer a = run.solve("lmtd", lmtd_inputs());
    EXPECT_EQ(a.outcome, vo::Outcome::InternalError);
    EXPECT_EQ(a.message, kDefect);
    expect_bare(a);
  }
  HookedPack run;
  Answer a = run.solve("stored_other_primary", {{"a", I(1)}});
  EXPECT_EQ(a.outcome, vo::Outcome::InternalError);
  EXPECT_EQ(a.message, kDefect);
}

TEST(Procedure, TargetOfTheRequestIsIgnored) {
  HookedPack run;
  run.computes(lmtd_outputs(), 0.0);
  for (std::optional<std::string> target : {std::optional<std::string>("R"), std::optional<std::string>("nonsense")}) {
    Answer a = run.solve("lmtd", lmtd_inputs(), target);
    EXPECT_EQ(a.outcome, vo::Outcome::Solved);
    EXPECT_EQ(a.solved_for, "dT_lm");
    EXPECT_EQ(a.target, "dT_lm");
    EXPECT_EQ(a.value, 52.0);
  }
  // A key that differs only in letter case names no procedure.
  Answer a = run.solve("LMTD", lmtd_inputs());
  EXPECT_EQ(a.outcome, vo::Outcome::InvalidInput);
  EXPECT_EQ(run.stub->calls, 2);
}

TEST(Procedure, StoredExpressions) {
  HookedPack run;
  Answer a = run.solve("stored_product", {{"a", T("2 m")}, {"b", T("300 cm")}, {"mode", T("Fast")}});
  EXPECT_EQ(a.outcome, vo::Outcome::Solved) << a.message;
  EXPECT_EQ(a.value, 6.0);
  EXPECT_EQ(a.unit, "m^2");
  ASSERT_EQ(a.values.size(), 2u);
  EXPECT_EQ(a.values[0].name, "y");
  EXPECT_EQ(a.values[0].value.text(), "6");
  EXPECT_EQ(a.values[1].name, "half");
  EXPECT_EQ(a.values[1].value.text(), "3");
  EXPECT_EQ(a.values[1].unit, "m^2");
  EXPECT_EQ(a.assumptions, std::vector<std::string>{"flat sides"});
  EXPECT_EQ(a.bound_inputs.back().given, "fast");
  EXPECT_EQ(run.stub->calls, 0);  // not native: the hook is not asked

  // A computed negative zero is reported as 0.
  a = run.solve("stored_product", {{"a", T("1 m")}, {"b", T("-0 m")}});
  EXPECT_EQ(a.outcome, vo::Outcome::Solved) << a.message;
  ASSERT_TRUE(a.value);
  EXPECT_FALSE(std::signbit(*a.value));
  EXPECT_EQ(a.values[0].value.text(), "0");

  struct Case {
    std::string key;
    NamedInputs inputs;
    vo::Outcome outcome;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"stored_product", {{"a", T("-1 m")}, {"b", T("1 m")}}, vo::Outcome::InvalidInput,
       "Stored product: the condition a > 0 does not hold for these inputs."},
      {"stored_root", {{"a", I(-4)}}, vo::Outcome::InvalidInput, "Stored root: y has no real value for these inputs."},
      {"stored_tiny", {{"a", I(-800)}}, vo::Outcome::InvalidInput,
       "Stored exponential: with these inputs, y comes out at about 1e-348, smaller than the smallest number this "
       "program can represent (about 1e-308): it is effectively zero."},
      // -e^-800 = -3.7e-348 keeps its sign.
      {"stored_tiny_negative", {{"a", I(-800)}}, vo::Outcome::InvalidInput,
       "Stored negative exponential: with these inputs, y comes out at about -1e-348, closer to zero than the "
       "smallest number this program can represent (about 1e-308): it is effectively zero."},
      {"stored_off", {{"a", I(1)}}, vo::Outcome::InternalError, kWithheld},
      {"stored_broken_check", {{"a", I(1)}}, vo::Outcome::InternalError, kWithheld},
      {"stored_no_expr", {{"a", I(1)}}, vo::Outcome::InternalError, kDefect},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Answer b = run.solve(c.key, c.inputs);
    EXPECT_EQ(b.outcome, c.outcome);
    EXPECT_EQ(b.message, c.message);
    EXPECT_FALSE(b.value);
  }

  a = run.solve("stored_root", {{"a", I(4)}});
  EXPECT_EQ(a.value, 2.0);
  a = run.solve("stored_tiny", {{"a", I(-10)}});
  ASSERT_TRUE(a.value);
  EXPECT_DOUBLE_EQ(*a.value, 4.5399929762484854e-05);  // e^-10
}

TEST(Procedure, JsonSolveReachesProcedures) {
  HookedPack run;
  run.computes(lmtd_outputs(), 0.0);
  std::string out = vo::solve_json(
      run.pack,
      R"({"key": "lmtd", "inputs": {"Th_in": "423.15 K", "Th_out": "363.15 K", "Tc_in": 303.15,)"
      R"( "Tc_out": "70 °C", "arrangement": "parallel"}, "target": "R"})");
  auto parsed = vo::json_parse(out);
  ASSERT_TRUE(parsed) << out;
  const Json& j = *parsed;
  auto member = [&](std::string_view name) -> const Json* {
    for (const auto& [k, v] : j.members())
      if (k == name) return &v;
    return nullptr;
  };
  ASSERT_TRUE(member("outcome"));
  EXPECT_EQ(member("outcome")->text(), "SOLVED");
  EXPECT_EQ(member("value")->text(), "52");
  EXPECT_EQ(member("target")->text(), "dT_lm");
  EXPECT_DOUBLE_EQ(number_of(run.stub->inputs, "Tc_out"), 343.15);
  EXPECT_TRUE(run.stub->inputs.at("arrangement") == CoercedInput::text("parallel"));
}

TEST(Procedure, ManyThreadsSolveOnOnePack) {
  // The runner keeps no state between calls, and the compiled edge patterns
  // are cached per thread: every thread must see the same answers.
  HookedPack run;
  run.computes({{"y", Json(1.0)}}, 0.0);
  run.pack.native = [](std::string_view, const vo::CoercedInputs& in) -> vo::NativeOutcome {
    const auto& edges = std::get<std::vector<vo::Edge>>(in.at("g").value);
    const auto& rows = std::get<std::vector<std::vector<double>>>(in.at("m").value);
    double sum = 0;
    for (const auto& e : edges) sum += e.weight.value_or(0);
    for (const auto& r : rows)
      for (double x : r) sum += x;
    return vo::NativeResult{{{"y", Json(sum)}}, 0.0};
  };
  std::vector<std::thread> threads;
  std::vector<int> good(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        Answer a = run.solve("shapes", {{"g", T("A-B " + std::to_string(i) + ", B\xE2\x80\x93" "C 1")},
                                        {"m", T("[[1, 2], [3, " + std::to_string(t) + "]]")}});
        if (a.outcome == vo::Outcome::Solved && a.value == double(i + 1 + 6 + t)) ++good[t];
      }
    });
  }
  for (auto& th : threads) th.join();
  for (int t = 0; t < 4; ++t) EXPECT_EQ(good[t], 200) << "thread " << t;
}
