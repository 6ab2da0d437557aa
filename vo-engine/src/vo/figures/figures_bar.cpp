// The bar chart renderer shared by the bar-drawing figure kinds.
#include "vo/figures/figures_bar.hpp"

#include <algorithm>
#include <cmath>

#include "vo/figures/figures_chart.hpp"
#include "vo/figures/figures_svg.hpp"
#include "vo/figures/figures_text_width.hpp"
#include "vo/core/num.hpp"

namespace vo {

namespace {

constexpr double kLabelSize = 14.0;  // category labels: monospace
constexpr double kLabelGap = 2.0;    // least room between two labels
constexpr double kEdgeMargin = 2.0;  // least room to the figure's edges
// A value label keeps its digits (1493 of 2048 units high in DejaVu Sans
// Bold, at 13 px, and without descent) this far inside the plot frame: the
// label of a bar that reaches nearer the frame's top or bottom line moves
// onto the bar's end.
constexpr double kValueDigitHeight = 1493.0 / 2048.0 * 13.0;
constexpr double kValueFrameGap = 3.5;
constexpr double kValueLabelTopmost = PLOT_TOP + kValueDigitHeight + kValueFrameGap;
constexpr double kValueLabelLowest = PLOT_BOTTOM - kValueFrameGap;

// The labels of the labelled categories (every stride-th from the first),
// each cut to 12 characters (6 when there are 9 or more categories), and
// then, where two neighbours would run into each other or a label would pass
// the figure's edge, the wider of the two cut further with "…" until they
// keep clear. A label gets at least its share of the room between its
// neighbours' centres; the texts are cut from the full category names.
std::vector<std::string> fitted_category_labels(const std::vector<std::string>& categories, std::size_t stride,
                                                double band) {
  const std::size_t n = categories.size();
  std::vector<std::string> labels;
  std::vector<double> centres, widths;
  for (std::size_t k = 0; k < n; k += stride) {
    labels.push_back(shorten_text(categories[k], n < 9 ? 12 : 6));
    centres.push_back(PLOT_LEFT + (static_cast<double>(k) + 0.5) * band);
    widths.push_back(text_width(labels.back(), FontFace::Mono, kLabelSize));
  }
  const auto cut = [&](std::size_t i, double room) {
    if (widths[i] <= room) return false;
    labels[i] = fit_text(categories[i * stride], FontFace::Mono, kLabelSize, room);
    const double w = text_width(labels[i], FontFace::Mono, kLabelSize);
    const bool shrunk = w < widths[i];
    widths[i] = w;
    return shrunk;
  };
  const std::size_t m = labels.size();
  if (m == 0) return labels;
  cut(0, 2.0 * (centres[0] - kEdgeMargin));
  cut(m - 1, 2.0 * (FIGURE_WIDTH - kEdgeMargin - centres[m - 1]));
  // Each pass cuts one label of every pair that still collides; widths only
  // shrink, so the passes end.
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t i = 0; i + 1 < m; ++i) {
      const double d = centres[i + 1] - centres[i];
      if (widths[i] / 2.0 + widths[i + 1] / 2.0 + kLabelGap <= d) continue;
      const double share = d - kLabelGap;
      const std::size_t wide = widths[i] >= widths[i + 1] ? i : i + 1;
      const std::size_t other = wide == i ? i + 1 : i;
      const double beside = 2.0 * (d - kLabelGap) - widths[other];
      bool shrunk = cut(wide, std::max(share, beside));
      if (!shrunk) shrunk = cut(other, share);
      changed |= shrunk;
    }
  }
  return labels;
}

}  // namespace

