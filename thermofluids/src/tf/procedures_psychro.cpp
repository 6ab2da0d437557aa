// The relations under every psychrometric result: the saturation pressure of
// water (ASHRAE's Hyland-Wexler correlation for ln p_ws, over ice up to
// 0.01 °C and over liquid water above), the relative-humidity test, and the
// psychrometric equation for the humidity ratio from dry and wet bulb.
#include "tf/procedures.hpp"
#include "tf/procedures_calc.hpp"

namespace tf {

using namespace calc;

namespace {

// coefficient × T**n, the coefficient on the left.
PyValue term(double coefficient, const PyValue& T, std::int64_t n) { return mul(F(coefficient), pow(T, I(n))); }

PyValue p_ws_value(const PyValue& T) {
  PyValue t = sub(T, F(273.15));
  if (!(le(neg(I(100)), t) && le(t, I(200)))) refuse("temperature must lie between -100 °C and 200 °C");
  PyValue s;
  if (le(t, F(0.01))) {
    s = div(neg(F(5674.5359)), T);
    s = add(s, F(6.3925247));
    s = sub(s, mul(F(0.009677843), T));
    s = add(s, term(6.2215701e-07, T, 2));
    s = add(s, term(2.0747825e-09, T, 3));
    s = sub(s, term(9.484024e-13, T, 4));
    s = add(s, mul(F(4.1635019), math("log", T)));
  } else {
    s = div(neg(F(5800.2206)), T);
    s = add(s, F(1.3914993));
    s = sub(s, mul(F(0.048640239), T));
    s = add(s, term(4.1764768e-05, T, 2));
    s = sub(s, term(1.4452093e-08, T, 3));
    s = add(s, mul(F(6.5459673), math("log", T)));
  }
  return math("exp", s);
}

}  // namespace

PyResult<PyValue> p_ws(const PyValue& T) {
  return guarded([&] { return p_ws_value(T); });
}

PyResult<PyValue> saturation_vapour_pressure_check(const PyValue& inputs, const PyValue& out) {
  return guarded([&] {
    PyValue p_sat = item(out, "p_sat");
    PyValue gap = abs(sub(p_sat, p_ws_value(item(inputs, "T"))));
    return div(gap, p_ws_value(item(inputs, "T")));
  });
}

PyResult<PyValue> check_rh(const PyValue& RH) {
  return guarded([&] {
    if (!(lt(I(0), RH) && le(RH, I(1))))
      refuse("relative humidity must be a fraction between 0 and 1 (or a percentage written with %)");
    return PyValue::none();
  });
}

PyResult<PyValue> psychro_w(const PyValue& T, const PyValue& T_wb, const PyValue& P) {
  return guarded([&] {
    PyValue t = sub(T, F(273.15));
    PyValue t_wb = sub(T_wb, F(273.15));
    PyValue p_star = p_ws_value(T_wb);
    PyValue ws_numerator = mul(F(0.621945), p_star);
    PyValue W_s = div(ws_numerator, sub(P, p_star));
    // The branch turns at a wet bulb of 0 °C (the saturation pressure turns at 0.01 °C).
    bool liquid = le(I(0), t_wb);
    PyValue a = liquid ? I(2501) : I(2830);
    PyValue b = liquid ? F(2.326) : F(0.24);
    PyValue c = liquid ? F(4.186) : F(2.1);
    PyValue numerator = mul(sub(a, mul(b, t_wb)), W_s);
    numerator = sub(numerator, mul(F(1.006), sub(t, t_wb)));
    PyValue denominator = add(a, mul(F(1.86), t));
    denominator = sub(denominator, mul(c, t_wb));
    return div(numerator, denominator);
  });
}

}  // namespace tf
