// The content of the thermofluids pack document: the counts and fixed values
// the model is built to have, read through the engine's loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pack_fixture.hpp"

namespace {

using tf_test::document;
using tf_test::pack;

std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(PackContent, LoadsWithTopLevelValues) {
  const vo::Pack* p = pack();
  ASSERT_NE(p, nullptr) << vo::load_pack(tf_test::pack_text()).error();
  EXPECT_EQ(p->model, "thermofluids");
  EXPECT_EQ(p->distribution, "thermofluids-velmor");
  EXPECT_EQ(p->version, "1.0.3");
  std::vector<std::string> keys;
  for (const auto& [k, v] : document().members()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"distribution", "forms", "kinds", "labels", "model", "procedures",
                                             "relations", "skipped", "terms", "version"}));
  ASSERT_TRUE(document().find("skipped")->is_array());
  EXPECT_EQ(document().find("skipped")->size(), 0u);
}

TEST(PackContent, CapabilitiesKindsLabelsAndWordLists) {
  const vo::Pack* p = pack();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->relations.size(), 86u);
  EXPECT_EQ(p->procedures.size(), 13u);
  std::set<std::string> keys;
  for (const auto& r : p->relations) keys.insert(r.key);
  for (const auto& pr : p->procedures) keys.insert(pr.key);
  EXPECT_EQ(keys.size(), 99u);
  EXPECT_EQ(p->kinds.size(), 93u);

  // The word lists the reader reads; how many labels and phrases they hold
  // is the data's, not a property to hold fixed.
  std::vector<std::string> lists;
  for (const auto& [name, value] : p->terms.root().members()) lists.emplace_back(name);
  EXPECT_EQ(lists, (std::vector<std::string>{"context", "implied", "kind_tags", "refine", "role_default_tags", "sign",
                                             "unsupported"}));

  const vo::Kind* t = p->find_kind("temperature");
  const vo::Kind* dt = p->find_kind("temperature_difference");
  ASSERT_TRUE(t && dt);
  EXPECT_TRUE(t->dim == dt->dim);
  EXPECT_EQ(t->unit, "K");
  EXPECT_EQ(dt->unit, "K");
  EXPECT_FALSE(t->difference);
  EXPECT_TRUE(dt->difference);
  std::size_t differences = 0;
  for (const auto& [name, k] : p->kinds) differences += k.difference ? 1 : 0;
  EXPECT_EQ(differences, 1u);

  for (const char* phrase : {"air fuel ratio", "air-fuel ratio", "air-to-fuel ratio"}) {
    auto it = p->labels.find(phrase);
    ASSERT_NE(it, p->labels.end()) << phrase;
    EXPECT_EQ(it->second.kind, "air_fuel_ratio");
    EXPECT_EQ(it->second.role, "plain");
  }
}

TEST(PackContent, ProceduresAreNativeDeclarations) {
  const vo::Pack* p = pack();
  ASSERT_NE(p, nullptr);
  const std::vector<std::pair<std::string, std::string>> want = {
      {"churchill_bernstein_cylinder", "Nu"}, {"churchill_chu_vertical_plate", "Nu"},
      {"colebrook_friction_factor", "f"},     {"dew_point_temperature", "T_dew"},
      {"equivalence_ratio", "phi"},           {"gnielinski_nusselt", "Nu"},
      {"humidity_ratio_from_relative_humidity", "W"}, {"hx_effectiveness_ntu", "Q"},
      {"lmtd", "lmtd"},                       {"pin_fin_efficiency", "efficiency"},
      {"saturation_vapour_pressure", "p_sat"}, {"stoichiometric_air_fuel_ratio", "afr_stoich"},
      {"wet_bulb_temperature", "T_wb"}};
  ASSERT_EQ(p->procedures.size(), want.size());
  std::size_t outputs = 0;
  for (std::size_t i = 0; i < want.size(); ++i) {
    const vo::Procedure& pr = p->procedures[i];
    EXPECT_EQ(pr.key, want[i].first);
    EXPECT_EQ(pr.primary, want[i].second);
    ASSERT_FALSE(pr.outputs.empty());
    EXPECT_EQ(pr.outputs[0].symbol, pr.primary);
    EXPECT_TRUE(pr.native);
    EXPECT_TRUE(pr.conditions.empty() && pr.equations.empty() && pr.keywords.empty()) << pr.key;
    ASSERT_FALSE(pr.questions.empty()) << pr.key;
    EXPECT_EQ(pr.templates, std::vector<std::string>{pr.questions[0]}) << pr.key;
    for (const auto& o : pr.outputs) EXPECT_FALSE(o.expr.has_value()) << pr.key;
    outputs += pr.outputs.size();
  }
  EXPECT_EQ(outputs, 27u);
  const vo::Procedure* fuel = vo::find_capability(p->procedures, "equivalence_ratio");
  ASSERT_TRUE(fuel);
  EXPECT_EQ(fuel->inputs[0].type, "choice");
  EXPECT_EQ(fuel->inputs[0].choices,
            (std::vector<std::string>{"methane", "ethane", "propane", "ethylene", "acetylene", "hydrogen"}));
}

