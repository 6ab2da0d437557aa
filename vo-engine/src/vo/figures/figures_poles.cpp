// The pole-free stretch of a sweep around the user's value.
#include "vo/figures/figures_poles.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "vo/figures/figures_chart.hpp"

namespace vo {
namespace {

// A gap is halved at most this often (a sixteen-millionth of its width).
constexpr int kMaxHalvings = 24;
// A jump that grows to this many times its first size across ever narrower
// halves is a pole; one that shrinks to this share of it is smooth.
constexpr double kPoleGrowth = 8.0;
constexpr double kSmoothShare = 1.0 / 8.0;
// A moved end whose change shrinks this much, this many halvings running,
// is closing in on a finite value: the jump is a finite step.
constexpr double kSettling = 1.5;
constexpr int kSettledHalvings = 3;

// The way a series runs from a to b: +1, -1, or 0 when the two are one
// value within rounding.
int run(double a, double b) {
  if (same_plotted_value(a, b)) return 0;
  return b > a ? 1 : -1;
}

// Whether the gap from ya to yb needs a look: the jump goes against the run
// on both sides, or the sign changes while no side runs with the jump.
bool worth_a_look(std::optional<double> before, double ya, double yb, std::optional<double> after) {
  const int jump = run(ya, yb);
  if (jump == 0) return false;
  const int left = before ? run(*before, ya) : 0;
  const int right = after ? run(yb, *after) : 0;
  if (left == jump || right == jump) return false;
  if (left == -jump && right == -jump) return true;
  return (ya < 0.0 && yb > 0.0) || (ya > 0.0 && yb < 0.0);
}

// The narrowed gap (a', b') around a pole of series j between a and b, or
// nothing when the gap holds none (or the look cannot tell).
std::optional<std::pair<double, double>> pole_between(double a, double ya, double b, double yb, std::size_t j,
                                                      const SeriesAt& at) {
  const auto value = [&](double x) -> std::optional<double> {
    const auto r = at(x);
    if (!r || j >= r->size()) return std::nullopt;
    const std::optional<double> y = (*r)[j];
    if (y && !std::isfinite(*y)) return std::nullopt;
    return y;
  };
  const double first_jump = std::fabs(yb - ya);
  std::optional<double> last_change;
  int settling = 0;
  for (int k = 0; k < kMaxHalvings; ++k) {
    // The middle, or a point beside it where the middle has no answer (the
    // pole itself may lie there).
    double m = 0.0;
    std::optional<double> ym;
    for (double share : {0.5, 0.375, 0.625}) {
      m = a + (b - a) * share;
      if (!(m > a && m < b)) return std::nullopt;  // the gap is as narrow as floats go
      ym = value(m);
      if (ym) break;
    }
    if (!ym) return std::nullopt;
    double change;
    if (std::fabs(*ym - ya) >= std::fabs(yb - *ym)) {
      change = std::fabs(*ym - yb);
      b = m;
      yb = *ym;
    } else {
      change = std::fabs(*ym - ya);
      a = m;
      ya = *ym;
    }
    const double jump = std::fabs(yb - ya);
    if (jump >= kPoleGrowth * first_jump) return std::make_pair(a, b);
    if (jump <= kSmoothShare * first_jump) return std::nullopt;
    settling = last_change && change * kSettling < *last_change ? settling + 1 : 0;
    if (settling >= kSettledHalvings) return std::nullopt;
    last_change = change;
  }
  return std::nullopt;
}

}  // namespace

PoleFreeStretch pole_free_stretch(const std::vector<SweepSample>& samples, double v, const SeriesAt& at) {
  PoleFreeStretch out;
  std::size_t series = 0;
  for (const SweepSample& s : samples) series = std::max(series, s.values.size());
  for (std::size_t j = 0; j < series; ++j) {
    // The samples with a value of this series, in x order.
    std::vector<std::pair<double, double>> points;
    for (const SweepSample& s : samples)
      if (j < s.values.size() && s.values[j] && std::isfinite(*s.values[j])) points.emplace_back(s.x, *s.values[j]);
    const std::size_t n = points.size();
    const auto y_at = [&](std::size_t i, std::ptrdiff_t d) -> std::optional<double> {
      const std::ptrdiff_t k = static_cast<std::ptrdiff_t>(i) + d;
      if (k < 0 || k >= static_cast<std::ptrdiff_t>(n)) return std::nullopt;
      return points[static_cast<std::size_t>(k)].second;
    };
    // Above v, from v outwards: the gap from point q to point q + 1.
    for (std::size_t q = 0; q + 1 < n; ++q) {
      const auto [xa, ya] = points[q];
      const auto [xb, yb] = points[q + 1];
      if (xa < v) continue;
      if (out.hi && xa >= *out.hi) break;
      if (!worth_a_look(y_at(q, -1), ya, yb, y_at(q + 1, 1))) continue;
      if (const auto pole = pole_between(xa, ya, xb, yb, j, at)) {
        out.hi = out.hi ? std::min(*out.hi, pole->first) : pole->first;
        break;
      }
    }
    // Below v, from v outwards.
    for (std::size_t q = n; q-- > 1;) {
      const auto [xa, ya] = points[q - 1];
      const auto [xb, yb] = points[q];
      if (xb > v) continue;
      if (out.lo && xb <= *out.lo) break;
      if (!worth_a_look(y_at(q - 1, -1), ya, yb, y_at(q, 1))) continue;
      if (const auto pole = pole_between(xa, ya, xb, yb, j, at)) {
        out.lo = out.lo ? std::max(*out.lo, pole->second) : pole->second;
        break;
      }
    }
  }
  return out;
}

bool within_stretch(const PoleFreeStretch& stretch, double x) {
  return (!stretch.lo || x >= *stretch.lo) && (!stretch.hi || x <= *stretch.hi);
}

}  // namespace vo
