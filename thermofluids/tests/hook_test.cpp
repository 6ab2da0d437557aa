// The native-procedure hook: dispatch, input fetching, the common outcome
// building and its VO_DEBUG lines.
#include <cstdlib>
#include <thread>
#include <limits>
#include <string>
#include <vector>

#include "tf/procedures.hpp"
#include "tf_fixture.hpp"

namespace {

using tf_test::inputs;
using vo::PyResult;
using vo::PyValue;

vo::CoercedInputs lmtd_inputs() {
  return inputs({{"Th_in", 423.15}, {"Th_out", 363.15}, {"Tc_in", 303.15}, {"Tc_out", 343.15}},
                {{"arrangement", "counterflow"}});
}

// Captures standard error around fn.
template <class Fn>
std::string stderr_of(Fn&& fn) {
  testing::internal::CaptureStderr();
  fn();
  return testing::internal::GetCapturedStderr();
}

class DebugEnv : public testing::Test {
 protected:
  void TearDown() override { unsetenv("VO_DEBUG"); }
};

TEST(Dispatch, OnlyTheExactKeySelectsAProcedure) {
  EXPECT_NE(tf_test::result_of(tf::run_native("lmtd", lmtd_inputs())), nullptr);
  for (const char* key : {"LMTD", "lmtd ", "lmt", "lmtdx", "", "Lmtd", "colebrook_friction_facto"})
    EXPECT_TRUE(tf_test::unhandled(tf::run_native(key, lmtd_inputs()))) << "'" << key << "'";
}

TEST(Dispatch, AMissingInputGivesNothingAndRunsNoBody) {
  auto in = inputs({{"h", 50}, {"k", 200}, {"D", 0.005}});
  vo::NativeOutcome out;
  EXPECT_EQ(tf_test::steps_of([&] { out = tf::run_native("pin_fin_efficiency", in); }), 0u);
  EXPECT_TRUE(tf_test::unhandled(out));
}

TEST(Dispatch, EveryProcedureAnswersItsWorkedExample) {
  struct Case {
    const char* key;
    vo::CoercedInputs in;
  };
  const std::vector<Case> cases = {
      {"colebrook_friction_factor", inputs({{"Re", 1e5}, {"eD", 2e-4}})},
      {"pin_fin_efficiency", inputs({{"h", 50}, {"k", 200}, {"D", 0.005}, {"L", 0.05}})},
      {"saturation_vapour_pressure", inputs({{"T", 298.15}})},
      {"humidity_ratio_from_relative_humidity", inputs({{"T", 303.15}, {"RH", 0.5}, {"P", 101325}})},
      {"dew_point_temperature", inputs({{"T", 298.15}, {"RH", 0.6}})},
      {"wet_bulb_temperature", inputs({{"T", 303.15}, {"RH", 0.4}, {"P", 101325}})},
      {"stoichiometric_air_fuel_ratio", inputs({}, {{"fuel", "methane"}})},
      {"equivalence_ratio", inputs({{"afr", 20}}, {{"fuel", "methane"}})},
      {"lmtd", lmtd_inputs()},
      {"hx_effectiveness_ntu", inputs({{"C_hot", 2000}, {"C_cold", 4000}, {"UA", 3000}, {"Th_in", 423.15},
                                       {"Tc_in", 303.15}},
                                      {{"arrangement", "counterflow"}})},
      {"gnielinski_nusselt", inputs({{"Re", 50000}, {"Pr", 5}, {"f", 0.021}})},
      {"churchill_chu_vertical_plate", inputs({{"Ra", 1e9}, {"Pr", 0.71}})},
      {"churchill_bernstein_cylinder", inputs({{"Re", 10000}, {"Pr", 0.7}})},
  };
  for (const Case& c : cases) {
    vo::NativeOutcome out = tf::run_native(c.key, c.in);
    const vo::NativeResult* r = tf_test::result_of(out);
    ASSERT_NE(r, nullptr) << c.key;
    EXPECT_LE(r->residual, 1e-9) << c.key;
  }
}

// A re-check that records the symbols of the inputs dictionary it receives.
std::vector<std::string> seen_symbols;
PyResult<PyValue> recording_check(const PyValue& in, const PyValue&) {
  seen_symbols.clear();
  for (const auto& [key, value] : in.pairs()) seen_symbols.push_back(vo::value_str(key));
  return PyValue::from_float(0.0);
}

TEST(Outcome, UndeclaredInputsReachTheReCheckButNotTheBody) {
  auto in = inputs({{"Re", 1e5}, {"eD", 2e-4}, {"extra", 1.0}});
  vo::NativeOutcome out = tf::run_native("colebrook_friction_factor", in);
  ASSERT_NE(tf_test::result_of(out), nullptr);
  EXPECT_LE(tf_test::result_of(out)->residual, 1e-9);

  PyResult<PyValue> body = tf::colebrook_friction_factor(PyValue::from_float(1e5), PyValue::from_float(2e-4));
  tf::native_outcome(std::move(body), in, &recording_check);
  EXPECT_EQ(seen_symbols, (std::vector<std::string>{"Re", "eD", "extra"}));
}

TEST(Outcome, OutputsKeepTheBodysOrderAndNonFiniteFloatsBecomeNull) {
  vo::PyPairs pairs;
  pairs.emplace_back(vo::str_new("b"), PyValue::from_float(std::numeric_limits<double>::infinity()));
  pairs.emplace_back(vo::str_new("a"), PyValue::from_float(2.5));
  vo::NativeOutcome out = tf::native_outcome(vo::dict_new(std::move(pairs)), {}, &recording_check);
  const vo::NativeResult* r = tf_test::result_of(out);
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->outputs.size(), 2u);
  EXPECT_EQ(r->outputs[0].first, "b");
  EXPECT_TRUE(r->outputs[0].second.is_null());
  EXPECT_EQ(r->outputs[1].first, "a");
  EXPECT_EQ(r->residual, 0.0);
}

