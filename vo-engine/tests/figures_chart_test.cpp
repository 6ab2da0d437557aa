// Chart primitives: ticks, positions, frame, paths, legend and helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "figures_kinds_fixture.hpp"
#include "vo/figures/figures_chart.hpp"
#include "vo/figures/figures_text_width.hpp"
#include "vo/core/num.hpp"

using vo::ChartAxis;
using vo::PathPoint;
using vo::test::count_of;

namespace {

std::vector<std::string> labels(const std::vector<double>& ticks) {
  std::vector<std::string> out;
  for (double t : ticks) out.push_back(vo::format_g(4, t));
  return out;
}

PathPoint P(double x, double y) { return std::make_pair(x, y); }

}  // namespace

TEST(FigureChart, LinearTicks) {
  struct Case {
    double lo, hi;
    std::vector<std::string> expected;
  } cases[] = {
      {0, 1, {"0", "0.2", "0.4", "0.6", "0.8", "1"}},
      {0.25, 1.75, {"0.4", "0.6", "0.8", "1", "1.2", "1.4", "1.6"}},
      {-0.3, 0.3, {"-0.2", "-0.1", "0", "0.1", "0.2", "0.3"}},
      {3, 3, {"3"}},
      {5, 2, {"5"}},
      {0, 1e6, {"0", "2e+05", "4e+05", "6e+05", "8e+05", "1e+06"}},
  };
  for (const auto& c : cases) EXPECT_EQ(labels(vo::nice_ticks(ChartAxis::x_axis(c.lo, c.hi))), c.expected) << c.lo << " " << c.hi;
  // Ticks are made by adding the step: the fourth of 0..1 is a hair above 0.6.
  EXPECT_GT(vo::nice_ticks(ChartAxis::x_axis(0, 1))[3], 0.6);
  // The rounding residue in the middle of -0.3..0.3 is written as exactly 0.
  EXPECT_EQ(vo::nice_ticks(ChartAxis::x_axis(-0.3, 0.3))[2], 0.0);
  EXPECT_EQ(vo::nice_ticks(ChartAxis::x_axis(0, NAN)).size(), 1u);
  EXPECT_LE(vo::nice_ticks(ChartAxis::x_axis(0, 1e300)).size(), 12u);
}

TEST(FigureChart, LogTicks) {
  EXPECT_EQ(labels(vo::nice_ticks(ChartAxis::y_axis(0.5, 2000, true))), (std::vector<std::string>{"1", "10", "100", "1000"}));
  EXPECT_EQ(labels(vo::nice_ticks(ChartAxis::y_axis(1e-6, 1e6, true))),
            (std::vector<std::string>{"1e-06", "0.001", "1", "1000", "1e+06"}));
  auto mid = vo::nice_ticks(ChartAxis::y_axis(2, 9, true));
  ASSERT_EQ(mid.size(), 1u);
  EXPECT_NEAR(mid[0], 4.242640687119285, 1e-12);  // sqrt(9/2) * 2
  // A range of powers that run out of the float range stays small.
  EXPECT_LE(vo::nice_ticks(ChartAxis::y_axis(1e-300, INFINITY, true)).size(), 8u);
}

TEST(FigureChart, PositionsAndPathData) {
  const ChartAxis x = ChartAxis::x_axis(0, 1), y = ChartAxis::y_axis(0, 1);
  EXPECT_EQ(vo::path_data({P(0, 0), P(0.5, 0.5), P(1, 1)}, x, y), "M96.0,278.0 L300.0,161.0 L504.0,44.0");
  EXPECT_EQ(vo::path_data({P(0, 0), std::nullopt, P(0.5, 0.5), P(1, 1)}, x, y), "M96.0,278.0 M300.0,161.0 L504.0,44.0");
  EXPECT_EQ(vo::path_data({std::nullopt}, x, y), "");
  EXPECT_EQ(vo::path_data({P(0, NAN), P(1, 1)}, x, y), "M504.0,44.0");
  // A jump across a pole of more than 0.6 of the plot height is not drawn.
  EXPECT_EQ(vo::path_data({P(0, 50), P(1, -50)}, x, ChartAxis::y_axis(-60, 60)), "M96.0,63.5 M504.0,258.5");
  EXPECT_EQ(vo::path_data({P(0, 50), P(1, -50)}, x, ChartAxis::y_axis(-125, 125)), "M96.0,114.2 L504.0,207.8");
  // On a log y axis a value at 0 lifts the pen.
  const ChartAxis ly = ChartAxis::y_axis(1, 100, true);
  EXPECT_EQ(vo::path_data({P(0, 1), P(0.5, 0), P(1, 100)}, x, ly), "M96.0,278.0 M504.0,44.0");
  EXPECT_EQ(vo::axis_position(ly, 10), 161.0);
}

