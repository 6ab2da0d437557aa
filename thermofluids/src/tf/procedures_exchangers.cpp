// Two-stream heat exchangers: the log-mean temperature difference from the
// four terminal temperatures, and rating by the effectiveness-NTU method.
// The arrangement is counterflow when it is exactly "counterflow"; any other
// text means parallel flow.
#include <cmath>
#include <limits>

#include "tf/procedures.hpp"
#include "tf/procedures_calc.hpp"

namespace tf {

using namespace calc;

namespace {

bool is_counterflow(const PyValue& arrangement) { return eq(arrangement, S("counterflow")); }

struct Terminal {
  PyValue dT1;  // at the hot-inlet end
  PyValue dT2;  // at the other end
};

Terminal terminal_differences(const PyValue& arrangement, const PyValue& Th_in, const PyValue& Th_out,
                              const PyValue& Tc_in, const PyValue& Tc_out) {
  if (is_counterflow(arrangement)) {
    PyValue dT1 = sub(Th_in, Tc_out);
    return {dT1, sub(Th_out, Tc_in)};
  }
  PyValue dT1 = sub(Th_in, Tc_in);
  return {dT1, sub(Th_out, Tc_out)};
}

// |dT1 - dT2| <= 1e-12 × max(dT1, dT2)
bool nearly_equal(const PyValue& dT1, const PyValue& dT2) {
  PyValue gap = abs(sub(dT1, dT2));
  return le(gap, mul(F(1e-12), largest({dT1, dT2})));
}

Terminal given_terminal_differences(const PyValue& inputs) {
  PyValue arrangement = item(inputs, "arrangement");
  PyValue Th_in = item(inputs, "Th_in");
  PyValue Th_out = item(inputs, "Th_out");
  PyValue Tc_in = item(inputs, "Tc_in");
  PyValue Tc_out = item(inputs, "Tc_out");
  return terminal_differences(arrangement, Th_in, Th_out, Tc_in, Tc_out);
}

}  // namespace

// The log-mean (dT1 - dT2) / ln(dT1/dT2) is symmetric in its two differences.
// With hi the larger and lo the smaller it is (hi - lo) / log1p(x) where
// x = (hi - lo) / lo >= 0: x carries the full precision of the gap, which the
// rounded ratio hi/lo would lose when the two are close (a ratio of 1 + 1e-10
// keeps only about six digits of its excess), and log1p keeps it.
PyResult<PyValue> lmtd_core(const PyValue& dT1, const PyValue& dT2) {
  return guarded([&] {
    if (le(dT1, I(0)) || le(dT2, I(0)))
      refuse("each terminal temperature difference must be positive (the streams' temperatures cross)");
    if (nearly_equal(dT1, dT2)) return dT1;
    const bool first_larger = lt(dT2, dT1);
    const PyValue& hi = first_larger ? dT1 : dT2;
    const PyValue& lo = first_larger ? dT2 : dT1;
    PyValue gap = sub(hi, lo);
    return div(gap, math(vo::MathFunction::Log1p, div(gap, lo)));
  });
}

PyResult<PyValue> lmtd(PyValue Th_in, PyValue Th_out, PyValue Tc_in, PyValue Tc_out, PyValue arrangement) {
  return guarded([&] {
    if (lt(Th_in, Th_out) || lt(Tc_out, Tc_in)) refuse("the hot stream must cool and the cold stream must warm");
    Terminal d = terminal_differences(arrangement, Th_in, Th_out, Tc_in, Tc_out);
    PyValue mean = take(lmtd_core(d.dT1, d.dT2));
    return dict({{"lmtd", mean}, {"dT1", d.dT1}, {"dT2", d.dT2}});
  });
}

// The terminal differences against the inputs, then the defining identity
// hi/lo = exp((hi - lo)/L), hi and lo the larger and the smaller difference
// (or L = dT1 when the two are nearly equal). It is checked as
// expm1((hi - lo)/L) x lo = hi - lo, which keeps full precision for close
// differences and is computed independently of the mean's log1p: a relative
// error e in L shows as a relative gap of at least about e.
PyResult<PyValue> lmtd_check(const PyValue& inputs, const PyValue& out) {
  return guarded([&] {
    PyValue dT1 = item(out, "dT1");
    PyValue dT2 = item(out, "dT2");
    PyValue L = item(out, "lmtd");
    Terminal e = given_terminal_differences(inputs);
    PyValue r1 = div(abs(sub(dT1, e.dT1)), abs(e.dT1));
    PyValue r2 = div(abs(sub(dT2, e.dT2)), abs(e.dT2));
    PyValue r = add(r1, r2);
    if (nearly_equal(dT1, dT2)) return add(r, div(abs(sub(L, dT1)), dT1));
    const bool first_larger = lt(dT2, dT1);
    const PyValue& hi = first_larger ? dT1 : dT2;
    const PyValue& lo = first_larger ? dT2 : dT1;
    PyValue gap = sub(hi, lo);
    PyValue excess = mul(math(vo::MathFunction::Expm1, div(gap, L)), lo);
    return add(r, div(abs(sub(excess, gap)), gap));
  });
}

namespace {

// |1 - Cr| < 1e-12: balanced counterflow, where the general formula would
// divide zero by zero.
bool balanced_counterflow(const PyValue& Cr) { return lt(abs(sub(I(1), Cr)), F(1e-12)); }

// 1 - e for e = exp(x), x <= 0. Above e = 1/2 the difference is exact but
// carries the rounding of e magnified by e / (1 - e), without bound as x
// goes to 0 (30 % at NTU 3e-16): there it is -expm1(x), which keeps every
// digit. At or below 1/2 the difference loses nothing.
PyValue one_minus_exp(const PyValue& x, const PyValue& e) {
  if (lt(F(0.5), e)) return neg(math(vo::MathFunction::Expm1, x));
  return sub(I(1), e);
}

// The counterflow divisor 1 - Cr e; above Cr e = 1/2 it is written
// (1 - Cr) - Cr expm1(x), a sum of two positive terms, for the same reason.
PyValue counterflow_divisor(const PyValue& x, const PyValue& e, const PyValue& one_minus_Cr, const PyValue& Cr) {
  PyValue Cr_e = mul(Cr, e);
  if (lt(F(0.5), Cr_e)) return sub(one_minus_Cr, mul(Cr, math(vo::MathFunction::Expm1, x)));
  return sub(I(1), Cr_e);
}

// The fraction of the inlet difference Th_in - Tc_in that remains between the
// hot outlet and the cold inlet: 1 - eps (the hot stream has the smaller
// rate) or 1 - Cr eps (the larger), each written without the difference
// 1 - eps, which loses every digit once eps rounds to 1. With e = exp(-x)
// of the arrangement's exponent x:
//   counterflow  1 - eps = e (1 - Cr) / d,  1 - Cr eps = (1 - Cr) / d,  d = 1 - Cr e
//   balanced     1 - eps = 1 / (1 + NTU),   1 - Cr eps = (1 + (1 - Cr) NTU) / (1 + NTU)
//   parallel     1 - eps = (Cr + e) / (1 + Cr),  1 - Cr eps = (1 + Cr e) / (1 + Cr)
// with d formed as the effectiveness forms it. Every sum has terms of one
// sign, so the fraction keeps full precision.
PyValue hot_remaining_fraction(const PyValue& NTU, const PyValue& Cr, const PyValue& arrangement,
                               bool hot_has_smaller_rate) {
  if (is_counterflow(arrangement)) {
    PyValue one_minus_Cr = sub(I(1), Cr);
    if (balanced_counterflow(Cr)) {
      PyValue one_plus_NTU = add(I(1), NTU);
      if (hot_has_smaller_rate) return div(I(1), one_plus_NTU);
      return div(add(I(1), mul(one_minus_Cr, NTU)), one_plus_NTU);
    }
    PyValue x = mul(neg(NTU), one_minus_Cr);
    PyValue e = math(vo::MathFunction::Exp, x);
    PyValue d = counterflow_divisor(x, e, one_minus_Cr, Cr);
    if (hot_has_smaller_rate) return div(mul(e, one_minus_Cr), d);
    return div(one_minus_Cr, d);
  }
  PyValue one_plus_Cr = add(I(1), Cr);
  PyValue e = math(vo::MathFunction::Exp, mul(neg(NTU), one_plus_Cr));
  if (hot_has_smaller_rate) return div(add(Cr, e), one_plus_Cr);
  return div(add(I(1), mul(Cr, e)), one_plus_Cr);
}

// Whether a quantity whose exact value is not zero came out zero or
// subnormal: it kept too few digits (an underflow), and so does everything
// computed from it.
bool underflowed(const PyValue& x) {
  if (!x.is(PyValue::Float)) return false;
  const double v = std::fabs(x.float_value());
  return v < std::numeric_limits<double>::min();
}

}  // namespace

PyResult<PyValue> hx_effectiveness(const PyValue& NTU, const PyValue& Cr, const PyValue& arrangement) {
  return guarded([&] {
    if (is_counterflow(arrangement)) {
      if (balanced_counterflow(Cr)) return div(NTU, add(I(1), NTU));
      PyValue one_minus_Cr = sub(I(1), Cr);
      PyValue x = mul(neg(NTU), one_minus_Cr);
      PyValue e = math(vo::MathFunction::Exp, x);
      PyValue numerator = one_minus_exp(x, e);
      return div(numerator, counterflow_divisor(x, e, one_minus_Cr, Cr));
    }
    PyValue x = mul(neg(NTU), add(I(1), Cr));
    PyValue numerator = one_minus_exp(x, math(vo::MathFunction::Exp, x));
    return div(numerator, add(I(1), Cr));
  });
}

// The hot outlet is Th_in - Q / C_hot while that drop is at most half of
// Th_in, where the difference loses no digit. A larger drop takes the hot
// stream close to the cold inlet far below its own inlet, and the
// difference would cancel (to a negative absolute temperature once Th_in
// and the drop agree to the last digit): the outlet is then the cold inlet
// plus the remaining fraction of the inlet difference. The cold outlet
// Tc_in + Q / C_cold adds two positive terms and never cancels.
PyResult<PyValue> hx_effectiveness_ntu(PyValue C_hot, PyValue C_cold, PyValue UA, PyValue Th_in, PyValue Tc_in,
                                       PyValue arrangement) {
  return guarded([&] {
    if (le(smallest({C_hot, C_cold, UA}), I(0))) refuse("heat capacity rates and UA must be positive");
    if (le(Th_in, Tc_in)) refuse("the hot inlet must be hotter than the cold inlet");
    PyValue Cmin = smallest({C_hot, C_cold});
    PyValue Cmax = largest({C_hot, C_cold});
    PyValue NTU = div(UA, Cmin);
    PyValue Cr = div(Cmin, Cmax);
    PyValue eps = take(hx_effectiveness(NTU, Cr, arrangement));
    PyValue eps_Cmin = mul(eps, Cmin);
    PyValue dT = sub(Th_in, Tc_in);
    PyValue Q = mul(eps_Cmin, dT);
    PyValue drop = div(Q, C_hot);
    PyValue Th_out = le(drop, mul(F(0.5), Th_in))
                         ? sub(Th_in, drop)
                         : add(Tc_in, mul(hot_remaining_fraction(NTU, Cr, arrangement, le(C_hot, C_cold)), dT));
    PyValue Tc_out = add(Tc_in, div(Q, C_cold));
    // Every one of these is positive for valid inputs.
    for (const PyValue* x : {&NTU, &Cr, &eps, &eps_Cmin, &Q, &Th_out, &Tc_out})
      if (underflowed(*x))
        refuse("with these C_hot, C_cold, UA, Th_in and Tc_in the heat rate or a quantity it is computed from is too "
               "small for floating-point numbers to carry it to full precision");
    return dict({{"Q", Q}, {"Th_out", Th_out}, {"Tc_out", Tc_out}, {"effectiveness", eps}, {"NTU", NTU}});
  });
}

// Recomputes the effectiveness from the inputs and tests every output: the
// effectiveness, the heat rate, both streams' energy balances and NTU.
PyResult<PyValue> hx_effectiveness_ntu_check(const PyValue& inputs, const PyValue& out) {
  return guarded([&] {
    PyValue C_hot = item(inputs, "C_hot");
    PyValue C_cold = item(inputs, "C_cold");
    PyValue UA = item(inputs, "UA");
    PyValue Th_in = item(inputs, "Th_in");
    PyValue Tc_in = item(inputs, "Tc_in");
    PyValue Cmin = smallest({C_hot, C_cold});
    PyValue Cmax = largest({C_hot, C_cold});
    PyValue NTU_ref = div(UA, Cmin);
    PyValue Cr = div(Cmin, Cmax);
    PyValue eps_ref = take(hx_effectiveness(NTU_ref, Cr, item(inputs, "arrangement")));
    PyValue Q_max = mul(Cmin, sub(Th_in, Tc_in));

    PyValue Q = item(out, "Q");
    PyValue NTU = item(out, "NTU");
    PyValue r = div(abs(sub(item(out, "effectiveness"), eps_ref)), eps_ref);
    PyValue Q_ref = mul(eps_ref, Q_max);
    r = add(r, div(abs(sub(Q, Q_ref)), Q_max));
    PyValue hot = mul(C_hot, sub(Th_in, item(out, "Th_out")));
    r = add(r, div(abs(sub(hot, Q)), Q_max));
    PyValue cold = mul(C_cold, sub(item(out, "Tc_out"), Tc_in));
    r = add(r, div(abs(sub(cold, Q)), Q_max));
    PyValue ntu_gap = abs(sub(NTU, div(UA, Cmin)));
    r = add(r, div(ntu_gap, NTU));
    return r;
  });
}

}  // namespace tf
