// Covers vo/reader/ask_procedure*.cpp and vo/reader/ask_asked.cpp.
// Which output of a procedure a question asks for.
#include <gtest/gtest.h>

#include "vo/reader/ask_asked.hpp"
#include "ask_procedure_fixture.hpp"

namespace vo::test {
namespace {

std::optional<std::string> target_of(const Procedure& p, const std::string& question) {
  return read_procedure_target(p, tokenize(question));
}

struct TargetCase {
  const char* question;
  std::optional<std::string> expected;
};

TEST(ProcedureTarget, HeadNounAndScoresChooseTheOutput) {
  const Procedure heater = fx_proc("heater", "Stream heater", "q", {},
                                   {fx_out("t_out", "outlet temperature of the cold stream"),
                                    fx_out("q", "heat transfer rate")});
  const Procedure ends = fx_proc("ends", "Stream ends", "a", {},
                                 {fx_out("a", "inlet temperature"), fx_out("b", "outlet temperature")});
  const TargetCase heater_cases[] = {
      {"What is the outlet temperature?", "t_out"},
      {"What is the heat transfer rate?", "q"},
      // A single-letter asked word is never the head noun: the fallback
      // counts the words of the asked sentence against meanings and symbols.
      {"What is x of the outlet?", "t_out"},
      {"What is x of the outlet heat?", std::nullopt},
      {"What is x of the pressure?", std::nullopt},
  };
  for (const TargetCase& c : heater_cases) EXPECT_EQ(target_of(heater, c.question), c.expected) << c.question;

  const TargetCase ends_cases[] = {
      // Both meanings end in temperature and score the same.
      {"What is the temperature?", std::nullopt},
      {"What is the outlet temperature?", "b"},
  };
  for (const TargetCase& c : ends_cases) EXPECT_EQ(target_of(ends, c.question), c.expected) << c.question;
}

TEST(ProcedureTarget, DisplayNameHeadNounGivesThePrimaryOrOnlyOutput) {
  Procedure fin = fx_proc("fin", "Fin efficiency", "eta", {},
                          {fx_out("eta", "ratio of heat flows"), fx_out("mL", "fin parameter")});
  EXPECT_EQ(target_of(fin, "What is the efficiency?"), "eta");
  EXPECT_EQ(target_of(fin, "What is the effectiveness?"), std::nullopt);

  fin.primary = "missing";
  EXPECT_EQ(target_of(fin, "What is the efficiency?"), std::nullopt);
  fin.outputs.pop_back();
  EXPECT_EQ(target_of(fin, "What is the efficiency?"), "eta");
}

TEST(ProcedureTarget, FallbackWithOneOutputNeedsAWordOfItsMeaning) {
  const Procedure rate = fx_proc("rate", "Rate", "q", {}, {fx_out("q", "heat transfer rate")});
  // "value" is a leading filler and a collection word: no asked word.
  EXPECT_EQ(target_of(rate, "What is the value?"), std::nullopt);
  EXPECT_EQ(target_of(rate, "What is x for the rate?"), "q");
  // A one-letter asked word is no head noun, but the fallback still finds
  // the output's symbol.
  EXPECT_EQ(target_of(rate, "What is q?"), "q");
  EXPECT_EQ(target_of(rate, "What is p?"), std::nullopt);
}

TEST(ProcedureTarget, ProcedureWithoutOutputsGivesNothing) {
  const Procedure none = fx_proc("none", "Heat transfer rate", "q", {}, {});
  EXPECT_EQ(target_of(none, "What is the heat transfer rate?"), std::nullopt);
  EXPECT_EQ(target_of(none, ""), std::nullopt);
}

TEST(ProcedureTarget, InstalledModelOutputs) {
  const ReaderBench* bench = installed_bench();
  ASSERT_NE(bench, nullptr);
  const Procedure* hx = find_capability(bench->pack.procedures, "hx_effectiveness_ntu");
  const Procedure* wb = find_capability(bench->pack.procedures, "wet_bulb_temperature");
  ASSERT_NE(hx, nullptr);
  ASSERT_NE(wb, nullptr);
  const TargetCase hx_cases[] = {
      {"What is the cold outlet temperature?", "Tc_out"},
      {"What is the hot outlet temperature?", "Th_out"},
      {"What is the outlet temperature?", std::nullopt},  // hot and cold tie
      {"How many transfer units?", "NTU"},                 // head noun of the meaning is number
      {"Find the heat transfer rate.", "Q"},
  };
  for (const TargetCase& c : hx_cases) EXPECT_EQ(target_of(*hx, c.question), c.expected) << c.question;
  EXPECT_EQ(target_of(*wb, "What is the wet-bulb temperature?"), "T_wb");
  EXPECT_EQ(target_of(*wb, "What is the humidity ratio?"), "W");
}

}  // namespace
}  // namespace vo::test
