// The psychrometric computations written once over an arithmetic (see
// procedures_arith.hpp): the saturation pressure of water, the
// relative-humidity test, the psychrometric equation, the bisection of the
// dew-point and wet-bulb searches and the three moist-air results. Every
// operation, comparison and constant is the one the runtime version makes,
// in the same order.
#pragma once

#include <cstdint>
#include <utility>

#include "tf/procedures_arith.hpp"

namespace tf::psychro {

inline constexpr int kMaxHalvings = 200;

// coefficient × T**n, the coefficient on the left.
template <class A>
typename A::V term(A& a, double coefficient, const typename A::V& T, std::int64_t n) {
  return a.mul(A::num(coefficient), a.pow(T, n));
}

// ASHRAE's Hyland-Wexler correlation for ln p_ws, over ice up to 0.01 °C and
// over liquid water above; T in kelvin, -100 °C to 200 °C.
template <class A>
typename A::V p_ws(A& a, const typename A::V& T) {
  using V = typename A::V;
  V t = a.sub(T, A::num(273.15));
  if (!(a.le(a.neg(A::whole(100)), t) && a.le(t, A::whole(200))))
    a.refuse("temperature must lie between -100 °C and 200 °C");
  V s;
  if (a.le(t, A::num(0.01))) {
    s = a.div(a.neg(A::num(5674.5359)), T);
    s = a.add(s, A::num(6.3925247));
    s = a.sub(s, a.mul(A::num(0.009677843), T));
    s = a.add(s, term(a, 6.2215701e-07, T, 2));
    s = a.add(s, term(a, 2.0747825e-09, T, 3));
    s = a.sub(s, term(a, 9.484024e-13, T, 4));
    s = a.add(s, a.mul(A::num(4.1635019), a.log(T)));
  } else {
    s = a.div(a.neg(A::num(5800.2206)), T);
    s = a.add(s, A::num(1.3914993));
    s = a.sub(s, a.mul(A::num(0.048640239), T));
    s = a.add(s, term(a, 4.1764768e-05, T, 2));
    s = a.sub(s, term(a, 1.4452093e-08, T, 3));
    s = a.add(s, a.mul(A::num(6.5459673), a.log(T)));
  }
  return a.exp(s);
}

template <class A>
void check_rh(A& a, const typename A::V& RH) {
  if (!(a.lt(A::whole(0), RH) && a.le(RH, A::whole(1))))
    a.refuse("relative humidity must be a fraction between 0 and 1 (or a percentage written with %)");
}

template <class A>
typename A::V psychro_w(A& a, const typename A::V& T, const typename A::V& T_wb, const typename A::V& P) {
  using V = typename A::V;
  V t = a.sub(T, A::num(273.15));
  V t_wb = a.sub(T_wb, A::num(273.15));
  V p_star = p_ws(a, T_wb);
  V ws_numerator = a.mul(A::num(0.621945), p_star);
  V W_s = a.div(ws_numerator, a.sub(P, p_star));
  // The branch turns at a wet bulb of 0 °C (the saturation pressure turns at 0.01 °C).
  bool liquid = a.le(A::whole(0), t_wb);
  V c_a = liquid ? A::whole(2501) : A::whole(2830);
  V c_b = liquid ? A::num(2.326) : A::num(0.24);
  V c_c = liquid ? A::num(4.186) : A::num(2.1);
  V numerator = a.mul(a.sub(c_a, a.mul(c_b, t_wb)), W_s);
  numerator = a.sub(numerator, a.mul(A::num(1.006), a.sub(t, t_wb)));
  V denominator = a.add(c_a, a.mul(A::num(1.86), t));
  denominator = a.sub(denominator, a.mul(c_c, t_wb));
  return a.div(numerator, denominator);
}

// Halves [lo, hi] until the midpoint equals an end (at most 200 halvings),
// keeping the end where f has the sign class of f(lo). The only stop is a
// midpoint that equals an end: the bracket has closed to adjacent floats.
// Without a sign change the search runs to an end and reports nothing; the
// callers' re-checks catch such a result.
template <class A, class Fn>
typename A::V bisect(A& a, Fn&& f, typename A::V lo, typename A::V hi) {
  using V = typename A::V;
  auto midpoint = [&](const V& l, const V& h) { return a.mul(A::num(0.5), a.add(l, h)); };
  V f_lo = f(lo);
  for (int i = 0; i < kMaxHalvings; ++i) {
    V mid = midpoint(lo, hi);
    if (a.eq(mid, lo) || a.eq(mid, hi)) break;
    V f_mid = f(mid);
    bool mid_negative = a.lt(f_mid, A::whole(0));
    bool lo_negative = a.lt(f_lo, A::whole(0));
    if (mid_negative == lo_negative) {
      lo = std::move(mid);
      f_lo = std::move(f_mid);
    } else {
      hi = std::move(mid);
    }
  }
  return midpoint(lo, hi);
}

// The partial pressure of the vapour: RH × p_ws(T).
template <class A>
typename A::V vapour_pressure(A& a, const typename A::V& T, const typename A::V& RH) {
  return a.mul(RH, p_ws(a, T));
}

template <class V>
struct Humidity {
  V W, p_v;
};

template <class A>
Humidity<typename A::V> humidity_ratio(A& a, const typename A::V& T, const typename A::V& RH,
                                       const typename A::V& P) {
  using V = typename A::V;
  check_rh(a, RH);
  V p_v = vapour_pressure(a, T, RH);
  if (!a.lt(p_v, P)) a.refuse("the total pressure must exceed the vapour pressure");
  V W = a.div(a.mul(A::num(0.621945), p_v), a.sub(P, p_v));
  return {W, p_v};
}

template <class V>
struct DewPoint {
  V T_dew, p_v;
};

template <class A>
DewPoint<typename A::V> dew_point(A& a, const typename A::V& T, const typename A::V& RH) {
  using V = typename A::V;
  check_rh(a, RH);
  V p_v = vapour_pressure(a, T, RH);
  // Saturated air is at its dew point; no search.
  if (a.eq(RH, A::whole(1))) return {T, p_v};
  V T_dew = bisect(a, [&](const V& x) { return a.sub(p_ws(a, x), p_v); }, A::num(173.15), T);
  return {T_dew, p_v};
}

template <class V>
struct WetBulb {
  V T_wb, W;
};

// The temperature between `lo` and `hi` at which the saturation pressure
// reaches P, to the last float: the boiling point at P. p_ws(lo) must lie
// below P and p_ws(hi) at or above it.
template <class A>
typename A::V boiling_point(A& a, const typename A::V& P, const typename A::V& lo, const typename A::V& hi) {
  using V = typename A::V;
  return bisect(a, [&](const V& x) { return a.sub(p_ws(a, x), P); }, lo, hi);
}

// The wet bulb lies between the dew point and the smaller of the dry bulb
// and the boiling point at P: the saturation humidity ratio of the
// psychrometric equation has its pole at the boiling point, and above it the
// equation has no meaning. A dry bulb at or above the boiling point (the
// vapour pressure RH p_ws(T), already at hand, not below RH P) ends the
// search at the boiling point, which the search never evaluates, so every
// midpoint lies below the pole. Below it the search is the one it was.
template <class A>
WetBulb<typename A::V> wet_bulb(A& a, const typename A::V& T, const typename A::V& RH, const typename A::V& P) {
  using V = typename A::V;
  const Humidity<V> humid = humidity_ratio(a, T, RH, P);
  const V& W = humid.W;
  V T_dew = dew_point(a, T, RH).T_dew;
  if (a.eq(RH, A::whole(1))) return {T, W};
  V lo = a.sub(T_dew, A::num(1e-9));
  V hi = a.lt(humid.p_v, a.mul(RH, P)) ? T : boiling_point(a, P, T_dew, T);
  V T_wb = bisect(a, [&](const V& x) { return a.sub(psychro_w(a, T, x, P), W); }, lo, hi);
  return {T_wb, W};
}

// --- re-checks (relative residuals) -------------------------------------------

// |a - b| / scale
template <class A>
typename A::V relative_gap(A& a, const typename A::V& x, const typename A::V& y, const typename A::V& scale) {
  return a.div(a.abs(a.sub(x, y)), scale);
}

// p_sat against p_ws(T).
template <class A>
typename A::V saturation_check(A& a, const typename A::V& T, const typename A::V& p_sat) {
  using V = typename A::V;
  V gap = a.abs(a.sub(p_sat, p_ws(a, T)));
  return a.div(gap, p_ws(a, T));
}

// W (P - p_v) = 0.621945 p_v, and p_v against RH p_ws(T).
template <class A>
typename A::V humidity_ratio_check(A& a, const typename A::V& T, const typename A::V& RH, const typename A::V& P,
                                   const typename A::V& W, const typename A::V& p_v) {
  using V = typename A::V;
  V pv = vapour_pressure(a, T, RH);
  V lhs = a.mul(W, a.sub(P, pv));
  V rhs = a.mul(A::num(0.621945), pv);
  V gap = a.abs(a.sub(lhs, rhs));
  V r1 = a.div(gap, a.mul(A::num(0.621945), pv));
  V r2 = relative_gap(a, p_v, pv, pv);
  return a.add(r1, r2);
}

// p_ws(T_dew) against RH p_ws(T).
template <class A>
typename A::V dew_point_check(A& a, const typename A::V& T, const typename A::V& RH, const typename A::V& T_dew,
                              const typename A::V& p_v) {
  using V = typename A::V;
  V pv = vapour_pressure(a, T, RH);
  V r1 = relative_gap(a, p_ws(a, T_dew), pv, pv);
  V r2 = relative_gap(a, p_v, pv, pv);
  return a.add(r1, r2);
}

// The psychrometric equation at the wet bulb against the humidity ratio
// recomputed from the inputs.
template <class A>
typename A::V wet_bulb_check(A& a, const typename A::V& T, const typename A::V& RH, const typename A::V& P,
                             const typename A::V& T_wb, const typename A::V& W) {
  using V = typename A::V;
  V W_star = humidity_ratio(a, T, RH, P).W;
  V W_eq = psychro_w(a, T, T_wb, P);
  V r1 = relative_gap(a, W_eq, W_star, W_star);
  V r2 = relative_gap(a, W, W_star, W_star);
  return a.add(r1, r2);
}

}  // namespace tf::psychro
