// The figure context of a solved answer and the sweep candidates of inputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vo/figures/figures_candidates.hpp"
#include "vo/figures/figures_context.hpp"
#include "figures_core_fixture.hpp"

using vo::Answer;
using vo::AnswerValue;
using vo::FigureContext;
using vo::InputValue;
using vo::Json;
using vo::SeriesEntry;

namespace {

// Builds a Solved answer with an empty message whose per-output `values` list is replaced by the
// given entries. This is the procedure-style shape, as opposed to the single value/target/unit of
// a formula answer.
Answer with_values(std::vector<AnswerValue> values) {
  Answer a = vo::answer_new(vo::Outcome::Solved, "");
  a.values = std::move(values);
  return a;
}

// Dereferences the parse result without a check; every literal passed in this file is well-formed
// JSON.
Json J(std::string_view text) { return *vo::json_parse(text); }

}  // namespace

// Covers both answer shapes. A formula answer yields one output named by its target, with the
// description looked up in the pack. A procedure answer yields one output per entry of `values`,
// in the answer's order.
TEST(FigureContext, OutputsOfFormulaAndProcedureAnswers) {
  vo_test::FigureFixture fx;
  Answer none = vo::answer_new(vo::Outcome::Solved, "");
  // "nothing" is not a procedure key in the fixture pack and the answer carries no values, so both
  // calls are expected to come back empty.
  EXPECT_TRUE(vo::collect_output_values(fx.pack, "nothing", none).empty());
  EXPECT_FALSE(vo::build_figure_context(fx.pack, "nothing", none, {}));

  Answer formula = vo::answer_new(vo::Outcome::Solved, "");
  formula.value = 117679.8;
  formula.target = "P";
  formula.unit = "Pa";
  // Only value, target and unit are set; the description "gauge pressure" must come from the
  // thermofluids pack's declaration of P.
  auto outs = vo::collect_output_values(vo_test::thermofluids_pack(), "hydrostatic_gauge_pressure", formula);
  ASSERT_EQ(outs.size(), 1u);
  EXPECT_EQ(outs[0].name, "P");
  EXPECT_EQ(outs[0].unit, "Pa");
  EXPECT_EQ(outs[0].desc, "gauge pressure");
  EXPECT_EQ(outs[0].value.dump(), "117679.8");

  // "flow" declares Q as "volume flow rate" but has no output named "other", so that entry keeps
  // an empty description.
  auto flow = vo::collect_output_values(fx.pack, "flow", with_values({{"Q", Json(0.5), "m^3/s"}, {"other", Json("x"), ""}}));
  ASSERT_EQ(flow.size(), 2u);
  EXPECT_EQ(flow[0].desc, "volume flow rate");
  EXPECT_EQ(flow[1].desc, "");
}

