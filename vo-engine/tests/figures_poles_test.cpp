// The pole-free stretch of a sweep: poles found between samples (with or
// without a change of sign at the samples next to them, or keeping their
// sign) bound it; zeros, steep smooth stretches, finite steps and smooth tops
// do not.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "vo/figures/figures_poles.hpp"

using vo::PoleFreeStretch;
using vo::SweepSample;

namespace {

using Series = std::function<std::vector<std::optional<double>>(double)>;

// One series from a function of x; nothing where it is not finite.
Series one(std::function<double(double)> f) {
  return [f](double x) -> std::vector<std::optional<double>> {
    const double y = f(x);
    if (!std::isfinite(y)) return {std::nullopt};
    return {y};
  };
}

// x from a to b in steps of h (exact in binary for the steps used here).
std::vector<double> steps(double a, double b, double h) {
  std::vector<double> xs;
  for (double x = a; x <= b; x += h) xs.push_back(x);
  return xs;
}

}  // namespace

TEST(FigurePoles, StretchAroundTheValue) {
  struct Case {
    std::string what;
    Series series;
    std::vector<double> xs;
    double v;
    std::optional<double> pole_below;  // where the stretch must end, if anywhere
    std::optional<double> pole_above;
    bool looks;  // whether any gap is looked into (re-solved) at all
  };
  const double nan = NAN;
  const Case cases[] = {
      {"a pole that changes the sign", one([](double x) { return 1.0 / (x - 1.0); }), steps(0.25, 3.75, 0.5), 2.25, 1.0,
       std::nullopt, true},
      {"a pole above the value", one([](double x) { return 1.0 / (x - 3.0); }), steps(0.25, 3.75, 0.5), 1.25,
       std::nullopt, 3.0, true},
      // 5 + 1/(x - 1) is 1 at 0.75 and 9 at 1.25: no change of sign at the
      // samples, but the jump goes against the fall on both sides.
      {"a pole between samples of one sign", one([](double x) { return 5.0 + 1.0 / (x - 1.0); }),
       steps(0.25, 3.75, 0.5), 2.25, 1.0, std::nullopt, true},
      // The sample at 1.25 is 1e-4 from the pole (-10000 there): the gap
      // narrows from the other side until the jump grows.
      {"a pole a hair beside a sample", one([](double x) { return 1.0 / (x - 1.2501); }), steps(0.25, 3.75, 0.5), 2.25,
       1.2501, std::nullopt, true},
      {"poles on both sides", one([](double x) { return 1.0 / ((x - 1.0) * (x - 3.0)); }), steps(0.25, 3.75, 0.5), 2.25,
       1.0, 3.0, true},
      // The sample at the pole has no answer: the look goes from both sides
      // towards it.
      {"a pole at a sample without an answer", one([](double x) { return 1.0 / (x - 1.0); }), steps(0.0, 3.0, 0.5), 2.0,
       1.0, std::nullopt, true},
      {"a pole of the second series only",
       [](double x) -> std::vector<std::optional<double>> {
         return {2.0 * x, 1.0 / (x - 1.0)};
       },
       steps(0.25, 3.75, 0.5), 2.25, 1.0, std::nullopt, true},
      // Poles that keep their sign: the size steepens into the gap from
      // both sides.
      {"a pole of one sign", one([](double x) { return 1.0 / ((x - 1.0) * (x - 1.0)); }), steps(0.25, 3.75, 0.5), 2.25,
       1.0, std::nullopt, true},
      {"a pole of one sign over a level", one([](double x) { return 3.0 - 1.0 / ((x - 2.9) * (x - 2.9)); }),
       steps(0.25, 3.75, 0.5), 1.25, std::nullopt, 2.9, true},
      {"a smooth top", one([](double x) { return std::exp(-(x - 2.1) * (x - 2.1)); }), steps(0.25, 3.75, 0.5), 0.75,
       std::nullopt, std::nullopt, false},
      // A top 0.01 wide between samples 0.5 apart steepens like a pole; it
      // levels off as the halves narrow.
      {"a narrow smooth top", one([](double x) { return 1.0 / (1.0 + (x - 2.1) * (x - 2.1) / 1e-4); }),
       steps(0.25, 3.75, 0.5), 0.75, std::nullopt, std::nullopt, true},
      // Between 1 and 1.6 there is no answer; the values run off to
      // infinity at its lower edge, so the side beyond it is parted from the
      // value's side at its upper edge. Where they end at finite values
      // both sides stay.
      {"a pole at the edge of a stretch without answers", one([](double x) {
         return x < 1.0 ? 1.0 / (x - 1.0) : x < 1.6 ? NAN : 1.0 + x;
       }),
       steps(0.25, 3.75, 0.5), 2.25, 1.6, std::nullopt, true},
      {"finite values at the edges of a stretch without answers",
       one([](double x) { return x < 1.0 || x >= 1.6 ? x : NAN; }), steps(0.25, 3.75, 0.5), 2.25, std::nullopt,
       std::nullopt, true},
      {"a zero passed on a steady fall", one([](double x) { return 2.0 - x; }), steps(0.25, 3.75, 0.5), 0.75,
       std::nullopt, std::nullopt, false},
      {"a steep but steady rise through zero", one([](double x) { return std::tanh(20.0 * (x - 2.0)); }),
       steps(0.25, 3.75, 0.5), 0.75, std::nullopt, std::nullopt, false},
      // A smooth rise of 2 within 0.1 against a steady fall: looked into,
      // and found to narrow to a smooth curve.
      {"a steep smooth step against the run", one([](double x) { return -x + 1.0 + std::tanh((x - 2.0) / 0.05); }),
       steps(0.25, 3.75, 0.5), 0.75, std::nullopt, std::nullopt, true},
      // A change of regime: a finite jump against the run settles.
      {"a finite step against the run", one([](double x) { return -x + (x > 2.1 ? 2.0 : 0.0); }),
       steps(0.25, 3.75, 0.5), 0.75, std::nullopt, std::nullopt, true},
      {"no values", one([nan](double) { return nan; }), steps(0.25, 3.75, 0.5), 2.25, std::nullopt, std::nullopt,
       false},
  };
  for (const Case& c : cases) {
    std::vector<SweepSample> samples;
    for (double x : c.xs) samples.push_back({x, c.series(x)});
    int looks = 0;
    const PoleFreeStretch s = vo::pole_free_stretch(samples, c.v, [&](double x) {
      ++looks;
      return std::optional<std::vector<std::optional<double>>>(c.series(x));
    });
    EXPECT_EQ(looks > 0, c.looks) << c.what << ": " << looks << " looks";
    EXPECT_LE(looks, 3 * 24 * 2) << c.what;
    ASSERT_EQ(s.lo.has_value(), c.pole_below.has_value()) << c.what;
    ASSERT_EQ(s.hi.has_value(), c.pole_above.has_value()) << c.what;
    // The ends lie on the value's side of their pole, no further from it than
    // the nearest sample there; every sample past a pole is outside.
    for (double x : c.xs) {
      const bool past = (c.pole_below && x < *c.pole_below) || (c.pole_above && x > *c.pole_above);
      if (x == c.pole_below || x == c.pole_above) continue;
      EXPECT_EQ(vo::within_stretch(s, x), !past) << c.what << " at " << x;
    }
    if (c.pole_below) {
      EXPECT_GT(*s.lo, *c.pole_below) << c.what;
    }
    if (c.pole_above) {
      EXPECT_LT(*s.hi, *c.pole_above) << c.what;
    }
  }
}

