// Search hits, the search cache, and the reading of question results.

#include <gtest/gtest.h>

#include <algorithm>

#include "tf/model.hpp"
#include "vd/bridge/engine_calls.hpp"
#include "vd/bridge/search.hpp"
#include "vo/core/text.hpp"

namespace {

// The optional result is dereferenced directly, so every text passed here must be valid JSON.
vo::Json parse(const std::string& text) { return *vo::json_parse(text); }

// Only key, score and model are set; name, topic and display name stay empty, which is all
// hit_before needs.
vd::SearchHit hit(std::string key, float score, std::string_view model = "thermofluids") {
  vd::SearchHit h;
  h.key = std::move(key);
  h.score = score;
  h.model = model;
  return h;
}

// A higher score sorts first ("z" at 2.0). Among equal scores the model decides before the key, so
// "a" from model "zzz" comes after every thermofluids key. Within a model the keys follow
// lexicographic order, with a prefix before its longer forms.
TEST(SearchHits, Order) {
  std::vector<vd::SearchHit> hits = {hit("saturation_vapour_pressure", 1.0f), hit("reynolds_number_kinematic", 1.0f),
                                     hit("z", 2.0f), hit("reynolds_number", 1.0f), hit("a", 1.0f, "zzz")};
  std::stable_sort(hits.begin(), hits.end(), vd::hit_before);
  std::vector<std::string> keys;
  for (const auto& h : hits) keys.push_back(h.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"z", "reynolds_number", "reynolds_number_kinematic",
                                            "saturation_vapour_pressure", "a"}));
}

// A key listed in the installed index takes its name and topic from the index over the engine's,
// and gets the model's display name. An unlisted key keeps the engine's name and topic, and an
// empty name falls back to the key. For an unknown model the display name is the model id, and the
// index entry for the same key is not used.
TEST(SearchHits, IndexDecoratesHits) {
  vd::SearchHit listed = vd::make_hit("thermofluids", "reynolds_number", "Engine name", 3.5f, "engine topic");
  EXPECT_EQ(listed.name, "Reynolds number from density, velocity, diameter and viscosity");
  EXPECT_EQ(listed.topic, "Pipe flow");
  EXPECT_EQ(listed.model_display, "Thermofluids");
  EXPECT_EQ(listed.model, "thermofluids");
  EXPECT_EQ(listed.score, 3.5f);
  vd::SearchHit unlisted = vd::make_hit("thermofluids", "unlisted_key", "Engine name", 1.0f, "engine topic");
  EXPECT_EQ(unlisted.name, "Engine name");
  EXPECT_EQ(unlisted.topic, "engine topic");
  vd::SearchHit bare = vd::make_hit("thermofluids", "unlisted_key", "", 1.0f, "");
  EXPECT_EQ(bare.name, "unlisted_key");
  vd::SearchHit other = vd::make_hit("other", "reynolds_number", "", 0.0f, "t");
  EXPECT_EQ(other.model_display, "other");
  EXPECT_EQ(other.name, "reynolds_number");
}

// Entries without a key are dropped, so four of five remain. A score that is a string, out of
// range (1e999) or absent reads as 0. Text that is not an array, or not JSON at all, gives no
// hits.
TEST(SearchHits, EngineText) {
  auto hits = vd::hits_from_engine(
      R"([{"key":"reynolds_number","name":"x","score":2.5},{"name":"no key"},{"key":"k","score":"3"},)"
      R"({"key":"k2","score":1e999},{"key":"k3"}])");
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].score, 2.5f);
  EXPECT_EQ(hits[1].score, 0.0f);
  EXPECT_EQ(hits[2].score, 0.0f);
  EXPECT_EQ(hits[3].score, 0.0f);
  EXPECT_TRUE(vd::hits_from_engine("{}").empty());
  EXPECT_TRUE(vd::hits_from_engine("oops").empty());
}