TEST(FigureContext, SeriesChoice) {
  vo_test::FigureFixture fx;
  // A missing context maps to a sentinel series "<no context>", so a failed build shows up as a
  // mismatch rather than an empty vector that some expectations would accept.
  auto series_of = [&](std::vector<AnswerValue> values) {
    auto c = vo::build_figure_context(fx.pack, "lists", with_values(std::move(values)), {});
    return c ? c->series : std::vector<SeriesEntry>{SeriesEntry::whole("<no context>")};
  };
  // Three outputs in W and one in m; only P and Q are expected as series.
  EXPECT_EQ(series_of({{"P", Json(2.0), "W"}, {"Q", Json(50.0), "W"}, {"R", Json(70.0), "W"}, {"S", Json(3.0), "m"}}),
            (std::vector<SeriesEntry>{SeriesEntry::whole("P"), SeriesEntry::whole("Q")}));
  // Four W outputs of close size; the test expects exactly three series.
  EXPECT_EQ(series_of({{"P", Json(2.0), "W"}, {"Q", Json(3.0), "W"}, {"R", Json(4.0), "W"}, {"T", Json(5.0), "W"}}).size(), 3u);
  // Two dimensionless outputs (unit "1"): only the first, P, is expected.
  EXPECT_EQ(series_of({{"P", Json(2.0), "1"}, {"Q", Json(3.0), "1"}}), (std::vector<SeriesEntry>{SeriesEntry::whole("P")}));
  // P is zero yet is still expected; Q is not.
  EXPECT_EQ(series_of({{"P", Json(0.0), "W"}, {"Q", Json(3.0), "W"}}), (std::vector<SeriesEntry>{SeriesEntry::whole("P")}));
  // The asked output (the primary "y") goes first.
  EXPECT_EQ(series_of({{"P", Json(2.0), "1"}, {"y", Json(3.0), "1"}}), (std::vector<SeriesEntry>{SeriesEntry::whole("y")}));
  // A five-entry list in K is expected to give one series per entry for indices 0 to 3, so the
  // fifth entry is left out.
  EXPECT_EQ(series_of({{"T", J("[1,2,3,4,5]"), "K"}}),
            (std::vector<SeriesEntry>{SeriesEntry::at("T", 0), SeriesEntry::at("T", 1), SeriesEntry::at("T", 2), SeriesEntry::at("T", 3)}));
  // An eight-entry list gives no series at all.
  EXPECT_TRUE(series_of({{"T", J("[1,2,3,4,5,6,7,8]"), "K"}}).empty());
  // A text output never becomes a series.
  EXPECT_TRUE(series_of({{"name", Json("water"), ""}}).empty());
}

TEST(FigureContext, ShortTextOutputSummaryTailAndKey) {
  vo_test::FigureFixture fx;
  auto ctx = vo::build_figure_context(
      fx.pack, "lists",
      with_values({{"x_exact", Json("1/3"), ""}, {"formula", Json("a+b"), ""}, {"transform", Json("t"), ""}, {"Formula", Json("f"), ""}}),
      {});
  ASSERT_TRUE(ctx);
  // Of the four text outputs, "Formula" is expected as the short text output, not x_exact, formula
  // or transform.
  EXPECT_EQ(ctx->short_text_output, "Formula");

  // Forty one-byte characters, so the text part alone already takes 44 characters as "y = " plus
  // forty.
  const std::string forty(40, 'w');
  auto summary = vo::build_figure_context(fx.pack, "lists",
                                          with_values({{"y", Json(forty), ""}, {"Q", Json(123456.0), "kg/m^3 per hour"}}), {});
  ASSERT_TRUE(summary);
  // 44 + 30 characters do not fit: the number comes first, then the text, cut to 64.
  EXPECT_EQ(summary->summary, vo::shorten_text("Q = 1.235e+05 kg/m^3 per hour; y = " + forty, 64));
  // char_count counts characters, so the shortened summary is exactly the 64 limit.
  EXPECT_EQ(vo::char_count(summary->summary), 64u);

  auto fits = vo::build_figure_context(fx.pack, "lists", with_values({{"y", Json(2.5), "m"}, {"regime", Json("laminar"), ""}}), {});
  ASSERT_TRUE(fits);
  // When everything fits, the answer's order stays (y first), and 2.5 is written plainly, not in
  // exponent form.
  EXPECT_EQ(fits->summary, "y = 2.5 m; regime = laminar");

  vo::NamedInputs ten;
  for (int i = 0; i < 10; ++i) ten.emplace_back("i" + std::to_string(i), InputValue::integer(i));
  // A JSON list input is expected to be written as "(list)" in the caption tail.
  ten[1].second = InputValue::json(J("[1, 2]"));
  // A text over 28 characters is cut to its first 25 plus "...": "a text that is longer tha" is 25
  // characters.
  ten[2].second = InputValue::text("a text that is longer than twenty-eight characters");
  // Ten inputs are given, but only i0 to i7 appear in the tail.
  EXPECT_EQ(vo::caption_tail_of(ten),
            " Your inputs: i0 = 0, i1 = (list), i2 = a text that is longer tha..., i3 = 3, i4 = 4, i5 = 5, i6 = 6, i7 = 7.");
  // No inputs give an empty tail, with no leading space.
  EXPECT_EQ(vo::caption_tail_of({}), "");
  // Underscores in the procedure key become hyphens.
  EXPECT_EQ(vo::figure_key_of("heat_flux_plate"), "heat-flux-plate");

  // "h" of a thermofluids formula relation is expected to be a number in m with min 0, carrying no
  // ProcedureInput pointer.
  auto decls = vo::input_decls(vo_test::thermofluids_pack(), "hydrostatic_gauge_pressure");
  ASSERT_FALSE(decls.empty());
  const vo::InputDecl* h = vo::find_input_decl(decls, "h");
  ASSERT_TRUE(h);
  EXPECT_EQ(h->type, "number");
  EXPECT_EQ(h->unit, "m");
  EXPECT_EQ(h->min, 0.0);
  EXPECT_EQ(h->declaration, nullptr);
}

