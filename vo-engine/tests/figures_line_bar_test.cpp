// Covers vo/figures/figures_line.cpp and vo/figures/figures_bar.cpp.
// The line chart and the bar chart bodies.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "vo/figures/figures_bar.hpp"
#include "vo/figures/figures_line.hpp"

using vo::BarSeries;
using vo::LineChart;
using vo::LineSeries;
using vo::PathPoint;

namespace {

std::size_t count_of(const std::string& body, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = 0; (at = body.find(what, at)) != std::string::npos; at += what.size()) ++n;
  return n;
}

bool has(const std::string& body, const std::string& what) { return body.find(what) != std::string::npos; }

LineSeries series_of(const std::vector<double>& xs, const std::vector<double>& ys, std::string name = "y") {
  LineSeries s;
  s.name = std::move(name);
  for (std::size_t i = 0; i < xs.size(); ++i) s.points.push_back(PathPoint(std::make_pair(xs[i], ys[i])));
  return s;
}

std::string draw(const LineChart& c) {
  std::string body;
  vo::line_chart(body, c);
  return body;
}

std::vector<double> range(int n) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i) v.push_back(i);
  return v;
}

}  // namespace

TEST(FigureLineChart, ValueAxisChoice) {
  LineChart c;
  c.x_lo = 0;
  c.x_hi = 3;
  // Ratio above 1000: log axis from 1e-3/1.3 to 6.5, the tick 1 at y 92.4.
  c.series = {series_of({0, 1, 2, 3}, {1e-3, 0.1, 1, 5})};
  std::string log_body = draw(c);
  EXPECT_TRUE(has(log_body, "<line class=\"vop-g\" x1=\"96\" y1=\"92.4\" x2=\"504\" y2=\"92.4\"/>")) << log_body;
  EXPECT_TRUE(has(log_body, ">0.001</text>"));
  // Ratio 750: linear, ticks every 500.
  c.series = {series_of({0, 1, 2, 3}, {2, 100, 700, 1500})};
  std::string lin = draw(c);
  EXPECT_TRUE(has(lin, ">500</text>") && has(lin, ">1500</text>")) << lin;
  // All equal to 5: 4.5..5.5 widened by 6%; ticks every 0.2 from 4.6.
  c.series = {series_of({0, 1, 2, 3}, {5, 5, 5, 5})};
  std::string flat = draw(c);
  EXPECT_TRUE(has(flat, ">4.6</text>") && has(flat, ">5.4</text>") && !has(flat, ">4.4</text>")) << flat;
  // One outlier among eleven: the axis ends near the others.
  c.x_hi = 10;
  c.series = {series_of(range(11), {1, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9, 1000})};
  std::string cut = draw(c);
  EXPECT_FALSE(has(cut, ">200</text>") || has(cut, ">500</text>") || has(cut, ">1000</text>")) << cut;
  EXPECT_TRUE(has(cut, ">2.5</text>") || has(cut, ">2</text>")) << cut;
}

// Values that agree within rounding are one value: a flat line on round
// ticks about it, never an axis of the digits rounding left. The cases are
// the shapes of re-solved sweeps: a few real values off to one side and the
// rest equal but for their last bits; values that all differ only in their
// last bits; and, against them, values whose small spread is real.
TEST(FigureLineChart, ValuesWithinRoundingDrawAConstant) {
  struct Case {
    const char* what;
    std::vector<double> ys;
    std::optional<double> marker_y;  // at x = 20
    bool constant;
    std::vector<const char*> labels;  // y tick labels that must appear
  };
  // 1 less 40, 20 and 4 ulps (2^-53 each) and 1 itself; 0.8 and its
  // neighbours a few ulps (2^-53 each below 1) apart.
  const double u = std::ldexp(1.0, -53);
  std::vector<double> near_one = {1 - 2.06e-9, 1 - 4.0e-11, 1 - 8.3e-13};
  for (int k = 3; k < 41; ++k) near_one.push_back(k % 3 == 0 ? 1 - 40 * u : k % 3 == 1 ? 1 - 4 * u : 1.0);
  std::vector<double> near_08;
  for (int k = 0; k < 41; ++k) near_08.push_back(0.8 + static_cast<double>(k % 5 - 2) * u);
  // 123456.7 plus 0.001 steps: a spread of 4e-2 in 1.2e5 (3e-7 of the
  // value) is far beyond rounding and is drawn as it is.
  std::vector<double> pressures;
  for (int k = 0; k < 41; ++k) pressures.push_back(123456.7 + 0.001 * k);
  const Case cases[] = {
      {"real values below the rest, the rest equal within rounding", near_one, 1.0, true, {">0.9<", ">1<", ">1.1<"}},
      {"all equal within rounding, none marked", near_08, std::nullopt, true, {">0.75<", ">0.8<", ">0.85<"}},
      {"a real spread of 3e-7", pressures, 123456.72, false, {"Pressure \u2212 123456"}},
  };
  for (const Case& c : cases) {
    LineChart chart;
    chart.x_lo = 0;
    chart.x_hi = 40;
    chart.y_title = "Pressure (Pa)";
    std::vector<double> xs;
    for (std::size_t k = 0; k < c.ys.size(); ++k) xs.push_back(static_cast<double>(k));
    chart.series = {series_of(xs, c.ys)};
    if (c.marker_y) chart.marker = std::make_pair(20.0, *c.marker_y);
    const std::string body = draw(chart);
    for (const char* label : c.labels) EXPECT_TRUE(has(body, label)) << c.what << ": " << label << "\n" << body;
    // The path of a constant runs level through the middle of the plot area
    // (y 44 to 278, the axis 10% either side of the value).
    const std::size_t d = body.find(" d=\"");
    ASSERT_NE(d, std::string::npos) << c.what;
    const std::string path = body.substr(d + 4, body.find('"', d + 4) - d - 4);
    EXPECT_EQ(count_of(path, ",161.0") == c.ys.size(), c.constant) << c.what << ": " << path;
    if (c.constant) EXPECT_FALSE(has(body, "e-1") || has(body, "\u2212")) << c.what << ": " << body;
  }
}

