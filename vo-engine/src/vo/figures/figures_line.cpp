// The line chart body: axes, shaded bands, clipped lines, dots, legend and
// the user's marked point.
#include "vo/figures/figures_line.hpp"

#include <algorithm>
#include <cmath>

#include "vo/figures/figures_svg.hpp"

namespace vo {
namespace {

// The x axis of the chart.
ChartAxis x_axis_of(const LineChart& chart) {
  // A log x axis is used only when both ends are positive and in order; otherwise it falls through
  // to the linear axis. On a discrete chart each end is pushed out by a factor of 1.3, so 1..100
  // becomes about 0.77..130 and the end dots stay inside the frame.
  double lo = chart.x_lo, hi = chart.x_hi;
  if (chart.log_x && lo > 0.0 && hi > lo) {
    if (chart.discrete) {
      lo /= 1.3;
      hi *= 1.3;
    }
    return ChartAxis::x_axis(lo, hi, true);
  }
  // This is recorded before the widening below, which would otherwise hide the single-x case from
  // the margin step.
  const bool degenerate = lo == hi;
  // An empty, reversed or infinite span is widened by 10% of |lo| on each side, or by 1 when lo is
  // 0. For example, lo = hi = 5 gives 4.5..5.5.
  if (hi <= lo || !std::isfinite(hi - lo)) {
    double d = lo == 0.0 ? 1.0 : 0.1 * std::fabs(lo);
    lo -= d;
    hi += d;
  }
  // Discrete and single-x charts get a further 6% margin on each side so that their end dots do
  // not sit on the frame.
  if (chart.discrete || degenerate) {
    double m = 0.06 * (hi - lo);
    lo -= m;
    hi += m;
  }
  return ChartAxis::x_axis(lo, hi, false);
}

// The y axis over the given values (finite ones only), or nothing. The
// axis never spans less than the values' rounding (same_plotted_value):
// values that agree within it are one value, drawn as a flat line on an
// axis of round ticks about it (the user's own value when it is among
// them), never an axis of the digits that rounding left.
std::optional<ChartAxis> y_axis_of(std::vector<double> values, std::optional<double> marker_y) {
  // Non-finite values are dropped here. The vector is taken by value because it may be sorted
  // below.
  values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return !std::isfinite(v); }), values.end());
  if (values.empty()) return std::nullopt;
  auto [mn, mx] = std::minmax_element(values.begin(), values.end());
  const double ymin = *mn, ymax = *mx;
  // Positive values spanning more than a thousandfold get a log axis padded by a factor of 1.3 at
  // each end. For example, 2..5000 gives about 1.54..6500.
  if (ymin > 0.0 && ymax / ymin > 1000.0) {
    double hi = (ymin >= ymax ? 10.0 * ymin : ymax) * 1.3;
    return ChartAxis::y_axis(ymin / 1.3, hi, true);
  }
  double lo = ymin, hi = ymax;
  const std::size_t n = values.size();
  // With ten or more values, outliers are trimmed. If the full spread exceeds 8 times the
  // 10th-to-90th percentile spread, the axis reaches one percentile width past each percentile,
  // never past the data. For example, with n = 20 the percentiles are values[2] and values[18].
  if (n > 9) {
    std::sort(values.begin(), values.end());
    const double p10 = values[n / 10];
    const double p90 = values[9 * n / 10];
    if (p10 < p90 && ymax - ymin > 8.0 * (p90 - p10)) {
      lo = std::max(ymin, p10 - (p90 - p10));
      hi = std::min(ymax, p90 + (p90 - p10));
      // The user's point is put back in view even if trimming would have cut it off.
      if (marker_y && std::isfinite(*marker_y)) {
        lo = std::min(lo, *marker_y);
        hi = std::max(hi, *marker_y);
      }
    }
  }
  // A span within rounding collapses to one value: the marker if it lies inside the span, else the
  // midpoint. The widening below then builds a round axis about that value.
  if (lo < hi && same_plotted_value(lo, hi)) {
    const bool marked = marker_y && std::isfinite(*marker_y) && lo <= *marker_y && *marker_y <= hi;
    lo = hi = marked ? *marker_y : lo + (hi - lo) / 2.0;
  }
  if (lo >= hi || !std::isfinite(hi - lo)) {
    double d = lo == 0.0 ? 1.0 : 0.1 * std::fabs(lo);
    lo -= d;
    hi += d;
  }
  // A 6% margin on each side keeps the extreme values off the frame.
  double m = 0.06 * (hi - lo);
  return ChartAxis::y_axis(lo - m, hi + m, false);
}

