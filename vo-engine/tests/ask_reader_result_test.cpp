// Covers vo/reader/ask_result.cpp.
// Result objects of the question reader: reading results, outcome-only
// objects, alternatives and the rewrite to a choice.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ask_fixture.hpp"
#include "vo/reader/ask_result.hpp"

namespace vo {
namespace {

// Keys in stored order, so the tests can check member order as well as presence.
std::vector<std::string> member_names(const Json& object) {
  std::vector<std::string> out;
  for (const auto& m : object.members()) out.push_back(m.first);
  return out;
}

// Both inputs are text with units. With target P and standard gravity, the solved answer is 1000 *
// 9.80665 * 12 = 117679.8 Pa.
Reading gauge_reading() {
  Reading r;
  r.capability = "hydrostatic_gauge_pressure";
  r.inputs = {{"h", InputValue::text("12 m")}, {"rho", InputValue::text("1000 kg/m^3")}};
  r.target = "P";
  return r;
}

// An outcome-only object still carries every reading member, with null capability and target and
// empty inputs.
TEST(OutcomeObject, ShapeA) {
  EXPECT_EQ(outcome_object(vo::Outcome::OutOfScope, "No.").dump(),
            R"({"outcome":"OUT_OF_SCOPE","capability":null,"inputs":{},"target":null,"message":"No."})");
}

// installed_pack can return null, so each test asserts on it before dereferencing.
TEST(SolveAndAnswer, SolvedFormulaReading) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  const Json r = solve_and_answer(*pack, gauge_reading(), kSourceReader, {});
  EXPECT_EQ(member_names(r), (std::vector<std::string>{"capability", "name", "kind", "inputs", "target", "request",
                                                       "reading", "outcome", "message", "answer"}));
  EXPECT_EQ(r.find("outcome")->text(), "SOLVED");
  EXPECT_EQ(r.find("message")->text(), "Gauge pressure at a depth in a liquid.");
  EXPECT_EQ(r.find("kind")->text(), "formula");
  EXPECT_EQ(r.find("request")->dump(),
            R"({"key":"hydrostatic_gauge_pressure","inputs":{"h":"12 m","rho":"1000 kg/m^3"},"target":"P"})");
  const Json* answer = r.find("answer");
  // rho * g * h with standard gravity.
  EXPECT_NEAR(*answer->find("value")->as_f64(), 1000.0 * 9.80665 * 12.0, 1e-6);
  EXPECT_EQ(answer->find("unit")->text(), "Pa");
  // The answer object starts with its outcome, and a solved result has no "needs" member.
  EXPECT_EQ(answer->members().front().first, "outcome");
  EXPECT_FALSE(r.find("needs"));
}

// Needs, an unread count or a doubt each stop the solve even though h and rho are bound. The
// message joins the needs with ", " and the three parts with "; ".
TEST(SolveAndAnswer, NeedsUnreadAndDoubts) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  Reading r = gauge_reading();
  r.needs = {"a", "b"};
  r.unread = 1;
  r.doubts = {"a doubt"};
  const Json out = solve_and_answer(*pack, r, kSourceReader, {"buoyant_force"});
  // "alternatives" sits between "reading" and "outcome" and appears only when the list passed in
  // is non-empty.
  EXPECT_EQ(member_names(out), (std::vector<std::string>{"capability", "name", "kind", "inputs", "target", "request",
                                                         "reading", "alternatives", "outcome", "needs", "message"}));
  EXPECT_EQ(out.find("outcome")->text(), "NEEDS_INPUT");
  EXPECT_EQ(out.find("needs")->dump(), R"(["a","b"])");
  EXPECT_EQ(out.find("message")->text(),
            "This looks like Gauge pressure at a depth in a liquid, but the question could not be read completely "
            "(it needs: a, b; 1 stated value(s) could not be placed; a doubt). Check the inputs and solve it from the "
            "form.");
  EXPECT_EQ(out.find("alternatives")->dump(),
            R"([{"capability":"buoyant_force","name":")" + capability_name_and_kind(*pack, "buoyant_force").name +
                R"("}])");

  // A doubt alone still gives NEEDS_INPUT, with "needs" written as an empty array; kSourceForm
  // shows as "reading": "form".
  Reading d = gauge_reading();
  d.doubts = {"the word 'not' changes the meaning in a way this reader does not read"};
  const Json only = solve_and_answer(*pack, d, kSourceForm, {});
  EXPECT_EQ(only.find("outcome")->text(), "NEEDS_INPUT");
  EXPECT_EQ(only.find("needs")->dump(), "[]");
  EXPECT_EQ(only.find("reading")->text(), "form");
  EXPECT_NE(only.find("message")->text().find("(the word 'not' changes"), std::string::npos);
  EXPECT_FALSE(only.find("alternatives"));
}

