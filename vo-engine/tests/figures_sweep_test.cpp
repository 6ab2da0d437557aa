// Sweep ranges, sample positions, sample order, labels and rewritten inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "vo/figures/figures_sweep.hpp"

using vo::InputValue;
using vo::NamedInputs;
using vo::SweepCandidate;

namespace {

// Builds a candidate for input "x" holding value v, with every other field left at its default.
SweepCandidate real(double v) {
  SweepCandidate c;
  c.input_name = "x";
  c.value = v;
  return c;
}

SweepCandidate whole(double v) {
  SweepCandidate c = real(v);
  c.integer = true;
  return c;
}

std::string text_of(const NamedInputs& in, const std::string& name) {
  for (const auto& [n, v] : in)
    if (n == name && v.kind() == InputValue::TextKind) return std::get<1>(v.value);
  return "<none>";
}

}  // namespace

TEST(FigureSweep, Ranges) {
  struct Case {
    SweepCandidate c;
    double lo, hi;
  };
  std::vector<Case> cases;
  // By default a real value v spans 0.25 v to 1.75 v, so a negative value gives an ascending pair
  // (-2 gives -3.5 to -0.5). A zero value spans -1 to 1.
  cases.push_back({real(3), 0.75, 5.25});
  cases.push_back({real(-2), -3.5, -0.5});
  cases.push_back({real(0), -1, 1});
  {
    SweepCandidate c = real(0);
    // A wide symmetric sweep of 0 spans -3 to 3.
    c.wide_symmetric = true;
    cases.push_back({c, -3, 3});
  }
  {
    SweepCandidate c = real(0.5);
    // wide_scale on a positive value spans a tenth to ten times it (0.5 gives 0.05 to 5). On -4
    // the range matches the default one (-7 to -1).
    c.wide_scale = true;
    cases.push_back({c, 0.05, 5});
  }
  {
    SweepCandidate c = real(-4);
    c.wide_scale = true;
    cases.push_back({c, -7, -1});
  }
  // Whole numbers take their own ranges: 3 gives 0 to 7, 12 gives -8 to 32, and -5 gives -9 to -1.
  // A min of 0 cuts only the lower end (0 to 32).
  cases.push_back({whole(3), 0, 7});
  cases.push_back({whole(12), -8, 32});
  {
    SweepCandidate c = whole(12);
    c.min = 0;
    cases.push_back({c, 0, 32});
  }
  cases.push_back({whole(-5), -9, -1});
  {
    SweepCandidate c = real(2);
    // With a step of 0.5 the range is 2 ± 4, that is, sixteen steps: -2 to 6.
    c.step = 0.5;
    cases.push_back({c, -2, 6});
  }
  {
    SweepCandidate c = real(5);
    // A bound cuts only its own side, and the other side keeps its default (max 5 leaves 1.25).
    // When min equals max, the range is widened upward: 5 to 6 for a real, and 9 to 13 for a whole
    // number whose value lies outside the bounds.
    c.max = 5;
    cases.push_back({c, 1.25, 5});
  }
  {
    SweepCandidate c = real(5);
    c.min = 5;
    cases.push_back({c, 5, 8.75});
  }
  {
    SweepCandidate c = real(5);
    c.min = 5;
    c.max = 5;
    cases.push_back({c, 5, 6});
  }
  {
    SweepCandidate c = whole(3);
    c.min = 9;
    c.max = 9;
    cases.push_back({c, 9, 13});
  }
  {
    SweepCandidate c = real(5);
    // A NaN bound is ignored, and the default 1.25 to 8.75 stands.
    c.min = NAN;
    cases.push_back({c, 1.25, 8.75});
  }
  for (const auto& k : cases) {
    auto [lo, hi] = vo::sweep_range(k.c);
    EXPECT_DOUBLE_EQ(lo, k.lo) << k.c.value;
    EXPECT_DOUBLE_EQ(hi, k.hi) << k.c.value;
  }
}

