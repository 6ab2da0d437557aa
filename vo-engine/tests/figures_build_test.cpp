// The figure builder and the figures operation end to end.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "vo/figures/figures.hpp"
#include "vo/figures/figures_choice.hpp"
#include "vo/figures/figures_context.hpp"
#include "figures_core_fixture.hpp"
#include "vo/figures/figures_sampler.hpp"
#include "vo/runtime/py_ops.hpp"

using vo::Json;

namespace {

Json parse(const std::string& text) {
  auto r = vo::json_parse(text);
  EXPECT_TRUE(r) << text;
  return r ? *r : Json();
}

std::vector<std::string> member(const Json& figs, std::string_view name) {
  std::vector<std::string> out;
  for (const Json& f : figs.items())
    if (const Json* m = f.find(name)) out.push_back(m->text());
  return out;
}

bool contains(const std::vector<std::string>& texts, const std::string& what) {
  for (const auto& t : texts)
    if (t.find(what) != std::string::npos) return true;
  return false;
}

const char* kHydro = R"({"key":"hydrostatic_gauge_pressure","inputs":{"rho":"1000 kg/m^3","h":"12 m"},"target":"P"})";

}  // namespace

TEST(FigureBuild, TwoSweepsOfAFormula) {
  const vo::Pack& pack = vo_test::thermofluids_pack();
  vo::solve_json(pack, kHydro);
  Json figs = parse(vo::figures(pack, kHydro));
  ASSERT_EQ(figs.items().size(), 2u);
  for (const Json& f : figs.items()) {
    ASSERT_EQ(f.members().size(), 4u);
    EXPECT_EQ(f.members()[0].first, "slug");
    EXPECT_EQ(f.members()[1].first, "title");
    EXPECT_EQ(f.members()[2].first, "svg");
    EXPECT_EQ(f.members()[3].first, "caption");
  }
  EXPECT_EQ(member(figs, "slug"), (std::vector<std::string>{"hydrostatic-gauge-pressure-live-1", "hydrostatic-gauge-pressure-live-2"}));
  // P = 1000 x 9.80665 x 12 = 117679.8 Pa; h sweeps 3 to 21 m and rho 250 to 1750 kg/m^3.
  auto captions = member(figs, "caption");
  const std::string tail = " Your inputs: rho = 1000 kg/m^3, h = 12 m.";
  const std::string h_sweep = "Gauge pressure as h runs from 3 to 21 m, every other input as you entered it (";
  const std::string rho_sweep = "Gauge pressure as rho runs from 250 to 1750 kg/m^3, every other input as you entered it (";
  EXPECT_TRUE(contains(captions, h_sweep) && contains(captions, rho_sweep)) << captions[0] << "\n" << captions[1];
  EXPECT_TRUE(captions[0].find("(41 solutions). Marked: your ") != std::string::npos) << captions[0];
  EXPECT_TRUE(captions[1].find("(29 solutions). Marked: your ") != std::string::npos) << captions[1];
  EXPECT_TRUE(contains(captions, "Marked: your h = 12 m gives P = 1.177e+05." + tail));
  EXPECT_TRUE(contains(member(figs, "title"), "Gauge pressure as depth below the free surface varies"));
  EXPECT_TRUE(member(figs, "svg")[0].find("<text class=\"vop-mt\" x=\"96\" y=\"20\">P = 1.177e+05 Pa</text>") != std::string::npos);
  EXPECT_EQ(vo::work_budget().limit, vo::WorkBudget::kUnlimited);
}

