// Covers vo/reader/ask_wordtests.cpp, vo/reader/ask_place.cpp and the bare
// symbols of vo/reader/ask_symbols.cpp.
// Word tests of the question reader and the value-placing helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

#include "vo/reader/ask_formula.hpp"
#include "vo/reader/ask_symbols.hpp"
#include "vo/reader/ask_place.hpp"
#include "vo/search/ask_tokenize.hpp"
#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_word_classes.hpp"

namespace vo {
namespace {

using Words = std::vector<std::string>;

TEST(ReaderWordTables, FindTheirWords) {
  for (std::string_view w : CONNECTOR_WORDS) EXPECT_TRUE(is_connector_word(w)) << w;
  for (std::string_view w : STARTER_WORDS) EXPECT_TRUE(is_starter_word(w)) << w;
  for (std::string_view w : REQUEST_WORDS) EXPECT_TRUE(is_request_word(w)) << w;
  for (std::string_view w : COLLECTION_WORDS) EXPECT_TRUE(is_collection_word(w)) << w;
  EXPECT_TRUE(is_connector_word("through"));
  EXPECT_TRUE(is_starter_word("three"));
  EXPECT_TRUE(is_request_word("determine"));
  EXPECT_TRUE(is_collection_word("measurement"));
  EXPECT_FALSE(is_request_word("What"));
}

// The table looked up by the first two letters finds every word of any
// beginning (one letter, a digit, a mark, an upper-case letter, the ends
// of the alphabet) and nothing else.
TEST(ReaderWordTables, SortedWordsFindsEveryWordAndNoOther) {
  static constexpr std::array<std::string_view, 12> table = {"of", "a", "x1", "b-x", "zz", "zzz", "Is",
                                                             "and", "an", "aa", "9th", "with"};
  const SortedWords<table.size()> sorted(table);
  for (std::string_view w : table) EXPECT_TRUE(sorted.contains(w)) << w;
  for (std::string_view w : {"", "b", "ab", "o", "off", "zy", "is", "x", "b-", "withs", "z"})
    EXPECT_FALSE(sorted.contains(w)) << w;
}

TEST(AskedPhrase, HeadAndQualifierWords) {
  struct Case {
    const char* question;
    std::size_t start;
    Words head;
    Words qualifiers;
  };
  const Case cases[] = {
      {"What is the kinetic energy of the object?", 1, {"kinetic", "energy"}, {"object"}},
      // A number or a percent sign before the first head word is passed over.
      {"3 % outlet temperature", 0, {"outlet", "temperature"}, {}},
      // A comma before the first head word ends the phrase with nothing.
      {", outlet temperature", 0, {}, {}},
      // At most 8 head words and 6 qualifier words.
      {"b c d e f g h i j of k l m n o p q", 0, {"b", "c", "d", "e", "f", "g", "h", "i"}, {}},
      {"b c of k l m n o p q", 0, {"b", "c"}, {"k", "l", "m", "n", "o", "p"}},
      // Qualifier filler is passed over, a connector ends the qualifiers.
      {"speed of the each cart when it", 0, {"speed"}, {"cart"}},
      // Apostrophes are removed.
      {"the body's speed", 0, {"bodys", "speed"}, {}},
  };
  for (const Case& c : cases) {
    const auto tokens = tokenize(c.question);
    const AskedPhrase p = asked_phrase(tokens, c.start, tokens.size());
    EXPECT_EQ(p.head, c.head) << c.question;
    EXPECT_EQ(p.qualifiers, c.qualifiers) << c.question;
  }
  // The end bounds the phrase.
  const auto tokens = tokenize("kinetic energy density");
  EXPECT_EQ(asked_phrase(tokens, 0, 2).head, (Words{"kinetic", "energy"}));
  EXPECT_TRUE(asked_phrase(tokens, 5, 9).head.empty());
}

TEST(RequestWordPosition, LastRequestWordAndSentenceEnd) {
  const auto t = tokenize("Find the mass; what is the density? Then stop.");
  const RequestPosition rp = request_word_position(t);
  EXPECT_EQ(t[rp.position].text, "what");
  EXPECT_EQ(t[rp.end].raw, "?");
  const auto none = tokenize("density of water");
  EXPECT_EQ(request_word_position(none).position, 0u);
  EXPECT_EQ(request_word_position(none).end, none.size());
  // "which" after a preposition opens a relative clause and asks nothing.
  const auto relative = tokenize("Density of a liquid in which the pressure is 121 kPa?");
  EXPECT_FALSE(at_request_word(relative, request_word_position(relative)));
  const auto asking = tokenize("For a pipe, which friction factor applies?");
  EXPECT_EQ(asking[request_word_position(asking).position].text, "which");
  const auto opening = tokenize("At which temperature does water boil at 50 kPa?");
  EXPECT_TRUE(at_request_word(opening, request_word_position(opening)));
  // "what's", with or without its apostrophe, asks as "what" does.
  for (const char* q : {"Compression ratio 9 \u2014 what's the Otto efficiency?", "ratio 9 - whats the efficiency?",
                        "ratio 9 - what\u2019s the efficiency?"}) {
    const auto contracted = tokenize(q);
    EXPECT_TRUE(at_request_word(contracted, request_word_position(contracted))) << q;
    EXPECT_TRUE(contracted[request_word_position(contracted).position].text.starts_with("what")) << q;
  }
}

// A request verb after "what", "which" or "how" and an auxiliary of the same
// sentence is that question's own verb; one in another sentence, or with no
// auxiliary between, still asks.
TEST(RequestWordPosition, RequestVerbOfAnInterrogativeQuestion) {
  struct Case {
    const char* question;
    const char* request;
  };
  const Case cases[] = {
      {"What lift coefficient does a thin airfoil give at an angle of attack of 4 deg?", "what"},
      {"How much power does the turbine give?", "how"},
      {"Which value would the model predict for the drag?", "which"},
      {"What is known? Find the density.", "find"},
      {"What heat rate? Calculate it for 3 kg.", "calculate"},
      {"Given what the chart says, find the speed.", "find"},
  };
  for (const Case& c : cases) {
    const auto t = tokenize(c.question);
    EXPECT_EQ(t[request_word_position(t).position].text, c.request) << c.question;
  }
  const auto t = tokenize("What lift coefficient does a thin airfoil give at an angle of attack of 4 deg?");
  EXPECT_EQ(asked_head_words(t), (Words{"lift", "coefficient"}));
}

TEST(IsYesNoQuestion, AskedWords) {
  struct Case {
    const char* question;
    Words asked;
  };
  const Case cases[] = {
      {"What is the kinetic energy of the object?", {"kinetic", "energy"}},
      {"Find the mass; what is the density?", {"density"}},
      {"Is the flow laminar?", {}},
      {"Given a 3 kg mass, find its speed.", {"speed"}},
      {"Kinetic energy of a 2 kg body at 3 m/s", {"kinetic", "energy"}},
      {"3 kg and 4 m/s", {}},
      {"", {}},
      {"How far does the cart travel?", {"far"}},
  };
  for (const Case& c : cases) EXPECT_EQ(is_yes_no_question(tokenize(c.question)), c.asked) << c.question;
}

// Without a request word, a question that ends in "?" after an earlier
// sentence or a colon asks with its last part; otherwise the asked words are
// those of is_yes_no_question.
TEST(AskedHeadWords, LastPartOfAQuestionWithoutRequestWord) {
  struct Case {
    const char* question;
    Words asked;
  };
  const Case cases[] = {
      {"A diver is at a depth of 35 ft in fresh water. Absolute pressure?", {"absolute", "pressure"}},
      {"Gr = 3.2e7 and Pr = 0.7; Rayleigh number?", {"rayleigh", "number"}},
      {"Air at 25 C and RH = 50%: thermodynamic wet bulb temperature?", {"thermodynamic", "wet", "bulb", "temperature"}},
      {"Water at 20 C flows in a pipe. Is it laminar?", {}},
      {"Is the flow laminar?", {}},
      {"Find the mass; what is the density?", {"density"}},
      {"Kinetic energy of a 2 kg body at 3 m/s", {"kinetic", "energy"}},
      {"What is the density? It is water.", {"density"}},
      // A last part that states values names no asked quantity: the first
      // part asks.
      {"Dew point: T = 25 C, RH = 60%?", {"dew", "point"}},
      {"Dynamic pressure: rho = 1.2 kg/m^3, v = 30 m/s?", {"dynamic", "pressure"}},
      {"Saturation pressure: T 80 C?", {"saturation", "pressure"}},
      // A lone word before a colon heads the question and names nothing
      // after it; before values, it is the asked one.
      {"Homework: blackbody emissive power, T 800 K", {"blackbody", "emissive", "power"}},
      {"Question: Dew point temperature: T = 25 °C, RH = 60%", {"dew", "point", "temperature"}},
      {"NTU: U 300 W/m2K, A 12 m2, Cmin 1800 W/K", {"ntu"}},
      {"Homework: What is the density?", {"density"}},
  };
  for (const Case& c : cases) EXPECT_EQ(asked_head_words(tokenize(c.question)), c.asked) << c.question;
}

TEST(QuestionWords, HyphensAndApostrophes) {
  EXPECT_EQ(question_words(tokenize("Don't use free-fall 3 kg")), (Words{"dont", "use", "free", "fall", "kg"}));
  EXPECT_EQ(question_words(tokenize("anti-clockwise")), (Words{"anti", "clockwise"}));
}

TEST(SlashJoinsWords, BetweenWordsNotAUnit) {
  struct Case {
    const char* text;
    std::size_t slash;
    bool after_number_is_unit;
    bool joins;
  };
  const std::vector<Case> cases = {
      {"fuel/air ratio", 1, true, true},
      {"fuel/air ratio", 1, false, true},
      // The slash of a unit after a number joins nothing where units are not set aside.
      {"2 m/s speed", 2, true, false},
      {"2 m/s speed", 2, false, true},
      {"ratio 2/3", 2, false, false},
      {"/air", 0, false, false},
      {"fuel/", 1, false, false},
      {"fuel to air", 1, false, false},
  };
  for (const Case& c : cases) {
    const std::vector<Token> tokens = tokenize(c.text);
    EXPECT_EQ(slash_joins_words(tokens, c.slash, c.after_number_is_unit), c.joins) << c.text;
  }
}

TEST(WordSets, SharedCount) {
  const WordSet a = word_set({"heat", "flux", "heat"});
  EXPECT_EQ(a.size(), 2u);
  EXPECT_EQ(shared_word_count(a, word_set({"flux", "rate"})), 1u);
  EXPECT_EQ(shared_word_count(a, WordSet{}), 0u);
}

std::vector<std::pair<std::string, float>> flat(const std::vector<PhraseWord>& words) {
  std::vector<std::pair<std::string, float>> out;
  for (const auto& w : words) out.emplace_back(w.word, w.weight);
  return out;
}

// Position of the first number token.
std::size_t number_at(const std::vector<Token>& t) {
  for (std::size_t i = 0; i < t.size(); ++i)
    if (t[i].kind == TokenKind::Number) return i;
  return t.size();
}

using Flat = std::vector<std::pair<std::string, float>>;

TEST(WordsAroundValue, Walks) {
  struct Case {
    const char* text;
    std::size_t span;
    Flat expected;
  };
  const Case cases[] = {
      // Backward nearest first (1.0, 1.0, 0.8...), forward 1.5 then 0.5.
      {"inlet water pressure 3 kPa upstream pipe section end", 1,
       {{"pressure", 1.0f}, {"water", 1.0f}, {"inlet", 0.8f}, {"upstream", 1.5f}, {"pipe", 0.5f}, {"section", 0.5f}}},
      // A value at position 0 has no words before it; one whose unit ends the
      // text has none after it.
      {"3 kg", 1, {}},
      // "and", a comma or a full stop right before the value end the walk.
      {"mass and 3 kg", 1, {}},
      {"mass, 3 kg", 1, {}},
      {"mass. 3 kg", 1, {}},
      // A slash or an equals sign is passed over.
      {"mass = 3 kg", 1, {{"mass", 1.0f}}},
      // A hyphenated word counts as one word token.
      {"free-fall height 3 m", 1, {{"height", 1.0f}, {"free", 1.0f}, {"fall", 1.0f}}},
      // The seventh word before and the fourth word after are never read.
      {"g f e d c b q 3 x y z w", 0,
       {{"q", 1.0f}, {"b", 1.0f}, {"c", 0.8f}, {"d", 0.8f}, {"e", 0.8f}, {"f", 0.8f},
        {"x", 1.5f}, {"y", 0.5f}, {"z", 0.5f}}},
      // Stop words are dropped but still count as word tokens.
      {"f e d c b the 3", 0, {{"b", 1.0f}, {"c", 0.8f}, {"d", 0.8f}, {"e", 0.8f}, {"f", 0.8f}}},
  };
  for (const Case& c : cases) {
    const auto t = tokenize(c.text);
    EXPECT_EQ(flat(words_around_value(t, number_at(t), c.span)), c.expected) << c.text;
  }
  // A number right before the value ends the backward walk.
  const auto n = tokenize("mass 2 3 kg");
  EXPECT_EQ(flat(words_around_value(n, 2, 1)), (Flat{}));
  // A span past the end reads nothing after the value.
  const auto t = tokenize("mass 3");
  EXPECT_EQ(flat(words_around_value(t, 1, 50)), (Flat{{"mass", 1.0f}}));
}

TEST(PhraseMatchScore, DistinctWordsWithIdf) {
  const std::vector<PhraseWord> words = {{"pressure", 1.0f}, {"inlet", 0.8f}, {"pressure", 1.5f}, {"pipe", 0.5f}};
  const WordSet slot = word_set({"pressure", "inlet", "outlet"});
  EXPECT_FLOAT_EQ(phrase_match_score(words, slot, {}), 1.8f);
  const std::unordered_map<std::string, float> idf = {{"pressure", 2.0f}, {"inlet", 0.1f}, {"pipe", 3.0f}};
  EXPECT_FLOAT_EQ(phrase_match_score(words, slot, idf), 2.0f * 1.0f + 0.5f * 0.8f);
  const std::unordered_map<std::string, float> nan_idf = {{"pressure", std::nanf("")}};
  EXPECT_FLOAT_EQ(phrase_match_score(words, slot, nan_idf), 0.5f * 1.0f + 1.0f * 0.8f);
  EXPECT_EQ(phrase_match_score({}, slot, idf), 0.0f);
  EXPECT_EQ(phrase_match_score(words, WordSet{}, idf), 0.0f);
}

using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;
using Index = std::vector<std::size_t>;

TEST(AssignValues, MarginAndOpenSlots) {
  struct Case {
    const char* name;
    ScoreMatrix rows;
    Pairs pairs;
    Index open_rows;
    Index open_columns;
  };
  const Case cases[] = {
      {"row rival within margin", {{2.0f, 1.7f}}, {}, {0}, {0, 1}},
      {"row rival outside margin", {{2.0f, 1.5f}}, {{0, 0}}, {}, {1}},
      {"zero cell never assigned", {{0.0f}, {1.0f}}, {{1, 0}}, {0}, {}},
      {"column rival", {{2.0f}, {1.8f}}, {}, {0, 1}, {0}},
      {"best cell first, tie keeps first", {{1.0f, 3.0f}, {3.0f, 1.0f}}, {{0, 1}, {1, 0}}, {}, {}},
      {"no rows", {}, {}, {}, {}},
      {"no columns", {{}, {}}, {}, {0, 1}, {}},
      {"NaN ignored", {{std::nanf(""), 1.0f}}, {{0, 1}}, {}, {0}},
  };
  for (const Case& c : cases) {
    const ValueAssignment a = assign_values(c.rows, 1.25f);
    EXPECT_EQ(a.pairs, c.pairs) << c.name;
    EXPECT_EQ(a.open_rows, c.open_rows) << c.name;
    EXPECT_EQ(a.open_columns, c.open_columns) << c.name;
  }
}

TEST(TextWords, UnderscoresAndHyphens) {
  EXPECT_EQ(text_words("heat_flux-density"), (Words{"heat", "flux", "density"}));
  EXPECT_EQ(text_words("Cross-sectional Area"), (Words{"cross", "sectional", "area"}));
  EXPECT_TRUE(text_words("").empty());
  // Plain lower-case texts are read without the tokenizer; a full stop
  // after them sends them through it, with the same words.
  for (const std::string text : {"heat flux", "air-fuel ratio", "rate_of_change", " lead  and trail ", "mass--flow", "-x_"})
    EXPECT_EQ(text_words(text), text_words(text + ".")) << text;
}

TEST(BoundInputs, LastBindingWins) {
  BoundInputs b;
  EXPECT_FALSE(bind_input(b, "m", InputValue::text("3 kg")));
  auto earlier = bind_input(b, "m", InputValue::text("4 kg"));
  ASSERT_TRUE(earlier);
  EXPECT_EQ(std::get<std::string>(earlier->value), "3 kg");
  auto v = take_input(b, "m");
  ASSERT_TRUE(v);
  EXPECT_EQ(std::get<std::string>(v->value), "4 kg");
  EXPECT_FALSE(take_input(b, "m"));
}

}  // namespace
}  // namespace vo