TEST(FigureChart, FrameMarkup) {
  std::string body;
  vo::plot_frame(body, ChartAxis::x_axis(0, 1), std::nullopt, "Pipe & duct", "", "Q = 2 W");
  EXPECT_TRUE(body.starts_with("<line class=\"vop-g\" x1=\"96.0\" y1=\"44\" x2=\"96.0\" y2=\"278\"/>"
                               "<text class=\"vop-t\" x=\"96.0\" y=\"298\" text-anchor=\"middle\">0</text>"
                               "<line class=\"vop-g\" x1=\"177.6\" y1=\"44\" x2=\"177.6\" y2=\"278\"/>"))
      << body;
  EXPECT_NE(body.find(">0.6</text>"), std::string::npos);
  EXPECT_TRUE(body.ends_with("<rect class=\"vop-f\" x=\"96\" y=\"44\" width=\"408\" height=\"234\"/>"
                             "<text class=\"vop-l\" x=\"300.0\" y=\"326\" text-anchor=\"middle\">Pipe &amp; duct</text>"
                             "<text class=\"vop-mt\" x=\"96\" y=\"20\">Q = 2 W</text>"))
      << body;

  std::string yb;
  vo::plot_frame(yb, std::nullopt, ChartAxis::y_axis(0, 1), "", "Heat transfer rate across the wall (W)", "");
  EXPECT_TRUE(yb.starts_with("<line class=\"vop-g\" x1=\"96\" y1=\"278.0\" x2=\"504\" y2=\"278.0\"/>"
                             "<text class=\"vop-t\" x=\"90\" y=\"283.0\" text-anchor=\"end\">0</text>"))
      << yb;
  EXPECT_TRUE(yb.ends_with("<text class=\"vop-l\" transform=\"translate(16,161.0) rotate(-90)\" "
                           "text-anchor=\"middle\">Heat transfer rate across the wal\u2026</text>"))
      << yb;
}

