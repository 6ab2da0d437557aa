// Combustion of gaseous fuels in air (O2 + 3.76 N2): the stoichiometric
// air-fuel ratio from an atom balance, and the equivalence ratio of a
// mixture. The fuel and atomic-weight tables are runtime values, so each
// thread builds its own on first use and keeps it until it ends.
#include "tf/procedures.hpp"
#include "tf/procedures_calc.hpp"

namespace tf {

using namespace calc;

namespace {

PyValue build_fuels() {
  struct Fuel {
    const char* name;
    const char* formula;
    std::int64_t x, y;
  };
  static constexpr Fuel kFuels[] = {
      {"methane", "CH4", 1, 4},  {"ethane", "C2H6", 2, 6},    {"propane", "C3H8", 3, 8},
      {"ethylene", "C2H4", 2, 4}, {"acetylene", "C2H2", 2, 2}, {"hydrogen", "H2", 0, 2},
  };
  vo::PyPairs pairs;
  for (const Fuel& f : kFuels) pairs.emplace_back(S(f.name), vo::tuple_new({S(f.formula), I(f.x), I(f.y)}));
  return vo::dict_new(std::move(pairs));
}

PyValue build_atomic_weights() {
  return dict({{"H", F(1.008)}, {"C", F(12.011)}, {"O", F(15.999)}, {"N", F(14.007)}});
}

// x × C + y × H
PyValue fuel_mass(const PyValue& x, const PyValue& y) {
  PyValue weights = ATOMIC_WEIGHTS();
  PyValue carbon = mul(x, item(weights, "C"));
  return add(carbon, mul(y, item(weights, "H")));
}

}  // namespace

PyValue FUELS() {
  thread_local const PyValue table = build_fuels();
  return table;
}

PyValue ATOMIC_WEIGHTS() {
  thread_local const PyValue table = build_atomic_weights();
  return table;
}

PyValue AIR_MASS_PER_MOL_O2() {
  // 2 × 15.999 + 3.76 × 2 × 14.007, stored as the constant it rounds to.
  thread_local const PyValue value = F(137.33064);
  return value;
}

PyResult<PyValue> stoichiometric_air_fuel_ratio(PyValue fuel) {
  return guarded([&] {
    PyValue entry = item(FUELS(), fuel);
    PyValue x = item(entry, std::int64_t{1});
    PyValue y = item(entry, std::int64_t{2});
    PyValue o2_moles = add(x, div(y, I(4)));
    PyValue air_mass = mul(o2_moles, AIR_MASS_PER_MOL_O2());
    PyValue afr_stoich = div(air_mass, fuel_mass(x, y));
    PyValue air_moles = mul(F(4.76), o2_moles);
    return dict({{"afr_stoich", afr_stoich}, {"o2_moles", o2_moles}, {"air_moles", air_moles}});
  });
}

PyResult<PyValue> equivalence_ratio(PyValue fuel, PyValue afr) {
  return guarded([&] {
    if (!lt(I(0), afr)) refuse("the air-fuel ratio must be positive");
    PyValue afr_s = item(take(stoichiometric_air_fuel_ratio(std::move(fuel))), "afr_stoich");
    PyValue phi = div(afr_s, afr);
    PyValue excess_air = sub(div(afr, afr_s), I(1));
    return dict({{"phi", phi}, {"afr_stoich", afr_s}, {"excess_air", excess_air}});
  });
}

// Oxygen balance, air composition and the mass ratio, each relative.
PyResult<PyValue> stoichiometric_air_fuel_ratio_check(const PyValue& inputs, const PyValue& out) {
  return guarded([&] {
    PyValue entry = item(FUELS(), item(inputs, "fuel"));
    PyValue x = item(entry, std::int64_t{1});
    PyValue y = item(entry, std::int64_t{2});
    PyValue o2 = item(out, "o2_moles");
    PyValue air = item(out, "air_moles");
    PyValue afr = item(out, "afr_stoich");

    PyValue twice_o2 = mul(I(2), o2);
    PyValue twice_x = mul(I(2), x);
    PyValue atoms = add(twice_x, div(y, I(2)));
    PyValue oxygen_gap = abs(sub(twice_o2, atoms));
    PyValue t1 = div(oxygen_gap, mul(I(2), o2));

    PyValue air_gap = abs(sub(air, mul(F(4.76), o2)));
    PyValue t2 = div(air_gap, item(out, "air_moles"));

    PyValue mass = fuel_mass(x, y);
    PyValue lhs = mul(afr, mass);
    PyValue mass_gap = abs(sub(lhs, mul(o2, AIR_MASS_PER_MOL_O2())));
    PyValue t3 = div(mass_gap, mul(o2, AIR_MASS_PER_MOL_O2()));
    return add(add(t1, t2), t3);
  });
}

// phi, the stoichiometric ratio and the excess air against a fresh atom balance.
PyResult<PyValue> equivalence_ratio_check(const PyValue& inputs, const PyValue& out) {
  return guarded([&] {
    PyValue afr_s = item(take(stoichiometric_air_fuel_ratio(item(inputs, "fuel"))), "afr_stoich");
    PyValue phi = item(out, "phi");
    PyValue phi_afr = mul(phi, item(inputs, "afr"));
    PyValue t1 = div(abs(sub(phi_afr, afr_s)), afr_s);
    PyValue t2 = div(abs(sub(item(out, "afr_stoich"), afr_s)), afr_s);
    PyValue rebuilt = mul(add(item(out, "excess_air"), I(1)), afr_s);
    PyValue afr = item(inputs, "afr");
    PyValue t3 = div(abs(sub(rebuilt, afr)), item(inputs, "afr"));
    return add(add(t1, t2), t3);
  });
}

}  // namespace tf