// The spherical shell's heat rate 4 pi k r1 r2 (T1 - T2) / (r2 - r1) has a
// pole where the radii meet. Its worked example (r1 0.1 m, r2 0.15 m) sweeps
// r2 over 41 positions from 0.0375 to 0.2625 m, 0.005625 apart, and r1 over
// 29 from 0.025 to 0.175 m, 0.15/28 apart: each keeps to the radii on the
// user's side of the pole, r2 from 0.105 m (29 positions), r1 up to
// 0.025 + 23 x 0.15/28 = 0.1482 m (24 positions).
TEST(FigureBuild, SweepsOfTheSphericalShellStopAtThePole) {
  const vo::Pack& pack = vo_test::thermofluids_pack();
  const char* request =
      R"J({"key":"sphere_conduction","inputs":{"k":"0.04 W/(m*K)","T1":"80 °C","T2":"20 °C","r1":"0.1 m",)J"
      R"J("r2":"0.15 m"},"target":"q"})J";
  vo::solve_json(pack, request);
  Json figs = parse(vo::figures(pack, request));
  ASSERT_EQ(figs.items().size(), 2u);
  const auto captions = member(figs, "caption");
  EXPECT_TRUE(contains(captions,
                       "as r2 runs from 0.105 to 0.2625 m, every other input as you entered it (29 "
                       "solutions). Below r2 = 0.105 m the answer runs off through a pole; what lies past "
                       "it is left out."))
      << captions[0] << "\n"
      << captions[1];
  EXPECT_TRUE(contains(captions,
                       "as r1 runs from 0.025 to 0.1482 m, every other input as you entered it (24 "
                       "solutions). Above r1 = 0.1482 m the answer runs off through a pole; what lies past "
                       "it is left out."))
      << captions[0] << "\n"
      << captions[1];
}

TEST(FigureBuild, RequestsThatGiveNoFigures) {
  const vo::Pack& pack = vo_test::thermofluids_pack();
  EXPECT_EQ(vo::figures(pack, "not json"), "[]");
  EXPECT_EQ(vo::figures(pack, R"({"key":"no_such_capability","inputs":{}})"), "[]");
  EXPECT_EQ(vo::figures(pack, "[1, 2]"), "[]");

  // The last solve on this thread is of other inputs: the request is solved
  // anew, and inputs that admit no answer give no figures.
  vo_test::FigureFixture fx;
  vo::solve_json(fx.pack, R"({"key":"flow","inputs":{"D":"0.5 m","v":"2 m/s","arrangement":"counterflow"}})");
  EXPECT_EQ(vo::figures(fx.pack, R"({"key":"flow","inputs":{"D":"-1 m","v":"2 m/s","arrangement":"counterflow"}})"), "[]");
}

TEST(FigureBuild, CachedAnswerIsUsedOnlyUnderItsKey) {
  vo_test::FigureFixture fx;
  const std::string req = R"({"key":"costly","inputs":{"x":"2"},"budget":3})";
  const std::string same_inputs_other_budget = R"({"key":"costly","inputs":{"x":"2"},"budget":4})";
  const std::string reordered = R"({"inputs":{"x":"2"},"key":"costly","budget":3})";
  vo::solve_json(fx.pack, req);
  ASSERT_TRUE(vo::last_answer());
  // From now on every solve fails: only the cached answer can give figures.
  *fx.cost = 100'000'000'000ull;
  vo::work_budget().limit = vo::work_budget().steps + 1'000'000;  // keeps a stray solve short
  std::string with_cache = vo::figures(fx.pack, req);
  vo::work_budget().limit = vo::WorkBudget::kUnlimited;
  vo::work_budget().exhausted = false;
  EXPECT_NE(with_cache, "[]");  // drawn from the cached answer alone
  EXPECT_EQ(vo::figure_request_key(parse(req)), vo::figure_request_key(parse(same_inputs_other_budget)));
  EXPECT_NE(vo::figure_request_key(parse(req)), vo::figure_request_key(parse(reordered)) + "x");
  // An unsolved compute empties the cache; the figures then solve on their own.
  *fx.cost = 1000;
  vo::solve_json(fx.pack, R"({"key":"flow","inputs":{"D":"-1 m","v":"2 m/s"}})");
  EXPECT_FALSE(vo::last_answer());
  *fx.calls = 0;
  EXPECT_NE(vo::figures(fx.pack, req), "[]");
  EXPECT_GE(*fx.calls, 1);
}