PyResult<PyValue> text_check(const PyValue&, const PyValue&) { return vo::str_new("not a number"); }
PyResult<PyValue> exact_limit_check(const PyValue&, const PyValue&) { return PyValue::from_float(1e-9); }
PyResult<PyValue> above_limit_check(const PyValue&, const PyValue&) {
  return PyValue::from_float(std::nextafter(1e-9, 1.0));
}

PyValue one_output() {
  vo::PyPairs pairs;
  pairs.emplace_back(vo::str_new("x"), PyValue::from_float(1.0));
  return vo::dict_new(std::move(pairs));
}

TEST_F(DebugEnv, RefusalsAreSilentEvenWithDebug) {
  setenv("VO_DEBUG", "1", 1);
  vo::NativeOutcome out;
  std::string err = stderr_of([&] { out = tf::run_native("colebrook_friction_factor", inputs({{"Re", 100}, {"eD", 1}})); });
  EXPECT_EQ(tf_test::refusal(out), "the Colebrook equation is for turbulent flow: Re must be at least 4000");
  EXPECT_EQ(err, "");
}

TEST_F(DebugEnv, DivisionByZeroOrOverflowInABodyRefusesTheInputs) {
  setenv("VO_DEBUG", "1", 1);
  for (const vo::PyError& error : {vo::PyError::zero_division(), vo::PyError::overflow()}) {
    vo::NativeOutcome out;
    std::string err = stderr_of([&] { out = tf::native_outcome(error, {}, &exact_limit_check); });
    EXPECT_EQ(tf_test::refusal(out), std::optional<std::string>(tf::kOutOfRangeSentence)) << error.debug_text();
    EXPECT_EQ(err, "");
  }
  // Other failures stay engine defects.
  vo::NativeOutcome other;
  stderr_of([&] { other = tf::native_outcome(vo::PyError::index_error(), {}, &exact_limit_check); });
  EXPECT_TRUE(tf_test::unhandled(other));
}

// With the procedure's sentence, a result whose re-check cannot pass for its
// inputs is refused; a check stopped by the work budget or by a defect leaves
// the result, whose NaN residual the engine withholds.
PyResult<PyValue> nan_check(const PyValue&, const PyValue&) { return PyValue::from_float(std::nan("")); }
PyResult<PyValue> dividing_check(const PyValue&, const PyValue&) { return vo::PyError::zero_division(); }
PyResult<PyValue> overflowing_check(const PyValue&, const PyValue&) { return vo::PyError::overflow(); }
PyResult<PyValue> out_of_range_check(const PyValue&, const PyValue&) {
  return vo::PyError::value_error("temperature must lie between -100 °C and 200 °C");
}
PyResult<PyValue> stopped_check(const PyValue&, const PyValue&) { return vo::work_limit_error(); }

TEST(Outcome, AResultItsCheckCannotPassIsRefusedWithTheProceduresSentence) {
  const char* const sentence = "with these a and b the result leaves the range of floating-point numbers";
  struct Case {
    tf::ReCheck check;
    bool refused;
  };
  const Case cases[] = {
      {&exact_limit_check, false}, {&above_limit_check, true}, {&nan_check, true},   {&dividing_check, true},
      {&overflowing_check, true},  {&out_of_range_check, true}, {&stopped_check, false}, {&text_check, false},
  };
  for (const Case& c : cases) {
    vo::NativeOutcome out = tf::native_outcome(one_output(), {}, c.check, sentence);
    if (c.refused) {
      EXPECT_EQ(tf_test::refusal(out), std::optional<std::string>(sentence));
    } else {
      ASSERT_NE(tf_test::result_of(out), nullptr);
      EXPECT_EQ(tf_test::result_of(out)->outputs.size(), 1u);
    }
    // Without a sentence every one of them keeps its result.
    EXPECT_NE(tf_test::result_of(tf::native_outcome(one_output(), {}, c.check)), nullptr);
  }
  // A body's division by zero or overflow is refused with the sentence too.
  EXPECT_EQ(tf_test::refusal(tf::native_outcome(vo::PyError::overflow(), {}, &exact_limit_check, sentence)),
            std::optional<std::string>(sentence));
}

