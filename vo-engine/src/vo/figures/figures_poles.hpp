// Poles of a swept answer: where, between two neighbouring samples, the
// answer runs off through infinity and comes back from the other side
// (q = 4 pi k r1 r2 (T1 - T2) / (r2 - r1) as r2 passes r1), instead of
// passing through the values between. A sweep keeps to the stretch around
// the user's value that holds no pole: beyond one the formula describes
// another case (a shell whose outer radius is below its inner one), and a
// line through it would draw that case as the continuation of the user's.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace vo {

// One sample of a sweep: the swept value and the value of each series
// there (nothing where the answer has none).
struct SweepSample {
  double x = 0.0;
  std::vector<std::optional<double>> values;
};

// The series' values re-solved at x; nothing when there is no answer.
using SeriesAt = std::function<std::optional<std::vector<std::optional<double>>>(double x)>;

// The stretch around the user's value: `lo` and `hi` are solved points on
// the user's side of the nearest pole below and above the value, next to
// that pole; nothing on a side where no pole was found. Every sample below
// `lo` or above `hi` lies beyond a pole.
struct PoleFreeStretch {
  std::optional<double> lo;
  std::optional<double> hi;
  bool operator==(const PoleFreeStretch&) const = default;
};

// The pole-free stretch around v of samples in ascending x. A gap between
// neighbouring samples of a series is looked into when the series jumps
// across it against the way it runs on both sides, or changes sign across
// it while neither side runs the same way as the jump (a zero passed on a
// steady run needs no look). Such a gap is halved again and again through
// `at`, keeping the half with the larger jump: a jump that grows as the
// halves narrow is a pole; one that shrinks is a steep stretch of a smooth
// curve, and one that settles is a finite step (a change of regime), and
// neither bounds the stretch. Each look costs at most a few dozen re-solves,
// and the gaps are looked into from v outwards, so a side's search ends at
// its first pole.
PoleFreeStretch pole_free_stretch(const std::vector<SweepSample>& samples, double v, const SeriesAt& at);

// Whether x lies within the stretch.
bool within_stretch(const PoleFreeStretch& stretch, double x);

}  // namespace vo
