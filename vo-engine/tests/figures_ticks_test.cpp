// Tick label texts of a chart axis: distinct, in one notation, narrow enough
// for the room beside the y-axis title, and relative to a stated offset when
// the values themselves cannot be written that narrow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "figures_kinds_fixture.hpp"
#include "vo/figures/figures_chart.hpp"
#include "vo/figures/figures_text_width.hpp"
#include "vo/figures/figures_ticks.hpp"

using vo::ChartAxis;
using vo::test::count_of;

namespace {

// The room of y tick labels beside a y-axis title: from x = 90 back to the
// title's baseline at 14 at the furthest, its descent (483/2048 of 15 px)
// and a gap of 4: 68.46, so 8 monospace characters (8 x 8.43 = 67.4) fit
// and 9 (75.9) do not.
constexpr double kRoom = 90.0 - 14.0 - 483.0 / 2048.0 * 15.0 - 4.0;

using Labels = std::vector<std::string>;

}  // namespace

TEST(FigureTicks, LabelsSaySomething) {
  struct Case {
    const char* what;
    std::vector<double> ticks;
    double room;
    bool offset_allowed;
    Labels labels;
    const char* offset;  // "" for none
    bool offset_negative;
  };
  const double inf = INFINITY;
  const Case cases[] = {
      {"4 digits say enough: kept", {0, 0.2, 0.4, 0.6}, kRoom, true, {"0", "0.2", "0.4", "0.6"}, "", false},
      {"powers of ten alone, 7 characters: kept",
       {50000, 100000, 150000},
       kRoom,
       true,
       {"5e+04", "1e+05", "1.5e+05"},
       "",
       false},
      {"\"1.013e+05\" five times: the digits the spacing of 10 needs",
       {101280, 101290, 101300, 101310, 101320},
       kRoom,
       true,
       {"101280", "101290", "101300", "101310", "101320"},
       "",
       false},
      {"distinct but 9 characters wide: plain, 6 characters",
       {101500, 102000, 102500, 103000},
       kRoom,
       true,
       {"101500", "102000", "102500", "103000"},
       "",
       false},
      {"\"5e-05\" beside \"0.0001\": plain", {0, 5e-05, 1e-04, 1.5e-04}, kRoom, true,
       {"0", "0.00005", "0.0001", "0.00015"}, "", false},
      {"\"5000\" beside \"1e+04\" on an x axis", {5000, 10000, 15000}, inf, false, {"5000", "10000", "15000"}, "", false},
      {"log decades from 1e-05 to 1e+06: plain, at most 7 characters",
       {1e-05, 1e-03, 1e-01, 10, 1e3, 1e5},
       kRoom,
       true,
       {"0.00001", "0.001", "0.1", "10", "1000", "100000"},
       "",
       false},
      {"log decades from 1e-06: plain would take 8 characters, powers of ten 5",
       {1e-06, 1e-03, 1, 1e3, 1e6},
       kRoom,
       true,
       {"1e-06", "1e-03", "1e+00", "1e+03", "1e+06"},
       "",
       false},
      {"log decades from 1e-09: plain would take 11 characters, so powers of ten",
       {1e-09, 1e-06, 1e-03, 1},
       kRoom,
       true,
       {"1e-09", "1e-06", "1e-03", "1e+00"},
       "",
       false},
      // 123456000 needs 9 characters, in powers of ten 11: relative to 123450000 (a multiple of 10^4, the
      // power of ten above the span of 4000), the rest is 6000 to 10000.
      {"too wide for the room: relative to an offset",
       {123456000, 123457000, 123458000, 123459000, 123460000},
       kRoom,
       true,
       {"6000", "7000", "8000", "9000", "10000"},
       "123450000",
       false},
      {"the same without a title to state the offset: the narrowest writing",
       {123456000, 123457000, 123458000, 123459000, 123460000},
       kRoom,
       false,
       {"123456000", "123457000", "123458000", "123459000", "123460000"},
       "",
       false},
      {"below zero: the offset is added back",
       {-123460000, -123459000, -123458000, -123457000, -123456000},
       kRoom,
       true,
       {"0", "1000", "2000", "3000", "4000"},
       "123460000",
       true},
      {"one tick: as it is", {101300}, kRoom, true, {"1.013e+05"}, "", false},
  };
  for (const Case& c : cases) {
    const vo::AxisTickTexts t = vo::axis_tick_texts(c.ticks, c.room, c.offset_allowed);
    EXPECT_EQ(t.labels, c.labels) << c.what;
    EXPECT_EQ(t.offset, c.offset) << c.what;
    EXPECT_EQ(t.offset_negative, c.offset_negative) << c.what;
  }
}