TEST_F(DebugEnv, FailedReCheckWritesBothLinesWithEmptyDebugValue) {
  setenv("VO_DEBUG", "", 1);
  vo::NativeOutcome out;
  std::string err = stderr_of([&] { out = tf::native_outcome(one_output(), {}, &text_check); });
  EXPECT_EQ(err, "check error: Type(\"a number is required\")\ncheck failed: residual NaN\n");
  const vo::NativeResult* r = tf_test::result_of(out);
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(std::isnan(r->residual));
  ASSERT_EQ(r->outputs.size(), 1u);
}

TEST_F(DebugEnv, ResidualAtTheLimitIsSilentAndAboveItIsReported) {
  setenv("VO_DEBUG", "1", 1);
  EXPECT_EQ(stderr_of([] { tf::native_outcome(one_output(), {}, &exact_limit_check); }), "");
  EXPECT_EQ(stderr_of([] { tf::native_outcome(one_output(), {}, &above_limit_check); }),
            "check failed: residual 0.0000000010000000000000003\n");
}

TEST_F(DebugEnv, InternalErrorsAreReportedOnlyWithDebug) {
  auto bad = vo::CoercedInputs{{"Re", vo::CoercedInput::text("many")}, {"eD", vo::CoercedInput::number(0.0)}};
  EXPECT_EQ(stderr_of([&] { EXPECT_TRUE(tf_test::unhandled(tf::run_native("colebrook_friction_factor", bad))); }), "");
  setenv("VO_DEBUG", "1", 1);
  std::string err = stderr_of([&] { tf::run_native("colebrook_friction_factor", bad); });
  EXPECT_EQ(err.rfind("internal error: Type(\"", 0), 0u) << err;
  EXPECT_EQ(err.back(), '\n');

  std::string limit = stderr_of([] {
    tf_test::with_budget(3, [] { return tf::run_native("lmtd", lmtd_inputs()); });
  });
  EXPECT_EQ(limit, "internal error: Unsupported(\"work limit\")\n");
}

TEST_F(DebugEnv, NonDictionaryBodyResultGivesNothingSilently) {
  setenv("VO_DEBUG", "1", 1);
  vo::NativeOutcome out;
  EXPECT_EQ(stderr_of([&] { out = tf::native_outcome(PyValue::from_float(1.0), {}, &exact_limit_check); }), "");
  EXPECT_TRUE(tf_test::unhandled(out));
}

TEST(Outcome, ResidualText) {
  struct Case {
    double x;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{1e-6, "0.000001"},
                                         {3.0, "3"},
                                         {0.5, "0.5"},
                                         {1.5e-7, "0.00000015"},
                                         {1e21, "1000000000000000000000"},
                                         {0.1 + 0.2, "0.30000000000000004"},
                                         {std::nan(""), "NaN"},
                                         {std::numeric_limits<double>::infinity(), "inf"}})
    EXPECT_EQ(tf::residual_text(c.x), c.text) << c.x;
}

}  // namespace

namespace {

TEST(Concurrency, ThreadsRunningTheHookAtOnceAgreeWithOneThread) {
  const std::vector<std::pair<const char*, vo::CoercedInputs>> work = {
      {"wet_bulb_temperature", inputs({{"T", 303.15}, {"RH", 0.4}, {"P", 101325}})},
      {"equivalence_ratio", inputs({{"afr", 20}}, {{"fuel", "propane"}})},
      {"colebrook_friction_factor", inputs({{"Re", 1e5}, {"eD", 2e-4}})},
      {"lmtd", lmtd_inputs()},
  };
  auto run_all = [&] {
    std::vector<double> firsts;
    for (const auto& [key, in] : work) {
      vo::NativeOutcome out = tf::run_native(key, in);
      const vo::NativeResult* r = tf_test::result_of(out);
      firsts.push_back(r ? r->outputs.at(0).second.as_f64().value_or(-1) : -1);
    }
    return firsts;
  };
  const std::vector<double> expected = run_all();
  std::vector<std::vector<double>> seen(4);
  std::vector<std::thread> threads;
  for (auto& s : seen)
    threads.emplace_back([&s, &run_all] {
      for (int i = 0; i < 30; ++i) s = run_all();
    });
  for (auto& t : threads) t.join();
  for (const auto& s : seen) EXPECT_EQ(s, expected);
}

}  // namespace