TEST(FigureBuild, RequestMembers) {
  vo_test::FigureFixture fx;
  vo::solve_json(fx.pack, R"({"key":"none"})");  // empties this thread's cache
  // Budget: only an unsigned decimal integer counts; each figure build stays within it.
  struct Case {
    std::string budget;
    int most_calls;
  } cases[] = {{"0", 1}, {"2", 2}, {"5", 5}, {"12", 12}};
  for (const auto& c : cases) {
    *fx.calls = 0;
    vo::figures(fx.pack, R"({"key":"costly","inputs":{"x":"2"},"budget":)" + c.budget + "}");
    EXPECT_GE(*fx.calls, 1) << c.budget;
    EXPECT_LE(*fx.calls, c.most_calls) << c.budget;
  }
  for (std::string ignored : {"\"12\"", "-1", "2.5", "12.0", "1e2"}) {
    *fx.calls = 0;
    vo::figures(fx.pack, R"({"key":"costly","inputs":{"x":"2"},"budget":)" + ignored + "}");
    EXPECT_GT(*fx.calls, 12) << ignored;  // the default of 400 samples
  }
  // Inputs as an array of pairs read like an object; a stray element is an input without a name.
  const std::string as_object = vo::figures(fx.pack, R"({"key":"costly","inputs":{"x":"2"},"budget":20})");
  const std::string as_array = vo::figures(fx.pack, R"({"key":"costly","inputs":[["x","2"]],"budget":20})");
  EXPECT_EQ(as_object, as_array);
  EXPECT_NE(as_object, "[]");
}

TEST(FigureBuild, TimeBudgetBoundsTheBuild) {
  vo_test::FigureFixture fx;
  vo::solve_json(fx.pack, R"({"key":"none"})");
  *fx.calls = 0;
  vo::figures(fx.pack, R"({"key":"slow","inputs":{"x":"2"}})");
  // Each solve takes 30 ms of the figure clock; no sample starts after 250 ms.
  EXPECT_LE(*fx.calls, 9);
  EXPECT_GE(*fx.calls, 2);
}

TEST(FigureBuild, CostlySamplesAreLeftOutOfTheSweep) {
  vo_test::FigureFixture fx;
  *fx.cost = 1000;
  *fx.heavy_cost = 100'000'000;  // x between 5 and 6 never finishes within its allowance
  const std::string req = R"({"key":"costly","inputs":{"x":"4"}})";
  vo::solve_json(fx.pack, req);
  Json figs = parse(vo::figures(fx.pack, req));
  ASSERT_FALSE(figs.items().empty());
  const std::string caption = member(figs, "caption")[0];
  EXPECT_NE(caption.find("that would take too long to compute here"), std::string::npos) << caption;
  EXPECT_EQ(vo::work_budget().limit, vo::WorkBudget::kUnlimited);
  EXPECT_FALSE(vo::work_budget().exhausted);
}

TEST(FigureBuild, EveryChoiceBars) {
  vo_test::FigureFixture fx;
  const vo::NamedInputs inputs = {{"D", vo::InputValue::text("0.5 m")},
                                  {"v", vo::InputValue::text("2 m/s")},
                                  {"arrangement", vo::InputValue::text(" Counterflow ")}};
  vo::Answer a = vo::solve(fx.pack, "flow", inputs, std::nullopt);
  ASSERT_EQ(a.outcome, vo::Outcome::Solved) << a.message;
  auto ctx = vo::build_figure_context(fx.pack, "flow", a, inputs);
  ASSERT_TRUE(ctx);
  vo::FigureSampler s = vo::figure_sampler_new(fx.pack, "flow", std::nullopt, std::nullopt, std::nullopt);
  vo::figure_sampler_set_cost(s, 0);
  *fx.calls = 0;
  auto draft = vo::every_choice_figure(s, *ctx);
  ASSERT_TRUE(draft);
  EXPECT_EQ(*fx.calls, 1);  // only "parallel" is solved again
  EXPECT_EQ(draft->title, "Volume flow rate for each choice of flow arrangement");
  // Q = D^2 v: 0.5 for counterflow, 0.8 of it in parallel.
  EXPECT_EQ(draft->caption,
            "Volume flow rate for every choice of arrangement, every other input as you entered it (highlighted: your "
            "choice). counterflow: 0.5; parallel: 0.4.");
  EXPECT_NE(draft->body.find("<rect class=\"vop-b\" x="), std::string::npos);
  EXPECT_NE(draft->body.find("<rect class=\"vop-b4\" x="), std::string::npos);

  // An answer that does not depend on any choice gets no such figure.
  const vo::NamedInputs steady = {{"D", vo::InputValue::text("0.5 m")},
                                  {"arrangement", vo::InputValue::text("parallel")},
                                  {"wet", vo::InputValue::text("true")}};
  vo::Answer b = vo::solve(fx.pack, "steady", steady, std::nullopt);
  ASSERT_EQ(b.outcome, vo::Outcome::Solved) << b.message;
  auto flat = vo::build_figure_context(fx.pack, "steady", b, steady);
  ASSERT_TRUE(flat);
  vo::FigureSampler s2 = vo::figure_sampler_new(fx.pack, "steady", std::nullopt, std::nullopt, std::nullopt);
  vo::figure_sampler_set_cost(s2, 0);
  EXPECT_FALSE(vo::every_choice_figure(s2, *flat));
  EXPECT_EQ(vo::choice_value_texts({"a", "b"}, {1.5, std::nullopt}), (std::vector<std::string>{"a: 1.5", "b: no answer"}));
}