TEST(FigureLineChart, DiscreteAxisDotsAndLegend) {
  LineChart c;
  c.x_lo = 0;
  c.x_hi = 7;
  c.discrete = true;
  c.series = {series_of(range(8), {1, 2, 3, 4, 5, 6, 7, 9})};
  std::string d = draw(c);
  // x axis -0.42..7.42: the tick 0 at 117.9.
  EXPECT_TRUE(has(d, "<line class=\"vop-g\" x1=\"117.9\" y1=\"44\" x2=\"117.9\" y2=\"278\"/>")) << d;
  EXPECT_EQ(count_of(d, "<circle class=\"vop-d\""), 0u);
  EXPECT_TRUE(has(d, "<clipPath id=\"CLIPID\"><rect x=\"96\" y=\"44\" width=\"408\" height=\"234\"/></clipPath><g clip-path=\"url(#CLIPID)\"><path class=\"vop-c\" d=\"M"));
  EXPECT_FALSE(has(d, "vop-lt"));  // one series: no legend

  c.discrete = false;
  c.x_hi = 8;
  c.series = {series_of(range(9), {1, 2, 3, 4, 5, 6, 7, 8, 9}), series_of(range(9), {2, 3, 4, 5, 6, 7, 8, 9, 10}, "z")};
  std::string dots = draw(c);
  EXPECT_EQ(count_of(dots, "<circle class=\"vop-d\""), 9u);
  EXPECT_EQ(count_of(dots, "<circle class=\"vop-d2\""), 9u);
  EXPECT_TRUE(has(dots, "<path class=\"vop-c2\""));
  EXPECT_TRUE(has(dots, ">z</text>") && has(dots, "<rect class=\"vop-b2\" x=\"475.0\" y=\"28\""));
  c.x_hi = 12;
  c.series = {series_of(range(13), range(13))};
  EXPECT_EQ(count_of(draw(c), "<circle class=\"vop-d\""), 0u);
}

TEST(FigureLineChart, MarkerLabelPlacement) {
  LineChart c;
  c.x_lo = 0;
  c.x_hi = 1;
  c.series = {series_of({0, 1}, {0, 1})};
  c.marker = std::make_pair(384.0 / 408.0, 0.5);  // page x 480
  c.marker_label = "abcdefghijklmnopqrst";       // 20 characters: 180 wide
  std::string b = draw(c);
  EXPECT_TRUE(has(b, "<circle class=\"vop-m\" cx=\"480.0\" cy=\"161.0\" r=\"6\"/><text class=\"vop-mt\" x=\"470.0\" y=\"151.0\" text-anchor=\"end\">abcdefghijklmnopqrst</text>")) << b;
  c.marker = std::make_pair(0.0, 1.0);  // near the top: the label goes below
  std::string low = draw(c);
  EXPECT_TRUE(has(low, "x=\"106.0\" y=\"78.5\" text-anchor=\"start\"")) << low;
}