TEST(FigureTicks, TitleStatesTheOffset) {
  vo::AxisTickTexts none;
  EXPECT_EQ(vo::title_with_offset("Pressure (Pa)", none, 34, 336), "Pressure (Pa)");
  EXPECT_EQ(vo::title_with_offset("Heat transfer rate across the wall (W)", none, 34, 336),
            "Heat transfer rate across the wal\u2026");

  vo::AxisTickTexts below{{"6000"}, "123450000", false};
  EXPECT_EQ(vo::title_with_offset("Pressure (Pa)", below, 34, 336), "Pressure \u2212 123450000 (Pa)");
  EXPECT_EQ(vo::title_with_offset("Mach number", below, 34, 336), "Mach number \u2212 123450000");
  vo::AxisTickTexts above{{"0"}, "123460000", true};
  EXPECT_EQ(vo::title_with_offset("Pressure (Pa)", above, 34, 336), "Pressure + 123460000 (Pa)");

  // A long name is cut, the offset and the unit never.
  const std::string cut = vo::title_with_offset("Heat transfer rate across the whole wall (W)", below, 34, 336);
  EXPECT_TRUE(cut.starts_with("Heat transfer")) << cut;
  EXPECT_TRUE(cut.ends_with("\u2026 \u2212 123450000 (W)")) << cut;
  EXPECT_LE(vo::text_width(cut, vo::FontFace::SansBold, 15.0), 336.0) << cut;
}

// The frame writes the y labels and moves the title as they need.
TEST(FigureTicks, FrameMakesRoomForTheYLabels) {
  // Pressures 101275 to 101325: ticks every 10, six digits each; the title
  // keeps its place at 16.
  std::string six;
  vo::plot_frame(six, std::nullopt, ChartAxis::y_axis(101275, 101325), "", "Pressure at the outlet (Pa)", "");
  EXPECT_EQ(count_of(six, ">1.013e+05<"), 0u) << six;
  EXPECT_NE(six.find(">101280</text>"), std::string::npos) << six;
  EXPECT_NE(six.find("transform=\"translate(16,161.0) rotate(-90)\""), std::string::npos) << six;

  // 0.479023 to 0.479031: ticks every 2e-06 need 8 characters (67.4 wide;
  // in powers of ten 11); the title moves left to 90 - 67.4 - 4 - 3.5 = 15.0.
  std::string eight;
  vo::plot_frame(eight, std::nullopt, ChartAxis::y_axis(0.479023, 0.479031), "", "Heat exchanger effectiveness", "");
  EXPECT_NE(eight.find(">0.479024</text>"), std::string::npos) << eight;
  EXPECT_NE(eight.find("transform=\"translate(15.0,161.0) rotate(-90)\""), std::string::npos) << eight;

  // Without a title the labels may reach the figure's edge: 9 characters
  // are written as they are.
  std::string untitled;
  vo::plot_frame(untitled, std::nullopt, ChartAxis::y_axis(123455500, 123460500), "", "", "");
  EXPECT_NE(untitled.find(">123456000</text>"), std::string::npos) << untitled;

  // With a title they are written relative to an offset that it states.
  std::string offset;
  vo::plot_frame(offset, std::nullopt, ChartAxis::y_axis(123455500, 123460500), "", "Pressure (Pa)", "");
  EXPECT_NE(offset.find(">6000</text>"), std::string::npos) << offset;
  EXPECT_NE(offset.find(">Pressure \u2212 123450000 (Pa)</text>"), std::string::npos) << offset;
}

namespace {

// The y tick labels of a frame as written (right-aligned at x = 90) and the
// y-axis title's baseline.
struct YFrame {
  std::vector<std::string> labels;
  double title_baseline = NAN;
};
YFrame y_frame(const std::string& body) {
  YFrame f;
  const std::string tick = "x=\"90\" y=\"";
  for (std::size_t at = 0; (at = body.find(tick, at)) != std::string::npos;) {
    const std::size_t open_end = body.find('>', at);
    const std::size_t close = body.find("</text>", open_end);
    f.labels.push_back(body.substr(open_end + 1, close - open_end - 1));
    at = close;
  }
  const std::size_t t = body.find("transform=\"translate(");
  if (t != std::string::npos) f.title_baseline = std::strtod(body.c_str() + t + 21, nullptr);
  return f;
}

}  // namespace

