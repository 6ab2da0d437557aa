// The two-input grid: which of a few texts (a regime, a case, a verdict) the
// answer takes when the two best sweep candidates vary together around the
// user's values, one coloured cell per combination, the user's own ringed.
#include <algorithm>
#include <cmath>

#include "vo/figures/figures_chart.hpp"
#include "vo/figures/figures_kind_parts.hpp"
#include "vo/figures/figures_kinds.hpp"
#include "vo/figures/figures_svg.hpp"

namespace vo {
namespace {

constexpr std::uint64_t kMaxGridSamples = 121;
constexpr std::size_t kMaxGridSide = 11;
constexpr std::size_t kMinGridSide = 5;
constexpr std::size_t kMaxCategories = 4;
constexpr std::size_t kMinCells = 8;

struct Cell {
  std::size_t column = 0;
  std::size_t row = 0;
  std::size_t category = 0;
};

std::pair<double, double> grid_axis(const std::vector<double>& values) {
  double lo = values.front(), hi = values.back();
  if (!(lo < hi) || !std::isfinite(hi - lo)) {
    const double p = lo == 0.0 ? 1.0 : 0.1 * std::fabs(lo);
    lo -= p;
    hi += p;
  }
  const double m = 0.06 * (hi - lo);
  return {lo - m, hi + m};
}

// The data span of cell i: midpoints to its neighbours, half a step beyond
// the ends.
std::pair<double, double> cell_span(const std::vector<double>& v, std::size_t i) {
  const std::size_t n = v.size();
  if (n == 1) return {v[0], v[0]};
  const double a = i == 0 ? v[0] - (v[1] - v[0]) / 2.0 : (v[i - 1] + v[i]) / 2.0;
  const double b = i + 1 == n ? v[n - 1] + (v[n - 1] - v[n - 2]) / 2.0 : (v[i] + v[i + 1]) / 2.0;
  return {a, b};
}

std::optional<std::string> text_of(const std::vector<OutputValue>& outputs, std::string_view name) {
  for (const auto& out : outputs) {
    if (out.name == name) return json_value_short_text(out.value);
  }
  return std::nullopt;
}

}  // namespace

std::optional<FigureDraft> grid_sweep_figure(FigureSampler& sampler, const FigureContext& context,
                                             const SweepCandidate& c1, const SweepCandidate& c2) {
  if (!c1.text_output || !sampler.pack) return std::nullopt;
  const std::uint64_t r = figure_sampler_remaining(sampler);
  std::uint64_t t = std::max<std::uint64_t>(std::min<std::uint64_t>(r, 25),
                                            static_cast<std::uint64_t>(0.6 * static_cast<double>(r)));
  t = std::min(t, kMaxGridSamples);
  const auto k = static_cast<std::size_t>(std::sqrt(static_cast<double>(t)));
  if (k < kMinGridSide) return std::nullopt;
  const std::size_t g = std::min(k, kMaxGridSide);
  const std::vector<double> cols = thin_values(sweep_positions(c1, g - 1), g);
  const std::vector<double> rows = thin_values(sweep_positions(c2, g - 1), g);
  if (cols.empty() || rows.empty()) return std::nullopt;

  std::vector<std::string> categories;
  std::vector<Cell> cells;
  for (std::size_t ri = 0; ri < rows.size(); ++ri) {
    for (std::size_t ci = 0; ci < cols.size(); ++ci) {
      const NamedInputs in =
          inputs_with_candidate(inputs_with_candidate(context.inputs, c1, cols[ci]), c2, rows[ri]);
      auto answer = figure_sampler_solve(sampler, in);
      if (!answer) continue;
      auto text = text_of(collect_output_values(*sampler.pack, sampler.key, *answer), *c1.text_output);
      if (!text) continue;
      auto it = std::find(categories.begin(), categories.end(), *text);
      if (it == categories.end()) {
        if (categories.size() >= kMaxCategories) return std::nullopt;
        categories.push_back(*text);
        it = categories.end() - 1;
      }
      cells.push_back({ci, ri, static_cast<std::size_t>(it - categories.begin())});
    }
  }
  if (categories.size() < 2 || cells.size() < kMinCells) return std::nullopt;

  const auto [xlo, xhi] = grid_axis(cols);
  const auto [ylo, yhi] = grid_axis(rows);
  const ChartAxis xaxis = ChartAxis::x_axis(xlo, xhi);
  const ChartAxis yaxis = ChartAxis::y_axis(ylo, yhi);
  std::string body;
  for (const auto& cell : cells) {
    const auto [xa, xb] = cell_span(cols, cell.column);
    const auto [ya, yb] = cell_span(rows, cell.row);
    const double left = std::max(axis_position(xaxis, xa), 96.0);
    const double right = std::min(axis_position(xaxis, xb), 504.0);
    const double top = std::max(axis_position(yaxis, yb), 44.0);
    const double bottom = std::min(axis_position(yaxis, ya), 278.0);
    if (!(right - left > 0.0) || !(bottom - top > 0.0)) continue;
    body += "<rect class=\"" + bar_class(cell.category) + "\" x=\"" + coord1(left) + "\" y=\"" + coord1(top) +
            "\" width=\"" + coord1(right - left) + "\" height=\"" + coord1(bottom - top) + "\"/>";
  }
  plot_frame(body, xaxis, yaxis, candidate_axis_title(c1), candidate_axis_title(c2), context.summary);
  const double X = 96.0 + 408.0 * (c1.value - xlo) / (xhi - xlo);
  const double Y = 278.0 - 234.0 * (c2.value - ylo) / (yhi - ylo);
  body += "<circle class=\"vop-k\" cx=\"" + coord1(X) + "\" cy=\"" + coord1(Y) + "\" r=\"8\"/><circle class=\"vop-m\" cx=\"" +
          coord1(X) + "\" cy=\"" + coord1(Y) + "\" r=\"4\"/>";
  std::vector<LegendEntry> entries;
  for (std::size_t i = 0; i < categories.size(); ++i) entries.push_back({categories[i], bar_class(i)});
  legend(body, entries);

  const std::string d = output_display_name(context.outputs, *c1.text_output);
  FigureDraft draft;
  draft.title = shorten_text(capitalize_first(d), 50) + " over " + candidate_label(c1) + " and " + candidate_label(c2);
  draft.body = std::move(body);
  draft.caption = capitalize_first(d) + " for " + std::to_string(cells.size()) + " " + std::to_string(cols.size()) +
                  " x " + std::to_string(rows.size()) + " combinations of " + candidate_label(c1) + " and " +
                  candidate_label(c2) + " around your inputs (the other inputs as entered); the ring marks your inputs, "
                  "which give " + output_short_text(context.outputs, c1.text_output).value_or("") +
                  ". Blank cells admit no answer.";
  return draft;
}

}  // namespace vo
