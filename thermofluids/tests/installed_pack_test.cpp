// The model's pack document as the engine loads it (vo/engine/pack_load,
// vo/engine/engine_relation): it loads, and every documented question of a
// formula relation gives its documented outcome when its stated values are
// solved directly.
#include <gtest/gtest.h>

#include "pack_fixture.hpp"
#include "vo/engine/engine.hpp"
#include "vo/search/ask_index.hpp"

TEST(InstalledPack, LoadsAndAnswersItsDocumentedQuestions) {
  auto r = vo::load_pack(tf_test::pack_text());
  ASSERT_TRUE(r) << r.error();
  const vo::Pack& p = *r;
  EXPECT_EQ(p.model, "thermofluids");
  EXPECT_FALSE(p.relations.empty());
  EXPECT_FALSE(p.procedures.empty());
  EXPECT_FALSE(p.kinds.empty());
  EXPECT_GT(p.forms.root().size(), 0u);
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
  EXPECT_GT(checked, 0);
}

// Reading the relations and building the search index with helper threads
// gives what one thread gives: the same records in the same order, and the
// first fault in document order when several relations are faulty.
TEST(InstalledPack, HelperThreadsChangeNothing) {
  auto one = vo::load_pack(tf_test::pack_text(), vo::TextLife::Passing, vo::HelperThreads::Never);
  auto helped = vo::load_pack(tf_test::pack_text(), vo::TextLife::Passing, vo::HelperThreads::Always);
  ASSERT_TRUE(one && helped);
  ASSERT_EQ(one->relations.size(), helped->relations.size());
  for (std::size_t i = 0; i < one->relations.size(); ++i) {
    const vo::Relation& a = one->relations[i];
    const vo::Relation& b = helped->relations[i];
    EXPECT_EQ(a.key, b.key);
    EXPECT_EQ(a.equation, b.equation);
    ASSERT_EQ(a.symbols.size(), b.symbols.size()) << a.key;
    for (std::size_t s = 0; s < a.symbols.size(); ++s) EXPECT_EQ(a.symbols[s].name, b.symbols[s].name) << a.key;
    EXPECT_EQ(a.forms.size(), b.forms.size()) << a.key;
    EXPECT_EQ(a.residual_terms.size(), b.residual_terms.size()) << a.key;
  }

  // Faults in the 3rd and the 40th relation: the 3rd's is reported.
  vo::Json doc = *vo::json_parse(tf_test::pack_text());
  vo::Json& relations = *doc.find("relations");
  vo::JsonArray items = relations.items();
  items[2].set("forms", vo::Json(1));
  items[39].set("symbols", vo::Json(1));
  vo::Json faulty = vo::Json::array();
  for (auto& r : items) faulty.push(std::move(r));
  relations = std::move(faulty);
  const std::string text = doc.dump();
  for (vo::HelperThreads mode : {vo::HelperThreads::Never, vo::HelperThreads::Always}) {
    auto r = vo::load_pack(text, vo::TextLife::Passing, mode);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "no forms");
  }

  vo::SearchIndex a = vo::build_search_index(*one, vo::HelperThreads::Never);
  vo::SearchIndex b = vo::build_search_index(*one, vo::HelperThreads::Always);
  EXPECT_EQ(a.vocabulary, b.vocabulary);
  ASSERT_EQ(a.questions.size(), b.questions.size());
  EXPECT_EQ(a.questions.size(), one->forms.root().size());
  for (std::size_t i = 0; i < a.questions.size(); ++i) {
    EXPECT_EQ(a.questions[i].key, b.questions[i].key);
    EXPECT_EQ(a.questions[i].target, b.questions[i].target);
    EXPECT_EQ(a.questions[i].as_written, b.questions[i].as_written);
    EXPECT_EQ(a.questions[i].tokens.size(), b.questions[i].tokens.size());
    ASSERT_EQ(a.questions[i].inputs.size(), b.questions[i].inputs.size());
    for (std::size_t k = 0; k < a.questions[i].inputs.size(); ++k)
      EXPECT_EQ(a.questions[i].inputs[k].first, b.questions[i].inputs[k].first);
  }
  EXPECT_EQ(a.phrases.labels.size(), b.phrases.labels.size());
  EXPECT_EQ(a.phrases.label_index_words, b.phrases.label_index_words);
}