// For a procedure the asked target stays in the reading, but the request's target is null.
TEST(SolveAndAnswer, ProcedureTargetIsNotInTheRequest) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  Reading r;
  r.capability = "lmtd";
  r.target = "dT1";
  r.needs = {"dT2"};
  const Json out = solve_and_answer(*pack, r, kSourceReader, {});
  EXPECT_EQ(out.find("kind")->text(), "procedure");
  EXPECT_EQ(out.find("target")->text(), "dT1");
  EXPECT_TRUE(out.find("request")->find("target")->is_null());
}

// An unknown key gives empty name and kind. The repeated "x" appears once, at its first position,
// holding the later value, and infinity is written as null. An unset target is null, and an answer
// object is still attached.
TEST(SolveAndAnswer, UnknownKeyAndRepeatedInput) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  Reading r;
  r.capability = "no_such_capability";
  r.inputs = {{"x", InputValue::real(1.5)}, {"y", InputValue::integer(2)}, {"x", InputValue::real(INFINITY)}};
  const Json out = solve_and_answer(*pack, r, kSourceReader, {});
  EXPECT_EQ(out.find("name")->text(), "");
  EXPECT_EQ(out.find("kind")->text(), "");
  EXPECT_EQ(out.find("inputs")->dump(), R"({"x":null,"y":2})");
  EXPECT_TRUE(out.find("target")->is_null());
  EXPECT_NE(out.find("outcome")->text(), "SOLVED");
  EXPECT_TRUE(out.find("answer"));
}

// A bare answer always has value and unit, both null. The other members appear only once set, and
// a NaN value or an infinite si entry is written as null.
TEST(AnswerObject, OptionalMembers) {
  Answer a = answer_new(vo::Outcome::InvalidInput, "bad");
  EXPECT_EQ(answer_object(a).dump(), R"({"outcome":"INVALID_INPUT","message":"bad","value":null,"unit":null})");
  a.value = NAN;
  a.unit = "Pa";
  a.si = {{"h", 2.5}, {"q", INFINITY}};
  a.values = {{"Nu", Json(3.5), "1"}};
  a.target = "Nu";
  a.assumptions = {"steady"};
  a.name = "N";
  EXPECT_EQ(answer_object(a).dump(),
            R"({"outcome":"INVALID_INPUT","message":"bad","value":null,"unit":"Pa","si":[["h",2.5],["q",null]],)"
            R"("values":[["Nu",3.5,"1"]],"target":"Nu","assumptions":["steady"],"name":"N"})");
}

// After the answer is removed from a full result, the last three members are alternatives, outcome
// and message, and the replaced values keep their places.
TEST(RemoveAnswer, SwapRemovalAndRewrite) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  Json r = solve_and_answer(*pack, gauge_reading(), kSourceReader, {"buoyant_force"});
  replace_member(r, "outcome", Json("AMBIGUOUS"));
  remove_answer(r);
  replace_member(r, "message", Json("choose"));
  const auto names = member_names(r);
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
            (std::vector<std::string>{"alternatives", "outcome", "message"}));
  EXPECT_EQ(r.find("outcome")->text(), "AMBIGUOUS");

  // With "answer" in the middle, "a" and "b" stay in order. A second removal finds nothing and
  // leaves the object unchanged.
  Json swap = Json::object();
  swap.push("a", Json(1));
  swap.push("answer", Json(2));
  swap.push("b", Json(3));
  remove_answer(swap);
  EXPECT_EQ(swap.dump(), R"({"a":1,"b":3})");
  remove_answer(swap);
  EXPECT_EQ(swap.dump(), R"({"a":1,"b":3})");
}

}  // namespace
}  // namespace vo