TEST(FigureLineChart, ShadedBandsWithoutValues) {
  LineChart c;
  c.x_lo = 1;
  c.x_hi = 6;
  for (int x = 1; x <= 6; ++x) c.shading.push_back({static_cast<double>(x), std::string(x <= 3 ? "laminar" : "turbulent")});
  c.marker = std::make_pair(2.0, NAN);
  std::string b = draw(c);
  EXPECT_TRUE(b.starts_with("<rect class=\"vop-s\" x=\"96.0\" y=\"44\" width=\"204.0\" height=\"234\"/>"
                            "<rect class=\"vop-s2\" x=\"300.0\" y=\"44\" width=\"204.0\" height=\"234\"/>"
                            "<rect class=\"vop-s\" x=\"104\" y=\"245.0\" width=\"12\" height=\"10\"/><text class=\"vop-lt\" x=\"120\" y=\"254.0\">laminar</text>"
                            "<rect class=\"vop-s2\" x=\"104\" y=\"261.0\" width=\"12\" height=\"10\"/><text class=\"vop-lt\" x=\"120\" y=\"270.0\">turbulent</text>"))
      << b;
  EXPECT_TRUE(b.ends_with("<line class=\"vop-k\" x1=\"177.6\" y1=\"44\" x2=\"177.6\" y2=\"278\"/>")) << b;
  EXPECT_FALSE(has(b, "clipPath"));
}

TEST(FigureBarChart, SingleBarAndScales) {
  std::string one = vo::bar_chart({"only"}, {BarSeries{"", {5.0}}}, {}, "", "", "");
  EXPECT_TRUE(has(one, "<rect class=\"vop-b\" x=\"270.0\" y=\"56.5\" width=\"59.0\" height=\"208.9\"/>"
                       // The label's digits (9.5 high) keep 3.5 below the frame's top at 44.
                       "<text class=\"vop-bt\" x=\"300.0\" y=\"57.0\" text-anchor=\"middle\">5</text>"
                       "<text class=\"vop-t\" x=\"300.0\" y=\"298\" text-anchor=\"middle\">only</text>"))
      << one;
  std::string zeros = vo::bar_chart({"a", "b"}, {BarSeries{"", {0.0, 0.0}}}, {}, "", "", "");
  EXPECT_EQ(count_of(zeros, "y=\"161.0\" width=\"60.0\" height=\"0.5\"/>"), 0u);  // slot 60, width 59
  EXPECT_EQ(count_of(zeros, "y=\"161.0\" width=\"59.0\" height=\"0.5\"/>"), 2u) << zeros;
  std::string log = vo::bar_chart({"a", "b"}, {BarSeries{"", {1.0, 20000.0}}}, {}, "", "", "");
  EXPECT_TRUE(has(log, ">1000</text>") && has(log, ">10000</text>")) << log;  // decade ticks, in one notation
  EXPECT_TRUE(has(log, "height=\"") && !has(log, "y=\"278.0\" width=\"59.0\" height=\"0.5\""));
  std::string lin = vo::bar_chart({"a", "b"}, {BarSeries{"", {1.0, 10000.0}}}, {}, "", "", "");
  EXPECT_TRUE(has(lin, ">0</text>")) << lin;  // a linear axis through zero
  std::string neg = vo::bar_chart({"a", "b"}, {BarSeries{"", {-2.0, 2.0}}}, {}, "", "", "");
  // Axis -2.24..2.24, baseline 161: the bar of -2 ends at 265.5; its label, 13 below at 278.5, would sit
  // on the frame's bottom line, and keeps 3.5 above it instead.
  EXPECT_TRUE(has(neg, "<rect class=\"vop-b\" x=\"168.0\" y=\"161.0\" width=\"59.0\" height=\"104.5\"/>"
                       "<text class=\"vop-bt\" x=\"198.0\" y=\"274.5\" text-anchor=\"middle\">-2</text>"))
      << neg;
  EXPECT_EQ(vo::bar_chart({}, {BarSeries{"", {1.0}}}, {}, "", "", ""), "");
  EXPECT_EQ(vo::bar_chart({"a"}, {BarSeries{"", {std::nullopt}}}, {}, "", "", ""), "");
  EXPECT_EQ(vo::bar_chart({"a"}, {BarSeries{"", {NAN}}}, {}, "", "", ""), "");
}

