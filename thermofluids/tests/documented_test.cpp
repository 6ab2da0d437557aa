// The pack's documented questions and structured examples of the 13
// procedures, solved through the model's own pack with its hook.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "vo/engine/pack.hpp"
#include "vo/reader/ask_driver.hpp"
#include "tf_fixture.hpp"

namespace {

vo::NamedInputs named_inputs(const vo::Json& object) {
  vo::NamedInputs named;
  for (const auto& [name, value] : object.members()) named.emplace_back(name, vo::input_value_from_json(value));
  return named;
}

TEST(Documented, ProcedureQuestionsAndTheirChecksSolve) {
  const vo::Pack& pack = tf::thermofluids_pack();
  std::set<std::string> seen;
  const vo::Json questions = pack.forms.root().to_json();
  for (const vo::Json& form : questions.items()) {
    std::string key = vo::json_string(form, "key");
    if (!vo::find_capability(pack.procedures, key)) continue;
    seen.insert(key);
    const vo::Json* in = form.find("inputs");
    ASSERT_NE(in, nullptr) << key;
    vo::Answer a = vo::solve(pack, key, named_inputs(*in), std::nullopt);
    EXPECT_EQ(vo::outcome_from_text(vo::json_string(form, "outcome")), a.outcome) << vo::json_string(form, "q") << ": " << a.message;
    if (const vo::Json* checks = form.find("checks"); checks && checks->is_array()) {
      for (const vo::Json& check : checks->items()) {
        const vo::Json* check_in = check.find("inputs");
        ASSERT_NE(check_in, nullptr);
        vo::Answer c = vo::solve(pack, key, named_inputs(*check_in), std::nullopt);
        EXPECT_EQ(c.outcome, vo::Outcome::Solved) << vo::json_string(check, "q") << ": " << c.message;
      }
    }
  }
  // Every procedure has a documented question.
  for (const auto& p : pack.procedures) EXPECT_TRUE(seen.count(p.key)) << p.key;
}

TEST(Documented, EveryQuestionAskedVerbatimGivesItsOutcome) {
  const vo::Pack& pack = tf::thermofluids_pack();
  // The documented refusals that name no capability, and the capability
  // whose refusal sentence answers them.
  const std::map<std::string, std::string> refusals = {
      {"Churchill-Bernstein correlation: Re = 0.1, Pr = 0.7", "churchill_bernstein_cylinder"},
      {"Colebrook friction factor: Re = 1500, eD = 0.001", "colebrook_friction_factor"},
      {"Dew point temperature: T = 25 °C, RH = 60", "dew_point_temperature"},
      {"Gnielinski correlation: Re = 1000, Pr = 5, f = 0.06", "gnielinski_nusselt"},
      {"Parallel flow LMTD: Th_in = 150 °C, Th_out = 60 °C, Tc_in = 30 °C, Tc_out = 70 °C", "lmtd"},
      {"Saturation vapour pressure of water: T = 300 °C", "saturation_vapour_pressure"},
      {"Wet bulb temperature: T = 30 °C, RH = 140%, P = 101325 Pa", "wet_bulb_temperature"},
  };
  std::size_t asked = 0, refused = 0;
  const vo::Json questions = pack.forms.root().to_json();
  for (const vo::Json& form : questions.items()) {
    const std::string q = vo::json_string(form, "q");
    const std::string key = vo::json_string(form, "key");
    const std::string outcome = vo::json_string(form, "outcome");
    ++asked;
    const vo::Json r = vo::ask(pack, q);
    const vo::Json* capability = r.find("capability");
    const std::string message = vo::json_string(r, "message");
    EXPECT_EQ(vo::json_string(r, "outcome"), outcome) << q << ": " << message;
    if (!key.empty()) {
      ASSERT_TRUE(capability && capability->is_string()) << q;
      EXPECT_EQ(capability->text(), key) << q;
    }
    auto refusal = refusals.find(q);
    if (refusal == refusals.end()) continue;
    ++refused;
    EXPECT_EQ(outcome, "INVALID_INPUT") << q;
    ASSERT_TRUE(capability && capability->is_string()) << q;
    EXPECT_EQ(capability->text(), refusal->second) << q;
    // The capability's own sentence, "<its name>: <why the input cannot
    // hold>.", not a choice.
    const std::string name = vo::find_capability(pack.procedures, refusal->second)->name;
    EXPECT_EQ(message.rfind(name + ": ", 0), 0u) << message;
    EXPECT_EQ(r.find("alternatives"), nullptr) << q;
  }
  EXPECT_GT(asked, 0u);
  EXPECT_EQ(refused, refusals.size());
}

}  // namespace

namespace {

// The outcome, capability, target and value of an ask result.
std::string reading_summary(const vo::Json& r) {
  const vo::Json* answer = r.find("answer");
  const vo::Json* value = answer ? answer->find("value") : nullptr;
  const vo::Json* capability = r.find("capability");
  const vo::Json* target = r.find("target");
  return vo::json_string(r, "outcome") + " " + (capability ? capability->dump() : "-") + " " +
         (target ? target->dump() : "-") + " " + (value ? value->dump() : "-");
}

}  // namespace

// A heading word before a colon names nothing of the question: every
// documented question with "Homework: " in front reads as it does with
// ", please" at its end (both out of the documented-question match, so the
// reader reads them).
TEST(Documented, AHeadingReadsAsTheQuestionWithoutIt) {
  const vo::Pack& pack = tf::thermofluids_pack();
  const vo::Json questions = pack.forms.root().to_json();
  for (const vo::Json& form : questions.items()) {
    const std::string q = vo::json_string(form, "q");
    const bool mark = !q.empty() && (q.back() == '?' || q.back() == '.' || q.back() == '!');
    const std::string please = (mark ? q.substr(0, q.size() - 1) : q) + ", please" + (mark ? q.substr(q.size() - 1) : "");
    EXPECT_EQ(reading_summary(vo::ask(pack, "Homework: " + q)), reading_summary(vo::ask(pack, please))) << q;
  }
}