TEST(PackContent, RelationSymbolsSignsAndDefaults) {
  const vo::Pack* p = pack();
  ASSERT_NE(p, nullptr);
  std::size_t symbols = 0, any_sign = 0, positive = 0;
  std::set<std::string> kinds_used;
  std::vector<std::string> any, fraction, supersonic, percent;
  std::map<std::string, std::size_t> default_count;
  for (const auto& r : p->relations) {
    EXPECT_GE(r.symbols.size(), 2u) << r.key;
    EXPECT_LE(r.symbols.size(), 9u) << r.key;
    for (const auto& s : r.symbols) {
      ++symbols;
      kinds_used.insert(s.kind);
      EXPECT_NE(p->find_kind(s.kind), nullptr) << r.key << "/" << s.name;
      if (s.sign == "any") {
        ++any_sign;
        any.push_back(r.key + "/" + s.name);
      } else {
        EXPECT_EQ(s.sign, "positive") << r.key << "/" << s.name;
        ++positive;
      }
      // The limits beside the sign: at most 1, or above 1 with the reason.
      const vo::SymbolRange& range = s.range;
      if (range.upper) {
        EXPECT_FALSE(range.lower) << r.key << "/" << s.name;
        EXPECT_EQ(range.upper->value, 1.0);
        EXPECT_EQ(range.upper->text, "1");
        EXPECT_FALSE(range.upper->exclusive);
        EXPECT_EQ(range.reason, "");
        fraction.push_back(r.key + "/" + s.name);
      } else if (range.lower) {
        EXPECT_EQ(range.lower->value, 1.0);
        EXPECT_TRUE(range.lower->exclusive);
        EXPECT_EQ(range.reason, "the relation holds only for supersonic flow");
        supersonic.push_back(r.key + "/" + s.name);
      }
      if (s.percent) percent.push_back(r.key + "/" + s.name);
      if (s.default_value) {
        EXPECT_TRUE(s.desc.empty()) << r.key << "/" << s.name;
        ++default_count[s.name + " " + s.default_value->unit + " " + *s.default_value->assumption];
      } else {
        EXPECT_FALSE(s.desc.empty()) << r.key << "/" << s.name;
      }
    }
  }
  EXPECT_EQ(symbols, 364u);
  EXPECT_EQ(positive, 348u);
  EXPECT_EQ(any_sign, 16u);
  // Fractions of a whole by definition: efficiencies, emissivities, the
  // effectiveness and Cmin/Cmax (a coefficient of performance is none).
  EXPECT_EQ(sorted(fraction),
            sorted({"pump_shaft_power/eta", "radiation_net_exchange/eps", "radiation_parallel_plates/e1",
                    "radiation_parallel_plates/e2", "radiation_heat_transfer_coefficient/eps",
                    "effectiveness_parallel_flow/eps", "effectiveness_parallel_flow/Cr",
                    "effectiveness_phase_change/eps", "heat_rate_effectiveness/eps", "carnot_efficiency/eta",
                    "otto_efficiency_air/eta", "diesel_efficiency_air/eta", "brayton_efficiency_air/eta",
                    "compressor_outlet_temperature_air/eta"}));
  // All of them but Cmin/Cmax, a ratio of two rates, are percentages of a whole.
  std::vector<std::string> percentages = fraction;
  percentages.erase(std::find(percentages.begin(), percentages.end(), "effectiveness_parallel_flow/Cr"));
  EXPECT_EQ(sorted(percent), sorted(percentages));
  // A normal shock stands only in supersonic flow.
  EXPECT_EQ(sorted(supersonic), sorted({"normal_shock_mach_air/M1", "normal_shock_pressure_air/M1"}));
  EXPECT_EQ(kinds_used.size(), 62u);
  EXPECT_EQ(sorted(any),
            sorted({"bernoulli_horizontal/P1", "bernoulli_horizontal/P2", "plane_wall_conduction/q",
                    "cylinder_conduction/q", "sphere_conduction/q", "overall_heat_rate/q", "newton_cooling/q",
                    "radiation_net_exchange/q", "infinite_fin_heat_rate/q", "heat_rate_effectiveness/Q",
                    "sensible_heat_rate/Q", "radiation_parallel_plates/qf", "isothermal_work_ideal_gas/W",
                    "entropy_change_ideal_gas/ds", "entropy_change_incompressible/dS", "moist_air_enthalpy/h"}));
  const std::map<std::string, std::size_t> want = {
      {"g m/s^2 standard gravity g = 9.80665 m/s^2 near Earth's surface", 12},
      {"sigma W/(m^2*K^4) the Stefan-Boltzmann constant 5.670374419e-8 W/(m^2*K^4)", 4},
      {"b m*K Wien's displacement constant b = 2.897771955e-3 m*K", 1},
      {"R J/(mol*K) the molar gas constant R = 8.314462618 J/(mol*K)", 2},
      {"T0 K enthalpy reference state 0 °C", 1},
      {"cpa J/(kg*K) specific heat of dry air 1.006 kJ/(kg*K) (ASHRAE)", 1},
      {"cpv J/(kg*K) specific heat of water vapour 1.86 kJ/(kg*K) (ASHRAE)", 1},
      {"hg J/kg enthalpy of saturated water vapour at 0 °C, 2501 kJ/kg (ASHRAE)", 1},
      {"Ra J/(kg*K) gas constant of dry air 287.042 J/(kg*K) (ASHRAE)", 1}};
  EXPECT_EQ(default_count, want);

  // Default values, and the one default that a situation tag switches off.
  const std::map<std::string, double> values = {{"g", 9.80665},   {"sigma", 5.670374419e-08},
                                                {"b", 0.002897771955185172}, {"R", 8.314462618},
                                                {"T0", 273.15},   {"cpa", 1006},
                                                {"cpv", 1860},    {"hg", 2501000},
                                                {"Ra", 287.042}};
  for (const auto& r : p->relations) {
    for (const auto& s : r.symbols) {
      if (!s.default_value) continue;
      EXPECT_EQ(s.default_value->value, values.at(s.name)) << r.key << "/" << s.name;
      const std::vector<std::string> unless =
          s.name == "g" ? std::vector<std::string>{"non_earth"} : std::vector<std::string>{};
      EXPECT_EQ(s.default_value->unless, unless) << r.key << "/" << s.name;
    }
  }
}

