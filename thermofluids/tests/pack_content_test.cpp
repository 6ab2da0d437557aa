// The content of the thermofluids pack document: the fixed values and the
// properties the model is built to have, read through the engine's loader.
// How many entries a table holds is the data's, not a property to hold
// fixed: these tests name entries and rules, not their number.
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

// Returns a sorted copy, so lists gathered in pack order can be compared with expected lists
// written in any order; the argument is taken by value, so the caller's vector is left as it was.
std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Checks the loaded pack's top-level strings, then the raw document: it must have exactly these
// ten members, with "skipped" present as an empty array.
TEST(PackContent, LoadsWithTopLevelValues) {
  const vo::Pack* p = pack();
  // pack() gives null when loading fails, so the message loads the text again only to show the
  // loader's error.
  ASSERT_NE(p, nullptr) << vo::load_pack(tf_test::pack_text()).error();
  EXPECT_EQ(p->model, "thermofluids");
  EXPECT_EQ(p->distribution, "thermofluids-velmor");
  EXPECT_EQ(p->version, "1.0.3");
  std::vector<std::string> keys;
  // The expected list is in alphabetical order, so this passes only if members() yields the keys
  // in that same order.
  for (const auto& [k, v] : document().members()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"distribution", "forms", "kinds", "labels", "model", "procedures",
                                             "relations", "skipped", "terms", "version"}));
  ASSERT_TRUE(document().find("skipped")->is_array());
  EXPECT_EQ(document().find("skipped")->size(), 0u);
}

// Relation keys and procedure keys are gathered into one set, so a key may not repeat within
// either list or across the two.
TEST(PackContent, CapabilitiesKindsLabelsAndWordLists) {
  const vo::Pack* p = pack();
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->relations.empty());
  EXPECT_FALSE(p->procedures.empty());
  // No two capabilities share a key.
  std::set<std::string> keys;
  for (const auto& r : p->relations) keys.insert(r.key);
  for (const auto& pr : p->procedures) keys.insert(pr.key);
  // A repeated key collapses in the set, so the set comes out smaller than the combined count. For
  // instance, 40 relations and 13 procedures need 53 distinct keys.
  EXPECT_EQ(keys.size(), p->relations.size() + p->procedures.size());

  // The word lists the reader reads.
  std::vector<std::string> lists;
  // The names are compared as a vector, so both their number and their order are fixed.
  for (const auto& [name, value] : p->terms.root().members()) lists.emplace_back(name);
  EXPECT_EQ(lists, (std::vector<std::string>{"context", "implied", "kind_tags", "refine", "role_default_tags", "sign",
                                             "unsupported"}));

  // Temperature and temperature difference share a dimension and the unit K; only the difference
  // flag tells them apart.
  const vo::Kind* t = p->find_kind("temperature");
  const vo::Kind* dt = p->find_kind("temperature_difference");
  ASSERT_TRUE(t && dt);
  EXPECT_TRUE(t->dim == dt->dim);
  EXPECT_EQ(t->unit, "K");
  EXPECT_EQ(dt->unit, "K");
  EXPECT_FALSE(t->difference);
  EXPECT_TRUE(dt->difference);
  // The one kind that is a difference.
  std::vector<std::string> differences;
  // Every kind flagged as a difference is collected, so adding a second one fails the check below.
  for (const auto& [name, k] : p->kinds)
    if (k.difference) differences.push_back(name);
  EXPECT_EQ(differences, std::vector<std::string>{"temperature_difference"});

  // Each spelling is a separate label key, so the spaced, hyphenated and "to" forms must each map
  // to the plain role of air_fuel_ratio.
  for (const char* phrase : {"air fuel ratio", "air-fuel ratio", "air-to-fuel ratio"}) {
    auto it = p->labels.find(phrase);
    ASSERT_NE(it, p->labels.end()) << phrase;
    EXPECT_EQ(it->second.kind, "air_fuel_ratio");
    EXPECT_EQ(it->second.role, "plain");
  }
}

