// The one-input sweep figure over the fixture's duct flow.
#include <gtest/gtest.h>

#include <string>

#include "vo/figures/figures_context.hpp"
#include "figures_core_fixture.hpp"
#include "vo/figures/figures_sweep_figure.hpp"

using vo::InputValue;
using vo::SeriesEntry;
using vo::SweepCandidate;

namespace {

struct Flow {
  vo_test::FigureFixture fx;
  vo::NamedInputs inputs = {
      {"D", InputValue::text("0.5 m")}, {"v", InputValue::text("2 m/s")}, {"arrangement", InputValue::text("counterflow")}};
  vo::FigureContext ctx;
  vo::FigureSampler sampler = vo::figure_sampler_new(fx.pack, "flow", std::nullopt, std::nullopt, std::nullopt);

  Flow() {
    vo::Answer a = vo::solve(fx.pack, "flow", inputs, std::nullopt);
    EXPECT_EQ(a.outcome, vo::Outcome::Solved) << a.message;
    ctx = *vo::build_figure_context(fx.pack, "flow", a, inputs);
    vo::figure_sampler_set_cost(sampler, 0);
  }
};

SweepCandidate candidate(std::string name, double v, std::string unit, std::string label) {
  SweepCandidate c;
  c.input_name = std::move(name);
  c.value = v;
  c.unit_written = unit;
  c.unit = unit;
  c.label = std::move(label);
  c.series = {SeriesEntry::whole("Q")};
  c.text_output = "regime";
  return c;
}

}  // namespace

TEST(FigureSweepFigure, LineWithShadedRegimes) {
  Flow f;
  // Q = D^2 v; the regime turns turbulent once v D passes 1, at v = 2.
  auto draft = vo::sweep_figure(f.sampler, f.ctx, candidate("v", 2, "m/s", "mean speed"), 9);
  ASSERT_TRUE(draft);
  EXPECT_EQ(draft->title, "Volume flow rate as mean speed varies");
  EXPECT_EQ(draft->caption,
            "Volume flow rate as v runs from 0.5 to 3.5 m/s, every other input as you entered it (9 solutions). "
            "Marked: your v = 2 m/s gives Q = 0.5. Shaded by flow regime: laminar, turbulent.");
  EXPECT_NE(draft->body.find("<rect class=\"vop-s\" x=\"96.0\" y=\"44\""), std::string::npos);
  EXPECT_NE(draft->body.find(">turbulent</text>"), std::string::npos);
  EXPECT_NE(draft->body.find("<circle class=\"vop-m\""), std::string::npos);
  EXPECT_EQ(*f.fx.calls, 9);  // one solve for the user's inputs, eight for the other positions
}

TEST(FigureSweepFigure, UnsolvableEndsAreCutFromTheRange) {
  Flow f;
  SweepCandidate c = candidate("D", 0.5, "m", "duct width");
  c.wide_symmetric = true;  // -0.5 to 1.5: the widths up to 0 admit no answer
  auto draft = vo::sweep_figure(f.sampler, f.ctx, c, 9);
  ASSERT_TRUE(draft);
  EXPECT_TRUE(draft->caption.starts_with(
      "Volume flow rate as D runs from 0.25 to 1.5 m, every other input as you entered it (6 solutions). Marked:"))
      << draft->caption;
  EXPECT_EQ(draft->caption.find("admit no answer"), std::string::npos);
}

TEST(FigureSweepFigure, NothingToDraw) {
  Flow f;
  SweepCandidate none = candidate("v", 2, "m/s", "mean speed");
  none.series.clear();
  none.text_output.reset();
  EXPECT_FALSE(vo::sweep_figure(f.sampler, f.ctx, none, 9));
}