TEST(FigureBarChart, LabelsHighlightsAndSeriesClasses) {
  auto cats = [](int n) {
    std::vector<std::string> c;
    for (int i = 0; i < n; ++i) c.push_back("category" + std::to_string(i));
    return c;
  };
  auto ones = [](int n) { return BarSeries{"", std::vector<std::optional<double>>(n, 1.0)}; };
  std::string b17 = vo::bar_chart(cats(17), {ones(17)}, {}, "", "", "");
  EXPECT_EQ(count_of(b17, "class=\"vop-bt\""), 0u);
  std::string b16 = vo::bar_chart(cats(16), {ones(16)}, {}, "", "", "");
  EXPECT_EQ(count_of(b16, "class=\"vop-bt\""), 16u);
  std::string b15 = vo::bar_chart(cats(15), {ones(15)}, {}, "", "", "");
  EXPECT_EQ(count_of(b15, "y=\"298\""), 8u);
  EXPECT_TRUE(has(b15, ">cat...</text>") && !has(b15, ">category1<"));
  std::string b14 = vo::bar_chart(cats(14), {ones(14)}, {}, "", "", "");
  EXPECT_EQ(count_of(b14, "y=\"298\""), 14u);
  // Eight categories are 51 apart: "category0" (75.9 wide after the
  // 12-character cut) would run into its neighbours, so each is cut to fit.
  std::string b8 = vo::bar_chart(cats(8), {ones(8)}, {}, "", "", "");
  EXPECT_EQ(count_of(b8, "\u2026</text>"), 8u) << b8;
  EXPECT_TRUE(has(b8, ">cate\u2026</text>") && !has(b8, ">category")) << b8;
  EXPECT_TRUE(has(vo::bar_chart({"a very long category name"}, {ones(1)}, {}, "", "", ""), ">a very lo...</text>"));

  std::string hi = vo::bars_one_series(cats(4), ones(4), 2, "", "", "");
  EXPECT_EQ(count_of(hi, "<rect class=\"vop-b\""), 1u);
  EXPECT_EQ(count_of(hi, "<rect class=\"vop-b4\""), 3u);
  std::string plain = vo::bars_one_series(cats(4), ones(4), std::nullopt, "", "", "");
  EXPECT_EQ(count_of(plain, "<rect class=\"vop-b\""), 4u);

  std::vector<BarSeries> five;
  for (int j = 0; j < 5; ++j) five.push_back(BarSeries{"s" + std::to_string(j), {1.0, 2.0}});
  std::string b5 = vo::bar_chart({"a", "b"}, five, {0}, "", "", "");
  // Series 1 and 5 in two categories, and the legend swatch of series 5.
  EXPECT_EQ(count_of(b5, "<rect class=\"vop-b\" x="), 5u);
  EXPECT_TRUE(has(b5, ">s4</text>") && !has(b5, ">s0</text>"));  // the legend keeps the last four
}

// Category labels that would run into their neighbours are cut with "…",
// the wider of two first; labels that keep clear stay whole. Six categories
// are 68 apart; a monospace character at 14 px is 8.43 wide, so "ethylene"
// (67.4) and "acetylene" (75.9) would meet, while "acetyl…" (59.0) keeps
// clear of both neighbours.
TEST(FigureBarChart, CategoryLabelsKeepClearOfEachOther) {
  const std::vector<std::string> fuels = {"methane", "ethane", "propane", "ethylene", "acetylene", "hydrogen"};
  std::string b = vo::bar_chart(fuels, {BarSeries{"", {17.1, 16.0, 15.6, 14.7, 13.2, 34.1}}}, {}, "", "", "");
  for (const char* whole : {">methane<", ">ethane<", ">propane<", ">ethylene<", ">hydrogen<"})
    EXPECT_TRUE(has(b, whole)) << whole << "\n" << b;
  EXPECT_TRUE(has(b, "<text class=\"vop-t\" x=\"402.0\" y=\"298\" text-anchor=\"middle\">acetyl\u2026</text>")) << b;
  // Two categories of the same long name: each keeps its share of the room
  // between their centres (204 - 2), i.e. 12 characters before the usual cut.
  std::string two =
      vo::bar_chart({"a long category name", "a long category name"}, {BarSeries{"", {1.0, 2.0}}}, {}, "", "", "");
  EXPECT_EQ(count_of(two, ">a long ca...</text>"), 2u) << two;
  // Fourteen categories 29.1 apart: the six-character cut is cut further, to
  // two characters and "…" (25.3 wide).
  std::vector<std::string> many(14, "category");
  std::string b14 = vo::bar_chart(many, {BarSeries{"", std::vector<std::optional<double>>(14, 1.0)}}, {}, "", "", "");
  EXPECT_EQ(count_of(b14, ">ca\u2026</text>"), 14u) << b14;
}
