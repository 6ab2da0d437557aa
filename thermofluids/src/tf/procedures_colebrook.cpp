// Darcy friction factor of turbulent rough-pipe flow from the Colebrook
// equation 1/sqrt(f) = -2 log10(eD/3.7 + 2.51/(Re sqrt(f))), solved by Newton
// iteration on x = 1/sqrt(f) from the Swamee-Jain estimate.
#include <limits>

#include "tf/procedures.hpp"
#include "tf/procedures_calc.hpp"

namespace tf {

using namespace calc;

namespace {
constexpr int kMaxNewtonSteps = 100;
}

PyResult<PyValue> colebrook_friction_factor(PyValue Re, PyValue eD) {
  return guarded([&] {
    // The finiteness test comes first, so an infinite or NaN Re gets the Re sentence.
    if (!(truthy(math(vo::MathFunction::IsFinite, Re)) && le(I(4000), Re)))
      refuse("the Colebrook equation is for turbulent flow: Re must be at least 4000");
    if (!(le(I(0), eD) && le(eD, F(0.05)))) refuse("relative roughness eD must lie between 0 and 0.05");

    // Swamee-Jain start.
    PyValue s = div(eD, F(3.7));
    s = add(s, div(F(5.74), pow(Re, F(0.9))));
    PyValue f0 = div(F(0.25), pow(math(vo::MathFunction::Log10, s), I(2)));
    PyValue x = div(I(1), math(vo::MathFunction::Sqrt, f0));

    // Newton steps on g(x) = x + 2 log10(a + b x); a non-converged x is left
    // for the re-check to judge.
    for (int step = 0; step < kMaxNewtonSteps; ++step) {
      PyValue a = div(eD, F(3.7));
      PyValue b = div(F(2.51), Re);
      PyValue g = add(x, mul(I(2), math(vo::MathFunction::Log10, add(a, mul(b, x)))));
      PyValue two_b = mul(I(2), b);
      PyValue inner = add(a, mul(b, x));
      PyValue dg = add(I(1), div(two_b, mul(inner, math(vo::MathFunction::Log, I(10)))));
      PyValue dx = div(g, dg);
      x = sub(x, dx);
      if (le(abs(dx), mul(F(1e-15), abs(x)))) break;
    }
    return dict({{"f", div(I(1), mul(x, x))}});
  });
}

PyResult<PyValue> colebrook_friction_factor_check(const PyValue& inputs, const PyValue& out) {
  return guarded([&] {
    PyValue f = item(out, "f");
    if (!f.is(PyValue::Float) || !lt(I(0), f)) return F(std::numeric_limits<double>::infinity());
    PyValue x = div(I(1), math(vo::MathFunction::Sqrt, f));
    PyValue t1 = div(item(inputs, "eD"), F(3.7));
    PyValue Re = item(inputs, "Re");
    PyValue t2 = div(F(2.51), mul(Re, math(vo::MathFunction::Sqrt, f)));
    return div(abs(add(x, mul(I(2), math(vo::MathFunction::Log10, add(t1, t2))))), x);
  });
}

}  // namespace tf
