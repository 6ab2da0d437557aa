// Every documented form of the model (procedures included), and every
// relation solved for each of its symbols, with each input in turn set to an
// extreme value: zeros of both signs, subnormals, the largest magnitudes,
// values whose products or quotients leave the float range, tiny and huge
// normal numbers, NaN, the infinities, and number texts beyond the float
// range. Such inputs are answered or refused; the engine-defect outcome is
// never the answer.
#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "vo/engine/pack.hpp"
#include "tf/procedures.hpp"
#include "tf_fixture.hpp"
#include "worked_examples.hpp"

namespace {

struct Edge {
  const char* name;
  vo::InputValue value;
};

std::vector<Edge> edge_values() {
  const double inf = std::numeric_limits<double>::infinity();
  return {
      {"0", vo::InputValue::real(0.0)},
      {"-0", vo::InputValue::real(-0.0)},
      {"smallest subnormal", vo::InputValue::real(std::numeric_limits<double>::denorm_min())},
      {"1e308", vo::InputValue::real(1e308)},
      {"-1e308", vo::InputValue::real(-1e308)},
      {"1e-300", vo::InputValue::real(1e-300)},
      {"1e300", vo::InputValue::real(1e300)},
      {"3e307", vo::InputValue::real(3e307)},
      {"-3e307", vo::InputValue::real(-3e307)},
      {"1e-310", vo::InputValue::real(1e-310)},
      {"-1e-300", vo::InputValue::real(-1e-300)},
      {"NaN", vo::InputValue::real(std::numeric_limits<double>::quiet_NaN())},
      {"inf", vo::InputValue::real(inf)},
      {"-inf", vo::InputValue::real(-inf)},
      {"'1e309'", vo::InputValue::text("1e309")},
      {"'1e-400'", vo::InputValue::text("1e-400")},
  };
}

TEST(EdgeValues, NoDocumentedFormAnswersWithAnEngineDefect) {
  const vo::Pack& pack = tf::thermofluids_pack();
  const std::vector<Edge> edges = edge_values();
  int solved = 0;
  const vo::Json questions = pack.forms.root().to_json();
  for (const vo::Json& form : questions.items()) {
    const vo::Json* in = form.find("inputs");
    if (!in || !in->is_object()) continue;
    const std::string key = vo::json_string(form, "key");
    std::optional<std::string> target;
    if (const vo::Json* t = form.find("target"); t && t->is_string()) target = t->text();
    vo::NamedInputs documented;
    for (const auto& [name, value] : in->members()) documented.emplace_back(name, tf_test::documented_input(value));

    for (std::size_t i = 0; i < documented.size(); ++i) {
      for (const Edge& edge : edges) {
        vo::NamedInputs changed = documented;
        changed[i].second = edge.value;
        vo::Answer a = vo::solve(pack, key, changed, target);
        EXPECT_NE(a.outcome, vo::Outcome::InternalError) << key << " with " << changed[i].first << " = " << edge.name << ": "
                                               << a.message;
        if (a.outcome == vo::Outcome::Solved) ++solved;
      }
    }
  }
  // Some extreme values are still valid inputs (a zero roughness, a huge
  // length of a formula relation): the sweep reaches the solvers too.
  EXPECT_GT(solved, 0);
}

// Every relation solved for each of its symbols in turn, the others bound
// to the values of its first solved worked example (the example's answer
// included), and then with each of those inputs set to each extreme value.
// Whatever the target and the values, the answer is a value or a refusal,
// never the engine-defect outcome.
TEST(EdgeValues, EveryRelationForEverySymbolNeverAnswersWithAnEngineDefect) {
  const vo::Pack& pack = tf::thermofluids_pack();
  const std::vector<Edge> edges = edge_values();
  std::size_t relations = 0, solved = 0;
  for (const vo::Relation& rel : pack.relations) {
    // The symbols' values from the first worked example that solves.
    const std::map<std::string, double> values = tf_test::example_values(pack, rel);
    ASSERT_EQ(values.size(), rel.symbols.size()) << rel.key << ": no worked example gives every symbol a value";
    ++relations;

    for (const vo::Symbol& target : rel.symbols) {
      vo::NamedInputs given;
      for (const vo::Symbol& s : rel.symbols)
        if (s.name != target.name) given.emplace_back(s.name, vo::InputValue::real(values.at(s.name)));
      vo::Answer a = vo::solve(pack, rel.key, given, target.name);
      EXPECT_NE(a.outcome, vo::Outcome::InternalError) << rel.key << " for " << target.name << ": " << a.message;
      solved += a.outcome == vo::Outcome::Solved;
      for (std::size_t i = 0; i < given.size(); ++i) {
        for (const Edge& edge : edges) {
          vo::NamedInputs changed = given;
          changed[i].second = edge.value;
          vo::Answer e = vo::solve(pack, rel.key, changed, target.name);
          EXPECT_NE(e.outcome, vo::Outcome::InternalError)
              << rel.key << " for " << target.name << " with " << changed[i].first << " = " << edge.name << ": "
              << e.message;
        }
      }
    }
  }
  EXPECT_EQ(relations, pack.relations.size());
  // The worked examples' values solve for most symbols: the sweep reaches
  // the solver, not only the input checks.
  EXPECT_GT(solved, 300u);
}

// Inputs far out at the edges of where each method holds. A method refuses
// only what it cannot compute: each answer is a result whose re-check
// passes, or a refusal whose sentence names at least one of the inputs,
// never an unhandled defect; the inputs marked to solve are solved.
TEST(EdgeValues, RangeEdgesOfTheProcedures) {
  using tf_test::inputs;
  struct Case {
    const char* key;
    vo::CoercedInputs in;
    bool solves;  // false: solved, or refused naming an input
  };
  const vo::CoercedInputs fin = inputs({{"h", 50}, {"k", 200}, {"D", 0.005}, {"L", 0.05}});
  auto with = [](vo::CoercedInputs in, const char* name, double value) {
    in.insert_or_assign(name, vo::CoercedInput::number(value));
    return in;
  };
  auto hx = [](double C_hot, double C_cold, double UA, double Th_in, double Tc_in) {
    return inputs({{"C_hot", C_hot}, {"C_cold", C_cold}, {"UA", UA}, {"Th_in", Th_in}, {"Tc_in", Tc_in}},
                  {{"arrangement", "counterflow"}});
  };
  const Case cases[] = {
      {"pin_fin_efficiency", with(fin, "D", 1e308), false},
      {"pin_fin_efficiency", with(fin, "k", 5e-324), false},
      {"pin_fin_efficiency", with(fin, "h", 1e101), false},
      {"pin_fin_efficiency", with(fin, "L", 1e100), true},
      {"pin_fin_efficiency", with(with(fin, "k", 1e100), "D", 1e100), true},
      {"hx_effectiveness_ntu", hx(2000, 4000, 1e-300, 423.15, 303.15), false},
      // the inlet difference against the hot inlet and the ratio of the rates
      {"hx_effectiveness_ntu", hx(1, 1e6, 0.5, 500, 300), true},
      {"hx_effectiveness_ntu", hx(1, 1e6, 0.5, 500, 340), false},
      {"hx_effectiveness_ntu", hx(2000, 4000, 3000, 1000, 999.999), true},
      {"hx_effectiveness_ntu", hx(2000, 4000, 3000, 1000, 999.9995), false},
      {"hx_effectiveness_ntu", hx(2000, 4000, 1.9e-3, 423.15, 303.15), false},
      {"hx_effectiveness_ntu", hx(2000, 4000, 2e-3, 423.15, 303.15), true},
      {"hx_effectiveness_ntu", hx(2000, 4000, 3000, 1e308, 303.15), false},
      {"equivalence_ratio", inputs({{"afr", 1e-300}}, {{"fuel", "methane"}}), false},
      {"equivalence_ratio", inputs({{"afr", 1e-3}}, {{"fuel", "hydrogen"}}), true},
      {"gnielinski_nusselt", inputs({{"Re", 50000}, {"Pr", 5}, {"f", 5e-324}}), false},
      {"gnielinski_nusselt", inputs({{"Re", 50000}, {"Pr", 5}, {"f", 1e-10}}), true},
      {"humidity_ratio_from_relative_humidity", inputs({{"T", 303.15}, {"RH", 5e-324}, {"P", 101325}}), false},
      {"humidity_ratio_from_relative_humidity", inputs({{"T", 173.15}, {"RH", 1e-12}, {"P", 1e9}}), true},
      {"wet_bulb_temperature", inputs({{"T", 303.15}, {"RH", 1e-300}, {"P", 101325}}), false},
      {"wet_bulb_temperature", inputs({{"T", 303.15}, {"RH", 0.4}, {"P", 1e300}}), false},
      {"wet_bulb_temperature", inputs({{"T", 423.15}, {"RH", 0.05}, {"P", 101325}}), true},
      {"wet_bulb_temperature", inputs({{"T", 298.15}, {"RH", 1e-5}, {"P", 101325}}), false},
      {"wet_bulb_temperature", inputs({{"T", 298.15}, {"RH", 1e-4}, {"P", 101325}}), true},
      {"dew_point_temperature", inputs({{"T", 298.15}, {"RH", 1e-9}}), false},
      {"dew_point_temperature", inputs({{"T", 298.15}, {"RH", 1e-6}}), true},
  };
  // Whether `sentence` holds `symbol` as a word of its own.
  auto names = [](const std::string& sentence, const std::string& symbol) {
    auto word_char = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; };
    for (std::size_t at = sentence.find(symbol); at != std::string::npos; at = sentence.find(symbol, at + 1)) {
      const std::size_t end = at + symbol.size();
      if ((at == 0 || !word_char(sentence[at - 1])) && (end == sentence.size() || !word_char(sentence[end])))
        return true;
    }
    return false;
  };
  for (const Case& c : cases) {
    vo::NativeOutcome out = tf::run_native(c.key, c.in);
    if (const vo::NativeResult* r = tf_test::result_of(out)) {
      EXPECT_LE(r->residual, 1e-9) << c.key;
      continue;
    }
    EXPECT_FALSE(c.solves) << c.key << ": " << tf_test::refusal(out).value_or("not handled");
    const std::optional<std::string> refusal = tf_test::refusal(out);
    ASSERT_TRUE(refusal) << c.key << ": not handled";
    bool named = false;
    for (const auto& [symbol, value] : c.in) named = named || names(*refusal, symbol);
    EXPECT_TRUE(named) << c.key << ": " << *refusal;
  }
}

