// The checks of the documented questions: each one varies one stated value,
// and together they confirm a value slot for every value they vary.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

#include "vo/search/ask_docq.hpp"
#include "vo/search/ask_strip.hpp"
#include "vo/search/ask_tokenize.hpp"
#include "pack_fixture.hpp"

namespace {

using tf_test::pack;

// Tokenizes the text and keeps only the tokens inside the span that strip_request returns (start
// inclusive, end exclusive, as offsets into the full list), so each check question is compared
// token by token on the same stripped basis as the documented question's record.
std::vector<vo::Token> stripped(const std::string& text) {
  std::vector<vo::Token> all = vo::tokenize(text);
  vo::TokenSpan span = vo::strip_request(all);
  return std::vector<vo::Token>(all.begin() + span.start, all.begin() + span.end);
}

// Each SOLVED documented question is indexed into a record; each of its checks must differ from it
// in exactly one token, at a slot position. Together the checks must vary every slot, with one
// check per slot.
TEST(PackQuestions, EveryCheckConfirmsTheSlotItVaries) {
  const vo::Pack* p = pack();
  ASSERT_NE(p, nullptr);
  std::size_t checks = 0;
  const vo::Json questions = p->forms.root().to_json();
  for (const vo::Json& f : questions.items()) {
    if (vo::json_string(f, "outcome") != "SOLVED") continue;
    const std::string q = vo::json_string(f, "q");
    auto rec = vo::index_documented_question(*p, f);
    ASSERT_TRUE(rec) << q;
    std::set<std::size_t> slot_positions;
    for (const auto& [name, input] : rec->inputs)
      if (const auto* slot = std::get_if<vo::SlotInput>(&input)) slot_positions.insert(slot->position);
    const vo::Json& list = *f.find("checks");
    EXPECT_EQ(slot_positions.size(), list.size()) << q;
    std::set<std::size_t> varied;
    for (const vo::Json& c : list.items()) {
      ++checks;
      const std::string cq = vo::json_string(c, "q");
      auto ct = stripped(cq);
      // differing_positions is only meaningful for equal lengths; a check that adds or drops a
      // token fails here instead.
      ASSERT_EQ(ct.size(), rec->tokens.size()) << cq;
      auto diff = vo::differing_positions(rec->tokens, ct);
      ASSERT_EQ(diff.size(), 1u) << cq;
      EXPECT_TRUE(slot_positions.count(diff[0])) << cq;
      varied.insert(diff[0]);
      // The varied question reads back as the check's inputs.
      auto values = vo::match_documented_question(*rec, ct);
      ASSERT_TRUE(values) << cq;
      EXPECT_EQ(values->size(), c.find("inputs")->size()) << cq;
    }
    EXPECT_EQ(varied, slot_positions) << q;
  }
  // A lower bound on the total guards against the loops passing because they ran over nothing.
  EXPECT_GT(checks, 400u);
}

}  // namespace
