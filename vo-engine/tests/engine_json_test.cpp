// The JSON solve entry, the request key and the per-thread last answer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>

#include "vo/engine/engine.hpp"
#include "vo/figures/figures.hpp"
#include "engine_fixture.hpp"

namespace {

std::string solve_json(std::string_view request) { return vo::solve_json(vo_test::fixture_pack(), request); }

}  // namespace

TEST(SolveJson, AnswerTexts) {
  struct Case {
    const char* request;
    const char* answer;
  };
  const Case cases[] = {
      {R"({"key":"hydrostatic_gauge_pressure","inputs":{"rho":"1000 kg/m^3","h":"2 m"},"target":"P"})",
       R"({"outcome":"SOLVED","message":"","value":19613.3,"unit":"Pa","solved_for":"P","si":{"rho":1000,"h":2,"g":9.80665},)"
       R"("target":"P","phrase":"gauge pressure","assumptions":["the fluid is incompressible and at rest",)"
       R"("standard gravity g = 9.80665 m/s^2 near Earth's surface","the situation is: hydrostatic"],)"
       R"("name":"Gauge pressure at a depth in a liquid","equation":"P = rho*g*h"})"},
      // Inputs as an array of [name, value] pairs; a target that is not a
      // string is none.
      {R"({"key":"free_fall_speed","inputs":[["v","4 m/s"]],"target":5})",
       R"({"outcome":"SOLVED","message":"","value":0.8157729703823426,"unit":"m","solved_for":"h","si":{"v":4,"g":9.80665},)"
       R"("target":"h","phrase":"height of the fall","assumptions":["standard gravity g = 9.80665 m/s^2 near Earth's surface"],)"
       R"x("name":"Speed after a free fall from rest","equation":"v = sqrt(2*g*h)"})x"},
      {R"({"key":"hydrostatic_gauge_pressure","inputs":{"rho":"0","h":1}})",
       R"({"outcome":"INVALID_INPUT","message":"Gauge pressure at a depth in a liquid: density of the fluid (rho) must be )"
       R"(greater than zero, but it was given as 0 kg/m^3. Check this input.","value":null,"unit":null,"solved_for":"P",)"
       R"("si":{"rho":0,"h":1,"g":9.80665}})"},
      // No key, inputs of another form: no inputs and the empty key.
      {R"({"inputs":"x"})", R"({"outcome":"INVALID_INPUT","message":"unknown capability ''","value":null,"unit":null,"si":{}})"},
      {R"([1,2])", R"({"outcome":"INVALID_INPUT","message":"unknown capability ''","value":null,"unit":null,"si":{}})"},
      // Array elements without a name give the empty name.
      {R"({"key":"free_fall_speed","inputs":[[1,"4 m/s"]]})",
       R"({"outcome":"INVALID_INPUT","message":"'' is not an input of free_fall_speed. It takes: v (speed/final, m/s), )"
       R"(g (acceleration/gravity, m/s^2), h (length/height, m).","value":null,"unit":null,"si":{}})"},
      {R"({"key":"free_fall_speed","inputs":[["h"]]})",
       R"({"outcome":"INVALID_INPUT","message":"cannot read h=None: give a number and a unit of length (e.g. '3 m').",)"
       R"("value":null,"unit":null,"si":{}})"},
  };
  for (const auto& c : cases) EXPECT_EQ(solve_json(c.request), c.answer) << c.request;
}