// Procedures are checked in their stored order, which here is alphabetical by key, against the
// expected key and primary output symbol of each.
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
  // The size is asserted first, so indexing both want[i] and procedures[i] below stays in range.
  ASSERT_EQ(p->procedures.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    const vo::Procedure& pr = p->procedures[i];
    EXPECT_EQ(pr.key, want[i].first);
    EXPECT_EQ(pr.primary, want[i].second);
    ASSERT_FALSE(pr.outputs.empty());
    // The primary symbol must be the first declared output.
    EXPECT_EQ(pr.outputs[0].symbol, pr.primary);
    EXPECT_TRUE(pr.native);
    // A native procedure declares no conditions, equations or keywords of its own, and none of its
    // outputs carries an expression.
    EXPECT_TRUE(pr.conditions.empty() && pr.equations.empty() && pr.keywords.empty()) << pr.key;
    ASSERT_FALSE(pr.questions.empty()) << pr.key;
    // The templates must be exactly one entry, equal to the procedure's first documented question.
    EXPECT_EQ(pr.templates, std::vector<std::string>{pr.questions[0]}) << pr.key;
    for (const auto& o : pr.outputs) EXPECT_FALSE(o.expr.has_value()) << pr.key;
  }
  const vo::Procedure* fuel = vo::find_capability(p->procedures, "equivalence_ratio");
  ASSERT_TRUE(fuel);
  // The first input of equivalence_ratio must be a choice; the fuel list is compared as a vector,
  // so its order matters too.
  EXPECT_EQ(fuel->inputs[0].type, "choice");
  EXPECT_EQ(fuel->inputs[0].choices,
            (std::vector<std::string>{"methane", "ethane", "propane", "ethylene", "acetylene", "hydrogen"}));
}

// Walks every symbol of every relation and sorts it into lists by sign, limit, percent flag and
// default; each list is then compared with a fixed set of names.
TEST(PackContent, RelationSymbolsSignsAndDefaults) {
  const vo::Pack* p = pack();
  ASSERT_NE(p, nullptr);
  std::vector<std::string> any, fraction, supersonic, percent;
  std::set<std::string> defaults;
  for (const auto& r : p->relations) {
    // Each relation has between 2 and 9 symbols, both ends included.
    EXPECT_GE(r.symbols.size(), 2u) << r.key;
    EXPECT_LE(r.symbols.size(), 9u) << r.key;
    for (const auto& s : r.symbols) {
      EXPECT_NE(p->find_kind(s.kind), nullptr) << r.key << "/" << s.name;
      // A sign is either "any", which is collected, or otherwise must be "positive".
      if (s.sign == "any")
        any.push_back(r.key + "/" + s.name);
      else
        EXPECT_EQ(s.sign, "positive") << r.key << "/" << s.name;
      // The limits beside the sign: at most 1, or above 1 with the reason.
      const vo::SymbolRange& range = s.range;
      // An upper limit must be an inclusive 1 with no lower limit and no reason. Only symbols
      // without an upper limit reach the lower-limit branch, which requires an exclusive 1 and the
      // supersonic reason.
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
      // The percent flag is collected separately and checked against the fraction list below.
      if (s.percent) percent.push_back(r.key + "/" + s.name);
      // A defaulted symbol carries no description and every other symbol must have one. The
      // assumption text is dereferenced, so each default must have one.
      if (s.default_value) {
        EXPECT_TRUE(s.desc.empty()) << r.key << "/" << s.name;
        defaults.insert(s.name + " " + s.default_value->unit + " " + *s.default_value->assumption);
      } else {
        EXPECT_FALSE(s.desc.empty()) << r.key << "/" << s.name;
      }
    }
  }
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
  // Removes the ratio of two rates, so the percent list must equal exactly the remaining
  // fractions.
  percentages.erase(std::find(percentages.begin(), percentages.end(), "effectiveness_parallel_flow/Cr"));
  EXPECT_EQ(sorted(percent), sorted(percentages));
  // A normal shock stands only in supersonic flow.
  EXPECT_EQ(sorted(supersonic), sorted({"normal_shock_mach_air/M1", "normal_shock_pressure_air/M1"}));
  // The symbols allowed either sign are heat rates, pressures, work and changes of entropy or
  // enthalpy.
  EXPECT_EQ(sorted(any),
            sorted({"bernoulli_horizontal/P1", "bernoulli_horizontal/P2", "plane_wall_conduction/q",
                    "cylinder_conduction/q", "sphere_conduction/q", "overall_heat_rate/q", "newton_cooling/q",
                    "radiation_net_exchange/q", "infinite_fin_heat_rate/q", "heat_rate_effectiveness/Q",
                    "sensible_heat_rate/Q", "radiation_parallel_plates/qf", "isothermal_work_ideal_gas/W",
                    "entropy_change_ideal_gas/ds", "entropy_change_incompressible/dS", "moist_air_enthalpy/h"}));
  // Every default is one of these constants, each with its unit and the
  // assumption it stands for.
  const std::set<std::string> want = {
      "g m/s^2 standard gravity g = 9.80665 m/s^2 near Earth's surface",
      "sigma W/(m^2*K^4) the Stefan-Boltzmann constant 5.670374419e-8 W/(m^2*K^4)",
      "b m*K Wien's displacement constant b = 2.897771955e-3 m*K",
      "R J/(mol*K) the molar gas constant R = 8.314462618 J/(mol*K)",
      "T0 K enthalpy reference state 0 °C",
      "cpa J/(kg*K) specific heat of dry air 1.006 kJ/(kg*K) (ASHRAE)",
      "cpv J/(kg*K) specific heat of water vapour 1.86 kJ/(kg*K) (ASHRAE)",
      "hg J/kg enthalpy of saturated water vapour at 0 °C, 2501 kJ/kg (ASHRAE)",
      "Ra J/(kg*K) gas constant of dry air 287.042 J/(kg*K) (ASHRAE)"};
  // Collected into a set, so a constant used by several relations counts once; every triple of
  // name, unit and assumption must be one of these.
  EXPECT_EQ(defaults, want);

  // Default values, and the one default that a situation tag switches off.
  const std::map<std::string, double> values = {{"g", 9.80665},   {"sigma", 5.670374419e-08},
                                                {"b", 0.002897771955185172}, {"R", 8.314462618},
                                                {"T0", 273.15},   {"cpa", 1006},
                                                {"cpv", 1860},    {"hg", 2501000},
                                                {"Ra", 287.042}};
  // values.at throws std::out_of_range for a defaulted name missing from the map, so any new
  // default constant must be added here.
  for (const auto& r : p->relations) {
    for (const auto& s : r.symbols) {
      if (!s.default_value) continue;
      EXPECT_EQ(s.default_value->value, values.at(s.name)) << r.key << "/" << s.name;
      // Only g may be switched off, by the "non_earth" situation tag; every other default must
      // have an empty unless list.
      const std::vector<std::string> unless =
          s.name == "g" ? std::vector<std::string>{"non_earth"} : std::vector<std::string>{};
      EXPECT_EQ(s.default_value->unless, unless) << r.key << "/" << s.name;
    }
  }
}

