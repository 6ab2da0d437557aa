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