TEST(SolveJson, NotJsonIsUnrecognized) {
  std::string out = solve_json("{\"key\": ");
  EXPECT_EQ(out.rfind(R"({"outcome":"UNRECOGNIZED_FORMAT","message":"not a JSON request: )", 0), 0u) << out;
  EXPECT_NE(out.find(" at line 1 column "), std::string::npos) << out;
  EXPECT_NE(out.find(R"(","value":null,"unit":null,"si":{}})"), std::string::npos) << out;
}

TEST(SolveJson, LastAnswerHoldsOnlySolvedAnswersOfThisThread) {
  const char* request = R"({"key":"hydrostatic_gauge_pressure","inputs":{"rho":"1000 kg/m^3","h":"2 m"},"target":null})";
  solve_json(request);
  ASSERT_TRUE(vo::last_answer());
  EXPECT_EQ(vo::last_answer()->answer.outcome, vo::Outcome::Solved);
  EXPECT_EQ(vo::last_answer()->steps, 0u);  // the formula road makes no runtime steps
  EXPECT_EQ(vo::last_answer()->key(),
            R"(["hydrostatic_gauge_pressure",{"rho":"1000 kg/m^3","h":"2 m"},null])");
  // Another thread has a cell of its own.
  bool other_empty = false;
  std::thread([&] { other_empty = !vo::last_answer().has_value(); }).join();
  EXPECT_TRUE(other_empty);
  // Any other outcome empties it.
  solve_json(R"({"key":"nothing"})");
  EXPECT_FALSE(vo::last_answer());
  solve_json(request);
  solve_json("not json");
  EXPECT_FALSE(vo::last_answer());
}

TEST(SolveJson, FigureRequestKey) {
  auto key = [](const char* text) { return vo::figure_request_key(*vo::json_parse(text)); };
  EXPECT_EQ(key(R"({"target":"P","inputs":{"h":"2 m"},"key":"k","ms":5})"), R"(["k",{"h":"2 m"},"P"])");
  EXPECT_EQ(key(R"({})"), "[null,null,null]");
  EXPECT_EQ(key(R"([1])"), "[null,null,null]");
  EXPECT_EQ(key(R"({"key":"k", "inputs" : [ ["a", 1.50] ]})"), R"(["k",[["a",1.50]],null])");
}

TEST(SolveJson, AnswerTextMatchesTheAnswerTree) {
  vo::Answer full = vo::answer_new(vo::Outcome::Solved, "a \"quoted\"\tline\x01 with \\ and é");
  full.value = 1e-7;
  full.unit = "m/s";
  full.solved_for = "v";
  full.si = {{"v", 2.5}, {"n", std::nan("")}, {"big", 1e300}};
  full.values = {{"x", vo::Json(3), "m"}, {"y", vo::Json("t\\x"), ""}, {"z", vo::Json(), "\x1f"}};
  full.target = "v";
  full.phrase = "speed";
  full.assumptions = {"a", "b\n"};
  full.name = "N";
  full.equation = "v = d/t";
  vo::Answer not_finite = vo::answer_new(vo::Outcome::Solved, "");
  not_finite.value = std::numeric_limits<double>::infinity();
  for (const vo::Answer& a : {full, not_finite, vo::answer_new(vo::Outcome::InvalidInput, "")})
    EXPECT_EQ(vo::answer_json_text(a), vo::answer_to_json(a).dump());
}

// The size bound of the JSON entries: a request text over 1 MiB is refused
// before it is read (a text that is no JSON too), and the figures entry
// draws nothing for it; 1 MiB exactly is read.
TEST(SolveJson, RequestsOver1MiBAreRefusedUnread) {
  const std::size_t mib = std::size_t{1} << 20;
  auto request_of_size = [](std::size_t size) {
    std::string head = R"({"key":"free_fall_speed","inputs":{"v":")";
    std::string tail = R"( m/s"}})";
    return head + "4" + std::string(size - head.size() - tail.size() - 1, ' ') + tail;
  };
  const std::string at_limit = request_of_size(mib);
  ASSERT_EQ(at_limit.size(), mib);
  EXPECT_EQ(solve_json(at_limit).rfind(R"({"outcome":"SOLVED")", 0), 0u);

  const char* refusal =
      R"({"outcome":"INVALID_INPUT","message":"the request is 1048577 bytes long; a request may be at most 1 MiB )"
      R"((1048576 bytes).","value":null,"unit":null,"si":{}})";
  EXPECT_EQ(solve_json(request_of_size(mib + 1)), refusal);
  EXPECT_FALSE(vo::last_answer());  // the solved answer before it is dropped
  EXPECT_EQ(solve_json(std::string(mib + 1, '[')), refusal);
  EXPECT_EQ(vo::figures_json(vo_test::fixture_pack(), request_of_size(mib + 1)), "[]");
}

// A long value or name is quoted with its first 200 characters and " …",
// cut between characters ("€" takes three bytes); between quotes the mark
// comes before the closing quote, for values and names alike.
TEST(SolveJson, MessagesQuoteAtMost200CharactersOfAValue) {
  auto repeat = [](std::string_view piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
  };
  auto message_of = [](const std::string& request) {
    auto answer = vo::json_parse(solve_json(request));
    return answer ? answer->find("message")->text() : std::string();
  };
  const std::string cannot_read = "cannot read h=";
  const std::string give = ": give a number and a unit of length (e.g. '3 m').";
  const std::string array = "[" + repeat("1,", 149) + "1]";
  struct Case {
    std::string inputs;
    std::string message;
  };
  const Case cases[] = {
      {R"({"h":")" + repeat("€", 200) + R"("})", cannot_read + "'" + repeat("€", 200) + "'" + give},
      {R"({"h":")" + repeat("€", 250) + R"("})", cannot_read + "'" + repeat("€", 200) + " …'" + give},
      {R"({"h":)" + array + "}", cannot_read + "[" + repeat("1, ", 66) + "1 …" + give},
      {R"({"h":{"a":")" + repeat("€", 250) + R"("}})", cannot_read + "{'a': '" + repeat("€", 193) + " …" + give},
      {R"({")" + repeat("x", 201) + R"(":1})",
       "'" + repeat("x", 200) + " …' is not an input of free_fall_speed. It takes: v (speed/final, m/s), g "
       "(acceleration/gravity, m/s^2), h (length/height, m)."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(message_of(R"({"key":"free_fall_speed","inputs":)" + c.inputs + "}"), c.message) << c.inputs;
}
