// Covers vo/reader/ask_formula*.cpp.
// The formula reader on a small hand-built pack: refused wordings, context
// tags, stated values, the asked quantity, binding and Readings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "vo/reader/ask_formula.hpp"
#include "vo/search/ask_index.hpp"
#include "ask_reader_fixture.hpp"

namespace vo {
namespace {

using Words = std::vector<std::string>;

using test::reader_pack;

const Pack& pack() { return reader_pack(); }

QuestionFacts facts_of(const char* text) {
  const QuestionTerms terms = read_question_terms(pack().terms.root().to_json());
  return read_question_facts(pack(), terms, tokenize(text));
}

TEST(QuestionTerms, WrongTypesReadAsEmpty) {
  const QuestionTerms t = read_question_terms(pack().terms.root().to_json());
  EXPECT_EQ(t.unsupported, (Words{"%", "per cent", "percent"}));
  // The four listed phrases, then the adverb of the one-word adjective
  // among them, which states its situation as the adjective does.
  ASSERT_EQ(t.context.size(), 5u);
  EXPECT_EQ(t.context[4].phrase, "turbulently");
  EXPECT_EQ(t.context[4].tag, "turbulent");
  ASSERT_EQ(t.kind_tags.size(), 4u);
  EXPECT_EQ(t.kind_tags[3].second, "");
  ASSERT_EQ(t.implied.size(), 3u);
  EXPECT_EQ(t.implied[0].role, "initial");
  EXPECT_TRUE(std::isnan(t.implied[2].value));

  const QuestionTerms partial = read_question_terms(*json_parse(R"({"sign": "x", "refine": ["slow"]})"));
  EXPECT_TRUE(partial.sign.empty());
  EXPECT_EQ(partial.refine, (Words{"slow"}));
  EXPECT_TRUE(read_question_terms(Json()).unsupported.empty());
}

TEST(QuestionFacts, RefusedWordingsAndNotes) {
  struct Case {
    const char* question;
    Words notes;
  };
  const Case cases[] = {
      {"What is 5 percent of it?", {"the wording 'percent' is not read by this reader"}},
      {"What is 5 % of it?", {}},
      {"The car decelerates hard.", {"the wording 'decelerat' is not read by this reader"}},
      // A short one-word entry meets only an equal word.
      {"It slows a lot.", {}},
      {"It goes slow.", {"the wording 'slow' is not read by this reader"}},
      {"It will slow down by 3 m/s.",
       {"the wording 'slow down by' is not read by this reader", "the wording 'slow' is not read by this reader"}},
      {"It will slow then down by 3 m/s.", {"the wording 'slow' is not read by this reader"}},
      {"terminally ill", {"the wording 'terminal' is not read by this reader"}},
      {"lists [1, 2] and [3, 4]", {"a list of values", "a list of values"}},
      // Two state-setting tags give the note twice.
      {"A 3 N push from rest",
       {"the wording sets which state a stated quantity belongs to",
        "the wording sets which state a stated quantity belongs to"}},
  };
  for (const Case& c : cases) EXPECT_EQ(facts_of(c.question).notes, c.notes) << c.question;
}

TEST(QuestionFacts, ContextTagsAndStatedValues) {
  const QuestionFacts f = facts_of("In free-fall on the moon a 3 N force acts for 2^3 s on 4 bodies");
  EXPECT_TRUE(f.tags.count("falling"));
  EXPECT_TRUE(f.tags.count("non_earth"));
  EXPECT_TRUE(f.tags.count("force_stated"));
  EXPECT_FALSE(f.tags.count("ratio_tag"));  // a dimensionless kind never adds its tag
  EXPECT_TRUE(facts_of("Water flows turbulently at 2 m/s").tags.count("turbulent"));
  ASSERT_EQ(f.values.size(), 3u);
  EXPECT_EQ(f.values[0].label, "3 N");
  EXPECT_EQ(f.values[0].dimension, pack().find_kind("force")->dim);
  EXPECT_EQ(f.values[1].label, "2");  // the 3 after "^" is an exponent
  EXPECT_EQ(f.values[2].label, "4");
  EXPECT_TRUE(f.values[2].dimension.is_dimensionless());

  const QuestionFacts first = facts_of("3 kg mass");
  ASSERT_EQ(first.values.size(), 1u);
  EXPECT_EQ(first.values[0].phrase_words.size(), 1u);
  EXPECT_EQ(first.values[0].phrase_words[0].word, "mass");
  EXPECT_TRUE(facts_of("a pure 5").tags.empty());
}

TEST(AskedQuantity, LongestLabel) {
  struct Case {
    const char* question;
    Words words;
    bool has_label;
    const char* kind;
    const char* role;
    Words extra;
  };
  const Case cases[] = {
      {"How far does the cart travel?", {"how", "far"}, true, "length", "distance", {}},
      {"What is the absolute pressure at the bottom?", {"absolute", "pressure"}, true, "pressure", "absolute", {}},
      {"How far bottom speed?", {"how", "far", "bottom", "speed"}, true, "length", "distance", {"bottom", "speed"}},
      // Two labels of the same length with different kind or role: none.
      {"What is the speed mass?", {"speed", "mass"}, false, "", "", {}},
      // Two wordings of one quantity do not tie; the first in byte order
      // keeps its words.
      {"What is the weight heaviness?", {"weight", "heaviness"}, true, "force", "weight", {"weight"}},
      {"Is the flow laminar?", {}, false, "", "", {}},
      {"What is the cross-sectional area?", {"cross", "sectional", "area"}, true, "length", "distance", {}},
      {"What are the new speeds of the carts?", {"speeds"}, false, "", "", {}},
      {"What is the odd velocity data?", {"odd", "velocity", "data"}, true, "speed", "plain", {"data", "odd"}},
  };
  for (const Case& c : cases) {
    const AskedQuantity q = read_asked_quantity(pack(), tokenize(c.question));
    EXPECT_EQ(q.words, c.words) << c.question;
    ASSERT_EQ(q.label.has_value(), c.has_label) << c.question;
    if (q.label) {
      EXPECT_EQ(q.label->kind, c.kind) << c.question;
      EXPECT_EQ(q.label->role, c.role) << c.question;
      EXPECT_EQ(q.extra, c.extra) << c.question;
    }
  }
}

// Every relation of the fixture as a candidate, scored 2.0 down by 0.1.
std::vector<ScoredEntry> all_candidates(const SearchIndex& index) {
  std::vector<ScoredEntry> out;
  for (std::size_t i = 0; i < index.entries.size(); ++i) out.push_back({i, 2.0f - 0.1f * static_cast<float>(i)});
  return out;
}

struct Expect {
  const char* question;
  const char* key;       // the reading expected for this key, or nullptr for none
  const char* target;
  const char* inputs;    // compact JSON of the inputs
  Words needs;
  Words doubts;
};

std::string inputs_json(const Reading& r) { return inputs_object(r.inputs).dump(); }

TEST(ReadFormulas, Readings) {
  const SearchIndex index = build_search_index(pack());
  const Expect cases[] = {
      {"How far does a cart travel at 3 m/s for 4 s?", "travel", "d", R"({"v":"3 m/s","t":"4 s"})", {}, {}},
      // Two lengths for one length input: the relation cannot read it.
      {"What is the speed after 3 m and 5 m?", "travel", nullptr, "", {}, {}},
      // The final speed is asked; the value from rest is implied.
      {"What is the final speed after 4 s starting from rest?", "motion", "v", R"({"u":"0.0 m/s","t":"4 s"})",
       {"s"}, {"the wording sets which state a stated quantity belongs to"}},
      // An implied entry without a number binds nothing.
      {"What is the final speed after 4 s from a standstill?", "motion", "v", R"({"t":"4 s"})", {"u", "s"}, {}},
      // The target is never an input: the one speed input left takes the speed.
      {"What is the final speed after 4 s at 2 m/s?", "motion", "v", R"({"u":"2 m/s","t":"4 s"})", {"s"}, {}},
      // A pressure that fits two pressure inputs equally is not placed.
      {"What is the pressure drop at 300 kPa?", "pipe", nullptr, "", {}, {}},
      // The default of g is used on earth, needed on the moon.
      {"What is the weight of a 3 kg mass?", "weight", "W", R"({"m":"3 kg"})", {},
       {"the situation 'hydrostatic' is not stated", "the situation 'moist air' is not stated"}},
      {"What is the weight of a 3 kg mass on the moon?", "weight", "W", R"({"m":"3 kg"})", {"g"},
       {"the situation 'hydrostatic' is not stated", "the situation 'moist air' is not stated"}},
      // Two pressures placed by the words around them.
      {"What is the pressure drop with inlet pressure 300 kPa and outlet pressure 200 kPa?", "pipe", "dP",
       R"({"P1":"300 kPa","P2":"200 kPa"})", {}, {}},
      {"What is the absolute pressure for a ratio of 0.5?", "laminar", "P", R"({"x":"0.5"})", {}, {}},
      {"What is the absolute pressure in turbulent flow for a ratio of 0.5?", "laminar", nullptr, "", {}, {}},
      // A foreign asked word is named; a generic one is not.
      {"What is the odd velocity data for 3 m over 2 s?", "travel", "v", R"({"d":"3 m","t":"2 s"})", {},
       {"the asked 'odd' is not part of speed"}},
      // Refused wordings stand in every reading.
      {"How far does it go in 4 s at 5 percent of 3 m/s?", "travel", nullptr, "", {}, {}},
  };
  for (const Expect& c : cases) {
    const FormulaReadings out = read_formulas(pack(), index, tokenize(c.question), all_candidates(index), 2.0f);
    const auto it = std::find_if(out.readings.begin(), out.readings.end(),
                                 [&](const Reading& r) { return r.capability == c.key; });
    if (!c.target) {
      EXPECT_EQ(it, out.readings.end()) << c.question;
      continue;
    }
    ASSERT_NE(it, out.readings.end()) << c.question;
    EXPECT_EQ(*it->target, c.target) << c.question;
    EXPECT_EQ(inputs_json(*it), c.inputs) << c.question;
    EXPECT_EQ(it->needs, c.needs) << c.question;
    EXPECT_EQ(it->doubts, c.doubts) << c.question;
    EXPECT_EQ(it->unread, 0u);
    EXPECT_EQ(it->read_score, 0.0f);
  }
}

TEST(ReadFormulas, SpeedLabelWithTwoFittingSymbols) {
  const SearchIndex index = build_search_index(pack());
  auto motion_target = [&](const char* q) -> std::optional<std::string> {
    const FormulaReadings out = read_formulas(pack(), index, tokenize(q), all_candidates(index), 2.0f);
    for (const auto& r : out.readings)
      if (r.capability == "motion") return r.target;
    return std::nullopt;
  };
  EXPECT_EQ(motion_target("What is the initial speed after 3 s?"), "u");
  EXPECT_EQ(motion_target("What is the speed after 3 s?"), std::nullopt);
}

TEST(ReadFormulas, NotesScoresAndCandidateLimit) {
  const SearchIndex index = build_search_index(pack());
  // No asked quantity: no readings, one extra note after the others.
  FormulaReadings none = read_formulas(pack(), index, tokenize("Is 5 percent laminar?"), all_candidates(index), 2.0f);
  EXPECT_TRUE(none.readings.empty());
  EXPECT_EQ(none.notes, (Words{"the wording 'percent' is not read by this reader",
                                "this reader does not read which quantity is asked"}));

  // The score is the candidate's; only the first 40 candidates are read.
  std::size_t travel = 0, proc = 0;
  for (std::size_t i = 0; i < index.entries.size(); ++i) {
    if (index.entries[i].key == "travel") travel = i;
    if (index.entries[i].key == "proc") proc = i;
  }
  const char* q = "How far does a cart travel at 3 m/s for 4 s?";
  std::vector<ScoredEntry> c(39, ScoredEntry{proc, 5.0f});
  c.push_back({travel, 1.25f});
  FormulaReadings at40 = read_formulas(pack(), index, tokenize(q), c, 5.0f);
  ASSERT_EQ(at40.readings.size(), 1u);
  EXPECT_EQ(at40.readings[0].score, 1.25f);
  c.insert(c.begin(), ScoredEntry{proc, 5.0f});
  EXPECT_TRUE(read_formulas(pack(), index, tokenize(q), c, 5.0f).readings.empty());
}

}  // namespace
}  // namespace vo