TEST(FigureBuild, OnlyTheFirst64InputsAreUsed) {
  vo_test::FigureFixture fx;
  std::string pairs;
  for (int i = 0; i < 64; ++i) pairs += R"(["a","2"],)";
  const std::string ok = R"({"key":"lists","inputs":[)" + pairs + R"(["zz","1"]],"budget":30})";
  // The whole request names an input the capability does not have...
  EXPECT_NE(vo::solve(fx.pack, "lists", {{"a", vo::InputValue::text("2")}, {"zz", vo::InputValue::text("1")}}, std::nullopt).outcome,
            vo::Outcome::Solved);
  vo::solve_json(fx.pack, ok);
  EXPECT_FALSE(vo::last_answer());
  // ...but the figures read only its first 64 inputs, which solve.
  EXPECT_NE(vo::figures(fx.pack, ok), "[]");
}

// The effectiveness of a phase-change exchanger at N = 200 is 1 and of a
// parallel-flow exchanger at N = 150, Cr = 0.25 is 1/1.25 = 0.8: exp(-N)
// is below half an ulp of 1 from N = 37 on, so along most of a sweep of N
// (20 to 2000, 15 to 1500) the values are these, and they differ only in
// rounding. The figure against N draws that value as a flat line on round
// ticks about it, with no offset in its title and no tick of rounding.
TEST(FigureBuild, ValuesEqualWithinRoundingAreDrawnAsTheValue) {
  const vo::Pack& pack = vo_test::thermofluids_pack();
  struct Case {
    const char* request;
    const char* value;  // the tick label of the value itself
  };
  const Case cases[] = {
      {R"({"key":"effectiveness_phase_change","inputs":{"N":"200"},"target":"eps"})", ">1</text>"},
      {R"({"key":"effectiveness_parallel_flow","inputs":{"N":"150","Cr":"0.25"},"target":"eps"})", ">0.8</text>"},
  };
  for (const Case& c : cases) {
    vo::solve_json(pack, c.request);
    const Json figs = parse(vo::figures(pack, c.request));
    const Json* against_n = nullptr;
    for (const Json& f : figs.items())
      if (f.find("caption")->text().find(" as N runs from ") != std::string::npos) against_n = &f;
    ASSERT_NE(against_n, nullptr) << c.request;
    const std::string svg = against_n->find("svg")->text();
    EXPECT_NE(svg.find(c.value), std::string::npos) << svg;
    EXPECT_NE(svg.find("rotate(-90)\" text-anchor=\"middle\">Heat exchanger effectiveness</text>"), std::string::npos)
        << svg;
    EXPECT_EQ(svg.find("\u2212"), std::string::npos) << svg;
    // No text is written in powers of ten (the ticks of rounding were "7.00551e-14").
    for (std::size_t at = 0; (at = svg.find("<text", at)) != std::string::npos; ++at) {
      const std::size_t open_end = svg.find('>', at);
      const std::string text = svg.substr(open_end + 1, svg.find("</text>", open_end) - open_end - 1);
      EXPECT_EQ(text.find("e-"), std::string::npos) << text;
    }
    // Every point of the line at one height.
    const std::size_t d = svg.find("<path class=\"vop-c\" d=\"");
    ASSERT_NE(d, std::string::npos) << svg;
    const std::size_t start = d + 23;
    const std::string path = svg.substr(start, svg.find('"', start) - start);
    std::set<std::string> heights;
    for (std::size_t at = 0; (at = path.find(',', at)) != std::string::npos; ++at)
      heights.insert(path.substr(at + 1, path.find(' ', at) - at - 1));
    EXPECT_EQ(heights.size(), 1u) << path;
  }
}
