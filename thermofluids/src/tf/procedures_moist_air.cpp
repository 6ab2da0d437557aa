// Moist-air procedures: humidity ratio, dew point and thermodynamic wet bulb
// from dry-bulb temperature (K), relative humidity (fraction) and pressure (Pa).
#include "tf/procedures.hpp"
#include "tf/procedures_calc.hpp"
#include "tf/procedures_psychro_math.hpp"

namespace tf {

using namespace calc;

PyResult<PyValue> humidity_ratio_from_relative_humidity(PyValue T, PyValue RH, PyValue P) {
  return guarded([&] {
    // When all three inputs are floats, the psychro routine runs on doubles and only its results
    // are wrapped with F. Otherwise the same routine runs on the runtime values, so both paths
    // return the keys W and p_v.
    if (all_floats(T, RH, P)) {
      Plain a;
      const auto r = psychro::humidity_ratio(a, T.float_value(), RH.float_value(), P.float_value());
      // settle is called after the routine and before any result leaves the float path. The dew
      // point and wet bulb procedures keep the same order.
      a.settle();
      return dict({{"W", F(r.W)}, {"p_v", F(r.p_v)}});
    }
    Boxed a;
    auto r = psychro::humidity_ratio(a, T, RH, P);
    return dict({{"W", r.W}, {"p_v", r.p_v}});
  });
}

PyResult<PyValue> dew_point_temperature(PyValue T, PyValue RH) {
  return guarded([&] {
    if (all_floats(T, RH)) {
      Plain a;
      const auto r = psychro::dew_point(a, T.float_value(), RH.float_value());
      a.settle();
      return dict({{"T_dew", F(r.T_dew)}, {"p_v", F(r.p_v)}});
    }
    Boxed a;
    auto r = psychro::dew_point(a, T, RH);
    return dict({{"T_dew", r.T_dew}, {"p_v", r.p_v}});
  });
}

PyResult<PyValue> wet_bulb_temperature(PyValue T, PyValue RH, PyValue P) {
  return guarded([&] {
    if (all_floats(T, RH, P)) {
      Plain a;
      const auto r = psychro::wet_bulb(a, T.float_value(), RH.float_value(), P.float_value());
      a.settle();
      return dict({{"T_wb", F(r.T_wb)}, {"W", F(r.W)}});
    }
    Boxed a;
    auto r = psychro::wet_bulb(a, T, RH, P);
    return dict({{"T_wb", r.T_wb}, {"W", r.W}});
  });
}

// W (P - p_v) = 0.621945 p_v, and p_v against RH p_ws(T).
PyResult<PyValue> humidity_ratio_from_relative_humidity_check(const PyValue& inputs, const PyValue& out) {
  return guarded([&] {
    const PyValue T = item(inputs, "T"), RH = item(inputs, "RH"), P = item(inputs, "P");
    const PyValue W = item(out, "W"), p_v = item(out, "p_v");
    // The generic lambda passes on_numbers' own first argument, then the values in the order
    // listed. T, RH, P, W and p_v must therefore follow the check's parameter order, and the
    // output keys must match those the body writes.
    return on_numbers([](auto& a, const auto&... v) { return psychro::humidity_ratio_check(a, v...); }, T, RH, P, W,
                      p_v);
  });
}

// p_ws(T_dew) against RH p_ws(T).
PyResult<PyValue> dew_point_temperature_check(const PyValue& inputs, const PyValue& out) {
  return guarded([&] {
    const PyValue T = item(inputs, "T"), RH = item(inputs, "RH");
    const PyValue T_dew = item(out, "T_dew"), p_v = item(out, "p_v");
    // Both outputs are passed after the two inputs, T_dew first and then p_v, in the order
    // dew_point_check receives them.
    return on_numbers([](auto& a, const auto&... v) { return psychro::dew_point_check(a, v...); }, T, RH, T_dew, p_v);
  });
}

// The psychrometric equation at the returned wet bulb against the humidity
// ratio recomputed from the inputs.
PyResult<PyValue> wet_bulb_temperature_check(const PyValue& inputs, const PyValue& out) {
  return guarded([&] {
    const PyValue T = item(inputs, "T"), RH = item(inputs, "RH"), P = item(inputs, "P");
    const PyValue T_wb = item(out, "T_wb"), W = item(out, "W");
    // The inputs are read under the names the hook's table lists for this procedure (T, RH and P),
    // and the outputs under the keys the body wrote.
    return on_numbers([](auto& a, const auto&... v) { return psychro::wet_bulb_check(a, v...); }, T, RH, P, T_wb, W);
  });
}

}  // namespace tf
