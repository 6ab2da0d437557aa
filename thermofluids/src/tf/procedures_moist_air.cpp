// Moist-air procedures: humidity ratio, dew point and thermodynamic wet bulb
// from dry-bulb temperature (K), relative humidity (fraction) and pressure (Pa).
#include "tf/procedures.hpp"
#include "tf/procedures_calc.hpp"

namespace tf {

using namespace calc;

namespace {

// The partial pressure of the vapour: RH × p_ws(T).
PyValue vapour_pressure(const PyValue& T, const PyValue& RH) { return mul(RH, take(p_ws(T))); }

}  // namespace

PyResult<PyValue> humidity_ratio_from_relative_humidity(PyValue T, PyValue RH, PyValue P) {
  return guarded([&] {
    take(check_rh(RH));
    PyValue p_v = vapour_pressure(T, RH);
    if (!lt(p_v, P)) refuse("the total pressure must exceed the vapour pressure");
    PyValue W = div(mul(F(0.621945), p_v), sub(P, p_v));
    return dict({{"W", W}, {"p_v", p_v}});
  });
}

PyResult<PyValue> dew_point_temperature(PyValue T, PyValue RH) {
  return guarded([&] {
    take(check_rh(RH));
    PyValue p_v = vapour_pressure(T, RH);
    // Saturated air is at its dew point; no search.
    PyValue T_dew = eq(RH, I(1)) ? T : take(bisect(dew_point_residual(p_v), F(173.15), T));
    return dict({{"T_dew", T_dew}, {"p_v", p_v}});
  });
}

PyResult<PyValue> wet_bulb_temperature(PyValue T, PyValue RH, PyValue P) {
  return guarded([&] {
    PyValue W = item(take(humidity_ratio_from_relative_humidity(T, RH, P)), "W");
    PyValue T_dew = item(take(dew_point_temperature(T, RH)), "T_dew");
    PyValue T_wb;
    if (eq(RH, I(1))) {
      T_wb = T;
    } else {
      PyValue lo = sub(T_dew, F(1e-9));
      T_wb = take(bisect(wet_bulb_residual(T, P, W), lo, T));
    }
    return dict({{"T_wb", T_wb}, {"W", W}});
  });
}

// The inputs' vapour pressure, RH × p_ws(T), read from the inputs dictionary.
static PyValue given_vapour_pressure(const PyValue& inputs) {
  PyValue T = item(inputs, "T");
  return vapour_pressure(T, item(inputs, "RH"));
}

// |a - b| / scale
static PyValue relative_gap(const PyValue& a, const PyValue& b, const PyValue& scale) { return div(abs(sub(a, b)), scale); }

// W (P - p_v) = 0.621945 p_v, and p_v against RH p_ws(T).
PyResult<PyValue> humidity_ratio_from_relative_humidity_check(const PyValue& inputs, const PyValue& out) {
  return guarded([&] {
    PyValue pv = given_vapour_pressure(inputs);
    PyValue W = item(out, "W");
    PyValue lhs = mul(W, sub(item(inputs, "P"), pv));
    PyValue rhs = mul(F(0.621945), pv);
    PyValue gap = abs(sub(lhs, rhs));
    PyValue r1 = div(gap, mul(F(0.621945), pv));
    PyValue r2 = relative_gap(item(out, "p_v"), pv, pv);
    return add(r1, r2);
  });
}

// p_ws(T_dew) against RH p_ws(T).
PyResult<PyValue> dew_point_temperature_check(const PyValue& inputs, const PyValue& out) {
  return guarded([&] {
    PyValue pv = given_vapour_pressure(inputs);
    PyValue r1 = relative_gap(take(p_ws(item(out, "T_dew"))), pv, pv);
    PyValue r2 = relative_gap(item(out, "p_v"), pv, pv);
    return add(r1, r2);
  });
}

// The psychrometric equation at the returned wet bulb against the humidity
// ratio recomputed from the inputs.
PyResult<PyValue> wet_bulb_temperature_check(const PyValue& inputs, const PyValue& out) {
  return guarded([&] {
    PyValue T = item(inputs, "T");
    PyValue RH = item(inputs, "RH");
    PyValue P = item(inputs, "P");
    PyValue W_star = item(take(humidity_ratio_from_relative_humidity(T, RH, P)), "W");
    PyValue T_wb = item(out, "T_wb");
    PyValue W_eq = take(psychro_w(T, T_wb, P));
    PyValue r1 = relative_gap(W_eq, W_star, W_star);
    PyValue r2 = relative_gap(item(out, "W"), W_star, W_star);
    return add(r1, r2);
  });
}

}  // namespace tf