// Draws one background band per run of consecutive items with equal text, then a legend. Items
// without text leave gaps between bands.
void shaded_bands(std::string& body, const std::vector<ShadingItem>& items, const ChartAxis& x) {
  // Texts are kept in first-seen order. A text's index picks its band class, so a text that recurs
  // in separate runs keeps one shade.
  std::vector<std::string> distinct;
  auto index_of = [&](const std::string& t) {
    for (std::size_t i = 0; i < distinct.size(); ++i)
      if (distinct[i] == t) return i;
    distinct.push_back(t);
    return distinct.size() - 1;
  };
  const std::size_t n = items.size();
  std::size_t i = 0;
  while (i < n) {
    if (!items[i].text) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j + 1 < n && items[j + 1].text && *items[j + 1].text == *items[i].text) ++j;
    const std::size_t k = index_of(*items[i].text);
    // Bands meet at the midpoints between neighbouring samples; the outermost runs stop at the
    // sample itself. For example, xs 0,1,2,3 with texts A,A,B,B give A over 0..1.5 and B over
    // 1.5..3.
    double start = i == 0 ? items[i].x : (items[i - 1].x + items[i].x) / 2.0;
    double end = j + 1 == n ? items[j].x : (items[j].x + items[j + 1].x) / 2.0;
    // Band ends are clamped to the plot area (page x 96..504). A band with nothing left after
    // clamping is skipped.
    double s = std::max(axis_position(x, start), 96.0);
    double e = std::min(axis_position(x, end), 504.0);
    if (s < e)
      body += "<rect class=\"" + band_class(k) + "\" x=\"" + fmt1(s) + "\" y=\"44\" width=\"" + fmt1(e - s) +
              "\" height=\"234\"/>";
    i = j + 1;
  }
  // The legend lists at most four texts; bands of later texts are still drawn. Rows are stacked so
  // that the last sits at y 270: three texts give rows at 238, 254 and 270.
  const std::size_t k = std::min<std::size_t>(distinct.size(), 4);
  if (k == 0) return;
  double y = 270.0 - 16.0 * static_cast<double>(k - 1);
  for (std::size_t r = 0; r < k; ++r, y += 16.0) {
    body += "<rect class=\"" + band_class(r) + "\" x=\"104\" y=\"" + fmt1(y - 9.0) +
            "\" width=\"12\" height=\"10\"/><text class=\"vop-lt\" x=\"120\" y=\"" + fmt1(y) + "\">" +
            xml_escape(shorten_text(distinct[r], 40)) + "</text>";
  }
}

}  // namespace

