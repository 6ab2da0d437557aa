// The psychrometric procedures on float inputs, from the inputs to the
// outcome on doubles: the body and the re-check are the computations of
// procedures_psychro_math.hpp on the plain arithmetic (the ones the runtime
// versions take for floats), the outputs become JSON as runtime floats do,
// and failures go through the hook's own outcome building. What this skips
// is only the runtime values around the arithmetic: the input values, the
// result and inputs dictionaries and the re-check's lookups.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "tf/procedures.hpp"
#include "tf/procedures_calc.hpp"
#include "tf/procedures_psychro_math.hpp"

namespace tf {

using namespace calc;

namespace {

// body(Plain&) gives the N output values, named `names` in order;
// check(Plain&, outputs) gives the residual. Each settles its steps at its
// end, as the runtime versions do before they hand back their value. The
// check computes afresh from the inputs: nothing of the body's is reused.
template <std::size_t N, class Body, class Check>
vo::NativeOutcome on_floats(const std::array<std::string_view, N>& names, std::string_view refusal, Body&& body,
                            Check&& check) {
  std::array<double, N> r;
  try {
    Plain a;
    r = body(a);
    a.settle();
  } catch (Raised& raised) {
    return body_failure(raised.error, refusal);
  }
  vo::NativeResult out;
  out.outputs.reserve(N);
  for (std::size_t i = 0; i < N; ++i)
    out.outputs.emplace_back(std::string(names[i]), vo::value_to_json(PyValue::from_float(r[i])));
  PyResult<double> residual = [&]() -> PyResult<double> {
    try {
      Plain a;
      const double value = check(a, r);
      a.settle();
      return value;
    } catch (Raised& raised) {
      return std::move(raised.error);
    }
  }();
  return checked_result(std::move(out), residual, refusal);
}

}  // namespace

vo::NativeOutcome saturation_vapour_pressure_floats(std::span<const double> x, std::string_view refusal) {
  const double T = x[0];
  return on_floats<1>(
      {"p_sat"}, refusal, [&](Plain& a) { return std::array{psychro::p_ws(a, T)}; },
      [&](Plain& a, const auto& r) { return psychro::saturation_check(a, T, r[0]); });
}

vo::NativeOutcome humidity_ratio_from_relative_humidity_floats(std::span<const double> x, std::string_view refusal) {
  const double T = x[0], RH = x[1], P = x[2];
  return on_floats<2>(
      {"W", "p_v"}, refusal,
      [&](Plain& a) {
        const auto h = psychro::humidity_ratio(a, T, RH, P);
        return std::array{h.W, h.p_v};
      },
      [&](Plain& a, const auto& r) { return psychro::humidity_ratio_check(a, T, RH, P, r[0], r[1]); });
}

vo::NativeOutcome dew_point_temperature_floats(std::span<const double> x, std::string_view refusal) {
  const double T = x[0], RH = x[1];
  return on_floats<2>(
      {"T_dew", "p_v"}, refusal,
      [&](Plain& a) {
        const auto d = psychro::dew_point(a, T, RH);
        return std::array{d.T_dew, d.p_v};
      },
      [&](Plain& a, const auto& r) { return psychro::dew_point_check(a, T, RH, r[0], r[1]); });
}

vo::NativeOutcome wet_bulb_temperature_floats(std::span<const double> x, std::string_view refusal) {
  const double T = x[0], RH = x[1], P = x[2];
  return on_floats<2>(
      {"T_wb", "W"}, refusal,
      [&](Plain& a) {
        const auto w = psychro::wet_bulb(a, T, RH, P);
        return std::array{w.T_wb, w.W};
      },
      [&](Plain& a, const auto& r) { return psychro::wet_bulb_check(a, T, RH, P, r[0], r[1]); });
}

}  // namespace tf