TEST(FigureSweep, Positions) {
  // Nine positions evenly cover 0.75 to 5.25, a spacing of 4.5 / 8 = 0.5625. Exact equality also
  // pins the floating residue of the last position for 0.1.
  EXPECT_EQ(vo::sweep_positions(real(3), 9),
            (std::vector<double>{0.75, 1.3125, 1.875, 2.4375, 3.0, 3.5625, 4.125, 4.6875, 5.25}));
  EXPECT_EQ(vo::sweep_positions(real(0.1), 5), (std::vector<double>{0.025, 0.0625, 0.1, 0.1375, 0.17500000000000002}));
  {
    SweepCandidate c = real(0.5);
    c.wide_scale = true;
    auto p = vo::sweep_positions(c, 5);
    ASSERT_EQ(p.size(), 5u);
    // With wide_scale the positions are geometric: from 0.05 to 5 in four steps, each a factor of
    // 100^(1/4) ≈ 3.162.
    const double expected[] = {0.05, 0.158113883008419, 0.5, 1.5811388300841898, 5.0};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(p[i], expected[i], 1e-15 * expected[i]);
  }
  {
    SweepCandidate c = real(10);
    c.explicit_values = std::vector<double>{7, 13, NAN};
    // Explicit values ignore n, drop NaN and gain the candidate's own value 10, sorted: 7, 10, 13.
    EXPECT_EQ(vo::sweep_positions(c, 40), (std::vector<double>{7, 10, 13}));
  }
  // The range 0 to 7 holds fewer than 9 whole numbers, so every one is kept, giving 8 positions.
  EXPECT_EQ(vo::sweep_positions(whole(3), 9), (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7}));
  {
    SweepCandidate c = whole(12);
    c.min = 0;
    EXPECT_EQ(vo::sweep_positions(c, 9), (std::vector<double>{0, 4, 8, 12, 16, 20, 24, 28, 32}));
  }
  {
    SweepCandidate c = whole(13);
    c.min = 0;  // range 0..33: stride 4 misses 13, which is added
    EXPECT_EQ(vo::sweep_positions(c, 9), (std::vector<double>{0, 4, 8, 12, 13, 16, 20, 24, 28, 32}));
  }
  {
    SweepCandidate c = real(2);
    c.step = 0.5;
    // With a step, n = 9 takes nine positions centred on the value (0 to 4). n = 41 is capped by
    // the 17 step positions of -2 to 6, and a min of 0 moves the first of them to 0.
    EXPECT_EQ(vo::sweep_positions(c, 9), (std::vector<double>{0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4}));
    auto wide = vo::sweep_positions(c, 41);
    EXPECT_EQ(wide.front(), -2);
    EXPECT_EQ(wide.back(), 6);
    EXPECT_EQ(wide.size(), 17u);
    c.min = 0;
    EXPECT_EQ(vo::sweep_positions(c, 41).front(), 0);
  }
  // A huge whole number is sampled at about n positions, not at every one.
  EXPECT_LE(vo::sweep_positions(whole(-1e15), 9).size(), 12u);
}