// Empty and all-blank queries (the last one ends in an ideographic space) give nothing.
// engine_search_count counts real engine calls, so each step below shows whether the cache
// answered.
TEST(Search, CacheAndLimits) {
  EXPECT_TRUE(vd::search::search("", 10).empty());
  EXPECT_TRUE(vd::search::search(" \t\u3000", 10).empty());
  std::size_t before = vd::search::engine_search_count();
  auto hits = vd::search::search("energy", 6);
  EXPECT_EQ(vd::search::engine_search_count(), before + 1);
  ASSERT_FALSE(hits.empty());
  EXPECT_LE(hits.size(), 6u);
  for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_FALSE(vd::hit_before(hits[i], hits[i - 1]));
  auto again = vd::search::search("  energy", 6);  // leading white space shares the entry
  EXPECT_EQ(vd::search::engine_search_count(), before + 1);
  ASSERT_EQ(again.size(), hits.size());
  EXPECT_EQ(again[0].key, hits[0].key);
  vd::search::search("energy ", 6);  // a trailing blank is another query
  EXPECT_EQ(vd::search::engine_search_count(), before + 2);
  // The limit is part of the cache key, so 60 costs a call. After two other queries the earlier
  // ("energy", 6) result is no longer held and costs another call, but asking it again at once
  // does not.
  vd::search::search("energy", 60);
  vd::search::search("energy", 6);
  vd::search::search("energy", 6);
  EXPECT_EQ(vd::search::engine_search_count(), before + 4);
  // A limit of zero gives no hits.
  EXPECT_TRUE(vd::search::search("pressure", 0).empty());
}

// A string splits into value and unit at its first run of white space only when the first word
// reads as a number. So "3kg" and "abc def" stay whole, while surrounding blanks are dropped.
// Arrays of scalars join with ", ", and deeper arrays and objects are written as compact JSON.
// null and [] give an empty value, and a number keeps its text as written ("1.50").
TEST(ReadInputs, ValueTexts) {
  struct Case {
    const char* json;
    const char* value;
    const char* unit;
  };
  const Case cases[] = {
      {R"("3 kg")", "3", "kg"},          {R"("3kg")", "3kg", ""},
      {R"("-1.5e3 m/s")", "-1.5e3", "m/s"}, {R"("2 e")", "2", "e"},
      {R"(".5")", ".5", ""},             {R"("  7   m ")", "7", "m"},
      {R"("abc def")", "abc def", ""},   {R"("5 ")", "5", ""},
      {"[1,2,3]", "1, 2, 3", ""},        {R"(["a",2])", "a, 2", ""},
      {"[[1,2],[3,4]]", "[[1,2],[3,4]]", ""}, {"true", "true", ""},
      {"null", "", ""},                  {"1.50", "1.50", ""},
      {"[]", "", ""},                    {R"({"a": 1})", R"({"a":1})", ""},
  };
  for (const Case& c : cases) {
    vd::ReadInput in = vd::read_input("x", parse(c.json));
    EXPECT_EQ(in.value, c.value) << c.json;
    EXPECT_EQ(in.unit, c.unit) << c.json;
  }
}

// Passed as the fallback where interpret_ask must not search, so any call fails the test.
std::vector<vd::SearchHit> no_closest() {
  ADD_FAILURE() << "fallback search not expected";
  return {};
}