// Texts that would pass the figure's edges are held inside it; texts that fit
// are placed exactly as before. Monospace tick labels at 14 px advance
// 1233 / 2048 em a character, the note at 15 px likewise.
TEST(FigureChart, FrameTextsStayInsideTheFigure) {
  // The last tick sits at 504. A label that would reach past 520 ends at 518
  // instead; its neighbour goes unlabelled (keeping its grid line) when the
  // two would come within a character (8.43) of each other; other labels
  // stay centred on their ticks.
  struct EdgeCase {
    double lo, hi;
    const char* last;    // the last tick's label
    const char* anchor;  // its anchor and x
    const char* x;
    const char* dropped;  // the neighbour left without a label, if any
    const char* kept;     // a label further left, centred on its tick
  };
  const EdgeCase edge_cases[] = {
      // 7 characters (59.0 wide) would reach 533.5; "0.0003" at 436 reaches 461.3, past 459.0.
      {0.00005, 0.00035, "0.00035", "end", "518.0", "0.0003", "x=\"368.0\" y=\"298\" text-anchor=\"middle\">0.00025<"},
      // One notation for the axis: "35000" (42.1 wide) would reach 525.1; "30000" at 436 reaches 457.1, well
      // clear of 475.9.
      {5000, 35000, "35000", "end", "518.0", nullptr, ">25000<"},
      // "1400" (33.7 wide) would reach 520.9; "1200" at 413.3 reaches 430.2, well clear of 484.3.
      {500, 1400, "1400", "end", "518.0", nullptr, "x=\"413.3\" y=\"298\" text-anchor=\"middle\">1200<"},
      // "1" reaches 508.2 only: centred as always.
      {0, 1, "1", "middle", "504.0", nullptr, ">0.8<"},
  };
  for (const EdgeCase& c : edge_cases) {
    std::string body;
    vo::plot_frame(body, ChartAxis::x_axis(c.lo, c.hi), std::nullopt, "", "", "");
    const std::string last = "<text class=\"vop-t\" x=\"" + std::string(c.x) + "\" y=\"298\" text-anchor=\"" +
                             c.anchor + "\">" + c.last + "</text>";
    EXPECT_NE(body.find(last), std::string::npos) << body;
    if (c.dropped) EXPECT_EQ(body.find(">" + std::string(c.dropped) + "<"), std::string::npos) << body;
    EXPECT_NE(body.find(c.kept), std::string::npos) << body;
    EXPECT_EQ(count_of(body, "<line class=\"vop-g\""), count_of(body, "<text class=\"vop-t\"") + (c.dropped ? 1 : 0));
  }

  // -0.00035 to 0: ticks every 58.3 units, labels of up to 8 characters
  // (67.4 wide) would meet: every second tick is labelled.
  std::string dense;
  vo::plot_frame(dense, ChartAxis::x_axis(-0.00035, 0), std::nullopt, "", "", "");
  const std::size_t grid = count_of(dense, "<line class=\"vop-g\""), labels = count_of(dense, "<text class=\"vop-t\"");
  EXPECT_GE(grid, 7u);
  EXPECT_EQ(labels, (grid + 1) / 2) << dense;

  // Labels that would come within 4 of each other read as one number: a
  // density swept from 22,332.5 to 156,327.5 has ticks every 60.9 units
  // from 40000, and "1.2e+05" and "1.4e+05" (59.0 wide each) would stand
  // 1.9 apart. Every second tick is labelled; each keeps its grid line.
  std::string close;
  vo::plot_frame(close, ChartAxis::x_axis(22332.5, 156327.5), std::nullopt, "", "", "");
  EXPECT_EQ(count_of(close, "<line class=\"vop-g\""), 6u) << close;
  EXPECT_EQ(count_of(close, "<text class=\"vop-t\""), 3u) << close;
  for (const char* shown : {">4e+04<", ">8e+04<", ">1.2e+05<"}) EXPECT_NE(close.find(shown), std::string::npos) << close;
  // 4.4 apart they are all labelled: from 20000 to 148700 the ticks stand
  // 63.4 apart, "1.2e+05" and "1.4e+05" the closest pair.
  std::string apart;
  vo::plot_frame(apart, ChartAxis::x_axis(20000, 148700), std::nullopt, "", "", "");
  EXPECT_EQ(count_of(apart, "<line class=\"vop-g\""), 7u) << apart;
  EXPECT_EQ(count_of(apart, "<text class=\"vop-t\""), 7u) << apart;

  // A note of 50 characters (451.5 wide) from 96 would pass 520: it ends at
  // 518, starting at 66.5. One of 60 characters cannot fit right of the
  // y-axis title's column (22 to 518): it is cut with "…".
  const std::string note50(50, 'n'), note60(60, 'n');
  std::string n50, n60;
  vo::marker_note(n50, note50);
  vo::marker_note(n60, note60);
  EXPECT_EQ(n50, "<text class=\"vop-mt\" x=\"66.5\" y=\"20\">" + note50 + "</text>");
  // 496 of room: 53 characters and the ellipsis (54 x 9.03 = 487.7).
  EXPECT_EQ(n60, "<text class=\"vop-mt\" x=\"30.3\" y=\"20\">" + std::string(53, 'n') + "\u2026</text>");
}

TEST(FigureChart, AxisTitlesStayInsideTheFigure) {
  // An attribute of the axis title.
  const auto attribute = [](const std::string& body, const std::string& name) {
    const std::size_t title = body.find("<text class=\"vop-l\"");
    const std::size_t at = body.find(" " + name + "=\"", title);
    if (title == std::string::npos || at == std::string::npos) return std::string();
    const std::size_t start = at + name.size() + 3;
    return body.substr(start, body.find('"', start) - start);
  };
  // A title that passes the right edge when centred at 300 moves left, whole.
  const std::string wide = "Characteristic length (volume over surface area) (m)";
  std::string body;
  vo::plot_frame(body, std::nullopt, std::nullopt, wide, "", "");
  const double x = std::stod(attribute(body, "x"));
  EXPECT_LT(x, 300.0);
  EXPECT_GE(x - vo::text_width(wide, vo::FontFace::SansBold, 15.0) / 2.0, 0.0);
  EXPECT_NE(body.find(">" + wide + "<"), std::string::npos);
  // One wider than the figure (62 characters of "W") is cut with "…" and centred on it.
  std::string w62;
  vo::plot_frame(w62, std::nullopt, std::nullopt, std::string(62, 'W'), "", "");
  EXPECT_EQ(attribute(w62, "x"), "260.0");
  EXPECT_NE(w62.find("W\u2026</text>"), std::string::npos) << w62;
  // An upright y title that would pass the top edge centred at 161 moves
  // down, whole; one taller than the figure is cut and centred on it.
  const std::string digits(31, '0');
  std::string tall;
  vo::plot_frame(tall, std::nullopt, std::nullopt, "", digits, "");
  const std::string translate = attribute(tall, "transform");
  const double y = std::stod(translate.substr(translate.find(',') + 1));
  EXPECT_GT(y, 161.0) << tall;
  EXPECT_GE(y - vo::text_width(digits, vo::FontFace::SansBold, 15.0) / 2.0, 0.0);
  EXPECT_NE(tall.find(">" + digits + "<"), std::string::npos);
  std::string taller;
  vo::plot_frame(taller, std::nullopt, std::nullopt, "", std::string(34, 'W'), "");
  EXPECT_EQ(attribute(taller, "transform"), "translate(16,170.0) rotate(-90)");
  EXPECT_NE(taller.find("W\u2026</text>"), std::string::npos) << taller;
}