TEST(PackContent, RelationFamiliesAndConsistency) {
  const vo::Pack* p = pack();
  ASSERT_NE(p, nullptr);
  std::map<std::string, std::size_t> families;
  for (const auto& r : p->relations) {
    ++families[r.family];
    EXPECT_TRUE(r.dimensions_consistent) << r.key;
    EXPECT_EQ(r.residual_terms.size(), r.residual_bounded.size()) << r.key;
    ASSERT_FALSE(r.symbols.empty());
    EXPECT_EQ(r.forms.size(), r.symbols.size()) << r.key;
    for (const auto& s : r.symbols) EXPECT_TRUE(r.forms.count(s.name)) << r.key << "/" << s.name;
  }
  const std::map<std::string, std::size_t> want = {
      {"pipe_flow", 11},          {"conduction", 8},          {"convection", 7},
      {"gas_processes", 7},       {"compressible_flow", 6},   {"thermodynamic_cycles", 6},
      {"radiation", 5},           {"heat_exchangers", 5},     {"fluid_statics", 4},
      {"fluid_dynamics", 4},      {"external_flow", 4},       {"boundary_layers", 4},
      {"transient_conduction", 4}, {"psychrometrics", 3},     {"pumps", 2},
      {"natural_convection", 2},  {"aerodynamics", 1},        {"open_channel", 1},
      {"fins", 1},                {"combustion", 1}};
  EXPECT_EQ(families, want);

  const vo::Relation* gas = vo::find_capability(p->relations, "ideal_gas_law");
  ASSERT_TRUE(gas);
  EXPECT_EQ(gas->lhs, "P*V");
  EXPECT_EQ(gas->symbols.front().name, "P");
  for (const char* s : {"P", "V", "n", "R", "T"}) EXPECT_FALSE(gas->forms.at(s).empty()) << s;
}