// Poles of every kind at many places between and on the samples (on a
// sample, where the sample has no answer, and a float's last digit beside
// one, where its value dwarfs its neighbours), for two spacings of the
// samples: the stretch ends on the value's side of each, and smooth curves
// of every kind (waves, growth through zero, a kink, a narrow top, a steep
// smooth step against the run) bound nothing.
TEST(FigurePoles, EveryKindOfPoleAnywhere) {
  using F = std::function<double(double, double)>;  // (x, p)
  const std::vector<std::pair<std::string, F>> poles = {
      {"1/(x-p)", [](double x, double p) { return 1.0 / (x - p); }},
      {"1/(x-p)^2", [](double x, double p) { return 1.0 / ((x - p) * (x - p)); }},
      {"40 + 1/(x-p)", [](double x, double p) { return 40.0 + 1.0 / (x - p); }},
      {"-5 + 0.3x + 1/(x-p)^2", [](double x, double p) { return -5.0 + 0.3 * x + 1.0 / ((x - p) * (x - p)); }},
      {"2 + 1/(x-p)^3", [](double x, double p) { return 2.0 + 1.0 / ((x - p) * (x - p) * (x - p)); }},
  };
  const std::vector<std::pair<std::string, F>> smooth = {
      {"p sin 3x", [](double x, double p) { return p * std::sin(3.0 * x); }},
      {"e^3x (x-p)", [](double x, double p) { return std::exp(3.0 * x) * (x - p); }},
      {"|x-p|", [](double x, double p) { return std::fabs(x - p); }},
      {"narrow top at p", [](double x, double p) { return 1.0 / (1.0 + (x - p) * (x - p) / 1e-4); }},
      {"steep step at p", [](double x, double p) { return std::tanh((x - p) / 0.02) - 0.5 * x; }},
  };
  for (double h : {0.125, 0.0875}) {
    std::vector<double> xs;
    for (int k = 0; 0.25 + k * h <= 3.75; ++k) xs.push_back(0.25 + k * h);
    std::vector<double> places;
    for (double p = 0.8; p < 3.2; p += 0.0371) places.push_back(p);
    for (std::size_t k = 5; k + 5 < xs.size(); k += 7) {
      places.push_back(xs[k]);
      places.push_back(std::nextafter(xs[k], 4.0));
    }
    for (double p : places) {
      const double v = p < 2.0 ? 3.5 : 0.5;
      for (bool is_pole : {true, false})
        for (const auto& entry : is_pole ? poles : smooth) {
          const auto& name = entry.first;
          const auto& f = entry.second;
          const auto at = [&](double x) -> std::optional<std::vector<std::optional<double>>> {
            const double y = f(x, p);
            return std::vector<std::optional<double>>{std::isfinite(y) ? std::optional<double>(y) : std::nullopt};
          };
          std::vector<SweepSample> samples;
          for (double x : xs) samples.push_back({x, *at(x)});
          int looks = 0;
          const PoleFreeStretch s = vo::pole_free_stretch(samples, v, [&](double x) {
            ++looks;
            return at(x);
          });
          const std::string what = name + " at p = " + std::to_string(p) + ", spacing " + std::to_string(h);
          EXPECT_LE(looks, 200) << what;
          if (!is_pole) {
            EXPECT_EQ(s, PoleFreeStretch{}) << what;
          } else if (v > p) {
            ASSERT_TRUE(s.lo) << what;
            EXPECT_GT(*s.lo, p) << what;
            EXPECT_FALSE(s.hi) << what;
          } else {
            ASSERT_TRUE(s.hi) << what;
            EXPECT_LT(*s.hi, p) << what;
            EXPECT_FALSE(s.lo) << what;
          }
        }
    }
  }
}

// Where nothing more may be solved (the budget is spent), a gap cannot be
// looked into and bounds nothing.
TEST(FigurePoles, NoAnswersNoBound) {
  std::vector<SweepSample> samples;
  for (double x : steps(0.25, 3.75, 0.5)) samples.push_back({x, {1.0 / (x - 1.0)}});
  const PoleFreeStretch s = vo::pole_free_stretch(samples, 2.25, [](double) { return std::nullopt; });
  EXPECT_EQ(s, PoleFreeStretch{});
}