// Each relation must have a family, consistent dimensions, residual terms paired one to one with
// their bounded flags, and one form list per symbol.
TEST(PackContent, RelationFamiliesAndConsistency) {
  const vo::Pack* p = pack();
  ASSERT_NE(p, nullptr);
  for (const auto& r : p->relations) {
    EXPECT_FALSE(r.family.empty()) << r.key;
    EXPECT_TRUE(r.dimensions_consistent) << r.key;
    EXPECT_EQ(r.residual_terms.size(), r.residual_bounded.size()) << r.key;
    ASSERT_FALSE(r.symbols.empty());
    // Equal counts plus every symbol name present leave no room for a form list under a name that
    // is not a symbol, as long as symbol names are distinct.
    EXPECT_EQ(r.forms.size(), r.symbols.size()) << r.key;
    for (const auto& s : r.symbols) EXPECT_TRUE(r.forms.count(s.name)) << r.key << "/" << s.name;
  }

  const vo::Relation* gas = vo::find_capability(p->relations, "ideal_gas_law");
  ASSERT_TRUE(gas);
  // The left side of ideal_gas_law is "P*V" rather than a single symbol, yet every one of its five
  // symbols must still have a stored form.
  EXPECT_EQ(gas->lhs, "P*V");
  EXPECT_EQ(gas->symbols.front().name, "P");
  for (const char* s : {"P", "V", "n", "R", "T"}) EXPECT_FALSE(gas->forms.at(s).empty()) << s;
}

// Counts the stored forms for each relation symbol: none, two or three, plus which have an
// alternative and which relations have variants.
TEST(PackContent, StoredFormsAndBranches) {
  const vo::Pack* p = pack();
  ASSERT_NE(p, nullptr);
  std::vector<std::string> none, two, three, with_alt;
  std::set<std::string> with_variants;
  for (const auto& r : p->relations) {
    for (const auto& s : r.symbols) {
      const auto& list = r.forms.at(s.name);
      const std::string id = r.key + "/" + s.name;
      // A symbol has at most three stored forms; lists with exactly one form are the expected case
      // and are not collected.
      EXPECT_LE(list.size(), 3u) << id;
      if (list.empty()) none.push_back(id);
      if (list.size() == 2) two.push_back(id);
      if (list.size() == 3) three.push_back(id);
      for (const auto& f : list) {
        // Each form's terms and bounded flags run in parallel, and no form is empty.
        EXPECT_EQ(f.terms.size(), f.bounded_terms.size()) << id;
        EXPECT_FALSE(f.terms.empty()) << id;
        if (f.alt) with_alt.push_back(id);
        // Variants are recorded per relation, not per symbol, so a set keeps each relation once.
        if (!f.variants.empty()) with_variants.insert(r.key);
      }
    }
  }
  // Exactly one symbol has no stored form at all.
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
  EXPECT_EQ(with_variants, (std::set<std::string>{"cylinder_conduction", "entropy_change_ideal_gas",
                                                   "radiation_heat_transfer_coefficient", "isothermal_work_ideal_gas",
                                                   "stagnation_pressure_air", "entropy_change_incompressible",
                                                   "lumped_capacitance_temperature", "effectiveness_parallel_flow",
                                                   "grashof_number", "effectiveness_phase_change"}));
}