TEST(FigureChart, LegendKeepsTheLastFourLabelledEntries) {
  std::string body;
  vo::legend(body, {{"a", "vop-b"}, {"b", "vop-b2"}});
  EXPECT_EQ(body,
            "<rect class=\"vop-b2\" x=\"475.0\" y=\"28\" width=\"12\" height=\"10\"/><text class=\"vop-lt\" x=\"491.0\" y=\"37\">b</text>"
            "<rect class=\"vop-b\" x=\"446.0\" y=\"28\" width=\"12\" height=\"10\"/><text class=\"vop-lt\" x=\"462.0\" y=\"37\">a</text>");
  std::string five;
  vo::legend(five, {{"one", "vop-b"}, {"two", "vop-b2"}, {"", "vop-b3"}, {"four", "vop-b4"}, {"five", "vop-b"}, {"six", "vop-b2"}});
  EXPECT_EQ(five.find(">one<"), std::string::npos);
  EXPECT_NE(five.find(">two<"), std::string::npos);
  EXPECT_EQ(five.find("vop-b3"), std::string::npos);
  std::size_t rects = 0;
  for (std::size_t at = 0; (at = five.find("<rect", at)) != std::string::npos; ++at) ++rects;
  EXPECT_EQ(rects, 4u);
  std::string none;
  vo::marker_note(none, "");
  EXPECT_EQ(none, "");
}

TEST(FigureChart, LabelsThinningAndTitles) {
  EXPECT_EQ(vo::range_label("temperature", 6), "..ture");
  EXPECT_EQ(vo::range_label("flow", 6), "flow");
  EXPECT_EQ(vo::thin_values({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 5), (std::vector<double>{0, 2, 5, 8, 11}));
  EXPECT_EQ(vo::thin_values({1, 2, 3}, 5), (std::vector<double>{1, 2, 3}));

  vo::SweepCandidate c;
  c.label = "pipe diameter";
  c.unit = "m";
  EXPECT_EQ(vo::candidate_axis_title(c), "Pipe diameter (m)");
  c.unit = "1";
  EXPECT_EQ(vo::candidate_axis_title(c), "Pipe diameter");
  // A long label is cut to 52 characters with "…" like every cut axis title.
  c.label = "temperature of the fluid far from the surface of the heated plate";
  c.unit = "K";
  EXPECT_EQ(vo::candidate_axis_title(c), "Temperature of the fluid far from the surface of th… (K)");

  std::vector<vo::OutputValue> outs = {{"Q", "W", "heat rate", vo::Json(2.0)}, {"regime", "", "", vo::Json("laminar")}};
  EXPECT_EQ(vo::output_display_name(outs, "Q"), "heat rate");
  EXPECT_EQ(vo::output_display_name(outs, "regime"), "regime");
  EXPECT_EQ(vo::output_display_name(outs, "zz"), "zz");
  EXPECT_EQ(vo::output_short_text(outs, std::string("regime")), "laminar");
  EXPECT_FALSE(vo::output_short_text(outs, std::nullopt));
}

TEST(FigureChart, CompanionLists) {
  std::vector<vo::OutputValue> outs = {
      {"Th_in", "K", "", {}}, {"Th_out", "K", "", {}}, {"x", "m", "", {}}, {"Th_mid", "K", "", {}}, {"flow", "K", "", {}},
  };
  std::vector<vo::ListOutput> lists = {
      {&outs[0], {300.5, 310, 320}}, {&outs[1], {280.5, 290, 295}}, {&outs[2], {0.5, 1, 2}},
      {&outs[3], {300, 310, 320}},  // all whole: not like the reference
      {&outs[4], {1.5, 2, 3}},      // unrelated name
  };
  EXPECT_EQ(vo::companion_lists(lists[0], lists, 3), (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(vo::companion_lists(lists[0], lists, 1), (std::vector<std::size_t>{0}));
}
