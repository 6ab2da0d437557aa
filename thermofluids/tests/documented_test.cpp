// The pack's documented questions and structured examples of the 13
// procedures, solved through the model's own pack with its hook.
#include <vector>

#include "vo/engine/pack.hpp"
#include "tf_fixture.hpp"

namespace {

vo::NamedInputs named_inputs(const vo::Json& object) {
  vo::NamedInputs named;
  for (const auto& [name, value] : object.members()) named.emplace_back(name, vo::input_value_from_json(value));
  return named;
}

TEST(Documented, ProcedureQuestionsAndTheirChecksSolve) {
  const vo::Pack& pack = tf::thermofluids_pack();
  int seen = 0;
  for (const vo::Json& form : pack.forms) {
    std::string key = vo::json_string(form, "key");
    if (!vo::find_capability(pack.procedures, key)) continue;
    ++seen;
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
  EXPECT_GE(seen, 13);
}

}  // namespace