// The shell's heat rate r1 r2 / (r2 - r1) runs off through infinity where the
// radii meet. Around r1 = 1 m, r2 = 1.5 m the sweep of r2 (0.375 to 2.625,
// nine positions 0.28125 apart) keeps to the radii above 1 m, from 1.21875;
// the sweep of r1 (0.25 to 1.75, 0.1875 apart) to those below 1.5 m, up to
// 1.375. The stretch found bounds later sweeps of the candidate.
TEST(FigureSweepFigure, KeepsToTheStretchWithoutAPole) {
  vo_test::FigureFixture fx;
  const vo::NamedInputs inputs = {{"r1", InputValue::text("1 m")}, {"r2", InputValue::text("1.5 m")}};
  vo::Answer a = vo::solve(fx.pack, "shell", inputs, std::nullopt);
  ASSERT_EQ(a.outcome, vo::Outcome::Solved) << a.message;
  const vo::FigureContext ctx = *vo::build_figure_context(fx.pack, "shell", a, inputs);
  struct Case {
    const char* name;
    double v;
    const char* caption;
    std::optional<double> pole_below, pole_above, end;  // the pole, and the sample the range stops at
  };
  const Case cases[] = {
      {"r2", 1.5,
       "Heat rate as r2 runs from 1.219 to 2.625 m, every other input as you entered it (6 solutions). Below r2 = "
       "1.219 m the answer runs off through a pole; what lies past it is left out. Marked: your r2 = 1.5 m gives q = "
       "3.",
       1.0, std::nullopt, 1.21875},
      {"r1", 1.0,
       "Heat rate as r1 runs from 0.25 to 1.375 m, every other input as you entered it (7 solutions). Above r1 = "
       "1.375 m the answer runs off through a pole; what lies past it is left out. Marked: your r1 = 1 m gives q = "
       "3.",
       std::nullopt, 1.5, 1.375},
  };
  for (const Case& c : cases) {
    vo::FigureSampler sampler = vo::figure_sampler_new(fx.pack, "shell", std::nullopt, std::nullopt, std::nullopt);
    vo::figure_sampler_set_cost(sampler, 0);
    SweepCandidate cand;
    cand.input_name = c.name;
    cand.value = c.v;
    cand.unit_written = cand.unit = "m";
    cand.label = std::string(c.name) == "r1" ? "inner radius" : "outer radius";
    cand.min = 0.0;
    cand.series = {SeriesEntry::whole("q")};
    vo::PoleFreeStretch found;
    auto draft = vo::sweep_figure(sampler, ctx, cand, 9, &found);
    ASSERT_TRUE(draft) << c.name;
    EXPECT_EQ(draft->caption, c.caption);
    ASSERT_EQ(found.lo.has_value(), c.pole_below.has_value()) << c.name;
    ASSERT_EQ(found.hi.has_value(), c.pole_above.has_value()) << c.name;
    if (c.pole_below) {
      EXPECT_GT(*found.lo, *c.pole_below);
      EXPECT_LE(*found.lo, *c.end);
    }
    if (c.pole_above) {
      EXPECT_LT(*found.hi, *c.pole_above);
      EXPECT_GE(*found.hi, *c.end);
    }
    // A later sweep of the candidate keeps to the stretch from the start.
    cand.stretch = found;
    const auto [lo, hi] = vo::sweep_range(cand);
    EXPECT_EQ(lo, found.lo.value_or(c.v * 0.25)) << c.name;
    EXPECT_EQ(hi, found.hi.value_or(c.v * 1.75)) << c.name;
  }
}

// A sweep whose answer changes sign through zero on a steady run is drawn
// whole, with no look between its samples.
TEST(FigureSweepFigure, AZeroOnASteadyRunIsNoPole) {
  Flow f;
  SweepCandidate c = candidate("v", 2, "m/s", "mean speed");
  c.wide_symmetric = true;  // -2 to 6: Q = D^2 v passes zero at v = 0
  c.text_output.reset();
  auto draft = vo::sweep_figure(f.sampler, f.ctx, c, 9);
  ASSERT_TRUE(draft);
  EXPECT_TRUE(draft->caption.starts_with(
      "Volume flow rate as v runs from -2 to 6 m/s, every other input as you entered it (9 solutions). Marked:"))
      << draft->caption;
  EXPECT_EQ(*f.fx.calls, 9);  // the user's solve and eight positions
}
