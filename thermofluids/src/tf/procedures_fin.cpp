// Efficiency of a cylindrical pin fin with an insulated tip:
// eta = tanh(mL)/(mL) with m = sqrt(4h/(kD)).
#include "tf/procedures.hpp"
#include "tf/procedures_calc.hpp"

namespace tf {

using namespace calc;

PyResult<PyValue> pin_fin_efficiency(PyValue h, PyValue k, PyValue D, PyValue L) {
  return guarded([&] {
    if (le(smallest({h, k, D, L}), I(0))) refuse("h, k, D and L must be positive");
    PyValue m = math(vo::MathFunction::Sqrt, div(mul(I(4), h), mul(k, D)));
    PyValue mL = mul(m, L);
    PyValue efficiency = div(math(vo::MathFunction::Tanh, mL), mL);
    return dict({{"efficiency", efficiency}, {"mL", mL}});
  });
}

// Rebuilds mL from the inputs and tests both outputs against it.
PyResult<PyValue> pin_fin_efficiency_check(const PyValue& inputs, const PyValue& out) {
  return guarded([&] {
    PyValue four_h = mul(I(4), item(inputs, "h"));
    PyValue k = item(inputs, "k");
    PyValue kD = mul(k, item(inputs, "D"));
    PyValue m_ref = math(vo::MathFunction::Sqrt, div(four_h, kD));
    PyValue mL_ref = mul(m_ref, item(inputs, "L"));
    PyValue product = mul(item(out, "efficiency"), mL_ref);
    PyValue gap = abs(sub(product, math(vo::MathFunction::Tanh, mL_ref)));
    PyValue r1 = div(gap, math(vo::MathFunction::Tanh, mL_ref));
    PyValue r2 = div(abs(sub(item(out, "mL"), mL_ref)), mL_ref);
    return add(r1, r2);
  });
}

}  // namespace tf