// A value whose check against its relation goes beyond the float range (an
// overflow or underflow inside it) is checked precisely, and solved where
// the relation holds; the values from mpmath (the relation solved at 3000
// and 6000 bits): A = V c rho/(h t) ln((Ti - Tinf)/(T - Tinf)) =
// 3.8462356549109622292e300; eps = 1.6903279846264291767e-306 (its other
// root, 4.5e-314, lies below the normal floats).
TEST(RelationChecks, AValueWhoseCheckLeavesTheFloatRangeIsCheckedPrecisely) {
  struct Case {
    const char* key;
    const char* target;
    std::vector<std::pair<const char*, vo::InputValue>> inputs;
    double value;
  };
  auto text = [](const char* t) { return vo::InputValue::text(t); };
  auto real = [](double x) { return vo::InputValue::real(x); };
  const Case cases[] = {
      {"lumped_capacitance_temperature", "A",
       {{"Ti", text("573.15 K")}, {"Tinf", text("298.15 K")}, {"V", text("0.0005 m^3")}, {"c", text("460 J/(kg*K)")},
        {"h", text("40 W/(m^2*K)")}, {"rho", text("1e306 kg/m^3")}, {"t", text("600 s")}, {"T", text("482.24 K")}},
       3.8462356549109622292e300},
      {"swamee_jain_friction_factor", "eps", {{"D", real(1e-310)}, {"Re", real(200000)}, {"f", real(0.01866519781971525)}},
       1.6903279846264291767e-306},
  };
  const vo::Pack& pack = tf::thermofluids_pack();
  for (const Case& c : cases) {
    vo::NamedInputs named(c.inputs.begin(), c.inputs.end());
    vo::Answer a = vo::solve(pack, c.key, named, std::string(c.target));
    ASSERT_EQ(a.outcome, vo::Outcome::Solved) << c.key << ": " << a.message;
    EXPECT_NEAR(*a.value / c.value, 1.0, 1e-12) << c.key;
  }
}

}  // namespace
