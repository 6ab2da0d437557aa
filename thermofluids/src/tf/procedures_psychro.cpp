// The relations under every psychrometric result as runtime functions: the
// saturation pressure of water, the relative-humidity test and the
// psychrometric equation. Float inputs are computed on plain doubles, other
// number kinds with the runtime's values (procedures_psychro_math.hpp).
#include "tf/procedures_psychro_math.hpp"

#include "tf/procedures.hpp"
#include "tf/procedures_calc.hpp"

namespace tf {

using namespace calc;

PyResult<PyValue> p_ws(const PyValue& T) {
  return guarded([&] { return on_numbers([](auto& a, const auto& t) { return psychro::p_ws(a, t); }, T); });
}

PyResult<PyValue> saturation_vapour_pressure_check(const PyValue& inputs, const PyValue& out) {
  return guarded([&] {
    const PyValue p_sat = item(out, "p_sat");
    const PyValue T = item(inputs, "T");
    return on_numbers([](auto& a, const auto& t, const auto& p) { return psychro::saturation_check(a, t, p); }, T,
                      p_sat);
  });
}

PyResult<PyValue> check_rh(const PyValue& RH) {
  return guarded([&] {
    Boxed a;
    psychro::check_rh(a, RH);
    return PyValue::none();
  });
}

PyResult<PyValue> psychro_w(const PyValue& T, const PyValue& T_wb, const PyValue& P) {
  return guarded([&] {
    return on_numbers([](auto& a, const auto& t, const auto& t_wb, const auto& p) { return psychro::psychro_w(a, t, t_wb, p); },
                      T, T_wb, P);
  });
}

}  // namespace tf
