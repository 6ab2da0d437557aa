// Moist-air procedures: humidity ratio, dew point and thermodynamic wet bulb
// from dry-bulb temperature (K), relative humidity (fraction) and pressure (Pa).
#include "tf/procedures.hpp"
#include "tf/procedures_calc.hpp"

namespace tf {

using namespace calc;

namespace {

// The partial pressure of the vapour: RH × p_ws(T).
PyValue vapour_pressure(const PyValue& T, const PyValue& RH) { return mul(RH, take(p_ws(T))); }

// The saturation pressure at -100 °C, the lower end of the correlation,
// rounded up: a vapour pressure below it has no dew point the search can find.
constexpr double kLowestSaturationPressure = 0.0014051022;  // Pa

// Below 1e-12 the vapour pressure and the humidity ratio lose their digits
// (down to subnormal numbers); above 1e9 Pa the ratio does.
void require_moist_air_range(const PyValue& RH, const PyValue& P) {
  require(within(RH, 1e-12, 1), "the relative humidity RH must be at least 1e-12");
  require(!(plain(P) > 1e9), "the total pressure P must be at most 1e9 Pa");
}

// The wet-bulb search brackets a root only while water between the dew point
// and T stays below its boiling point at P, and it resolves the wet bulb to
// about an ulp of T, which moves the humidity ratio by some 1e-17: below a
// ratio of 1e-6 that is no longer within the residual bound.
void require_wet_bulb_range(double saturation_pressure, const PyValue& P, const PyValue& W) {
  require(saturation_pressure < plain(P),
          "P must exceed the saturation pressure of water at T (the wet bulb must lie below the boiling point)");
  require(plain(W) >= 1e-6,
          "RH is too low at this T and P: a humidity ratio below 1e-6 is beyond the wet-bulb search's resolution");
}

}  // namespace

PyResult<PyValue> humidity_ratio_from_relative_humidity(PyValue T, PyValue RH, PyValue P) {
  return guarded([&] {
    take(check_rh(RH));
    require_moist_air_range(RH, P);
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
    require(plain(p_v) >= kLowestSaturationPressure,
            "RH is too low at this T: the dew point would lie below -100 °C, where the saturation-pressure "
            "correlation ends");
    // Saturated air is at its dew point; no search.
    PyValue T_dew = eq(RH, I(1)) ? T : take(bisect(dew_point_residual(p_v), F(173.15), T));
    return dict({{"T_dew", T_dew}, {"p_v", p_v}});
  });
}

PyResult<PyValue> wet_bulb_temperature(PyValue T, PyValue RH, PyValue P) {
  return guarded([&] {
    PyValue moist = take(humidity_ratio_from_relative_humidity(T, RH, P));
    PyValue W = item(moist, "W");
    require_wet_bulb_range(plain(item(moist, "p_v")) / plain(RH), P, W);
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