std::string bar_chart(const std::vector<std::string>& categories, const std::vector<BarSeries>& series,
                      const std::vector<std::size_t>& highlights, std::string_view x_title,
                      std::string_view y_title, std::string_view note) {
  double lo = NAN, hi = NAN;
  bool any = false;
  for (const BarSeries& s : series)
    for (const std::optional<double>& v : s.values) {
      // A value that is not finite has no place on the axis: it is drawn as
      // missing.
      if (!v || !std::isfinite(*v)) continue;
      any = true;
      if (std::isnan(lo) || *v < lo) lo = *v;
      if (std::isnan(hi) || *v > hi) hi = *v;
    }
  if (categories.empty() || !any) return {};

  bool log = lo > 0.0 && hi / lo > 1e4;
  double axis_lo, axis_hi, baseline;
  if (log) {
    axis_lo = lo / 1.3;
    axis_hi = 1.3 * hi;
    baseline = 278.0;
  } else {
    double a = std::min(lo, 0.0);
    double b = std::max(hi, 0.0);
    if (!(b > a) || std::isinf(b - a)) {
      double p = a == 0.0 ? 1.0 : std::fabs(a) * 0.1;
      a -= p;
      b += p;
    }
    double m = 0.06 * (b - a);
    axis_lo = a - m;
    axis_hi = b + m;
    baseline = 278.0 - 234.0 * (0.0 - axis_lo) / (axis_hi - axis_lo);
  }

  std::string body;
  plot_frame(body, std::nullopt, ChartAxis::y_axis(axis_lo, axis_hi, log), x_title, y_title, note);

  const std::size_t n = categories.size();
  const std::size_t m = series.empty() ? 1 : series.size();
  const double band = 408.0 / static_cast<double>(n);
  const double w = std::min(0.78 * band / static_cast<double>(m), 60.0);
  const bool labels = m * n <= 16;
  const std::size_t stride = std::max<std::size_t>((n + 13) / 14, 1);
  const bool by_series = series.size() >= 2 || highlights.empty();
  const std::vector<std::string> category_labels = fitted_category_labels(categories, stride, band);

  for (std::size_t k = 0; k < n; ++k) {
    const double cx = 96.0 + (static_cast<double>(k) + 0.5) * band;
    for (std::size_t j = 0; j < series.size(); ++j) {
      const BarSeries& s = series[j];
      if (k >= s.values.size() || !s.values[k] || !std::isfinite(*s.values[k])) continue;
      const double v = *s.values[k];
      if (log && !(v > 0.0)) continue;
      const double x = cx - static_cast<double>(m) * w / 2.0 + static_cast<double>(j) * w;
      const double t = log ? (std::log10(v) - std::log10(axis_lo)) / (std::log10(axis_hi) - std::log10(axis_lo))
                           : (v - axis_lo) / (axis_hi - axis_lo);
      const double yv = 278.0 - 234.0 * t;
      const double top = std::min(yv, baseline);
      const double h = std::fabs(yv - baseline);
      std::string cls;
      if (by_series)
        cls = bar_class(j);
      else
        cls = std::find(highlights.begin(), highlights.end(), k) != highlights.end() ? "vop-b" : "vop-b4";
      body += "<rect class=\"" + cls + "\" x=\"" + fmt1(x) + "\" y=\"" + fmt1(top) + "\" width=\"" +
              fmt1(std::max(w - 1.0, 1.0)) + "\" height=\"" + fmt1(std::max(h, 0.5)) + "\"/>";
      if (labels) {
        double y_label = (v >= 0.0 || log) ? top - 4.0 : top + h + 13.0;
        body += "<text class=\"vop-bt\" x=\"" + fmt1(x + w / 2.0) + "\" y=\"" + fmt1(std::clamp(y_label, kValueLabelTopmost, kValueLabelLowest)) +
                "\" text-anchor=\"middle\">" + xml_escape(format_g(4, v)) + "</text>";
      }
    }
    if (k % stride == 0) {
      body += "<text class=\"vop-t\" x=\"" + fmt1(cx) + "\" y=\"298\" text-anchor=\"middle\">" +
              xml_escape(category_labels[k / stride]) + "</text>";
    }
  }
  if (series.size() >= 2) {
    std::vector<LegendEntry> entries;
    for (std::size_t j = 0; j < series.size(); ++j) entries.push_back({series[j].name, bar_class(j)});
    legend(body, entries);
  }
  return body;
}

std::string bars_one_series(const std::vector<std::string>& categories, const BarSeries& series,
                            std::optional<std::size_t> highlight, std::string_view x_title,
                            std::string_view y_title, std::string_view note) {
  std::vector<std::size_t> h;
  if (highlight) h.push_back(*highlight);
  return bar_chart(categories, {series}, h, x_title, y_title, note);
}

}  // namespace vo
