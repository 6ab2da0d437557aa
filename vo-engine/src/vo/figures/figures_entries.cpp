// The list-answer entries figure: a computed profile plotted against a
// rising list of the answer, or every entry of a list answer (with related
// lists beside it) by entry number; and the computed title that the answer
// figures share.
#include <algorithm>
#include <cmath>

#include "vo/figures/figures_bar.hpp"
#include "vo/figures/figures_chart.hpp"
#include "vo/figures/figures_kind_parts.hpp"
#include "vo/figures/figures_kinds.hpp"
#include "vo/figures/figures_line.hpp"
#include "vo/figures/figures_svg.hpp"
#include "vo/core/num.hpp"
#include "vo/core/strings.hpp"

namespace vo {
namespace {

// Lists of 2 to 400 items are used, and an x list needs at least 4. Up to 3 partners are plotted,
// with bars for at most 40 entries. Each series gets at most 200 markers, stems are drawn only up
// to 40 points, and 8 values are quoted.
constexpr std::size_t kMinListItems = 2;
constexpr std::size_t kMaxListItems = 400;
constexpr std::size_t kMinAgainstEntries = 4;
constexpr std::size_t kMaxPartners = 3;
constexpr std::size_t kMaxBars = 40;
constexpr std::size_t kMaxMarkers = 200;
constexpr std::size_t kMaxStemmed = 40;
constexpr std::size_t kQuotedValues = 8;

// Keeps output order; an array that is too short, too long or not all finite numbers is skipped.
std::vector<ListOutput> list_outputs(const std::vector<OutputValue>& outputs) {
  std::vector<ListOutput> lists;
  for (const auto& out : outputs) {
    if (!out.value.is_array()) continue;
    const auto& items = out.value.items();
    if (items.size() < kMinListItems || items.size() > kMaxListItems) continue;
    auto nums = finite_floats(items);
    if (!nums) continue;
    lists.push_back({&out, std::move(*nums)});
  }
  return lists;
}

// Equal neighbours fail; an empty or one-item list passes.
bool strictly_rising(const std::vector<double>& v) {
  for (std::size_t i = 1; i < v.size(); ++i) {
    if (!(v[i] > v[i - 1])) return false;
  }
  return true;
}

// [1, 2, 3] has none, [1, 2.5] has one; a partner list must hold at least one non-integer.
bool has_fraction(const std::vector<double>& v) {
  return std::any_of(v.begin(), v.end(), [](double x) { return x - std::trunc(x) != 0.0; });
}

// Widened when empty or not finite, then extended by 6% at both ends.
std::pair<double, double> padded_range(double lo, double hi) {
  // lo = hi = 5 widens to 4.5 to 5.5, then pads by 0.06 to give 4.44 to 5.56; lo = hi = 0 becomes
  // -1.12 to 1.12.
  if (!(lo < hi) || !std::isfinite(hi - lo)) {
    const double p = lo == 0.0 ? 1.0 : 0.1 * std::fabs(lo);
    lo -= p;
    hi += p;
  }
  const double m = 0.06 * (hi - lo);
  return {lo - m, hi + m};
}

std::string whole_label(const std::vector<OutputValue>& outputs, const OutputValue& out) {
  return output_label(outputs, SeriesEntry::whole(out.name));
}

// The first strictly rising list of at least 4 values that has a partner becomes x. A partner is
// another list of the same length with a fraction, up to 3 of them. An x without partners moves
// the search on to the next list.
std::optional<FigureDraft> against_mode(const FigureContext& ctx, const std::vector<ListOutput>& lists) {
  for (const auto& x : lists) {
    if (x.values.size() < kMinAgainstEntries || !strictly_rising(x.values)) continue;
    std::vector<const ListOutput*> partners;
    for (const auto& p : lists) {
      if (partners.size() >= kMaxPartners) break;
      if (p.output->name == x.output->name || p.values.size() != x.values.size() || !has_fraction(p.values)) continue;
      partners.push_back(&p);
    }
    if (partners.empty()) continue;

    // One y range covers every partner, so all of them share the value axis.
    double ylo = INFINITY, yhi = -INFINITY;
    for (const auto* p : partners) {
      for (double v : p->values) {
        ylo = std::min(ylo, v);
        yhi = std::max(yhi, v);
      }
    }
    const auto [xa, xb] = padded_range(*std::min_element(x.values.begin(), x.values.end()),
                                       *std::max_element(x.values.begin(), x.values.end()));
    const auto [ya, yb] = padded_range(ylo, yhi);
    const ChartAxis xaxis = ChartAxis::x_axis(xa, xb);
    const ChartAxis yaxis = ChartAxis::y_axis(ya, yb);
    const std::string x_title = whole_label(ctx.outputs, *x.output);
    // One partner names the y axis after itself; several share "Value".
    const std::string y_title = partners.size() == 1 ? whole_label(ctx.outputs, *partners[0]->output) : "Value";

    std::string body;
    plot_frame(body, xaxis, yaxis, x_title, y_title, ctx.summary);
    // Stems rise from the zero line, or from the plot edge nearest to zero when
    // zero lies outside the value range, so that they never cross the tick
    // labels outside the plot area.
    const double zero_y = std::clamp(axis_position(yaxis, 0.0), 44.0, 278.0);
    std::vector<LegendEntry> entries;
    for (std::size_t j = 0; j < partners.size(); ++j) {
      std::vector<PathPoint> points;
      // Points pair by index, which the equal-length check on partners allows.
      for (std::size_t i = 0; i < x.values.size(); ++i) points.emplace_back(std::make_pair(x.values[i], partners[j]->values[i]));
      body += "<path class=\"" + line_class(j) + "\" d=\"" + path_data(points, xaxis, yaxis) + "\"/>";
      // The path joins every point, but markers stop after 200 per series.
      const bool stems = points.size() <= kMaxStemmed;
      for (std::size_t i = 0; i < points.size() && i < kMaxMarkers; ++i) {
        const double px = axis_position(xaxis, points[i]->first);
        const double py = axis_position(yaxis, points[i]->second);
        if (stems) {
          body += "<line class=\"vop-g\" x1=\"" + coord1(px) + "\" y1=\"" + coord1(zero_y) + "\" x2=\"" + coord1(px) +
                  "\" y2=\"" + coord1(py) + "\"/>";
        }
        body += "<circle class=\"" + dot_class(j) + "\" cx=\"" + coord1(px) + "\" cy=\"" + coord1(py) + "\" r=\"3.5\"/>";
      }
      // The legend swatch uses the bar class of the series index, and a legend is drawn only for
      // two or more partners.
      entries.push_back({partners[j]->output->name, bar_class(j)});
    }
    if (partners.size() >= 2) legend(body, entries);

    std::vector<std::string> names;
    for (const auto* p : partners) names.push_back(p->output->name);
    FigureDraft draft;
    draft.title = shorten_text(strip_paren_suffix(y_title), 50) + " against " +
                  lowercase_label(shorten_text(strip_paren_suffix(x_title), 50));
    draft.body = std::move(body);
    draft.caption = "The computed " + join(names, " and ") + " plotted against " + x.output->name + " (" +
                    std::to_string(x.values.size()) + " points, from your inputs).";
    return draft;
  }
  return std::nullopt;
}

// The first list is the reference, and up to 3 companions are plotted. A position outside lists is
// ignored, and the reference alone is plotted when no companion remains.
std::optional<FigureDraft> entries_mode(const FigureContext& ctx, const std::vector<ListOutput>& lists) {
  const ListOutput& y = lists.front();
  const std::size_t n = y.values.size();
  std::vector<const ListOutput*> series;
  for (std::size_t pos : companion_lists(y, lists, 3)) {
    if (pos < lists.size()) series.push_back(&lists[pos]);
  }
  if (series.empty()) series.push_back(&y);

  std::vector<std::string> labels;
  // Entry labels come from the first all-string output of length n, each cut to 10 characters;
  // else they are the numbers 1 to n.
  for (const auto& out : ctx.outputs) {
    if (!out.value.is_array() || out.value.items().size() != n) continue;
    const auto& items = out.value.items();
    if (!std::all_of(items.begin(), items.end(), [](const Json& j) { return j.is_string(); })) continue;
    for (const auto& item : items) labels.push_back(shorten_text(item.text(), 10));
    break;
  }
  if (labels.empty()) {
    for (std::size_t i = 1; i <= n; ++i) labels.push_back(std::to_string(i));
  }

  // Several series share "Value", with the reference's unit unless it is empty or "1".
  std::string y_title;
  if (series.size() == 1) {
    y_title = whole_label(ctx.outputs, *y.output);
  } else {
    y_title = "Value";
    if (!y.output->unit.empty() && y.output->unit != "1") y_title += " (" + y.output->unit + ")";
  }

  std::string body;
  // Up to 40 entries are drawn as bars; longer lists become a line over entry numbers 1 to n.
  if (n <= kMaxBars) {
    std::vector<BarSeries> bars;
    for (const auto* s : series) {
      BarSeries b{s->output->name, {}};
      for (double v : s->values) b.values.emplace_back(v);
      bars.push_back(std::move(b));
    }
    body = bar_chart(labels, bars, {}, "Entry", y_title, ctx.summary);
  } else {
    LineChart chart;
    for (const auto* s : series) {
      LineSeries ls{s->output->name, {}};
      for (std::size_t i = 0; i < s->values.size(); ++i) {
        ls.points.emplace_back(std::make_pair(static_cast<double>(i + 1), s->values[i]));
      }
      chart.series.push_back(std::move(ls));
    }
    chart.x_lo = 1.0;
    chart.x_hi = static_cast<double>(n);
    chart.x_title = "Entry";
    chart.y_title = y_title;
    chart.note = ctx.summary;
    line_chart(body, chart);
  }
  // An empty body from either chart means no figure.
  if (body.empty()) return std::nullopt;

  std::vector<std::string> names;
  for (const auto* s : series) names.push_back(s->output->name);
  std::vector<std::string> quoted;
  // The first 8 values of the reference list are quoted, with ", ..." when there are more.
  for (std::size_t i = 0; i < n && i < kQuotedValues; ++i) quoted.push_back(format_g(4, y.values[i]));

  FigureDraft draft;
  draft.title = series.size() == 1 ? computed_title(strip_paren_suffix(y_title)) : "The computed " + join(names, ", ");
  draft.body = std::move(body);
  draft.caption = "Every entry of " + join(names, ", ") + " as computed for your inputs (" + std::to_string(n) +
                  " entries" + (series.size() >= 2 ? ", " + y.output->name + " first" : std::string()) + ": " +
                  join(quoted, ", ") + (n > kQuotedValues ? ", ..." : "") + ").";
  return draft;
}

}  // namespace

// The label is cut to 70 characters, and its first four bytes are lowercased as ASCII to test for
// a leading "the ". "The heat flux" gives "The heat flux, as computed"; any other label is
// prefixed with "The computed " after lowercase_label.
std::string computed_title(std::string_view label) {
  const std::string cut = shorten_text(label, 70);
  std::string head = cut.substr(0, 4);
  for (char& c : head) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (head == "the ") return capitalize_first(cut) + ", as computed";
  return "The computed " + lowercase_label(cut);
}

// The plotted-against figure is tried first; without a rising list that has partners, every entry
// is plotted.
std::optional<FigureDraft> vector_entries_figure(const FigureContext& context) {
  const std::vector<ListOutput> lists = list_outputs(context.outputs);
  if (lists.empty()) return std::nullopt;
  if (auto draft = against_mode(context, lists)) return draft;
  return entries_mode(context, lists);
}

}  // namespace vo