namespace {

struct Decls {
  std::vector<vo::ProcedureInput> procs;
  FigureContext ctx;
  // Every input gets kind "number" whatever its type; only the type and the value vary between
  // cases.
  void add(std::string name, std::string type, InputValue value) {
    vo::ProcedureInput p;
    p.symbol = name;
    p.type = type;
    p.kind = "number";
    procs.push_back(p);
    ctx.inputs.emplace_back(name, std::move(value));
  }
  std::vector<vo::SweepCandidate> build() {
    // Cleared first so that a second build() does not append duplicate declarations.
    ctx.decls.clear();
    for (const auto& p : procs) {
      vo::InputDecl d;
      // Points into procs, so procs must not grow after build() or the pointer dangles.
      d.declaration = &p;
      d.name = p.symbol;
      d.type = p.type;
      ctx.decls.push_back(d);
    }
    return vo::construct_sweep_candidates(ctx);
  }
};

std::vector<std::string> labels(const std::vector<vo::SweepCandidate>& cs) {
  std::vector<std::string> out;
  for (const auto& c : cs) out.push_back(c.label);
  return out;
}

}  // namespace

TEST(FigureCandidates, Construction) {
  {
    Decls d;
    d.procs.reserve(16);
    // Eleven numeric inputs plus a text input: exactly ten candidates are expected, ending at n9.
    // That leaves out n10 and the text's number.
    for (int i = 0; i < 11; ++i) d.add("n" + std::to_string(i), "number", InputValue::real(i + 1));
    d.add("t", "text", InputValue::text("route 66"));
    auto cs = d.build();
    ASSERT_EQ(cs.size(), 10u);
    EXPECT_EQ(cs.back().label, "n9");
  }
  {
    Decls d;
    d.procs.reserve(16);
    // Numbers written as "1 m" text are expected to yield the value with the unit "m" read from
    // the text.
    for (int i = 0; i < 3; ++i) d.add("n" + std::to_string(i), "number", InputValue::text(std::to_string(i + 1) + " m"));
    // A nine-entry vector is expected to give candidates for entries 1 to 6 only.
    d.add("w", "vector", InputValue::text("1, 2, 3, 4, 5, 6, 7, 8, 9"));
    // "route " is 6 bytes, so "66" spans [6, 8); 12.5 in the same text is not a candidate.
    d.add("t", "text", InputValue::text("route 66 via 12.5 km"));
    auto cs = d.build();
    EXPECT_EQ(labels(cs), (std::vector<std::string>{"n0", "n1", "n2", "w, entry 1", "w, entry 2", "w, entry 3", "w, entry 4",
                                                    "w, entry 5", "w, entry 6", "the number 66 in t (route 66 via 12.5 km)"}));
    EXPECT_EQ(cs[0].unit_written, "m");
    EXPECT_EQ(cs[0].unit, "m");
    EXPECT_EQ(cs.back().text_span, (std::pair<std::size_t, std::size_t>{6, 8}));
    EXPECT_TRUE(cs.back().integer);
  }
  {
    Decls d;
    // Only 12 is expected; the seven-digit number is not offered.
    d.add("t", "text", InputValue::text("code 1234567 and 12"));
    auto cs = d.build();
    ASSERT_EQ(cs.size(), 1u);
    EXPECT_EQ(cs[0].value, 12.0);
  }
  {
    // A number inside a text is named by its value, leading zeros dropped.
    Decls d;
    d.add("t", "text", InputValue::text("agent 007"));
    auto cs = d.build();
    ASSERT_EQ(cs.size(), 1u);
    EXPECT_EQ(cs[0].label, "the number 7 in t (agent 007)");
    // The span still covers the written "007", bytes 6 to 9, while the label uses 7.
    EXPECT_EQ(cs[0].text_span, (std::pair<std::size_t, std::size_t>{6, 9}));
  }
  {
    Decls d;
    // A 3 x 3 matrix gives four candidates, taken row by row.
    d.add("M", "matrix", InputValue::text("1 2 3; 4 5 6; 7 8 9"));
    EXPECT_EQ(labels(d.build()), (std::vector<std::string>{"M, row 1 column 1", "M, row 1 column 2", "M, row 1 column 3",
                                                           "M, row 2 column 1"}));
  }
  {
    Decls d;
    // An integer input holding 2.5, or a text with a unit, gives no candidate.
    d.add("k", "integer", InputValue::real(2.5));
    d.add("j", "integer", InputValue::text("3 m"));
    EXPECT_TRUE(d.build().empty());
  }
  {
    Decls d;
    d.procs.reserve(4);
    // The edges input contributes nothing; of the three numeric inputs only k and y are expected.
    d.add("g", "edges", InputValue::text("1-2, 2-3, 3-4, 4-5"));
    d.add("x", "number", InputValue::real(3));
    d.add("k", "integer", InputValue::integer(3));
    d.add("y", "number", InputValue::real(7));
    EXPECT_EQ(labels(d.build()), (std::vector<std::string>{"k", "y"}));
  }
}

