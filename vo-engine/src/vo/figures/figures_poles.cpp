// The pole-free stretch of a sweep around the user's value.
#include "vo/figures/figures_poles.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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
// A peak is a pole when its highest point has grown to this many times the
// higher of the gap's ends while the bracket narrowed to this share of the
// gap. A top of finite height levels off: once the bracket is narrow beside
// it, both ends stand nearly as high as the highest point, while beside a
// pole the ends stay far below it however narrow the bracket.
constexpr double kPeakGrowth = 64.0;
constexpr double kPeakNarrowing = 4096.0;
constexpr double kPeakLevel = 0.8;
constexpr double kPeakSettled = 1.1;
// A sample this many times the size of both its neighbours is a spike; it
// sits at a pole when points ever closer to it keep growing by this factor
// with each halving of the distance, down to this many halvings.
constexpr double kSpike = 8.0;
constexpr double kSpikeGrowth = 1.5;
constexpr int kSpikeHalvings = 12;

// The way a series runs from a to b: +1, -1, or 0 when the two are one
// value within rounding.
int run(double a, double b) {
  if (same_plotted_value(a, b)) return 0;
  return b > a ? 1 : -1;
}

// What a gap may hold: a jump through infinity (the values on its two sides
// run off to opposite ends) or a peak through infinity (to the same end).
enum class Look { None, Jump, Peak };

// The values of a series around one gap: two before it, its two ends, two
// after it (those that exist).
struct GapValues {
  std::optional<double> before2, before;
  double ya = 0.0, yb = 0.0;
  std::optional<double> after, after2;
};

// |y| rises into the end y from the side's nearer neighbour n, and faster
// than from the farther neighbour f to n (where there is one): it steepens
// towards the gap.
bool steepens(std::optional<double> f, std::optional<double> n, double y) {
  if (!n || run(std::fabs(*n), std::fabs(y)) != 1) return false;
  return !f || std::fabs(y) - std::fabs(*n) > 2.0 * (std::fabs(*n) - std::fabs(*f));
}

// Whether the gap needs a look, and which: a jump that goes against the run
// on both sides, or a change of sign while no side runs with the jump; or,
// with no change of sign, |y| steepening into the gap from both sides (a
// smooth top flattens instead; one side may only rise where it has a single
// neighbour, the other must show the steepening).
Look worth_a_look(const GapValues& g) {
  const int jump = run(g.ya, g.yb);
  const bool sign_change = (g.ya < 0.0 && g.yb > 0.0) || (g.ya > 0.0 && g.yb < 0.0);
  if (!sign_change && (g.before2 || g.after2) && steepens(g.before2, g.before, g.ya) &&
      steepens(g.after2, g.after, g.yb))
    return Look::Peak;
  if (jump == 0) return Look::None;
  const int left = g.before ? run(*g.before, g.ya) : 0;
  const int right = g.after ? run(g.yb, *g.after) : 0;
  if (left == jump || right == jump) return Look::None;
  if (left == -jump && right == -jump) return Look::Jump;
  return sign_change ? Look::Jump : Look::None;
}

// The value of series j at x, re-solved; nothing without a finite one.
std::optional<double> value_at(const SeriesAt& at, std::size_t j, double x) {
  const auto r = at(x);
  if (!r || j >= r->size()) return std::nullopt;
  const std::optional<double> y = (*r)[j];
  if (y && !std::isfinite(*y)) return std::nullopt;
  return y;
}

// A point inside (a, b) with a value: the middle, or a point beside it where
// the middle has none (the pole itself may lie there). Nothing when none of
// them answers, or the gap is as narrow as floats go.
std::optional<std::pair<double, double>> inner_point(double a, double b, std::size_t j, const SeriesAt& at) {
  for (double share : {0.5, 0.375, 0.625}) {
    const double m = a + (b - a) * share;
    if (!(m > a && m < b)) return std::nullopt;
    if (const std::optional<double> y = value_at(at, j, m)) return std::make_pair(m, *y);
  }
  return std::nullopt;
}

