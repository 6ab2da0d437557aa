// Covers vo/reader/ask_procedure*.cpp.
// The asked output of a procedure reading, its read score, and the doubts
// about the asked words.
#include <gtest/gtest.h>

#include "ask_procedure_fixture.hpp"

namespace vo::test {
namespace {

const ReaderBench& score_bench() {
  static const ReaderBench bench(fixture_pack({
      fx_proc("exchanger", "Exchanger outlet", "Q", {fx_in("C", "number", "capacity ratio")},
              {fx_out("Th_out", "hot outlet temperature"), fx_out("Q", "heat transfer rate")}),
      fx_proc("dew", "Dew state", "T_dew", {fx_in("RH", "number", "relative humidity")},
              {fx_out("T_dew", "dew-point temperature")}),
      fx_proc("transfer", "Heat transfer rate", "q", {fx_in("A", "length", "wall width")},
              {fx_out("q", "heat flow")}),
      fx_proc("cooling", "Cooling rate", "q", {fx_in("A", "length", "wall width")}, {fx_out("q", "cooling rate")}),
      fx_proc("friction", "Pipe friction", "f", {fx_in("rr", "number", "relative pipe roughness")},
              {fx_out("f", "friction factor")}),
  }));
  return bench;
}

TEST(ProcedureReadScore, TargetWordsPlusPrimaryBonus) {
  const ReaderBench* bench = installed_bench();
  ASSERT_NE(bench, nullptr);
  const Reading primary = bench->read("colebrook_friction_factor", "What is the Darcy friction factor?");
  EXPECT_EQ(primary.target, "f");
  EXPECT_FLOAT_EQ(primary.read_score, 3.0f + 1.5f);

  const Reading other = bench->read("dew_point_temperature", "What is the partial pressure of the water vapour?");
  EXPECT_EQ(other.target, "p_v");
  EXPECT_FLOAT_EQ(other.read_score, 4.0f);  // partial, pressure, water, vapour; not the primary output

  const Reading none = bench->read("colebrook_friction_factor", "What is the colour?");
  EXPECT_EQ(none.target, std::nullopt);
  EXPECT_FLOAT_EQ(none.read_score, 0.0f);
  EXPECT_TRUE(has_doubt(none, "the question does not name a result this capability gives")) << doubts_text(none);
}

// A question that names a result in words the chooser does not read as
// asking ("Nusselt number?" after a sentence of values, "Dew point?", the
// symbol with a subscript) is not said to name none.
TEST(ProcedureReadScore, AResultNamedButNotReadAsAsked) {
  const ReaderBench* bench = installed_bench();
  ASSERT_NE(bench, nullptr);
  const std::pair<const char*, const char*> named[] = {
      {"gnielinski_nusselt", "Gnielinski: Re = 8000, Pr = 0.7, f = 0.033. Nusselt number?"},
      {"dew_point_temperature", "Air at 30 \u00B0C and 70% RH. Dew point?"},
      {"churchill_bernstein_cylinder", "Cylinder in crossflow with Re_D = 1e5 and Pr = 0.7. Average Nu_D?"},
  };
  for (const auto& [key, question] : named) {
    const Reading r = bench->read(key, question);
    EXPECT_EQ(r.target, std::nullopt) << question;
    EXPECT_TRUE(has_doubt(r, "this reader does not read which result the question asks for")) << question << "\n"
                                                                                                  << doubts_text(r);
    EXPECT_FALSE(has_doubt(r, "the question does not name a result this capability gives")) << question;
  }
}

// A choice of an input is a word of the capability; a question whose last
// sentence asks in words the asked phrase does not read is not said to ask
// for nothing.
TEST(ProcedureReadScore, ChoicesAndUnreadAskingSentences) {
  const ReaderBench* bench = installed_bench();
  ASSERT_NE(bench, nullptr);
  const Reading lmtd = bench->read("lmtd", "Counterflow LMTD: Th_in = 400 K, Th_out = 350 K, Tc_in = 300 K, Tc_out = 330 K");
  EXPECT_FALSE(has_doubt(lmtd, "the asked 'counterflow' is not a word of this capability")) << doubts_text(lmtd);
  const Reading torch = bench->read("equivalence_ratio", "An acetylene torch runs at an air-fuel ratio of 11. Equivalence ratio?");
  EXPECT_TRUE(has_doubt(torch, "this reader does not read which quantity is asked")) << doubts_text(torch);
  EXPECT_FALSE(has_doubt(torch, "the question does not say which quantity it asks for")) << doubts_text(torch);
}

TEST(ProcedureReadScore, QualifyingWordsOfTheTargetMustBeSaid) {
  const ReaderBench& b = score_bench();
  const Reading unsaid = b.read("exchanger", "What is the outlet temperature?");
  EXPECT_EQ(unsaid.target, "Th_out");
  EXPECT_TRUE(has_doubt(unsaid, "the result is the 'hot' one, which the question does not say")) << doubts_text(unsaid);
  const Reading said = b.read("exchanger", "What is the hot outlet temperature?");
  EXPECT_FALSE(has_doubt(said, "the result is the 'hot' one, which the question does not say")) << doubts_text(said);

  // Hyphenated qualifiers are looked at piece by piece; "point" is a
  // collection word and never counts.
  const Reading dew = b.read("dew", "What is the temperature?");
  EXPECT_EQ(dew.target, "T_dew");
  EXPECT_TRUE(has_doubt(dew, "the result is the 'dew' one, which the question does not say")) << doubts_text(dew);
  const Reading dew_said = b.read("dew", "What is the dew temperature?");
  for (const std::string& d : dew_said.doubts) EXPECT_EQ(d.find("the result is the"), std::string::npos) << d;
}

struct AskedDoubtCase {
  const char* key;
  const char* question;
  const char* doubt;
  bool expected;
};

TEST(ProcedureReadScore, AskedWordDoubts) {
  const ReaderBench& b = score_bench();
  const AskedDoubtCase cases[] = {
      {"exchanger", "Is the flow laminar?", "the question does not say which quantity it asks for", true},
      {"exchanger", "There is laminar flow.", "the question does not say which quantity it asks for", true},
      {"exchanger", "What is h?", "the asked quantity is written as the symbol 'h'", true},
      {"transfer", "What is the heat-transfer rate?", "the asked 'heat-transfer' is not a word of this capability",
       false},
      {"cooling", "What is the heat-transfer rate?", "the asked 'heat-transfer' is not a word of this capability",
       true},
      {"cooling", "What is the cooling rate?", "the asked 'cooling' is not a word of this capability", false},
      {"cooling", "What is the heating rate?", "the asked 'heating' is not a word of this capability", true},
      {"friction", "What is the relative pipe roughness factor?", "the asked quantity is the input rr", true},
      {"friction", "What is the friction factor of the pipe?", "the asked quantity is the input rr", false},
  };
  for (const AskedDoubtCase& c : cases) {
    const Reading r = b.read(c.key, c.question);
    EXPECT_EQ(has_doubt(r, c.doubt), c.expected) << c.key << ": " << c.question << ": " << doubts_text(r);
  }
  // The asked-input check compares whole word counts; the primary bonus
  // is only in the score.
  const Reading input = b.read("friction", "What is the relative pipe roughness factor?");
  EXPECT_EQ(input.target, "f");
  EXPECT_FLOAT_EQ(input.read_score, 1.0f + 1.5f);
}

TEST(ProcedureReadScore, QualifierWordsMustBeResultWords) {
  const ReaderBench* bench = installed_bench();
  ASSERT_NE(bench, nullptr);
  const char* question = "What is the Nusselt number of the flow?";
  const Reading cylinder = bench->read("churchill_bernstein_cylinder", question);
  const Reading plate = bench->read("churchill_chu_vertical_plate", question);
  // ("the flow" is the last word after "of": the thing the number is of,
  // which the plate's correlation does not mention at all.)
  const char* doubt = "the question asks about 'flow', which this capability does not mention";
  EXPECT_FALSE(has_doubt(cylinder, doubt)) << doubts_text(cylinder);
  EXPECT_TRUE(has_doubt(plate, doubt)) << doubts_text(plate);
  EXPECT_EQ(cylinder.target, "Nu");
  // A word that says what the thing is for qualifies it: the LMTD "of a
  // cooling coil" asks about the coil, not about cooling.
  const Reading coil = bench->read("lmtd",
                                   "What is the LMTD of a cooling coil in counterflow where the hot fluid enters at 90 "
                                   "\u00B0C and leaves at 60 \u00B0C and the cold fluid enters at 20 \u00B0C and "
                                   "leaves at 40 \u00B0C?");
  EXPECT_EQ(doubts_text(coil).find("'cooling'"), std::string::npos) << doubts_text(coil);
  EXPECT_TRUE(has_doubt(coil, "the question asks about 'coil', which this capability does not mention"))
      << doubts_text(coil);
}

TEST(ProcedureReadScore, InputSymbolsAndChoicesAreWordsOfTheCapability) {
  // A qualifier that names an input symbol or one of the capability's
  // choices is a word the capability names: these questions read completely.
  const ReaderBench* bench = installed_bench();
  ASSERT_NE(bench, nullptr);
  struct Complete {
    const char* key;
    const char* question;
    const char* target;
  };
  const Complete cases[] = {
      {"colebrook_friction_factor", "Find the Darcy friction factor for Re = 1e5 and relative roughness 0.001.", "f"},
      {"stoichiometric_air_fuel_ratio", "What is the stoichiometric air-fuel ratio of methane?", "afr_stoich"},
      {"equivalence_ratio", "What is the equivalence ratio for propane with an actual air-fuel ratio of 18?", "phi"},
      {"hx_effectiveness_ntu",
       "What is the cold outlet temperature of a counterflow heat exchanger with C_hot = 2000 W/K, "
       "C_cold = 1500 W/K, UA = 3000 W/K, hot inlet 150 °C and cold inlet 20 °C?",
       "Tc_out"},
  };
  for (const Complete& c : cases) {
    const Reading r = bench->read(c.key, c.question);
    EXPECT_TRUE(r.complete()) << c.question << ": " << doubts_text(r) << " unread " << r.unread;
    EXPECT_EQ(r.target, c.target) << c.question;
  }
  const Reading other = bench->read("colebrook_friction_factor", "What is the friction factor for a smooth wall?");
  EXPECT_TRUE(has_doubt(other, "the question asks about a result of 'smooth', which this capability does not name"))
      << doubts_text(other);
}

}  // namespace
}  // namespace vo::test