TEST(PackContent, StoredFormsAndBranches) {
  const vo::Pack* p = pack();
  ASSERT_NE(p, nullptr);
  std::map<std::size_t, std::size_t> by_count;
  std::size_t forms = 0;
  std::vector<std::string> none, two, three, with_alt;
  std::map<std::string, std::size_t> with_variants;
  for (const auto& r : p->relations) {
    for (const auto& s : r.symbols) {
      const auto& list = r.forms.at(s.name);
      ++by_count[list.size()];
      forms += list.size();
      const std::string id = r.key + "/" + s.name;
      if (list.empty()) none.push_back(id);
      if (list.size() == 2) two.push_back(id);
      if (list.size() == 3) three.push_back(id);
      for (const auto& f : list) {
        EXPECT_EQ(f.terms.size(), f.bounded_terms.size()) << id;
        EXPECT_FALSE(f.terms.empty()) << id;
        if (f.alt) with_alt.push_back(id);
        if (!f.variants.empty()) ++with_variants[r.key];
      }
    }
  }
  EXPECT_EQ(forms, 387u);
  EXPECT_EQ(by_count, (std::map<std::size_t, std::size_t>{{0, 1}, {1, 342}, {2, 18}, {3, 3}}));
  EXPECT_EQ(sorted(none), sorted({"diesel_efficiency_air/rc"}));
  EXPECT_EQ(sorted(two),
            sorted({"swamee_jain_friction_factor/D", "swamee_jain_friction_factor/Re",
                    "swamee_jain_friction_factor/eps", "haaland_friction_factor/D", "haaland_friction_factor/Re",
                    "haaland_friction_factor/eps", "stokes_terminal_velocity/D", "stagnation_temperature_mach/M",
                    "normal_shock_mach_air/M1", "radiation_net_exchange/Ts", "radiation_net_exchange/Tsur",
                    "radiation_parallel_plates/T1", "radiation_parallel_plates/T2", "otto_efficiency_air/r",
                    "diesel_efficiency_air/r", "brayton_efficiency_air/rp", "compressor_outlet_temperature_air/P1",
                    "compressor_outlet_temperature_air/P2"}));
  EXPECT_EQ(sorted(three), sorted({"grashof_number/L", "radiation_heat_transfer_coefficient/Ts",
                                   "radiation_heat_transfer_coefficient/Tsur"}));
  EXPECT_EQ(sorted(with_alt),
            sorted({"lumped_capacitance_temperature/T", "lumped_capacitance_temperature/Ti",
                    "lumped_capacitance_temperature/Tinf", "effectiveness_parallel_flow/Cr",
                    "effectiveness_parallel_flow/eps", "effectiveness_phase_change/eps"}));
  EXPECT_EQ(with_variants, (std::map<std::string, std::size_t>{{"cylinder_conduction", 7},
                                                                {"entropy_change_ideal_gas", 7},
                                                                {"radiation_heat_transfer_coefficient", 6},
                                                                {"isothermal_work_ideal_gas", 6},
                                                                {"stagnation_pressure_air", 1},
                                                                {"entropy_change_incompressible", 5},
                                                                {"lumped_capacitance_temperature", 3},
                                                                {"effectiveness_parallel_flow", 3},
                                                                {"grashof_number", 2},
                                                                {"effectiveness_phase_change", 2}}));
}