// With alternatives present, the closest hits are built from them and the fallback is never
// called. Names come from the index ("Mach number", not the given "x"), repeats are kept, and
// every score is 0.
TEST(AskResults, Failures) {
  auto out_of_scope = vd::interpret_ask(
      parse(R"({"capability":null,"inputs":{},"outcome":"OUT_OF_SCOPE","message":"No capability reads this.",)"
            R"("alternatives":[{"capability":"mach_number","name":"x"},{"capability":"mach_number"},)"
            R"({"capability":"lmtd"},{"capability":"dynamic_pressure"}]})"),
      "", no_closest);
  auto* f = std::get_if<vd::AskFailure>(&out_of_scope);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->message, "No capability reads this.");
  ASSERT_EQ(f->closest.size(), 4u);
  EXPECT_EQ(f->closest[0].name, "Mach number");
  EXPECT_EQ(f->closest[1].key, "mach_number");  // failures keep repeats
  for (const auto& h : f->closest) EXPECT_EQ(h.score, 0.0f);

  auto ambiguous = vd::interpret_ask(
      parse(R"({"capability":null,"outcome":"AMBIGUOUS","message":"Choose one.","alternatives":[{"capability":"lmtd"}]})"),
      "", no_closest);
  EXPECT_EQ(std::get<vd::AskFailure>(ambiguous).message, "Choose one.");

  bool called = false;
  // With no alternatives the fallback search is called, and its eight hits are cut to six.
  auto fallback = vd::interpret_ask(parse(R"({"capability":null,"outcome":"UNRECOGNIZED_FORMAT","message":"m"})"), "",
                                    [&] {
                                      called = true;
                                      return std::vector<vd::SearchHit>(8, vd::make_hit("thermofluids", "lmtd", "", 0, ""));
                                    });
  EXPECT_TRUE(called);
  EXPECT_EQ(std::get<vd::AskFailure>(fallback).closest.size(), 6u);
  EXPECT_EQ(std::get<vd::AskFailure>(fallback).message, "m");

  // The fixed sentence only where the reader gives none.
  for (const char* json : {R"({"capability":null,"outcome":"OUT_OF_SCOPE","alternatives":[{"capability":"lmtd"}]})",
                           R"({"capability":null,"outcome":"UNRECOGNIZED_FORMAT","message":" ","alternatives":[{"capability":"lmtd"}]})",
                           R"({"capability":null,"outcome":"INVALID_INPUT","message":7,"alternatives":[{"capability":"lmtd"}]})"})
    EXPECT_EQ(std::get<vd::AskFailure>(vd::interpret_ask(parse(json), "", no_closest)).message, vd::kNoModelReads)
        << json;
}

// Ten alternatives: the solved capability is removed from them, the repeated lmtd is kept once,
// and the rest is cut to six, giving lmtd, a1 to a5.
TEST(AskResults, Readings) {
  std::string alts;
  for (const char* k : {"mach_number", "lmtd", "lmtd", "a1", "a2", "a3", "a4", "a5", "a6", "a7"})
    alts += std::string(alts.empty() ? "" : ",") + R"({"capability":")" + k + R"(","name":"N"})";
  auto r = vd::interpret_ask(
      parse(R"({"capability":"mach_number","name":"Mach number","inputs":{"ignored":"1"},)"
            R"("request":{"inputs":{"v":"250 m/s","a":300},"target":"M"},"alternatives":[)" + alts +
            R"(],"outcome":"SOLVED","message":"Mach number.","answer":{"outcome":"SOLVED"},"needs":["x",3]})"),
      R"([{"key":"lmtd","score":9.0},{"key":"mach_number","score":4.25}])", no_closest);
  auto* reading = std::get_if<vd::AskReading>(&r);
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->hit.key, "mach_number");
  EXPECT_EQ(reading->hit.topic, "Compressible flow");
  EXPECT_EQ(reading->hit.score, 4.25f);
  // Inputs and target are read from "request", and the top-level "inputs" is ignored when a
  // request exists. The object's order is kept: v before a.
  ASSERT_EQ(reading->inputs.size(), 2u);
  EXPECT_EQ(reading->inputs[0].name, "v");
  EXPECT_EQ(reading->inputs[0].value, "250");
  EXPECT_EQ(reading->inputs[0].unit, "m/s");
  // A plain number input gives its text as the value and no unit.
  EXPECT_EQ(reading->inputs[1].value, "300");
  EXPECT_EQ(reading->target, "M");
  ASSERT_EQ(reading->alternatives.size(), 6u);
  EXPECT_EQ(reading->alternatives[0].key, "lmtd");
  EXPECT_EQ(reading->alternatives[1].key, "a1");
  // answered follows the outcome inside "answer". The non-string 3 in "needs" is dropped.
  EXPECT_TRUE(reading->answered);
  EXPECT_EQ(reading->needs, (std::vector<std::string>{"x"}));

  // With "[]" as search text there is no matching key, so the score stays 0. An empty "answer"
  // counts as not answered.
  auto amb = vd::interpret_ask(parse(R"({"capability":"lmtd","outcome":"AMBIGUOUS","answer":{},"inputs":{"T":"3 K"},"target":"T"})"),
                               "[]", no_closest);
  const auto& a = std::get<vd::AskReading>(amb);
  EXPECT_FALSE(a.answered);
  EXPECT_EQ(a.hit.score, 0.0f);
  EXPECT_EQ(a.inputs[0].unit, "K");  // top-level inputs when there is no request
  EXPECT_FALSE(a.target);            // the top-level target is not read
  // A null target in the request gives no target, even though a top-level target is present.
  auto proc = vd::interpret_ask(parse(R"({"capability":"lmtd","outcome":"NEEDS_INPUT","request":{"inputs":{},"target":null},"target":"lmtd"})"),
                                "[]", no_closest);
  EXPECT_FALSE(std::get<vd::AskReading>(proc).target);
  EXPECT_FALSE(std::get<vd::AskReading>(proc).answered);
}

