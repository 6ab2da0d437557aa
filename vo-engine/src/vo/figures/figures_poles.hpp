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
// steady run needs no look); or when, keeping its sign, its size steepens
// into the gap from both sides (1/(x - p)^2; a smooth top flattens). Such a
// gap is halved again and again through `at`, keeping the half that holds
// the jump or the top: a jump that grows as the halves narrow, or a top that
// keeps rising, is a pole; a jump that shrinks is a steep stretch of a
// smooth curve, one that settles is a finite step (a change of regime), a
// top that levels off has a finite height, and none of these bounds the
// stretch. A sample far above both its neighbours is looked at closely (it
// may lie next to a pole, down to a float's last digit where the pole sits
// on a round value that the sample positions meet), and a gap that holds
// samples without an answer is looked into at both edges of that stretch,
// where a pole may hide. Each look costs at most a few dozen re-solves, and
// the gaps are looked into from v outwards, so a side's search ends at its
// first pole.
PoleFreeStretch pole_free_stretch(const std::vector<SweepSample>& samples, double v, const SeriesAt& at);

// Whether x lies within the stretch.
bool within_stretch(const PoleFreeStretch& stretch, double x);

}  // namespace vo
