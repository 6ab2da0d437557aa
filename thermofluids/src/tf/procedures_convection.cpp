// Nusselt numbers from published correlations: Gnielinski (turbulent pipe
// flow), Churchill-Chu (natural convection on a vertical plate) and
// Churchill-Bernstein (cylinder in cross flow). Fractional exponents such as
// 2/3 are runtime divisions of exact integers, made where they are used.
#include <limits>

#include "tf/procedures.hpp"
#include "tf/procedures_calc.hpp"

namespace tf {

using namespace calc;

namespace {

// 1 + 12.7 sqrt(f/8) (Pr^(2/3) - 1)
PyValue gnielinski_denominator(const PyValue& Pr, const PyValue& f) {
  // f/8 stays below 0.025 because f < 0.2, and it is positive because f > 0, so the square root is
  // real. For Pr = 1 the bracket Pr^(2/3) - 1 is zero and the denominator is exactly 1.
  PyValue q = math(vo::MathFunction::Sqrt, div(f, I(8)));
  PyValue t = mul(F(12.7), q);
  PyValue p = pow(Pr, div(I(2), I(3)));
  PyValue v = mul(t, sub(p, I(1)));
  return add(I(1), v);
}

// (f/8)(Re - 1000) Pr
PyValue gnielinski_numerator(const PyValue& Re, const PyValue& Pr, const PyValue& f) {
  // Worked case: Re = 10000, Pr = 1 and f = 0.032 give 0.004 × 9000 × 1 = 36. With the denominator
  // of 1 above, Nu = 36. Re >= 3000 keeps Re - 1000 positive.
  PyValue a = div(f, I(8));
  PyValue c = mul(a, sub(Re, I(1000)));
  return mul(c, Pr);
}

// 0.825 + 0.387 Ra^(1/6) / (1 + (0.492/Pr)^(9/16))^(8/27)
PyValue churchill_chu_root(const PyValue& Ra, const PyValue& Pr) {
  // For positive Ra and Pr the added quotient is positive, so the root is above 0.825. The caller
  // squares it to get Nu.
  PyValue a = mul(F(0.387), pow(Ra, div(I(1), I(6))));
  PyValue q = div(F(0.492), Pr);
  PyValue b = add(I(1), pow(q, div(I(9), I(16))));
  PyValue c = pow(b, div(I(8), I(27)));
  return add(F(0.825), div(a, c));
}

// 0.62 Re^0.5 Pr^(1/3) / (1 + (0.4/Pr)^(2/3))^0.25 × (1 + (Re/282000)^0.625)^0.8
PyValue churchill_bernstein_term(const PyValue& Re, const PyValue& Pr) {
  // The term is the Pr-dependent factor A times the Re correction o. The caller adds 0.3 to it,
  // and the check recomputes it from the same inputs.
  PyValue b = mul(F(0.62), pow(Re, F(0.5)));
  PyValue g = mul(b, pow(Pr, div(I(1), I(3))));
  PyValue h = div(F(0.4), Pr);
  PyValue j = add(I(1), pow(h, div(I(2), I(3))));
  PyValue A = div(g, pow(j, F(0.25)));
  PyValue m = pow(div(Re, I(282000)), F(0.625));
  PyValue o = pow(add(I(1), m), F(0.8));
  return mul(A, o);
}

}  // namespace

PyResult<PyValue> gnielinski_nusselt(PyValue Re, PyValue Pr, PyValue f) {
  return guarded([&] {
    // The && chain stops at the first failed bound, and any failure refuses the inputs. The
    // formula is therefore evaluated only inside the stated ranges.
    bool valid = le(I(3000), Re) && le(Re, F(5e6)) && le(F(0.5), Pr) && le(Pr, I(2000)) && lt(I(0), f) &&
                 lt(f, F(0.2));
    if (!valid)
      refuse("Gnielinski holds for 3000 <= Re <= 5e6, 0.5 <= Pr <= 2000 and a Darcy friction factor 0 < f < 0.2");
    PyValue N = gnielinski_numerator(Re, Pr, f);
    PyValue D = gnielinski_denominator(Pr, f);
    return dict({{"Nu", div(N, D)}});
  });
}

// |Nu × denominator − numerator| / numerator
PyResult<PyValue> gnielinski_nusselt_check(const PyValue& inputs, const PyValue& out) {
  return guarded([&] {
    PyValue f = item(inputs, "f");
    PyValue Re = item(inputs, "Re");
    PyValue Pr = item(inputs, "Pr");
    // The numerator is computed twice, once for the difference and once as the scale. It is
    // positive for any inputs the body accepted, so the division is defined.
    PyValue D = gnielinski_denominator(Pr, f);
    PyValue L = mul(item(out, "Nu"), D);
    PyValue d = abs(sub(L, gnielinski_numerator(Re, Pr, f)));
    return div(d, gnielinski_numerator(Re, Pr, f));
  });
}

PyResult<PyValue> churchill_chu_vertical_plate(PyValue Ra, PyValue Pr) {
  return guarded([&] {
    bool valid = lt(I(0), Ra) && le(Ra, F(1e13)) && lt(I(0), Pr);
    if (!valid) refuse("Churchill-Chu holds for 0 < Ra <= 1e13 and Pr > 0");
    PyValue x = churchill_chu_root(Ra, Pr);
    return dict({{"Nu", mul(x, x)}});
  });
}

// sqrt(Nu) against the bracket of the correlation.
PyResult<PyValue> churchill_chu_vertical_plate_check(const PyValue& inputs, const PyValue& out) {
  return guarded([&] {
    PyValue Ra = item(inputs, "Ra");
    PyValue x = churchill_chu_root(Ra, item(inputs, "Pr"));
    // A zero or negative Nu has no real square root. Returning infinity makes it a failed check
    // rather than an error.
    if (!lt(I(0), item(out, "Nu"))) return F(std::numeric_limits<double>::infinity());
    PyValue root = math(vo::MathFunction::Sqrt, item(out, "Nu"));
    return div(abs(sub(root, x)), x);
  });
}

PyResult<PyValue> churchill_bernstein_cylinder(PyValue Re, PyValue Pr) {
  return guarded([&] {
    // Re > 0 and Pr > 0 keep the fractional powers real. The refusal message names only the bound
    // on the product.
    bool valid = lt(I(0), Re) && lt(I(0), Pr) && le(F(0.2), mul(Re, Pr));
    if (!valid) refuse("Churchill-Bernstein holds for Re * Pr >= 0.2");
    return dict({{"Nu", add(F(0.3), churchill_bernstein_term(Re, Pr))}});
  });
}

// |(Nu − 0.3) − term| / (0.3 + term)
PyResult<PyValue> churchill_bernstein_cylinder_check(const PyValue& inputs, const PyValue& out) {
  return guarded([&] {
    PyValue Re = item(inputs, "Re");
    PyValue term = churchill_bernstein_term(Re, item(inputs, "Pr"));
    // The scale 0.3 + term is the recomputed Nu, which is above 0.3 for positive Re and Pr, so it
    // is never zero.
    PyValue d = abs(sub(sub(item(out, "Nu"), F(0.3)), term));
    return div(d, add(F(0.3), term));
  });
}

}  // namespace tf
