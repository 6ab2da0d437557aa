// The model's pack document as the engine loads it (vo/engine/pack_load,
// vo/engine/engine_relation): it loads, and every documented question of a
// formula relation gives its documented outcome when its stated values are
// solved directly.
#include <gtest/gtest.h>

#include "pack_fixture.hpp"
#include "vo/engine/engine.hpp"

TEST(InstalledPack, LoadsAndAnswersItsDocumentedQuestions) {
  auto r = vo::load_pack(tf_test::pack_text());
  ASSERT_TRUE(r) << r.error();
  const vo::Pack& p = *r;
  EXPECT_EQ(p.model, "thermofluids");
  EXPECT_EQ(p.relations.size(), 86u);
  EXPECT_EQ(p.procedures.size(), 13u);
  EXPECT_EQ(p.kinds.size(), 93u);
  EXPECT_EQ(p.labels.size(), 755u);
  EXPECT_EQ(p.forms.root().size(), 207u);
  EXPECT_TRUE(p.terms.root().is_object());

  int checked = 0;
  const vo::Json questions = p.forms.root().to_json();
  for (const vo::Json& q : questions.items()) {
    const vo::Json* key = q.find("key");
    const vo::Json* inputs = q.find("inputs");
    if (!key || !inputs || !inputs->is_object() || !vo::find_capability(p.relations, key->text())) continue;
    vo::NamedInputs named;
    for (const auto& [name, v] : inputs->members()) {
      // A value stated as {"si": number, ...} is already in SI units.
      const vo::Json* si = v.is_object() ? v.find("si") : nullptr;
      named.emplace_back(name, vo::input_value_from_json(si ? *si : v));
    }
    std::optional<std::string> target;
    if (const vo::Json* t = q.find("target"); t && t->is_string()) target = t->text();
    vo::Answer a = vo::solve(p, key->text(), named, target);
    EXPECT_EQ(vo::outcome_from_text(q.find("outcome")->text()), a.outcome) << q.find("q")->text() << ": " << a.message;
    ++checked;
  }
  EXPECT_GT(checked, 100);
}
