// The psychrometric procedures' path on plain doubles (tf/procedures_psychro_floats,
// tf/procedures_arith): for number inputs the hook must give exactly what the
// same computations give on the runtime's own values and operators (the boxed
// arithmetic), through the outcome building and the re-checks, including the
// work steps taken and where a limited budget stops them.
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
#include "tf/procedures_calc.hpp"
#include "tf/procedures_psychro_math.hpp"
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

// The same procedure computed with runtime values and the runtime's operators
// (the boxed arithmetic; the bodies and re-checks of the hook would take the
// plain one for Float values), through native_outcome with the procedure's
// refusal sentence.
namespace calc = tf::calc;
namespace psychro = tf::psychro;
using calc::Boxed;
using calc::item;

template <class Fn>
PyResult<PyValue> boxed(Fn&& fn) {
  return calc::guarded([&] {
    Boxed a;
    return fn(a);
  });
}

PyResult<PyValue> saturation_check(const PyValue& in, const PyValue& out) {
  return boxed([&](Boxed& a) { return psychro::saturation_check(a, item(in, "T"), item(out, "p_sat")); });
}
PyResult<PyValue> humidity_check(const PyValue& in, const PyValue& out) {
  return boxed([&](Boxed& a) {
    return psychro::humidity_ratio_check(a, item(in, "T"), item(in, "RH"), item(in, "P"), item(out, "W"),
                                         item(out, "p_v"));
  });
}
PyResult<PyValue> dew_point_check(const PyValue& in, const PyValue& out) {
  return boxed([&](Boxed& a) {
    return psychro::dew_point_check(a, item(in, "T"), item(in, "RH"), item(out, "T_dew"), item(out, "p_v"));
  });
}
PyResult<PyValue> wet_bulb_check(const PyValue& in, const PyValue& out) {
  return boxed([&](Boxed& a) {
    return psychro::wet_bulb_check(a, item(in, "T"), item(in, "RH"), item(in, "P"), item(out, "T_wb"),
                                   item(out, "W"));
  });
}

vo::NativeOutcome on_runtime_values(const std::string& key, const vo::CoercedInputs& in) {
  const PyValue T = PyValue::from_float(std::get<double>(in.at("T").value));
  auto f = [&](const char* name) { return PyValue::from_float(std::get<double>(in.at(name).value)); };
  const std::string_view refusal = tf::procedure_refusal(key);
  if (key == "saturation_vapour_pressure") {
    PyResult<PyValue> body = boxed([&](Boxed& a) { return calc::dict({{"p_sat", psychro::p_ws(a, T)}}); });
    return tf::native_outcome(std::move(body), in, &saturation_check, refusal);
  }
  if (key == "humidity_ratio_from_relative_humidity") {
    PyResult<PyValue> body = boxed([&](Boxed& a) {
      auto h = psychro::humidity_ratio(a, T, f("RH"), f("P"));
      return calc::dict({{"W", h.W}, {"p_v", h.p_v}});
    });
    return tf::native_outcome(std::move(body), in, &humidity_check, refusal);
  }
  if (key == "dew_point_temperature") {
    PyResult<PyValue> body = boxed([&](Boxed& a) {
      auto d = psychro::dew_point(a, T, f("RH"));
      return calc::dict({{"T_dew", d.T_dew}, {"p_v", d.p_v}});
    });
    return tf::native_outcome(std::move(body), in, &dew_point_check, refusal);
  }
  PyResult<PyValue> body = boxed([&](Boxed& a) {
    auto w = psychro::wet_bulb(a, T, f("RH"), f("P"));
    return calc::dict({{"T_wb", w.T_wb}, {"W", w.W}});
  });
  return tf::native_outcome(std::move(body), in, &wet_bulb_check, refusal);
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
      {"humidity_ratio_from_relative_humidity", 303.15, 1e-300, 101325},  // a subnormal humidity ratio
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
      {"wet_bulb_temperature", 393.15, 0.05, 101325},  // dry bulb above the boiling point at P
      {"wet_bulb_temperature", 368.15, 0.1, 50000},    // the same at a lower pressure
      {"wet_bulb_temperature", 453.15, 0.5, 101325},   // the search passes the boiling point at P
      {"wet_bulb_temperature", 276.28, 0.006332, 6.08e6},  // very dry air at a high pressure
      {"wet_bulb_temperature", 303.15, 1e-7, 101325},
      {"wet_bulb_temperature", 303.15, 1e-12, 101325},  // too dry for the search's resolution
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