// Checks the documented question list: which fields go with each outcome, the order of the
// questions, and the outcome of chosen wordings.
TEST(PackContent, DocumentedQuestionsAndExamples) {
  const vo::Pack* p = pack();
  ASSERT_NE(p, nullptr);
  const vo::Json questions = p->forms.root().to_json();
  ASSERT_GT(questions.size(), 0u);
  // Every outcome a documented question may have is there; a solved one
  // names its capability and the values it must be read to give, and only
  // a relation's question names a target.
  std::set<std::string> outcomes;
  for (const vo::Json& f : questions.items()) {
    outcomes.insert(vo::json_string(f, "outcome"));
    // Any question that names a target must also name a key that is a relation, never a procedure.
    if (f.find("target")) {
      EXPECT_TRUE(f.find("key") && vo::find_capability(p->relations, vo::json_string(f, "key")))
          << vo::json_string(f, "q");
    }
    // A solved question must have key, inputs and checks, and any other outcome must have none of
    // the three.
    if (vo::json_string(f, "outcome") == "SOLVED") {
      EXPECT_TRUE(f.find("key") && f.find("inputs") && f.find("checks")) << vo::json_string(f, "q");
    } else {
      EXPECT_FALSE(f.find("key") || f.find("inputs") || f.find("checks")) << vo::json_string(f, "q");
    }
  }
  // The set must hold exactly these five outcomes, so each must appear at least once and no other
  // may appear.
  EXPECT_EQ(outcomes, (std::set<std::string>{"SOLVED", "INVALID_INPUT", "NEEDS_INPUT", "UNRECOGNIZED_FORMAT",
                                              "OUT_OF_SCOPE"}));

  // The procedures' questions come first, in key order and each
  // procedure's own order; then two per relation, equal to its examples;
  // nothing after them.
  std::size_t i = 0;
  // The index i walks the question list through both loops: first every question of every
  // procedure in order, then each relation's examples.
  for (const auto& pr : p->procedures) {
    for (const auto& q : pr.questions) {
      ASSERT_LT(i, questions.size());
      EXPECT_EQ(vo::json_string(questions.items()[i], "q"), q);
      ++i;
    }
  }
  for (const auto& r : p->relations) {
    // Exactly two examples per relation, each matching the next question's wording and key.
    ASSERT_EQ(r.examples.size(), 2u) << r.key;
    for (const auto& example : r.examples) {
      ASSERT_LT(i, questions.size());
      const vo::Json& f = questions.items()[i++];
      EXPECT_EQ(vo::json_string(f, "q"), example);
      EXPECT_EQ(vo::json_string(f, "key"), r.key);
      const std::string target = vo::json_string(f, "target");
      // These two cases are exempt from target equal to lhs. The lhs of ideal_gas_law is "P*V",
      // and a dynamic_pressure example targets v.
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
        // Each input is stated as given in its kind's unit; the lookups assume the input name is a
        // symbol of the relation and its kind exists.
        EXPECT_EQ(vo::json_string(v, "unit"), p->find_kind(r.find_symbol(name)->kind)->unit);
      }
      EXPECT_EQ(sorted(got), sorted(want)) << example;
    }
  }
  // No questions may follow the relations' examples.
  EXPECT_EQ(i, questions.size());

  // The wordings the reader must tell apart.
  std::map<std::string, std::string> outcome_of;
  // Keyed by wording, so a wording that appears twice keeps the outcome of its last occurrence.
  for (const vo::Json& f : questions.items()) outcome_of[vo::json_string(f, "q")] = vo::json_string(f, "outcome");
  // Each wording is checked against its expected outcome. The first two share a fuel procedure,
  // but one gives a zero ratio and the other gives no ratio at all.
  EXPECT_EQ(outcome_of["Equivalence ratio of propane: afr = 0"], "INVALID_INPUT");
  EXPECT_EQ(outcome_of["Equivalence ratio of methane"], "NEEDS_INPUT");
  EXPECT_EQ(outcome_of["What is the stoichiometric air-fuel ratio of methane at 300 K?"], "OUT_OF_SCOPE");
  // Both wordings state values, yet one is unrecognized and the other is invalid, so the reader
  // must tell their forms apart.
  EXPECT_EQ(outcome_of["Saturation vapour pressure of water at 25 °C and 50 kPa"], "UNRECOGNIZED_FORMAT");
  EXPECT_EQ(outcome_of["Dew point temperature: T = 25 °C, RH = 60"], "INVALID_INPUT");
}

}  // namespace