void line_chart(std::string& body, const LineChart& chart) {
  // Every present y value and the marker's y are pooled so that the y axis spans both.
  std::vector<double> ys;
  for (const LineSeries& s : chart.series)
    for (const PathPoint& p : s.points)
      if (p) ys.push_back(p->second);
  std::optional<double> marker_y;
  if (chart.marker) {
    marker_y = chart.marker->second;
    ys.push_back(chart.marker->second);
  }
  const ChartAxis x = x_axis_of(chart);
  const std::optional<ChartAxis> y = y_axis_of(std::move(ys), marker_y);

  // Bands go first so that the frame, lines and dots are drawn over them.
  shaded_bands(body, chart.shading, x);
  plot_frame(body, x, y, chart.x_title, chart.y_title, chart.note);

  // There is no y axis when no finite y value exists. In that case only a vertical line at the
  // marker's x is drawn.
  if (y) {
    // Lines and dots are clipped to the plot rectangle, so values cut off by the trimmed axis do
    // not spill outside it.
    body += "<clipPath id=\"CLIPID\"><rect x=\"96\" y=\"44\" width=\"408\" height=\"234\"/></clipPath><g clip-path=\"url(#CLIPID)\">";
    for (std::size_t i = 0; i < chart.series.size(); ++i) {
      std::string d = path_data(chart.series[i].points, x, *y);
      if (!d.empty()) body += "<path class=\"" + line_class(i) + "\" d=\"" + d + "\"/>";
    }
    // Dots are drawn only on continuous charts, and only for a series with 1 to 12 present points;
    // denser series show the line alone.
    if (!chart.discrete) {
      for (std::size_t i = 0; i < chart.series.size(); ++i) {
        const auto& pts = chart.series[i].points;
        std::size_t present = std::count_if(pts.begin(), pts.end(), [](const PathPoint& p) { return p.has_value(); });
        if (present < 1 || present > 12) continue;
        for (const PathPoint& p : pts) {
          if (!p) continue;
          // Points that a log axis cannot place (zero or negative) get no dot.
          if (y->log && !(p->second > 0.0)) continue;
          if (x.log && !(p->first > 0.0)) continue;
          double X = axis_position(x, p->first), Y = axis_position(*y, p->second);
          if (!std::isfinite(X) || !std::isfinite(Y)) continue;
          body += "<circle class=\"" + dot_class(i) + "\" cx=\"" + fmt1(X) + "\" cy=\"" + fmt1(Y) + "\" r=\"3\"/>";
        }
      }
    }
    body += "</g>";
    if (chart.series.size() > 1) {
      std::vector<LegendEntry> entries;
      for (std::size_t i = 0; i < chart.series.size(); ++i) entries.push_back({chart.series[i].name, bar_class(i)});
      legend(body, entries);
    }
    if (chart.marker) {
      const auto [mx, my] = *chart.marker;
      double X = axis_position(x, mx), Y = axis_position(*y, my);
      bool drawable = !(y->log && !(my > 0.0)) && std::isfinite(X) && std::isfinite(Y);
      if (drawable) {
        std::string label = shorten_text(chart.marker_label, 40);
        double w = 9.0 * static_cast<double>(char_count(label));
        double lx;
        const char* anchor;
        // Label width is estimated at 9 px per character. The label goes to the right if it fits
        // before 504, else to the left, else it is centred near 300 but kept inside the frame. For
        // example, a 40-character label (w = 360) at X = 300 fits neither side, so lx = min(324,
        // max(276, 300)) = 300.
        if (X + 10.0 + w <= 504.0) {
          lx = X + 10.0;
          anchor = "start";
        } else if (X - 10.0 - w >= 96.0) {
          lx = X - 10.0;
          anchor = "end";
        } else {
          lx = std::min(504.0 - w / 2.0, std::max(96.0 + w / 2.0, 300.0));
          anchor = "middle";
        }
        // A marker near the top (Y < 74) gets its label below it, keeping the label inside the
        // page.
        double ly = Y < 74.0 ? Y + 22.0 : Y - 10.0;
        body += "<circle class=\"vop-m\" cx=\"" + fmt1(X) + "\" cy=\"" + fmt1(Y) + "\" r=\"6\"/><text class=\"vop-mt\" x=\"" +
                fmt1(lx) + "\" y=\"" + fmt1(ly) + "\" text-anchor=\"" + anchor + "\">" + xml_escape(label) + "</text>";
      }
    }
  } else if (chart.marker) {
    double X = axis_position(x, chart.marker->first);
    if (std::isfinite(X))
      body += "<line class=\"vop-k\" x1=\"" + fmt1(X) + "\" y1=\"44\" x2=\"" + fmt1(X) + "\" y2=\"278\"/>";
  }
}

}  // namespace vo