// Over axes of every kind of span, from a few hundred ulps of their values
// to many times their size, at magnitudes from 1e-30 to 1e30 and of either
// sign, each centred on its value and once more starting just below a round
// value (a multiple of the power of ten above its span, where an offset's
// first tick falls): the labels read back as their ticks (offset included,
// as the title states it), a label about zero is "0", they stand clear of
// the title, and the title stays at least 14 from the figure's edge.
TEST(FigureTicks, LabelsReadBackAndKeepClearOfTheTitle) {
  const double descent = 483.0 / 2048.0 * 15.0;
  std::size_t axes = 0;
  for (double magnitude : {1e-30, 3.7e-7, 2.49994e-5, 0.8, 1.0, 297.07, 123456.7, 6.02e23, 1e30})
    for (double sign : {1.0, -1.0})
      for (double share : {1e-13, 1e-12, 3e-11, 1e-10, 3e-10, 1e-9, 1e-7, 1e-5, 1e-3, 0.1, 1.0, 30.0})
        for (bool at_round : {false, true}) {
          const double half = magnitude * share / 2.0;
          const double unit = std::pow(10.0, std::floor(std::log10(2.0 * half)) + 1.0);
          const double centre = at_round ? std::round(sign * magnitude / unit) * unit + 0.9 * half : sign * magnitude;
          const ChartAxis axis = ChartAxis::y_axis(centre - half, centre + half);
          const std::vector<double> ticks = vo::nice_ticks(axis);
          if (ticks.size() < 2) continue;
          ++axes;
          std::string body;
          vo::plot_frame(body, std::nullopt, axis, "", "Heat exchanger effectiveness", "");
          const YFrame f = y_frame(body);
          const std::string what = std::to_string(centre) + " ± " + std::to_string(half) + ": " + body;
          ASSERT_EQ(f.labels.size(), ticks.size()) << what;
          // The offset as the title states it: "name − 123450000" or
          // "name + 123450000" (the name may be cut, the offset never).
          const std::string open = "rotate(-90)\" text-anchor=\"middle\">";
          const std::size_t title_at = body.find(open) + open.size();
          const std::string title = body.substr(title_at, body.find("</text>", title_at) - title_at);
          double offset = 0.0;
          for (const std::string op : {" \u2212 ", " + "}) {
            const std::size_t at = title.rfind(op);
            if (at == std::string::npos) continue;
            offset = std::strtod(title.c_str() + at + op.size(), nullptr);
            if (op == " + ") offset = -offset;
          }
          const double gap = ticks[1] - ticks[0];
          for (std::size_t k = 0; k < ticks.size(); ++k) {
            const double read = offset + std::strtod(f.labels[k].c_str(), nullptr);
            EXPECT_LE(std::fabs(read - ticks[k]), 2e-4 * gap) << f.labels[k] << " for " << ticks[k] << " in " << what;
            // A label closer to zero than half the spacing stands for zero:
            // anything else written there is rounding residue.
            if (std::fabs(std::strtod(f.labels[k].c_str(), nullptr)) < 0.5 * gap)
              EXPECT_EQ(f.labels[k], "0") << "for " << ticks[k] << " in " << what;
            EXPECT_LE(vo::tick_label_width(f.labels[k]), 90.0 - (f.title_baseline + descent + 4.0) + 1e-9)
                << f.labels[k] << " reaches the title in " << what;
          }
          EXPECT_GE(f.title_baseline, 14.0) << what;
        }
  EXPECT_GT(axes, 100u);
}

// The overall coefficient of a wall with a nearly insulating outer film
// (h1 10, L 0.25 m, k 0.175 to 1.225, h2 2.5e-05, all SI) runs from
// 2.49990446794e-05 to 2.49998099504e-05 (mpmath); with the chart's 6% margins
// the axis ticks every 2e-10 from 2.4999e-05, the offset its title states.
// The tick at the offset is a rounded product a unit in the last place off
// it, and reads 0, not that residue.
TEST(FigureTicks, TickAtTheOffsetReadsZero) {
  const double lo = 2.49990446793640386e-05, hi = 2.49998099504243565e-05;
  const double margin = 0.06 * (hi - lo);
  std::string body;
  vo::plot_frame(body, std::nullopt, ChartAxis::y_axis(lo - margin, hi + margin), "", "U (W/(m^2*K))", "");
  EXPECT_EQ(y_frame(body).labels, (Labels{"0", "2e-10", "4e-10", "6e-10", "8e-10"})) << body;
  EXPECT_NE(body.find(">U \u2212 2.4999e-05 (W/(m^2*K))</text>"), std::string::npos) << body;
}
