// The psychrometric procedures' path on plain doubles (tf/procedures_psychro_floats,
// tf/procedures_arith): for number inputs the hook must give exactly what the
// bodies, the outcome building and the re-checks give on runtime values,
// including the work steps taken and where a limited budget stops them.
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tf/procedures.hpp"
#include "tf/procedures_arith.hpp"
#include "tf_fixture.hpp"

namespace {

using vo::PyResult;
using vo::PyValue;

// Everything an outcome carries, floats as their bits.
std::string describe(const vo::NativeOutcome& outcome) {
  if (tf_test::unhandled(outcome)) return "unhandled";
  if (auto refusal = tf_test::refusal(outcome)) return "refused: " + *refusal;
  const vo::NativeResult& r = *tf_test::result_of(outcome);
  std::uint64_t bits;
  std::memcpy(&bits, &r.residual, sizeof bits);
  char residual[32];
  std::snprintf(residual, sizeof residual, "%016" PRIx64, bits);
  std::string text = std::string("residual ") + residual;
  for (const auto& [name, value] : r.outputs) text += " " + name + "=" + value.dump();
  return text;
}

// The same procedure through its runtime-value body, native_outcome and its
// re-check, as the hook runs it for inputs that are not all numbers.
vo::NativeOutcome on_runtime_values(const std::string& key, const vo::CoercedInputs& in) {
  auto f = [&](const char* name) { return PyValue::from_float(std::get<double>(in.at(name).value)); };
  if (key == "saturation_vapour_pressure") {
    PyResult<PyValue> p = tf::p_ws(f("T"));
    PyResult<PyValue> body = p ? PyResult<PyValue>(vo::dict_new({{vo::str_new("p_sat"), *p}})) : p;
    return tf::native_outcome(std::move(body), in, &tf::saturation_vapour_pressure_check);
  }
  if (key == "humidity_ratio_from_relative_humidity")
    return tf::native_outcome(tf::humidity_ratio_from_relative_humidity(f("T"), f("RH"), f("P")), in,
                              &tf::humidity_ratio_from_relative_humidity_check);
  if (key == "dew_point_temperature")
    return tf::native_outcome(tf::dew_point_temperature(f("T"), f("RH")), in, &tf::dew_point_temperature_check);
  return tf::native_outcome(tf::wet_bulb_temperature(f("T"), f("RH"), f("P")), in, &tf::wet_bulb_temperature_check);
}

struct Trace {
  std::string outcome;
  std::uint64_t steps;
  bool exhausted;
};

template <class Fn>
Trace run_with(std::uint64_t allowance, Fn&& fn) {
  vo::WorkBudget& b = vo::work_budget();
  const std::uint64_t before = b.steps;
  Trace run;
  run.outcome = describe(tf_test::with_budget(allowance, [&] {
    vo::NativeOutcome out = fn();
    run.exhausted = b.exhausted;
    return out;
  }));
  run.steps = b.steps - before;
  return run;
}

TEST(PsychroFloats, MatchRuntimeValuesInOutcomeBitsAndWorkSteps) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* key;
    double T, RH, P;
  };
  const std::vector<Case> cases = {
      // worked examples, over ice, saturated air, at the ends of the correlation
      {"saturation_vapour_pressure", 298.15, 0, 0},
      {"saturation_vapour_pressure", 253.15, 0, 0},
      {"saturation_vapour_pressure", 273.16, 0, 0},
      {"saturation_vapour_pressure", 173.15, 0, 0},
      {"saturation_vapour_pressure", 473.15, 0, 0},
      {"saturation_vapour_pressure", 500.0, 0, 0},  // refused
      {"saturation_vapour_pressure", nan, 0, 0},    // refused
      {"humidity_ratio_from_relative_humidity", 303.15, 0.5, 101325},
      {"humidity_ratio_from_relative_humidity", 253.15, 1.0, 80000},
      {"humidity_ratio_from_relative_humidity", 353.15, 0.9, 1000},  // vapour pressure above P
      {"humidity_ratio_from_relative_humidity", 303.15, 1.5, 101325},
      {"humidity_ratio_from_relative_humidity", 303.15, 1e-13, 101325},
      {"humidity_ratio_from_relative_humidity", 303.15, 0.5, 2e9},
      {"humidity_ratio_from_relative_humidity", 303.15, 0.5, nan},
      {"dew_point_temperature", 298.15, 0.6, 0},
      {"dew_point_temperature", 253.15, 0.3, 0},
      {"dew_point_temperature", 298.15, 1.0, 0},
      {"dew_point_temperature", 298.15, 1e-9, 0},  // dew point below the correlation
      {"dew_point_temperature", 298.15, 0.0, 0},
      {"wet_bulb_temperature", 303.15, 0.4, 101325},
      {"wet_bulb_temperature", 263.15, 0.7, 101325},
      {"wet_bulb_temperature", 303.15, 1.0, 101325},
      {"wet_bulb_temperature", 453.15, 0.5, 101325},   // above the boiling point at P
      {"wet_bulb_temperature", 303.15, 1e-7, 101325},  // humidity ratio below the search's resolution
  };
  for (const Case& c : cases) {
    vo::CoercedInputs in = tf_test::inputs({{"T", c.T}, {"RH", c.RH}, {"P", c.P}});
    const std::string where =
        std::string(c.key) + " T=" + std::to_string(c.T) + " RH=" + std::to_string(c.RH) + " P=" + std::to_string(c.P);
    const std::uint64_t steps = tf_test::steps_of([&] { tf::run_native(c.key, in); });
    ASSERT_GT(steps, 0u) << where;
    for (std::uint64_t allowance : {steps + 1, steps, steps - 1, steps / 2, std::uint64_t{1}, std::uint64_t{0}}) {
      const Trace hook = run_with(allowance, [&] { return tf::run_native(c.key, in); });
      const Trace runtime = run_with(allowance, [&] { return on_runtime_values(c.key, in); });
      EXPECT_EQ(hook.outcome, runtime.outcome) << where << " allowance " << allowance;
      EXPECT_EQ(hook.steps, runtime.steps) << where << " allowance " << allowance;
      EXPECT_EQ(hook.exhausted, runtime.exhausted) << where << " allowance " << allowance;
    }
  }
}

// The plain power is the runtime's float power even where the compiler sees
// the exponent: at these x the correctly rounded x * x differs from pow(x, 2)
// in the last bit.
TEST(PsychroFloats, PlainPowerIsTheRuntimePowerForAKnownExponent) {
  for (double x : {0x1.84d0b5e9d9eap+8, 0x1.84d0b5e9d9ea1p+8, 298.15, 0x1.ae5a6282f602p+8}) {
    tf::calc::Plain a;
    const double squared = a.pow(x, 2), cubed = a.pow(x, 3), fourth = a.pow(x, 4);
    EXPECT_EQ(squared, vo::value_pow(PyValue::from_float(x), PyValue::from_int(2))->float_value()) << x;
    EXPECT_EQ(cubed, vo::value_pow(PyValue::from_float(x), PyValue::from_int(3))->float_value()) << x;
    EXPECT_EQ(fourth, vo::value_pow(PyValue::from_float(x), PyValue::from_int(4))->float_value()) << x;
  }
}

}  // namespace