namespace vo {
namespace {

// A symbol written with a Greek letter, a subscript mark or "∞" names the
// symbol its Latin spelling names.
TEST(SymbolBeforeValue, GreekLettersAndMarksAreSpelledInLatin) {
  struct Case {
    const char* text;
    const char* value;
    const char* word;     // nullptr: no symbol
    const char* spelled;
    const char* base;
  };
  const Case cases[] = {
      {"\u03BD = 16e-6 m^2/s", "16e-6", "nu", "nu", "nu"},
      {"\u03B5 = 0.9", "0.9", "eps", "eps", "eps"},
      {"\u03B7_pump = 75 %", "75", "eta_pump", "etapump", "eta"},
      {"\u03B3: 1.4", "1.4", "gamma", "gamma", "gamma"},
      {"T\u221E = 30 \u00B0C", "30", "tinf", "tinf", "tinf"},
      {"T_inf = 30 \u00B0C", "30", "t_inf", "tinf", "t"},
      {"\u03BC = 1.8e-5 Pa*s", "1.8e-5", "mu", "mu", "mu"},
      // A mark standing apart from the word is no part of a symbol.
      {"T \u221E = 30 \u00B0C", "30", nullptr, nullptr, nullptr},
      // A symbol written without "=" or ":" names nothing ("k 200", "T 800 K").
      {"k 200", "200", nullptr, nullptr, nullptr},
      {"T 800 K", "800", nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const std::vector<Token> tokens = tokenize(c.text);
    std::size_t at = 0;
    while (at < tokens.size() && tokens[at].raw != c.value) ++at;
    ASSERT_LT(at, tokens.size()) << c.text;
    const std::optional<WrittenSymbol> s = symbol_before_value(tokens, at);
    if (c.word == nullptr) {
      EXPECT_FALSE(s.has_value()) << c.text;
      continue;
    }
    ASSERT_TRUE(s.has_value()) << c.text;
    EXPECT_EQ(s->word, c.word) << c.text;
    EXPECT_EQ(s->spelled, c.spelled) << c.text;
    EXPECT_EQ(s->base, c.base) << c.text;
  }
}

TEST(QuestionNamesFluid, ByItsDensityFlowOrAmount) {
  struct Case {
    const char* question;
    const char* noun;
    bool fluid;
  };
  const Case cases[] = {
      {"crude 850 kg/m^3 is pumped", "crude", true},
      {"glycol (density 1110 kg/m^3)", "glycol", true},
      {"glycol 1110 kg/m^3 is pumped", "glycol", true},
      {"0.05 m^3/s of glycol", "glycol", true},
      {"2 kg/s of the glycol", "glycol", true},
      {"the glycol is pumped", "glycol", true},
      {"glycol 850 m long", "glycol", false},
      {"3 m of glycol", "glycol", false},
      {"2 s of glycol", "glycol", false},
      {"a tank of glycol", "glycol", false},
  };
  for (const Case& c : cases) EXPECT_EQ(question_names_fluid(tokenize(c.question), c.noun), c.fluid) << c.question;
}

}  // namespace
}  // namespace vo
