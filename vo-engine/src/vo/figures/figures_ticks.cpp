// Tick label texts of a chart axis.
#include "vo/figures/figures_ticks.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "vo/core/num.hpp"
#include "vo/figures/figures_text_width.hpp"
#include "vo/figures/figures_values.hpp"

namespace vo {

namespace {

constexpr double kTickSize = 14.0;   // tick labels: monospace, 14 px
constexpr double kTitleSize = 15.0;  // axis titles: bold, 15 px
// A label may differ from its tick by this share of the smallest tick
// spacing: far below what the eye reads off a chart, and enough to keep
// neighbouring labels apart.
constexpr double kSpacingShare = 1e-4;
// Digit counts tried: decimals of a plain label, significant digits of one in
// powers of ten (a 64-bit float holds 17).
constexpr int kMaxDecimals = 30;
constexpr int kMaxDigits = 17;
// Plain labels are not tried for magnitudes from here on (their digits would
// run to hundreds of characters).
constexpr double kPlainLimit = 1e21;
// Plain labels up to this length read more easily than powers of ten
// ("0.00005", "15000"); longer ones only when they are the narrower.
constexpr std::size_t kPlainChars = 7;

using Labels = std::vector<std::string>;

std::string trim_fraction_zeros(std::string s) {
  if (s.find('.') == std::string::npos) return s;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// x with d decimals, trailing zeros of the fraction dropped; "0" for zero
// and for a value that rounds to zero ("-0" never appears).
std::string plain_text(double x, int d) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", d, x);
  std::string s = trim_fraction_zeros(buf);
  if (s == "-0") s = "0";
  return s;
}

// x in powers of ten with p significant digits, trailing zeros of the
// mantissa dropped ("1.5e+05"); "0" for zero.
std::string powers_text(double x, int p) {
  if (x == 0.0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", p - 1, x);
  std::string s = buf;
  const std::size_t e = s.find('e');
  if (e == std::string::npos) return s;
  return trim_fraction_zeros(s.substr(0, e)) + s.substr(e);
}

bool reads_back(const std::string& label, double value, double tolerance) {
  return std::fabs(std::strtod(label.c_str(), nullptr) - value) <= tolerance;
}

// The labels with the fewest digits (d from 0, or p from 1) that each read
// back within the tolerance; empty when no count up to the limit does.
template <typename Write>
Labels fewest_digits(const std::vector<double>& values, double tolerance, int from, int limit, Write write) {
  for (int n = from; n <= limit; ++n) {
    Labels out;
    bool fit = true;
    for (double v : values) {
      out.push_back(write(v, n));
      if (!reads_back(out.back(), v, tolerance)) {
        fit = false;
        break;
      }
    }
    if (fit) return out;
  }
  return {};
}

double widest(const Labels& labels) {
  double w = 0.0;
  for (const std::string& l : labels) w = std::max(w, tick_label_width(l));
  return w;
}

// Every label distinct, and not plain and powers-of-ten labels side by side
// ("0" goes with either).
bool says_something(const Labels& labels) {
  std::set<std::string> seen;
  bool plain = false, powers = false;
  for (const std::string& l : labels) {
    if (!seen.insert(l).second) return false;
    if (l == "0") continue;
    (l.find('e') != std::string::npos ? powers : plain) = true;
  }
  return !(plain && powers);
}

// The labels with just the digits the tolerance asks for: plain ones when
// none is longer than kPlainChars characters and they fit the room, else
// the narrower of plain and powers of ten (plain on a tie); empty when
// neither exists.
Labels needed_digits(const std::vector<double>& values, double tolerance, double room) {
  double largest = 0.0;
  for (double v : values) largest = std::max(largest, std::fabs(v));
  Labels plain;
  if (largest < kPlainLimit) plain = fewest_digits(values, tolerance, 0, kMaxDecimals, plain_text);
  if (!plain.empty() && widest(plain) <= std::min(room, tick_label_width(std::string(kPlainChars, '0'))))
    return plain;
  Labels powers = fewest_digits(values, tolerance, 1, kMaxDigits, powers_text);
  if (plain.empty()) return powers;
  if (powers.empty()) return plain;
  return widest(plain) <= widest(powers) ? plain : powers;
}

// The offset's own text: the narrower exact writing of a round value.
std::string offset_text(double base) {
  const double tolerance = std::fabs(base) * 1e-12;
  Labels t = needed_digits({base}, tolerance, INFINITY);
  return t.empty() ? format_g(17, base) : t.front();
}

}  // namespace

double tick_label_width(const std::string& label) { return text_width(label, FontFace::Mono, kTickSize); }

AxisTickTexts axis_tick_texts(const std::vector<double>& ticks, double room, bool offset_allowed) {
  AxisTickTexts out;
  for (double t : ticks) out.labels.push_back(format_g(4, t));
  if (ticks.size() < 2) return out;
  if (says_something(out.labels) && widest(out.labels) <= room) return out;
  double gap = INFINITY;
  for (std::size_t i = 1; i < ticks.size(); ++i) gap = std::min(gap, std::fabs(ticks[i] - ticks[i - 1]));
  if (!(gap > 0.0) || !std::isfinite(gap)) return out;
  const double tolerance = kSpacingShare * gap;
  Labels best = needed_digits(ticks, tolerance, room);
  if (best.empty()) return out;
  if (widest(best) <= room || !offset_allowed) {
    out.labels = std::move(best);
    return out;
  }
  // Relative to a round offset below the first tick: the largest multiple of
  // the power of ten above the ticks' span.
  const double span = ticks.back() - ticks.front();
  const double unit = std::pow(10.0, std::floor(std::log10(span)) + 1.0);
  // The labels are written relative to the offset as its text states it:
  // the division and product above may leave the base a few ulps off the
  // round value that its text shows, and labels relative to that base would
  // be off by as much ("1.00142e-13" under the title "... − 1").
  const double base = std::floor(ticks.front() / unit) * unit;
  const std::string base_text = offset_text(std::fabs(base));
  const double shown = std::copysign(std::strtod(base_text.c_str(), nullptr), base);
  // A tick at the offset reads 0: the tick and the offset are each a
  // rounded product, and what their difference leaves within the labels'
  // tolerance of zero is rounding, never a value ("3e-21" under the title
  // "U − 2.4999e-05", its neighbours 2e-10 apart).
  std::vector<double> rest;
  for (double t : ticks) {
    const double r = t - shown;
    rest.push_back(std::fabs(r) <= tolerance ? 0.0 : r);
  }
  Labels relative = needed_digits(rest, tolerance, room);
  if (shown == 0.0 || !std::isfinite(shown) || relative.empty() || !(widest(relative) < widest(best))) {
    out.labels = std::move(best);
    return out;
  }
  out.labels = std::move(relative);
  out.offset = base_text;
  out.offset_negative = shown < 0.0;
  return out;
}

std::string title_with_offset(const std::string& title, const AxisTickTexts& texts, std::size_t max_chars,
                              double room) {
  if (texts.offset.empty()) return cut_text(title, max_chars);
  // The unit part, " (Pa)", stays at the end.
  const std::string name = strip_paren_suffix(title);
  const std::string rest = std::string(texts.offset_negative ? " + " : " \u2212 ") + texts.offset + title.substr(name.size());
  const double name_room = room - text_width(rest, FontFace::SansBold, kTitleSize);
  return fit_text(cut_text(name, max_chars), FontFace::SansBold, kTitleSize, name_room) + rest;
}

}  // namespace vo