TEST(FigureCandidates, ProbingKeepsWhatMovesTheAnswer) {
  vo_test::FigureFixture fx;
  // The "lists" hook returns y = a and ignores k, so only probing a can change the answer.
  const vo::NamedInputs inputs = {{"a", InputValue::text("2")}, {"k", InputValue::integer(4)}};
  vo::Answer a = vo::solve(fx.pack, "lists", inputs, std::nullopt);
  ASSERT_EQ(a.outcome, vo::Outcome::Solved) << a.message;
  auto ctx = vo::build_figure_context(fx.pack, "lists", a, inputs);
  ASSERT_TRUE(ctx);
  vo::FigureSampler s = vo::figure_sampler_new(fx.pack, "lists", std::nullopt, std::nullopt, std::nullopt);
  // Cost 0, presumably so that probing is not limited by per-sample cost.
  vo::figure_sampler_set_cost(s, 0);
  auto cs = vo::sweep_candidates(*ctx, s);
  ASSERT_EQ(cs.size(), 1u);  // k changes nothing and is dropped
  EXPECT_EQ(cs[0].input_name, "a");
  // The first probe set moves it: 0.6 a against a gives 0.4 / 1.6, 1.4 a gives 0.4 / 2.4.
  EXPECT_NEAR(cs[0].score, 0.25, 1e-12);
  EXPECT_FALSE(cs[0].step || cs[0].wide_scale || cs[0].wide_symmetric || cs[0].window);
  // The candidate carries the series chosen for the answer, the whole primary y.
  EXPECT_EQ(cs[0].series, (std::vector<SeriesEntry>{SeriesEntry::whole("y")}));

  // With 5 samples left only the first candidate stays, unprobed.
  *fx.calls = 0;
  vo::FigureSampler few = vo::figure_sampler_new(fx.pack, "lists", std::nullopt, std::nullopt, 5);
  vo::figure_sampler_set_cost(few, 0);
  auto one = vo::sweep_candidates(*ctx, few);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].score, 1.0);
  // With a = 2 the explicit values are 0.7 a = 1.4 and 1.3 a = 2.6.
  EXPECT_EQ(one[0].explicit_values, (std::vector<double>{1.4, 2.6}));
  // No native call happened, so the candidate list was formed without any probe solve.
  EXPECT_EQ(*fx.calls, 0);
}