TEST(FigureSweep, SampleOrder) {
  // Both ends come first, then midpoints by repeated halving (4, then 2 and 6, then the odd ones),
  // so an early stop still covers the whole range. For 41 the order is checked to be a permutation
  // of 0 to 40.
  EXPECT_EQ(vo::sample_order(9), (std::vector<std::size_t>{0, 8, 4, 2, 6, 1, 3, 5, 7}));
  EXPECT_EQ(vo::sample_order(2), (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(vo::sample_order(1), (std::vector<std::size_t>{0}));
  EXPECT_TRUE(vo::sample_order(0).empty());
  auto order = vo::sample_order(41);
  std::vector<std::size_t> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 0; i < 41; ++i) EXPECT_EQ(sorted[i], i);
}

TEST(FigureSweep, LabelsAndRewrittenInputs) {
  const NamedInputs inputs = {{"note", InputValue::text("pipe of 12 m")},
                              {"M", InputValue::text("1 2; 3 4")},
                              {"w", InputValue::text("1, 2, 3")},
                              {"D", InputValue::text("0.2 m")},
                              {"k", InputValue::integer(3)}};
  SweepCandidate t = whole(12);
  t.input_name = "note";
  t.text = "pipe of 12 m";
  // text_span picks the characters "12" inside the text. They are replaced by the value rounded
  // half away from zero (14.5 gives 15, -14.5 gives -15).
  t.text_span = {8, 10};
  EXPECT_EQ(vo::candidate_label(t), "the number in note");
  EXPECT_EQ(text_of(vo::inputs_with_candidate(inputs, t, 14.5), "note"), "pipe of 15 m");
  EXPECT_EQ(text_of(vo::inputs_with_candidate(inputs, t, -14.5), "note"), "pipe of -15 m");

  SweepCandidate m = real(4);
  m.input_name = "M";
  m.source = SweepCandidate::Source::Entry;
  m.columns = 2;
  m.entry_index = 3;
  m.entry_values = {1, 2, 3, 4};
  // Entry index 3 in two columns is row 3/2+1 = 2 and column 3%2+1 = 2, counted from 1. Entries
  // are rewritten with one decimal and the rows joined by "; ".
  EXPECT_EQ(vo::candidate_label(m), "M[2,2]");
  EXPECT_EQ(text_of(vo::inputs_with_candidate(inputs, m, 4.5), "M"), "1.0 2.0; 3.0 4.5");
  m.entry_values = {1, 2, 3};
  m.entry_index = 0;
  EXPECT_EQ(vo::candidate_label(m), "M[1,1]");
  EXPECT_EQ(text_of(vo::inputs_with_candidate(inputs, m, 5), "M"), "5.0 2.0; 3.0");

  SweepCandidate v = real(2);
  v.input_name = "w";
  v.source = SweepCandidate::Source::Entry;
  v.entry_index = 1;
  v.entry_values = {1, 2, 3};
  // With no column count the label has one index, and the entries are joined by commas.
  EXPECT_EQ(vo::candidate_label(v), "w[2]");
  EXPECT_EQ(text_of(vo::inputs_with_candidate(inputs, v, 2.5), "w"), "1.0, 2.5, 3.0");

  SweepCandidate d = real(0.2);
  d.input_name = "D";
  d.unit_written = "m";
  EXPECT_EQ(vo::candidate_label(d), "D");
  // The written unit follows the new number, and the inputs keep their count and order.
  NamedInputs out = vo::inputs_with_candidate(inputs, d, 0.35);
  EXPECT_EQ(text_of(out, "D"), "0.35 m");
  ASSERT_EQ(out.size(), inputs.size());
  EXPECT_EQ(out[0].first, "note");
  EXPECT_EQ(text_of(out, "note"), "pipe of 12 m");

  SweepCandidate k = whole(3);
  k.input_name = "k";
  // An integer input is written back as text. 4.5 rounds to 5, NaN becomes 0, and 1e300 saturates
  // at the largest 64-bit signed value.
  EXPECT_EQ(text_of(vo::inputs_with_candidate(inputs, k, 4.5), "k"), "5");
  EXPECT_EQ(text_of(vo::inputs_with_candidate(inputs, k, NAN), "k"), "0");
  EXPECT_EQ(text_of(vo::inputs_with_candidate(inputs, k, 1e300), "k"), "9223372036854775807");

  // A name no input has adds nothing.
  NamedInputs same = vo::inputs_with_value(inputs, "zz", "1");
  ASSERT_EQ(same.size(), 5u);
  // The untouched k keeps its integer kind, so nothing is re-encoded when the name matches no
  // input.
  EXPECT_EQ(same[4].second.kind(), InputValue::IntKind);
}