TEST(PackContent, DocumentedQuestionsAndExamples) {
  const vo::Pack* p = pack();
  ASSERT_NE(p, nullptr);
  const vo::Json questions = p->forms.root().to_json();
  ASSERT_EQ(questions.size(), 207u);
  std::map<std::string, std::size_t> outcomes;
  std::size_t keyed = 0, targeted = 0, relation_values = 0;
  for (const vo::Json& f : questions.items()) {
    ++outcomes[vo::json_string(f, "outcome")];
    if (f.find("key")) ++keyed;
    if (f.find("target")) ++targeted;
    if (f.find("target")) relation_values += f.find("inputs")->size();
    if (vo::json_string(f, "outcome") == "SOLVED") {
      EXPECT_TRUE(f.find("key") && f.find("inputs") && f.find("checks")) << vo::json_string(f, "q");
    } else {
      EXPECT_FALSE(f.find("key") || f.find("inputs") || f.find("checks")) << vo::json_string(f, "q");
    }
  }
  EXPECT_EQ(outcomes, (std::map<std::string, std::size_t>{{"SOLVED", 188},
                                                          {"INVALID_INPUT", 9},
                                                          {"NEEDS_INPUT", 8},
                                                          {"UNRECOGNIZED_FORMAT", 1},
                                                          {"OUT_OF_SCOPE", 1}}));
  EXPECT_EQ(keyed, 188u);
  EXPECT_EQ(targeted, 172u);
  EXPECT_EQ(relation_values, 508u);

  // The procedures' 35 questions come first, in key order and each
  // procedure's own order; then two per relation, equal to its examples.
  std::size_t i = 0;
  for (const auto& pr : p->procedures) {
    for (const auto& q : pr.questions) {
      ASSERT_LT(i, questions.size());
      EXPECT_EQ(vo::json_string(questions.items()[i], "q"), q);
      ++i;
    }
  }
  EXPECT_EQ(i, 35u);
  for (const auto& r : p->relations) {
    ASSERT_EQ(r.examples.size(), 2u) << r.key;
    for (const auto& example : r.examples) {
      ASSERT_LT(i, questions.size());
      const vo::Json& f = questions.items()[i++];
      EXPECT_EQ(vo::json_string(f, "q"), example);
      EXPECT_EQ(vo::json_string(f, "key"), r.key);
      const std::string target = vo::json_string(f, "target");
      const bool odd = (r.key == "dynamic_pressure" && target == "v") || r.key == "ideal_gas_law";
      if (!odd) {
        EXPECT_EQ(target, r.lhs) << example;
      }
      std::vector<std::string> want, got;
      for (const auto& s : r.symbols)
        if (!s.default_value && s.name != target) want.push_back(s.name);
      for (const auto& [name, v] : f.find("inputs")->members()) {
        got.push_back(name);
        EXPECT_EQ(vo::json_string(v, "source"), "given");
        EXPECT_EQ(vo::json_string(v, "unit"), p->find_kind(r.find_symbol(name)->kind)->unit);
      }
      EXPECT_EQ(sorted(got), sorted(want)) << example;
    }
  }
  EXPECT_EQ(i, 207u);

  // The wordings the reader must tell apart.
  std::map<std::string, std::string> outcome_of;
  for (const vo::Json& f : questions.items()) outcome_of[vo::json_string(f, "q")] = vo::json_string(f, "outcome");
  EXPECT_EQ(outcome_of["Equivalence ratio of propane: afr = 0"], "INVALID_INPUT");
  EXPECT_EQ(outcome_of["Equivalence ratio of methane"], "NEEDS_INPUT");
  EXPECT_EQ(outcome_of["What is the stoichiometric air-fuel ratio of methane at 300 K?"], "OUT_OF_SCOPE");
  EXPECT_EQ(outcome_of["Saturation vapour pressure of water at 25 °C and 50 kPa"], "UNRECOGNIZED_FORMAT");
  EXPECT_EQ(outcome_of["Dew point temperature: T = 25 °C, RH = 60"], "INVALID_INPUT");
}

}  // namespace
