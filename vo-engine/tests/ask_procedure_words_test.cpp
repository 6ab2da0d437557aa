// Words and signs of a question that a procedure does not know, and
// procedures with the same inputs that the question does not tell apart.
#include <gtest/gtest.h>

#include "ask_procedure_fixture.hpp"

namespace vo::test {
namespace {

std::string unknown(const char* w) {
  return std::string("the question asks about '") + w + "', which this capability does not mention";
}

bool has_unknown_doubt(const Reading& r) {
  for (const std::string& d : r.doubts)
    if (d.starts_with("the question asks about '") && d.ends_with("which this capability does not mention")) return true;
  return false;
}

struct UnknownCase {
  const char* key;
  const char* question;
  const char* word;  // nullptr: no such doubt at all
};

TEST(ProcedureUnknownWords, CapitalsRelationsSignsAndRareWords) {
  const ReaderBench* bench = installed_bench();
  ASSERT_NE(bench, nullptr);
  const UnknownCase cases[] = {
      {"hx_effectiveness_ntu", "What is the LMTD for these temperatures?", "lmtd"},
      {"colebrook_friction_factor", "What is the ratio of the two pressures?", "ratio"},
      {"colebrook_friction_factor", "What is a + b?", "+"},
      {"colebrook_friction_factor", "What is 3 / 4 of the friction factor?", "/"},
      // A capital word that no capability knows, outside the asked span.
      {"colebrook_friction_factor", "Given XYZQ pipes. What is the friction factor?", nullptr},
      // Inside the asked span every capital word counts.
      {"colebrook_friction_factor", "What is the XYZQ friction factor?", "xyzq"},
      // Stop words and one-character pieces are never doubted.
      {"colebrook_friction_factor", "What is the x-y friction factor of it?", nullptr},
      // Signs after the end of the asked sentence are not looked at.
      {"colebrook_friction_factor", "What is the friction factor? a + b", nullptr},
      // The slash of a unit written after a number is no division.
      {"colebrook_friction_factor", "What is the friction factor at 3 m/s?", nullptr},
      {"hx_effectiveness_ntu", "What is the heat transfer rate for UA = 3000 W/K?", nullptr},
  };
  for (const UnknownCase& c : cases) {
    const Reading r = bench->read(c.key, c.question);
    if (c.word == nullptr)
      EXPECT_FALSE(has_unknown_doubt(r)) << c.question << ": " << doubts_text(r);
    else
      EXPECT_TRUE(has_doubt(r, unknown(c.word))) << c.question << ": " << doubts_text(r);
  }
  // The capability that knows the abbreviation is not doubted for it.
  const Reading lmtd = bench->read("lmtd", "What is the LMTD for these temperatures?");
  EXPECT_FALSE(has_doubt(lmtd, unknown("lmtd"))) << doubts_text(lmtd);
}

TEST(ProcedureUnknownWords, SiblingWithTheSameInputsMustBeToldApart) {
  const ReaderBench* bench = installed_bench();
  ASSERT_NE(bench, nullptr);
  const char* vague = "What is the Nusselt number for Re = 1e4 and Pr = 0.7?";
  const Reading cylinder = bench->read("churchill_bernstein_cylinder", vague);
  EXPECT_TRUE(has_doubt(cylinder,
                        "the question does not say 'bernstein', which tells this capability from Churchill-Chu "
                        "correlation for natural convection on a vertical plate"))
      << doubts_text(cylinder);
  const Reading plate = bench->read("churchill_chu_vertical_plate", vague);
  EXPECT_TRUE(has_doubt(plate,
                        "the question does not say 'chu', which tells this capability from Churchill-Bernstein "
                        "correlation for a cylinder in cross flow"))
      << doubts_text(plate);

  const Reading said = bench->read("churchill_bernstein_cylinder",
                                   "What is the Nusselt number of a cylinder for Re = 1e4 and Pr = 0.7?");
  for (const std::string& d : said.doubts) EXPECT_EQ(d.find("which tells this capability from"), std::string::npos) << d;
}

TEST(ProcedureUnknownWords, SiblingWhoseNameHoldsAllOurWordsGivesNoDoubt) {
  const ReaderBench b(fixture_pack({
      fx_proc("plate", "Plate flow", "y", {fx_in("x", "number", "speed")}, {fx_out("y", "drag")}),
      fx_proc("plate_corr", "Plate flow correlation", "y", {fx_in("u", "number", "velocity")}, {fx_out("y", "drag")}),
      fx_proc("plate_mass", "Mass plate", "y", {fx_in("m", "mass", "plate mass")}, {fx_out("y", "drag")}),
  }));
  const Reading plate = b.read("plate", "What is the drag?");
  for (const std::string& d : plate.doubts) EXPECT_EQ(d.find("which tells this capability from"), std::string::npos) << d;
  const Reading corr = b.read("plate_corr", "What is the drag?");
  EXPECT_TRUE(has_doubt(corr, "the question does not say 'correlation', which tells this capability from Plate flow"))
      << doubts_text(corr);
  // Another input signature is no sibling.
  const Reading mass = b.read("plate_mass", "What is the drag?");
  for (const std::string& d : mass.doubts) EXPECT_EQ(d.find("which tells this capability from"), std::string::npos) << d;
}

}  // namespace
}  // namespace vo::test
