// Covers vo/reader/ask_procedure*.cpp.
// Values named with "=" or ":" and the placing of bound values into the
// reading of a procedure.
#include <gtest/gtest.h>

#include "ask_procedure_fixture.hpp"

namespace vo::test {
namespace {

const ReaderBench& named_bench() {
  static const ReaderBench bench(fixture_pack({
      fx_proc("body", "Body state", "E",
              {fx_in("m", "mass", "mass of the body"), fx_in("RH", "number", "relative humidity"),
               fx_in("fuel", "number", "the fuel", "choice", true, {"methane", "natural gas"}),
               fx_in("n", "number", "count of tubes", "integer"), fx_in("T", "temperature", "gas temperature"),
               fx_in("note", "number", "a remark", "text", false), fx_in("v", "number", "speed list", "vector", false),
               fx_in("D", "length", "pipe diameter", "number", false)},
              {fx_out("E", "stored energy")}),
      fx_proc("single", "Single value", "y", {fx_in("v", "number", "value")}, {fx_out("y", "scaled output")}),
      fx_proc("other", "Other", "z", {fx_in("x", "ratio", "slope")}, {fx_out("z", "height")}),
  }));
  return bench;
}

struct ValueCase {
  const char* question;
  const char* input;
  InputValue::Kind kind;
  const char* text;  // for a text value
  double number;     // for a float value
};

TEST(ProcedureNamedValues, BindsByTypeUnitAndPercent) {
  const ReaderBench& b = named_bench();
  const ValueCase cases[] = {
      {"m = 3 kg", "m", InputValue::TextKind, "3 kg", 0},
      {"Given m: 2.5 kg, find E.", "m", InputValue::TextKind, "2.5 kg", 0},
      {"RH: 45 %", "RH", InputValue::FloatKind, nullptr, 0.45},
      {"RH = 0.5", "RH", InputValue::FloatKind, nullptr, 0.5},  // kind not in the pack: a pure number
      {"fuel = methane.", "fuel", InputValue::TextKind, "methane", 0},
      {"fuel = Methane and m = 3 kg", "fuel", InputValue::TextKind, "Methane", 0},
      {"note: hello", "note", InputValue::TextKind, "hello", 0},
      {"n = 4", "n", InputValue::FloatKind, nullptr, 4.0},  // a named integer is read as a float
      {"T = 300 K", "T", InputValue::TextKind, "300 K", 0},
  };
  for (const ValueCase& c : cases) {
    const Reading r = b.read("body", c.question);
    const InputValue* v = input_of(r, c.input);
    ASSERT_NE(v, nullptr) << c.question;
    ASSERT_EQ(v->kind(), c.kind) << c.question;
    if (c.kind == InputValue::TextKind) { EXPECT_EQ(std::get<1>(v->value), c.text) << c.question; }
    if (c.kind == InputValue::FloatKind) { EXPECT_DOUBLE_EQ(std::get<3>(v->value), c.number) << c.question; }
    EXPECT_EQ(r.unread, 0u) << c.question;
  }
}

TEST(ProcedureNamedValues, NamedListTakesTheListInput) {
  const Reading r = named_bench().read("body", "v = [1, 2, 3]");
  const InputValue* v = input_of(r, "v");
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->kind(), InputValue::JsonKind);
  EXPECT_EQ(std::get<0>(v->value).dump(), "[1,2,3]");
  EXPECT_EQ(r.unread, 0u);
}

struct DoubtCase {
  const char* question;
  const char* doubt;
};

TEST(ProcedureNamedValues, UnreadableNamedValuesGiveDoubts) {
  const ReaderBench& b = named_bench();
  const DoubtCase cases[] = {
      {"m = 3", "m needs a unit of its kind"},
      {"m = 3 K", "m is written in 'K', which this reader does not read as a unit of its kind"},
      {"m = 3 kg/mK and more", "m is written in 'kg/mK', which this reader does not read as a unit of its kind"},
      {"RH = 45 K", "RH is a pure number, but a unit is written after it"},
      {"fuel = natural gas", "fuel is written as an expression this reader does not read"},
      {"T = 300 K and T = 310 K", "T is given twice"},
  };
  for (const DoubtCase& c : cases) {
    const Reading r = b.read("body", c.question);
    EXPECT_TRUE(has_doubt(r, c.doubt)) << c.question << ": " << doubts_text(r);
  }
}

TEST(ProcedureNamedValues, LastOfARepeatedSymbolWins) {
  const Reading r = named_bench().read("body", "T = 300 K, T = 310 K and T = 320 K");
  const InputValue* t = input_of(r, "T");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(std::get<1>(t->value), "320 K");
  std::size_t twice = 0;
  for (const std::string& d : r.doubts) twice += d == "T is given twice";
  EXPECT_EQ(twice, 2u);  // once at each later occurrence
  EXPECT_EQ(r.unread, 0u);
}

TEST(ProcedureNamedValues, RefusedValueStaysFreeForTheNumbers) {
  // The 3 kg refused by v is left to the numbers step, where it fits no
  // input and is counted unread.
  const Reading r = named_bench().read("single", "v = 3 kg");
  EXPECT_TRUE(has_doubt(r, "v is a pure number, but a unit is written after it")) << doubts_text(r);
  EXPECT_EQ(input_of(r, "v"), nullptr);
  EXPECT_EQ(r.unread, 1u);
}

TEST(ProcedureNamedValues, SymbolOfAnotherCapabilityIsCountedUnread) {
  const ReaderBench& b = named_bench();
  // x is an input of "other": its 5 is used up and counted unread.
  const Reading r = b.read("single", "x = 5");
  EXPECT_EQ(input_of(r, "v"), nullptr);
  EXPECT_EQ(r.unread, 1u);
  EXPECT_EQ(r.needs, std::vector<std::string>{"v"});
  // w is no symbol at all: the 5 stays free and reaches v.
  const Reading free = b.read("single", "w = 5");
  ASSERT_NE(input_of(free, "v"), nullptr);
  EXPECT_EQ(free.unread, 0u);
}

// A symbol written with subscript marks names the symbol it spells (Re_L is
// ReL), or else the symbol before its marks (Re_D is Re); one that spells
// another capability's symbol is a value stated for another quantity.
TEST(ProcedureNamedValues, SubscriptMarksNameTheSymbolTheySpell) {
  static const ReaderBench b(fixture_pack({
      fx_proc("cylinder", "Cylinder in cross flow", "Nu",
              {fx_in("Re", "number", "Reynolds number based on the diameter"), fx_in("Pr", "number", "Prandtl number")},
              {fx_out("Nu", "average Nusselt number")}),
      fx_proc("plate", "Flat plate", "Nu",
              {fx_in("ReL", "number", "Reynolds number based on the plate length"),
               fx_in("Pr", "number", "Prandtl number")},
              {fx_out("Nu", "average Nusselt number")}),
      fx_proc("exchanger", "Exchanger", "Q", {fx_in("Th_in", "temperature", "hot inlet temperature")},
              {fx_out("Q", "heat rate")}),
  }));
  struct Case {
    const char* key;
    const char* question;
    const char* input;  // the input that takes the value, or nullptr
    std::uint64_t unread;
  };
  const Case cases[] = {
      {"cylinder", "Re_D = 20000", "Re", 0},
      {"cylinder", "Re_L = 20000", nullptr, 1},
      {"plate", "Re_L = 20000", "ReL", 0},
      {"plate", "Re_D = 20000", nullptr, 1},
      {"exchanger", "Th_in = 350 K", "Th_in", 0},
      {"cylinder", "Re = 20000", "Re", 0},
  };
  for (const Case& c : cases) {
    const Reading r = b.read(c.key, c.question);
    if (c.input) {
      EXPECT_NE(input_of(r, c.input), nullptr) << c.key << ": " << c.question;
    } else {
      EXPECT_TRUE(r.inputs.empty()) << c.key << ": " << c.question;
    }
    EXPECT_EQ(r.unread, c.unread) << c.key << ": " << c.question;
  }
}

TEST(ProcedureNamedValues, ReadingFollowsDeclaredOrderAndListsNeeds) {
  const Reading r = named_bench().read("body", "n = 4, fuel = methane, m = 3 kg, T = 300 K");
  EXPECT_EQ(input_names(r), (std::vector<std::string>{"m", "fuel", "n", "T"}));
  EXPECT_EQ(r.needs, std::vector<std::string>{"RH"});
  EXPECT_EQ(r.capability, "body");
  EXPECT_EQ(r.score, 0.0f);
}

TEST(ProcedureNamedValues, OptionalInputMentionedButNotRead) {
  const Reading r = named_bench().read("body", "What is the stored energy in a pipe of large diameter?");
  EXPECT_TRUE(has_doubt(r, "the question mentions 'pipe' of the optional input D, which is not read")) << doubts_text(r);
  // A choice input is never mentioned this way, and an unmentioned optional
  // input gives nothing.
  for (const std::string& d : r.doubts) {
    EXPECT_EQ(d.find("optional input note"), std::string::npos) << d;
    EXPECT_EQ(d.find("optional input v"), std::string::npos) << d;
  }
}

TEST(ProcedureNamedValues, DoubtsFollowTheOrderOfTheSteps) {
  const Reading r = named_bench().read("body", "What is h? m = 3.");
  EXPECT_EQ(r.doubts, (std::vector<std::string>{"m needs a unit of its kind",
                                                "the question does not name a result this capability gives",
                                                "the asked quantity is written as the symbol 'h'"}));
  EXPECT_EQ(r.unread, 1u);
  EXPECT_EQ(r.target, std::nullopt);
}

TEST(ProcedureNamedValues, ShortQuestionsReadNothing) {
  const ReaderBench& b = named_bench();
  for (const char* q : {"", "m", "m =", "m :"}) {
    const Reading r = b.read("body", q);
    EXPECT_TRUE(r.inputs.empty()) << q;
    EXPECT_EQ(r.unread, 0u) << q;
  }
}

}  // namespace
}  // namespace vo::test