// The narrowed gap (a', b') around a pole of series j where the values jump
// between a and b, or nothing when the gap holds none (or the look cannot
// tell). The half with the larger jump is kept.
std::optional<std::pair<double, double>> jump_pole(double a, double ya, double b, double yb, std::size_t j,
                                                   const SeriesAt& at) {
  const double first_jump = std::fabs(yb - ya);
  std::optional<double> last_change;
  int settling = 0;
  for (int k = 0; k < kMaxHalvings; ++k) {
    const auto inner = inner_point(a, b, j, at);
    if (!inner) return std::nullopt;
    const auto [m, ym] = *inner;
    // The half that holds the pole: where the middle's sign is that of one
    // end only, the other half (a value a float's digits from the pole
    // dwarfs both ends, and the jumps of the two halves are then one);
    // otherwise the half with the larger jump.
    const bool like_a = (ym < 0.0) == (ya < 0.0), like_b = (ym < 0.0) == (yb < 0.0);
    const bool keep_left = like_a != like_b ? like_b : std::fabs(ym - ya) >= std::fabs(yb - ym);
    double change;
    if (keep_left) {
      change = std::fabs(ym - yb);
      b = m;
      yb = ym;
    } else {
      change = std::fabs(ym - ya);
      a = m;
      ya = ym;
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

// The narrowed gap (a', b') around a pole of series j where |y| peaks
// between a and b without a change of sign, or nothing. The top is closed
// in on as a maximum is: a point inside higher than both ends (the sample
// `seed`, when given), and the larger of its two sides probed at its
// middle, the bracket kept around the highest point so far.
std::optional<std::pair<double, double>> peak_pole(double a, double ya, double b, double yb, std::size_t j,
                                                   const SeriesAt& at,
                                                   std::optional<std::pair<double, double>> seed = std::nullopt) {
  const double first_top = std::max(std::fabs(ya), std::fabs(yb));
  const double first_width = b - a;
  double fa = std::fabs(ya), fb = std::fabs(yb);
  std::optional<std::pair<double, double>> top;  // inside, above both ends
  if (seed && std::fabs(seed->second) >= first_top) top = std::make_pair(seed->first, std::fabs(seed->second));
  int below_end = 0;
  for (int k = 0; k < 2 * kMaxHalvings; ++k) {
    const bool left = top && top->first - a >= b - top->first;
    const auto inner = !top   ? inner_point(a, b, j, at)
                       : left ? inner_point(a, top->first, j, at)
                              : inner_point(top->first, b, j, at);
    if (!inner || !(inner->second * ya > 0.0)) return std::nullopt;  // no answer, or a change of sign
    const double d = inner->first, fd = std::fabs(inner->second);
    if (!top) {
      // Until a point inside stands above both ends, the probes close in on
      // the higher end; values that level off just below it, twice running,
      // reach it smoothly: it is the highest point, at the gap's end.
      below_end = fd < std::max(fa, fb) && fd >= kPeakLevel * std::max(fa, fb) ? below_end + 1 : 0;
      if (below_end >= 2) return std::nullopt;
      if (fd >= std::max(fa, fb)) {
        top = std::make_pair(d, fd);
      } else if (fd < fa && fd < fb) {
        return std::nullopt;  // a dip between two rises: no single top
      } else if (fd < fa) {
        b = d, fb = fd;
      } else {
        a = d, fa = fd;
      }
    } else if (fd >= top->second) {
      if (d < top->first)
        b = top->first, fb = top->second;
      else
        a = top->first, fa = top->second;
      top = std::make_pair(d, fd);
    } else if (d < top->first) {
      a = d, fa = fd;
    } else {
      b = d, fb = fd;
    }
    if (!top) continue;
    if (std::min(fa, fb) >= kPeakLevel * top->second) return std::nullopt;  // levelled off
    if (top->second >= kPeakGrowth * first_top && b - a <= first_width / kPeakNarrowing) return std::make_pair(a, b);
  }
  return std::nullopt;
}

// (x - d, x + d) around a pole at the spike x (between its neighbours xl
// and xr, which reach `around` at most), or nothing. Points ever closer on
// both sides, d halving each time: beside a pole the larger of the two
// values keeps growing (by half at least with each halving) down to a
// 4096th of the spacing; a spike that is a narrow top of finite height, or
// a pole further from the sample than that, levels off sooner (the gaps on
// either side are looked into for the latter).
std::optional<std::pair<double, double>> spike_pole(double xl, double x, double xr, double around, std::size_t j,
                                                    const SeriesAt& at) {
  const double h = std::min(x - xl, xr - x);
  double last = 0.0;
  for (int k = 1; k <= kSpikeHalvings; ++k) {
    const double d = std::ldexp(h, -k);
    const std::optional<double> l = value_at(at, j, x - d), r = value_at(at, j, x + d);
    if (!l && !r) return std::nullopt;
    // The rise above the neighbours' level: a level the pole stands on does
    // not hide its growth.
    const double rise = std::max(l ? std::fabs(*l) : 0.0, r ? std::fabs(*r) : 0.0) - around;
    if (!(rise > 0.0) || (k > 1 && !(rise >= kSpikeGrowth * last))) return std::nullopt;
    last = rise;
    if (k == kSpikeHalvings && l && r) return std::make_pair(x - d, x + d);
  }
  return std::nullopt;
}

// (a', u') around a pole of series j at the edge of a stretch without an
// answer, approached from the answered point a towards u, where there is
// none; or nothing. The pair is closed in on the edge, answered end first:
// beside a pole the answered end's value grows without bound (to this many
// times its first size while the pair narrows to a 4096th); at an edge
// where the answer ends at a finite value it settles.
std::optional<std::pair<double, double>> edge_pole(double a, double ya, double u, std::size_t j, const SeriesAt& at) {
  const double first = std::fabs(ya), first_width = std::fabs(u - a);
  double last = first;
  int settling = 0;
  for (int k = 0; k < kMaxHalvings; ++k) {
    const double m = a + (u - a) / 2.0;
    if (!(std::min(a, u) < m && m < std::max(a, u))) return std::nullopt;
    const std::optional<double> y = value_at(at, j, m);
    if (!y) {
      u = m;
      continue;
    }
    a = m;
    const double size = std::fabs(*y);
    settling = size < kPeakSettled * last ? settling + 1 : 0;
    if (settling >= kSettledHalvings) return std::nullopt;
    last = size;
    if (size >= kPeakGrowth * first && std::fabs(u - a) <= first_width / kPeakNarrowing)
      return std::make_pair(std::min(a, u), std::max(a, u));
  }
  return std::nullopt;
}

}  // namespace

PoleFreeStretch pole_free_stretch(const std::vector<SweepSample>& samples, double v, const SeriesAt& at) {
  PoleFreeStretch out;
  std::size_t series = 0;
  for (const SweepSample& s : samples) series = std::max(series, s.values.size());
  for (std::size_t j = 0; j < series; ++j) {
    // The samples with a value of this series, in x order, and for the gap
    // after each, the first and the last sample in it without one.
    std::vector<std::pair<double, double>> points;
    std::vector<std::optional<std::pair<double, double>>> unanswered;
    for (const SweepSample& s : samples) {
      if (j < s.values.size() && s.values[j] && std::isfinite(*s.values[j])) {
        points.emplace_back(s.x, *s.values[j]);
        unanswered.emplace_back();
      } else if (!points.empty()) {
        auto& u = unanswered.back();
        u = u ? std::make_pair(u->first, s.x) : std::make_pair(s.x, s.x);
      }
    }
    const std::size_t n = points.size();
    const auto y_at = [&](std::size_t i, std::ptrdiff_t d) -> std::optional<double> {
      const std::ptrdiff_t k = static_cast<std::ptrdiff_t>(i) + d;
      if (k < 0 || k >= static_cast<std::ptrdiff_t>(n)) return std::nullopt;
      return points[static_cast<std::size_t>(k)].second;
    };
    // The pole, if any, in the gap from point q to point q + 1. A gap that
    // holds samples without an answer is looked into at both edges of that
    // stretch: a pole at either parts the sides of the gap.
    const auto pole_in_gap = [&](std::size_t q) -> std::optional<std::pair<double, double>> {
      const auto [xa, ya] = points[q];
      const auto [xb, yb] = points[q + 1];
      if (const auto& u = unanswered[q]) {
        // The sides are parted: each bound is the answered point beside the
        // pole where the pole is on its side, else the gap's end.
        if (const auto low = edge_pole(xa, ya, u->first, j, at)) return std::make_pair(low->first, xb);
        if (const auto high = edge_pole(xb, yb, u->second, j, at)) return std::make_pair(xa, high->second);
        return std::nullopt;
      }
      const GapValues g{y_at(q, -2), y_at(q, -1), ya, yb, y_at(q + 1, 1), y_at(q + 1, 2)};
      switch (worth_a_look(g)) {
        case Look::Jump: return jump_pole(xa, ya, xb, yb, j, at);
        case Look::Peak: return peak_pole(xa, ya, xb, yb, j, at);
        case Look::None: break;
      }
      return std::nullopt;
    };
    // The pole, if any, at point i itself: a spike far above both its
    // neighbours (a sample as close to a pole as a float's last digits,
    // where the pole sits on a round value that the sample positions meet).
    const auto pole_at_point = [&](std::size_t i) -> std::optional<std::pair<double, double>> {
      if (i == 0 || i + 1 >= n || points[i].first == v) return std::nullopt;
      const double around = std::max(std::fabs(points[i - 1].second), std::fabs(points[i + 1].second));
      if (!(std::fabs(points[i].second) >= kSpike * around)) return std::nullopt;
      if (auto pole = spike_pole(points[i - 1].first, points[i].first, points[i + 1].first, around, j, at)) return pole;
      // Not at the sample itself: a pole of one sign may lie beside it,
      // between its neighbours, with the spike the highest point so far; or,
      // where a neighbour has the other sign, between the spike and the
      // neighbour of its sign.
      const auto [xl, yl] = points[i - 1];
      const auto [x, y] = points[i];
      const auto [xr, yr] = points[i + 1];
      if (yl * y > 0.0 && yr * y > 0.0) return peak_pole(xl, yl, xr, yr, j, at, points[i]);
      if (yl * y > 0.0) return peak_pole(xl, yl, x, y, j, at);
      if (yr * y > 0.0) return peak_pole(x, y, xr, yr, j, at);
      return std::nullopt;
    };
    // Above v, from v outwards: each gap, then the point past it.
    for (std::size_t q = 0; q + 1 < n; ++q) {
      if (points[q].first < v) continue;
      if (out.hi && points[q].first >= *out.hi) break;
      auto pole = pole_in_gap(q);
      if (!pole) pole = pole_at_point(q + 1);
      if (pole) {
        out.hi = out.hi ? std::min(*out.hi, pole->first) : pole->first;
        break;
      }
    }
    // Below v, from v outwards.
    for (std::size_t q = n; q-- > 1;) {
      if (points[q].first > v) continue;
      if (out.lo && points[q].first <= *out.lo) break;
      auto pole = pole_in_gap(q - 1);
      if (!pole) pole = pole_at_point(q - 1);
      if (pole) {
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