// A question that is only white space is refused with the fixed prompt and no closest hits.
TEST(Ask, BlankQuestion) {
  auto r = vd::search::ask(" \n\t ");
  ASSERT_TRUE(std::holds_alternative<vd::AskFailure>(r));
  EXPECT_EQ(std::get<vd::AskFailure>(r).message, vd::kTypeAQuestion);
  EXPECT_TRUE(std::get<vd::AskFailure>(r).closest.empty());
}

// A question the reader does not read shows the reader's own sentence,
// whatever the outcome: a question too long (in characters, counted after
// the blanks around it are dropped, or in words) or words that match no
// capability.
TEST(Ask, UnreadQuestionsGiveTheReadersOwnSentence) {
  std::string words400;
  for (int i = 0; i < 400; ++i) words400 += "pipe ";
  // One character in two UTF-8 bytes, so the length limit can be shown to count characters.
  const std::string e_acute = "\u00e9";
  std::string acute2000;
  for (int i = 0; i < 2000; ++i) acute2000 += e_acute;
  struct Case {
    std::string question;
    vo::Outcome outcome;  // the reader's outcome for the trimmed question
  };
  // The first three exceed the reader's limits: 2001 characters, 2001 two-byte characters, and 400
  // words that fit in 2000 characters. The fourth is exactly 2000 characters once trimmed, so it
  // is read, and it is refused only for matching nothing.
  const Case cases[] = {
      {std::string(2001, 'x'), vo::Outcome::InvalidInput},
      {acute2000 + e_acute, vo::Outcome::InvalidInput},      // characters, not bytes
      {words400, vo::Outcome::InvalidInput},                 // 400 words in 2000 characters
      {" \t" + acute2000 + "\n ", vo::Outcome::UnrecognizedFormat},  // 2000 once trimmed
      {"blorf quuxle zarg", vo::Outcome::UnrecognizedFormat},
  };
  // The engine is asked directly with the trimmed question first, to confirm its outcome and to
  // fetch the sentence that search::ask must pass through unchanged.
  const vo::Pack& pack = tf::INSTALLED_MODELS[0].engine_pack();
  for (const Case& c : cases) {
    const std::string trimmed(vo::trim_unicode_space(c.question));
    const vo::Json engine = vd::engine_ask(pack, trimmed);
    const vo::Json* outcome = engine.find("outcome");
    const vo::Json* message = engine.find("message");
    ASSERT_TRUE(outcome && outcome->is_string() && message && message->is_string()) << trimmed.size();
    ASSERT_EQ(vo::outcome_from_text(outcome->text()), c.outcome) << message->text();
    auto r = vd::search::ask(c.question);
    const auto* failure = std::get_if<vd::AskFailure>(&r);
    ASSERT_TRUE(failure) << trimmed.size();
    EXPECT_EQ(failure->message, message->text()) << trimmed.size();
    EXPECT_NE(failure->message, vd::kNoModelReads) << trimmed.size();
  }
}

// End to end through search and the engine: the worked question is solved, and its score comes
// from a real search hit, so it is above zero.
TEST(Ask, WorkedQuestionIsRead) {
  auto r = vd::search::ask("An aircraft flies at 250 m/s where the speed of sound is 300 m/s. What is its Mach number?");
  auto* reading = std::get_if<vd::AskReading>(&r);
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->hit.key, "mach_number");
  EXPECT_EQ(reading->outcome, vo::Outcome::Solved);
  EXPECT_TRUE(reading->answered);
  EXPECT_GT(reading->hit.score, 0.0f);
}

}  // namespace
